// The details of one entry as the panel shows them: name, size in bytes, attribute
// letters and the three local time stamps; for a drive its size or "Incorrect Drive".
#pragma once

#include <string>

#include "platform/searchrec.h"

namespace vastrel {

using platform::TSearchRec;

struct TDetails {
  std::string name, size, attributes, creation, lastAccess, lastWrite;
};

// driveRecord: the record describes a drive of the drive list.
TDetails DetailsOf(const TSearchRec& rec, bool driveRecord);

// A FILETIME as local date-time text, " " when it cannot be converted.
std::string LocalTimeText(const platform::FILETIME& time);

}  // namespace vastrel
