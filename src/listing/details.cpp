/*
 * Fills the text fields of the details view from one search record. Times go through LocalTimeText
 * and sizes through RecSize64.
 */
#include "listing/details.h"

#include "listing/filehelpers.h"
#include "listing/rowtexts.h"
#include "platform/filemeta.h"
#include "settings/timehelpers.h"

namespace vastrel {

std::string LocalTimeText(const platform::FILETIME& time) {
  TDateTime value = 0;
  if (!FileTimeToLocalDateTime(time, value)) return " ";
  return platform::DateTimeText(value);
}

TDetails DetailsOf(const TSearchRec& rec, bool driveRecord) {
  TDetails d;
  d.name = rec.Name;
  if (driveRecord) {
    // A drive record with Size -1 cannot be read. Otherwise its 64-bit capacity is shown in bytes,
    // and a drive shows no attributes or times.
    d.size = rec.Size == -1 ? "Incorrect Drive" : std::to_string(RecSize64(rec));
    d.attributes = d.creation = d.lastAccess = d.lastWrite = " ";
    return d;
  }
  // A folder shows no size.
  d.size = (rec.Attr & platform::faDirectory) ? " " : std::to_string(RecSize64(rec));
  d.attributes = AttributeText(static_cast<std::uint32_t>(rec.Attr));
  d.creation = LocalTimeText(rec.FindData.ftCreationTime);
  d.lastAccess = LocalTimeText(rec.FindData.ftLastAccessTime);
  d.lastWrite = LocalTimeText(rec.FindData.ftLastWriteTime);
  return d;
}

}  // namespace vastrel
