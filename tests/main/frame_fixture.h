// The main window on a temporary drive C:, with the layer's fakes.
#pragma once

#include <QItemSelectionModel>
#include <QTreeView>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "main/errorbox.h"
#include "main/frame.h"
#include "main/listview.h"
#include "platform/codepage.h"
#include "platform/programfile.h"
#include "platform/shelldialogs.h"
#include "platform/specialfolders.h"
#include "support/temp_dir.h"

namespace vastrel {

// Drive C: is a temporary folder holding the program (C:\app\vastrel) and a few folders.
class FrameTest : public testing::DriveCFixture {
 protected:
  // The app folder holds the program's settings file; desk, docs and opt are the folders special_
  // maps below.
  FrameTest() {
    dir_.MakeDir("app");
    for (const char* d : {"desk", "docs", "opt"}) dir_.MakeDir(d);
  }

  // Each call makes and shows a new window owned by the caller. Tests that close one and call
  // Start again use this to check the settings it wrote.
  std::unique_ptr<TFrameForm> Start() {
    auto frame = std::make_unique<TFrameForm>();
    frame->show();
    return frame;
  }
  std::string Settings() const {
    std::ifstream in(dir_.Path("app/vastrel.ini"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteSettings(const std::string& text) const { std::ofstream(dir_.Path("app/vastrel.ini"), std::ios::binary) << text; }
  // Splits on CRLF only. A last line without CRLF is kept, but a trailing CRLF adds no empty line:
  // "a\r\nb" gives a and b, "a\r\n" gives only a.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
  }
  // Gives the row when exactly one is selected. Otherwise it gives minus the count minus one: -1
  // for none, -3 for two, so any negative means not a single row.
  static int SelectedRow(const TFrameForm& f) {
    const auto rows = f.ListView1->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.front().row() : -static_cast<int>(rows.size()) - 1;
  }
  static std::string Cell(const TFrameForm& f, int row, int column) {
    return f.ListView1->model()->index(row, column).data().toString().toStdString();
  }

  platform::ScopedCodePage cp_{65001};
  platform::ScopedProgramFile program_{"C:\\app\\vastrel"};
  // Id 2 is mapped to a folder that is never made.
  platform::ScopedSpecialFolders special_{{{0, dir_.Path("desk")}, {5, dir_.Path("docs")}, {38, dir_.Path("opt")},
                                           {2, dir_.Path("missing")}}};
  std::vector<QString> errors_;
  // Declared after errors_, so the vector exists before the sink that fills it; error-box texts
  // collect there instead of showing a box.
  ScopedErrorSink sink_{[this](const QString& m) { errors_.push_back(m); }};

  // The shell's reports.
  struct RecordingDialogs final : platform::ShellDialogs {
    std::vector<std::string> errors, questions;
    // Every Confirm answers no and every overwrite question answers Cancel until a test changes
    // these.
    bool yes = false;
    platform::OverwriteAnswer overwrite = platform::OverwriteAnswer::Cancel;
    void Error(const std::string& text) override { errors.push_back(text); }
    bool Confirm(const std::string& text) override {
      questions.push_back(text);
      return yes;
    }
    platform::OverwriteAnswer AskOverwrite(const std::string& text) override {
      questions.push_back(text);
      return overwrite;
    }
  } shell_;
  // Declared after shell_, so the object it installs already exists, and it is destroyed first.
  platform::ScopedShellDialogs scopedShell_{shell_};
};


}  // namespace vastrel
