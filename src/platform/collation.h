// The file-name comparison: both names lower-cased, then compared by the user locale's
// collation (strcoll under LC_COLLATE). Under a double-byte code page only the single-byte
// letters A-Z are folded and a double-byte character is kept as it is; otherwise the
// locale's own lower-casing (LC_CTYPE) applies.
#pragma once

#include <string>
#include <string_view>

namespace vastrel::platform {

std::string FileNameLower(std::string_view name);

// A key whose byte order is the comparison's order (strxfrm of the lower-cased name).
std::string FileNameSortKey(std::string_view name);

// Negative, zero or positive.
int CompareFileNames(std::string_view a, std::string_view b);

}  // namespace vastrel::platform
