/*
 * Implements the settings store and its shortcut helpers. TParameter keeps the file's lines in
 * lines_. Load fills any empty ExeName, Dir and FileName from the program file, then LoadFile
 * replaces lines_ with the file at FullName. The Get and Set methods find a line through FindLine
 * by its folded name and read or rewrite the text after its first "=". SaveFile writes lines_
 * back, each ended by CR LF. Paths are handled in DOS form with "\" and ":" as delimiters. The
 * shortcut functions join a folder with name plus kShortcutExtension and hand the file to the
 * platform routines.
 */
#include "settings/param.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "platform/codepage.h"
#include "platform/desktopentry.h"
#include "platform/programfile.h"
#include "platform/specialfolders.h"
#include "platform/wildcard.h"

namespace vastrel {
namespace {

// Marks a deliberately empty string, so it differs from a line with nothing after "=", which
// GetString refuses.
constexpr char kEmptyValue[] = "\x1A";

// dir + "\" + name, with no second "\" after a dir that ends with one.
std::string JoinPath(const std::string& dir, const std::string& name) {
  // "C:\" with "x.ini" gives "C:\x.ini"; "C:\a" gives "C:\a\x.ini".
  return platform::EndsWithSeparator(dir) ? dir + name : dir + "\\" + name;
}

// The last "\" or ":" of a path, or npos.
std::size_t LastDelimiter(std::string_view path) {
  const std::size_t sep = platform::LastSeparator(path);
  const std::size_t colon = path.rfind(':');
  if (sep == std::string_view::npos) return colon;
  if (colon == std::string_view::npos) return sep;
  // The later delimiter wins, so "C:x" yields the colon at 1.
  return std::max(sep, colon);
}

// The folder of a file path without its trailing "\", but for a root such as C:\ .
std::string FolderOf(const std::string& path) {
  const std::size_t pos = LastDelimiter(path);
  if (pos == std::string::npos) return {};
  // "C:\a\b.exe" gives "C:\a", but "C:\b.exe" keeps its root as "C:\"; a path with no delimiter
  // gives "", which leaves FullName empty.
  if (path[pos] == '\\' && pos > 0 && path[pos - 1] != ':' && !platform::EndsWithSeparator(path.substr(0, pos)))
    return path.substr(0, pos);
  return path.substr(0, pos + 1);
}

// The file name of a path less its extension.
std::string BaseNameOf(const std::string& path) {
  const std::size_t pos = LastDelimiter(path);
  std::string name = pos == std::string::npos ? path : path.substr(pos + 1);
  // Only the last dot is cut: "a.b.exe" gives "a.b".
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

// The lines of the file's text: CR, LF and CR LF end a line, NUL ends the text.
std::vector<std::string> SplitLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF counts as one line end; "a\r\r\nb" gives "a", "" and "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A final line without an end is kept, and a final line end adds nothing: "x\r\ny" and
  // "x\r\ny\r\n" both give "x" and "y".
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

[[noreturn]] void ThrowNotFound(const std::string& name) {
  throw EValueName("Name '" + name + "' is not found in parameters.");
}

[[noreturn]] void ThrowListIndex(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

int ParseInteger(const std::string& text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  std::int64_t value = 0;
  // The sign is stripped first because from_chars takes '-' but not '+'; the digit check below
  // refuses a second sign such as "+-5".
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  const bool ok = !digits.empty() && digits[0] >= '0' && digits[0] <= '9' && ec == std::errc() &&
                  end == digits.data() + digits.size();
  if (negative) value = -value;
  // The value is parsed as 64 bits before the range test, so "-2147483648" passes and "2147483648"
  // fails; text too long even for 64 bits fails through ec.
  if (!ok || value < INT32_MIN || value > INT32_MAX)
    throw EConvertError("'" + text + "'" + platform::FromUtf8(" は整数ではありません"));
  return static_cast<int>(value);
}

// The table order fixes the order SetFontStyle writes names in.
constexpr struct {
  TFontStyles style;
  const char* name;
} kFontStyleNames[] = {{fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"}};

}  // namespace

TParameter::TParameter() = default;
TParameter::~TParameter() = default;

std::string TParameter::FullName() const {
  if (dir_.empty() || fileName_.empty()) return {};
  return JoinPath(dir_, fileName_);
}

void TParameter::SetDigit(int value) {
  if (value >= 3 && value <= 18) digit_ = value;
}

int TParameter::Count() const { return static_cast<int>(lines_.size()); }

const std::string& TParameter::Line(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndex(index);
  return lines_[static_cast<std::size_t>(index)];
}

int TParameter::AddLine(const std::string& line) {
  lines_.push_back(line);
  return Count() - 1;
}

bool TParameter::CreateShortcut(int csidl, const std::string& name) {
  // Desktops watch their menu, desktop and autostart folders themselves: the settings-changed
  // broadcast that follows a new shortcut elsewhere has nothing to do on Linux.
  return CreateShortcutFile(exeName_, GetSpecialFolderPath(csidl), name);
}

bool TParameter::DeleteShortcut(int csidl, const std::string& name) {
  // No broadcast either (see CreateShortcut).
  return DeleteShortcutFile(GetSpecialFolderPath(csidl), name);
}

void TParameter::Load() {
  // Only empty fields are filled, so values set before Load win.
  if (exeName_.empty()) exeName_ = platform::ProgramFile();
  if (dir_.empty()) {
    dir_ = FolderOf(exeName_);
    // An installed program whose folder the user cannot write keeps its settings per user.
    if (!dir_.empty()) dir_ = platform::SettingsFolderFor(dir_);
  }
  // "C:\prog\tool.exe" gives "tool.ini".
  if (fileName_.empty()) fileName_ = BaseNameOf(exeName_) + ".ini";
  LoadFile();
}

void TParameter::Clear() { lines_.clear(); }

void TParameter::InsertLine(int index, const std::string& line) {
  if (index < 0 || index > Count()) ThrowListIndex(index);
  lines_.insert(lines_.begin() + index, line);
}

void TParameter::DeleteLine(int index) {
  if (index < 0 || index >= Count()) ThrowListIndex(index);
  lines_.erase(lines_.begin() + index);
}

void TParameter::LoadFile() {
  const std::string path = FullName();
  if (path.empty()) return;
  std::string text;
  switch (platform::ReadSettingsFile(path, text)) {
    case platform::FileReadResult::Missing: return;
    case platform::FileReadResult::Failed:
      throw EFOpenError(platform::FromUtf8("ファイル ") + path + platform::FromUtf8(" は開けません"));
    case platform::FileReadResult::Read: lines_ = SplitLines(text); return;
  }
}

void TParameter::SaveFile() {
  const std::string path = FullName();
  if (path.empty()) return;
  std::string text;
  // Every line, the last included, gets CR LF, so reading the file back gives the same lines
  // unless a line itself holds CR, LF or NUL.
  for (const std::string& line : lines_) text += line + "\r\n";
  if (!platform::WriteSettingsFile(path, text))
    throw EFCreateError(platform::FromUtf8("ファイル ") + path + platform::FromUtf8(" を作成できません"));
}

int TParameter::FindLine(const std::string& name) const {
  // Letters fold as the file-name match folds them: ASCII always, other letters under UTF-8,
  // a double-byte character of code page 932 never.
  const std::vector<char32_t> wanted = platform::FoldedCharacters(name);
  // Only the text before the first "=" is compared, so a line without "=" never matches, and
  // neither does a name containing "=".
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::size_t eq = lines_[i].find('=');
    if (eq != std::string::npos && platform::FoldedCharacters(std::string_view(lines_[i]).substr(0, eq)) == wanted)
      return static_cast<int>(i);
  }
  return -1;
}

std::string TParameter::GetString(const std::string& name) const {
  const int index = FindLine(name);
  if (index < 0) ThrowNotFound(name);
  const std::string& line = lines_[static_cast<std::size_t>(index)];
  // FindLine only returns lines that hold "=", so find never gives npos here.
  const std::string value = line.substr(line.find('=') + 1);
  // The 0x1A mark is checked first, because a line with nothing after "=" reads as missing.
  if (value == kEmptyValue) return {};
  if (value.empty()) ThrowNotFound(name);
  return value;
}

int TParameter::GetInteger(const std::string& name) const { return ParseInteger(GetString(name)); }

bool TParameter::GetBoolean(const std::string& name) const {
  const std::string value = GetString(name);
  if (value == "True") return true;
  if (value == "False") return false;
  throw EValueName("Value of " + name + " '" + value + "' is not Boolean Type.");
}

TFontStyles TParameter::GetFontStyle(const std::string& name) const {
  const std::string value = GetString(name);
  TFontStyles styles = 0;
  for (const auto& s : kFontStyleNames)
    if (value.find(s.name) != std::string::npos) styles |= s.style;
  return styles;
}

void TParameter::SetValue(const std::string& name, const std::string& value) {
  const int index = FindLine(name);
  // A new line goes at the end; an existing line also takes the name as given, so "Width" rewrites
  // "WIDTH=3" as "Width=...".
  std::string& line = index < 0 ? lines_.emplace_back() : lines_[static_cast<std::size_t>(index)];
  line = name + "=" + value;
}

void TParameter::SetString(const std::string& name, const std::string& value) {
  SetValue(name, value.empty() ? kEmptyValue : value);
}

void TParameter::SetInteger(const std::string& name, int value) { SetValue(name, std::to_string(value)); }

void TParameter::SetBoolean(const std::string& name, bool value) { SetValue(name, value ? "True" : "False"); }

void TParameter::SetFontStyle(const std::string& name, TFontStyles value) {
  std::string text = "[";
  for (const auto& s : kFontStyleNames) {
    if ((value & s.style) == 0) continue;
    // More than "[" means a name was already written: fsBold | fsUnderline = 5 gives
    // "[fsBold,fsUnderline]", and 0 gives "[]".
    if (text.size() > 1) text += ',';
    text += s.name;
  }
  SetValue(name, text + "]");
}

std::string GetSpecialFolderPath(int csidl) { return platform::SpecialFolderPath(csidl); }

bool CreateShortcutFile(const std::string& target, const std::string& folder, const std::string& name) {
  if (target.empty() || folder.empty() || name.empty()) return false;
  const std::size_t pos = LastDelimiter(target);
  // The working folder keeps its delimiter: "C:\prog\tool.exe" gives "C:\prog\"; a target without
  // one gives "".
  const std::string workingFolder = pos == std::string::npos ? std::string() : target.substr(0, pos + 1);
  return platform::SaveShortcut(JoinPath(folder, name + std::string(platform::kShortcutExtension)), name, target,
                                workingFolder);
}

bool DeleteShortcutFile(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty()) return false;
  // The file name is built exactly as CreateShortcutFile builds it, so the same folder and name
  // remove the same file.
  return platform::RemoveShortcut(JoinPath(folder, name + std::string(platform::kShortcutExtension)));
}

}  // namespace vastrel
