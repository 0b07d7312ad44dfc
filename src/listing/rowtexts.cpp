/*
 * Formats the sizes, attribute letters, counts and times of list rows and the status bar. Every
 * division truncates.
 */
#include "listing/rowtexts.h"

#include "platform/filemeta.h"
#include "listing/details.h"

namespace vastrel {

std::string FileSizeText(std::int64_t bytes) {
  std::int64_t k = bytes / 1024;
  // A file of 1 to 1023 bytes shows "1KB" rather than "0KB", while an empty file shows "0KB".
  if (k == 0 && bytes > 0) k = 1;
  return k < 1024 ? std::to_string(k) + "KB" : std::to_string(k / 1024) + "MB";
}

std::string DriveSizeText(std::int32_t sizeMb) {
  if (sizeMb == -1) return "---";
  if (sizeMb < 1024) return std::to_string(sizeMb) + "MB";
  // For example, 1536 MB gives 1536 / 1024 = 1 and 512 * 10 / 1024 = 5, which makes "1.5GB".
  return std::to_string(sizeMb / 1024) + "." + std::to_string((sizeMb % 1024) * 10 / 1024) + "GB";
}

std::string AttributeText(std::uint32_t attr) {
  std::string text;
  for (const auto& [bit, letter] : {std::pair{platform::faArchive, 'A'}, {platform::faReadOnly, 'R'},
                                    {platform::faHidden, 'H'}, {platform::faSysFile, 'S'},
                                    {platform::faDirectory, 'D'}, {platform::faVolumeID, 'V'}})
    if (attr & bit) text += letter;
  return text.empty() ? " " : text;
}

std::string ObjectCountText(int count) { return std::to_string(count) + (count == 1 ? " Object" : " Objects"); }

std::string TotalSizeText(std::int64_t bytes) {
  std::int64_t k = bytes / 1024;
  if (k == 0 && bytes > 0) k = 1;
  if (k < 1024) return std::to_string(k) + "KB";
  // For example, 5,000,000 bytes give k = 4882, and 4882 / 1024 = 4 makes "4MB".
  if (k < 1'048'576) return std::to_string(std::max<std::int64_t>(k / 1024, 1)) + "MB";
  return std::to_string(std::max<std::int64_t>(k / 1'048'576, 1)) + "GB";
}

std::string LastWriteText(const TSearchRec& rec) { return LocalTimeText(rec.FindData.ftLastWriteTime); }

}  // namespace vastrel
