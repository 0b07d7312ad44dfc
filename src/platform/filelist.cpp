/*
 * Builds and parses the clipboard's file-list formats. FileListMimeData maps each DOS path to
 * POSIX, encodes it with FileUrl and writes the same URLs into all three formats. FileListOf reads
 * one format back, splits it into nonblank lines with SplitLines, decodes each file: URL with
 * PathOfUrl and maps it back to a DOS path.
 */
#include "platform/filelist.h"

#include <QMimeData>

#include "platform/paths.h"

namespace vastrel::platform {
namespace {

const QString kGnomeFormat = QStringLiteral("x-special/gnome-copied-files");
const QString kKdeCutFormat = QStringLiteral("application/x-kde-cutselection");
const QString kUriListFormat = QStringLiteral("text/uri-list");

// Gives the value 0-15 of a hex digit in either case, and -1 for any other character; PathOfUrl
// relies on that -1 to leave a malformed escape as it is.
int HexValue(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The POSIX path of a file: URL; empty for anything else.
std::string PathOfUrl(std::string_view url) {
  std::string_view rest;
  if (url.rfind("file://", 0) == 0) {
    rest = url.substr(7);
    if (rest.rfind("localhost/", 0) == 0) rest.remove_prefix(9);
    if (rest.empty() || rest[0] != '/') return {};  // another host
  } else if (url.rfind("file:/", 0) == 0) {
    rest = url.substr(5);
  } else {
    return {};
  }
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // Each "%XY" with two hex digits becomes one byte, so "%20" gives a space; a "%" without them
    // is copied literally.
    if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 &&
        HexValue(rest[i + 2]) >= 0) {
      path += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // The <= keeps the text after the last newline. A trailing newline yields one empty segment, and
  // empty lines are dropped, so "a\r\n\r\nb" gives "a" and "b".
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.emplace_back(line);
    at = end + 1;
  }
  return lines;
}

}  // namespace

std::string FileUrl(const std::string& posixPath) {
  static const char hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : posixPath) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || c == '-' || c == '.' || c == '_' ||
        c == '~' || c == '/') {
      url += c;
    } else {
      url += '%';
      url += hex[b >> 4];
      url += hex[b & 15];
    }
  }
  return url;
}

std::unique_ptr<QMimeData> FileListMimeData(const std::vector<std::string>& dosPaths, int effect) {
  const bool cut = effect == kDropEffectMove;
  std::string uriList, gnome = cut ? "cut" : "copy";
  for (const std::string& dos : dosPaths) {
    const auto posix = DosToPosix(ExpandFileName(dos));
    // A path without a POSIX form is left out of all three formats.
    if (!posix) continue;
    const std::string url = FileUrl(*posix);
    uriList += url + "\r\n";
    gnome += "\n" + url;
  }
  auto data = std::make_unique<QMimeData>();
  data->setData(kUriListFormat, QByteArray::fromStdString(uriList));
  data->setData(kGnomeFormat, QByteArray::fromStdString(gnome));
  data->setData(kKdeCutFormat, cut ? QByteArray("1") : QByteArray("0"));
  return data;
}

std::vector<std::string> FileListOf(const QMimeData& data) {
  std::vector<std::string> lines;
  if (data.hasFormat(kGnomeFormat)) {
    lines = SplitLines(data.data(kGnomeFormat).toStdString());
    if (!lines.empty()) lines.erase(lines.begin());  // "copy" or "cut"
  } else if (data.hasFormat(kUriListFormat)) {
    lines = SplitLines(data.data(kUriListFormat).toStdString());
  }
  std::vector<std::string> paths;
  for (const std::string& line : lines) {
    if (line[0] == '#') continue;  // a comment of the URI list
    const std::string posix = PathOfUrl(line);
    if (posix.empty()) continue;
    if (auto dos = PosixToDos(posix)) paths.push_back(std::move(*dos));
  }
  return paths;
}

}  // namespace vastrel::platform
