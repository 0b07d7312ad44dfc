// The clipboard's file list reader, over a drive table of its own: every path it gives is a
// DOS path of a drive that maps to POSIX and back unchanged; a list of such paths in normal
// form, written as the clipboard is given it, reads back the same.
#include <QByteArray>
#include <QMimeData>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/codepage.h"
#include "platform/filelist.h"
#include "platform/paths.h"

using namespace vastrel;

namespace {

void CheckList(const std::vector<std::string>& paths) {
  bool normal = true;
  for (const std::string& dos : paths) {
    fuzz::Check(dos.size() >= 3 && dos[1] == ':' && dos[2] == '\\' && platform::FindDrive(dos[0]).has_value(),
                "a DOS path of a drive", dos);
    const auto posix = platform::DosToPosix(dos);
    fuzz::Check(posix.has_value() && platform::PosixToDos(*posix) == dos, "the path maps to POSIX and back", dos);
    normal = normal && platform::ExpandFileName(dos) == dos;
  }
  if (!normal) return;
  for (const int effect : {platform::kDropEffectCopy, platform::kDropEffectMove})
    fuzz::Check(platform::FileListOf(*platform::FileListMimeData(paths, effect)) == paths,
                "the list written reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static fuzz::FixedDriveTable drives;
  drives.Add('C', "/");
  drives.Add('D', "/mnt/data");
  drives.Add('E', "/media/cd", platform::kDriveCdRom);
  drives.Add('F', "/mnt/data/inner");
  static platform::ScopedDriveTable scoped(drives);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::ScopedCodePage cp(platform::kCodePageUtf8);
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const char* format : {"text/uri-list", "x-special/gnome-copied-files"}) {
    QMimeData mime;
    mime.setData(QString::fromLatin1(format), bytes);
    CheckList(platform::FileListOf(mime));
  }
  return 0;
}
