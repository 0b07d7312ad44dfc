// Where the list's selection goes after a folder change.
#pragma once

#include <string>

#include "listing/searchrecs.h"

namespace vastrel {

// The row to select after moving from oldPath up to newPath (or to the drive list, newPath
// empty): the child of the new folder on the way to the old one; -1 when there is none.
int IndexOfChild(const TSearchRecs& recs, const std::string& newPath, const std::string& oldPath);

}  // namespace vastrel
