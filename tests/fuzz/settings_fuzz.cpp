// The settings file reader and the typed getters: any file loads; what the getters read back
// after the setters is what was set; the lines saved and loaded again are the same lines.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/codepage.h"
#include "settings/param.h"

using namespace vastrel;

namespace {

std::string g_folder;  // drive C: for the target, with HOME and the configuration below it

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
}

void Open(TParameter& p, const char* fileName) {
  p.SetExeName("C:\\vastrel");
  p.SetDir("C:\\");
  p.SetFileName(fileName);
}

// Whether name can be set and read back as it is: no "=" and no byte that ends a line.
bool Settable(const std::string& name) { return name.find_first_of(std::string("=\r\n\0", 4)) == std::string::npos; }

void Exercise(TParameter& p, const std::string& name, const std::string& value, std::uint32_t number) {
  try {
    p.GetString(name);
  } catch (const Exception&) {
  }
  try {
    p.GetInteger(name);
  } catch (const Exception&) {
  }
  try {
    p.GetBoolean(name);
  } catch (const Exception&) {
  }
  try {
    p.GetFontStyle(name);
  } catch (const Exception&) {
  }
  if (!Settable(name)) return;
  if (value != "\x1A") {
    p.SetString(name, value);
    fuzz::Check(p.GetString(name) == value, "GetString after SetString", name + "=" + value);
  }
  const int integer = static_cast<int>(number);
  p.SetInteger(name, integer);
  fuzz::Check(p.GetInteger(name) == integer, "GetInteger after SetInteger", name);
  p.SetBoolean(name, number & 1);
  fuzz::Check(p.GetBoolean(name) == static_cast<bool>(number & 1), "GetBoolean after SetBoolean", name);
  const TFontStyles styles = number & 15;
  p.SetFontStyle(name, styles);
  fuzz::Check(p.GetFontStyle(name) == styles, "GetFontStyle after SetFontStyle", name);
  // Leave a value of every kind in the file.
  switch (number % 4) {
    case 0: p.SetString(name, value); break;
    case 1: p.SetInteger(name, integer); break;
    case 2: p.SetBoolean(name, number & 2); break;
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = getenv("TMPDIR");
  std::string folder = std::string(base && *base ? base : "/tmp") + "/vastrel-fuzz-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) fuzz::Fail("mkdtemp");
  g_folder = folder;
  atexit(RemoveFolder);
  // The per-user settings folder must never be the real one.
  setenv("HOME", (g_folder + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_folder + "/home/.config").c_str(), 1);
  static fuzz::FixedDriveTable drives;
  drives.Add('C', g_folder);
  static platform::ScopedDriveTable scoped(drives);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::ofstream(g_folder + "/in.ini", std::ios::binary | std::ios::trunc).write(input.data(), static_cast<std::streamsize>(input.size()));

  for (const int codePage : {platform::kCodePageUtf8, platform::kCodePageShiftJis}) {
    platform::ScopedCodePage cp(codePage);
    TParameter p;
    Open(p, "in.ini");
    p.Load();

    // The names of the first lines, some usual ones, and values taken from the lines.
    std::vector<std::string> names = {"Left", "FontStyle", "", "ビュー"};
    std::vector<std::string> values = {"", "True", "-12"};
    for (int i = 0; i < p.Count() && i < 6; ++i) {
      const std::string& line = p.Line(i);
      const std::size_t eq = line.find('=');
      names.push_back(line.substr(0, eq));
      if (eq != std::string::npos) values.push_back(line.substr(eq + 1));
    }
    std::uint32_t number = 0x9E3779B9u * static_cast<std::uint32_t>(size + 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
      number = number * 1664525u + 1013904223u + (i < size ? data[i] : 0);
      Exercise(p, names[i], values[i % values.size()], number);
    }

    Open(p, "out.ini");
    p.SaveFile();
    TParameter q;
    Open(q, "out.ini");
    q.Load();
    fuzz::Check(q.Count() == p.Count(), "line count after save and load");
    for (int i = 0; i < p.Count(); ++i)
      fuzz::Check(q.Line(i) == p.Line(i), "line after save and load", p.Line(i) + " / " + q.Line(i));
  }
  return 0;
}
