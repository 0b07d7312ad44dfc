// The settings store and the shell routines for special folders and shortcuts.
//
// TParameter keeps the settings as an ordered list of lines "Name=Value", read from and
// written to one settings file (FullName). Lines are never sorted; a line without "=" (the
// header) has no name. Names match ignoring letter case and nothing else: no blanks are
// trimmed, and the first line with a name is the one read or replaced. An empty string is
// stored as the single byte 0x1A; a line with nothing after its "=" reads as missing.
//
// The file is text in the system code page: every line ends in CR LF when written; on
// reading, CR, LF and CR LF end a line, a NUL byte ends the text, and the final line end adds
// no empty line. It is written whole, so a failed save leaves the old file as it was.
#pragma once

#include <string>
#include <vector>

#include "platform/exceptions.h"

namespace vastrel {

// The store's own error: a name without a value, a value that is no Boolean.
class EValueName : public Exception {
 public:
  using Exception::Exception;
};
// Text that is no integer: "'%s' は整数ではありません".
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
// A settings file that exists but cannot be read: "ファイル %s は開けません".
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};
// A settings file that cannot be written: "ファイル %s を作成できません".
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};
// An index outside the line list: "List index out of bounds (%d)".
class EListError : public Exception {
 public:
  using Exception::Exception;
};

using TFontStyles = unsigned;  // bit set
inline constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

class TParameter {
 public:
  TParameter();
  virtual ~TParameter();
  TParameter(const TParameter&) = delete;
  TParameter& operator=(const TParameter&) = delete;

  // Folder of the settings file.
  const std::string& Dir() const { return dir_; }
  void SetDir(const std::string& value) { dir_ = value; }
  // Name of the settings file.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& value) { fileName_ = value; }
  // Full path of the program file.
  const std::string& ExeName() const { return exeName_; }
  void SetExeName(const std::string& value) { exeName_ = value; }
  // Dir + "\" (unless Dir ends with one) + FileName; "" when either is empty.
  std::string FullName() const;
  // 15 at first; only 3 to 18 are taken, other values are ignored.
  int Digit() const { return digit_; }
  void SetDigit(int value);

  // Lines, a header line included.
  virtual int Count() const;
  // The line at a 0-based index; EListError outside the list.
  const std::string& Line(int index) const;
  // Appends a line as it is; its index.
  virtual int AddLine(const std::string& line);
  // A shortcut to ExeName in the special folder csidl; false when it cannot be made.
  virtual bool CreateShortcut(int csidl, const std::string& name);
  // Removes that shortcut again; false when there is none.
  virtual bool DeleteShortcut(int csidl, const std::string& name);
  // Completes ExeName, Dir and FileName from the program file, then LoadFile.
  virtual void Load();
  virtual void Clear();
  // Inserts before index 0..Count; EListError otherwise.
  virtual void InsertLine(int index, const std::string& line);
  // Removes the line at index 0..Count-1; EListError otherwise.
  virtual void DeleteLine(int index);
  // Replaces all lines by the file's when a file exists at FullName (EFOpenError when it
  // cannot be read); otherwise changes nothing.
  virtual void LoadFile();
  // Writes all lines to FullName (nothing when it is empty); EFCreateError on failure.
  virtual void SaveFile();

  // The value of name; EValueName when no line has it or its value is empty.
  std::string GetString(const std::string& name) const;
  // GetString as a decimal integer with optional sign; EConvertError when it is none.
  int GetInteger(const std::string& name) const;
  // "True" or "False", exactly; EValueName for anything else.
  bool GetBoolean(const std::string& name) const;
  // The styles whose names ("fsBold", ...) occur in the value.
  TFontStyles GetFontStyle(const std::string& name) const;
  // Replace the value of the first line with name (the name as given), or append a line.
  void SetString(const std::string& name, const std::string& value);
  void SetInteger(const std::string& name, int value);
  void SetBoolean(const std::string& name, bool value);
  // Writes "[fsBold,fsItalic,fsUnderline,fsStrikeOut]" with the members present.
  void SetFontStyle(const std::string& name, TFontStyles value);

 private:
  // The index of the first line holding name, or -1.
  int FindLine(const std::string& name) const;
  void SetValue(const std::string& name, const std::string& value);

  std::vector<std::string> lines_;
  std::string dir_;
  std::string fileName_;
  std::string exeName_;
  int digit_ = 15;
};

// The DOS path of the special folder csidl; "" when there is none.
std::string GetSpecialFolderPath(int csidl);

// Writes the shortcut name + ".desktop" in folder, pointing at target with the target's
// folder as working folder; replaces one already there. False when an argument is empty or
// the file cannot be written.
bool CreateShortcutFile(const std::string& target, const std::string& folder, const std::string& name);

// Deletes the shortcut name + ".desktop" in folder; whether it was deleted.
bool DeleteShortcutFile(const std::string& folder, const std::string& name);

}  // namespace vastrel
