/*
 * Tests of moving between folders: back and forward through the history, up, root and the drive
 * list, column sorting, keys released in the list, starting outside programs, and view options.
 * The fixture makes folders A\B\C and X and sets VASTREL_TEST_RECORD to a file path. The tests
 * read a started program's arguments back from that file with WaitForRecord. Shown gives the full
 * path, wildcard included, that the list is showing; an empty string means the drive list.
 */
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QTest>
#include <stdlib.h>

#include <filesystem>

#include "main/frame_fixture.h"

namespace vastrel {
namespace {

class FrameNavigationTest : public FrameTest {
 protected:
  FrameNavigationTest() {
    for (const char* d : {"A", "A/B", "A/B/C", "X"}) dir_.MakeDir(d);
    // The value is overwritten for each test, so every test has its own record file.
    setenv("VASTREL_TEST_RECORD", record_.c_str(), 1);
  }
  static std::string Shown(const TFrameForm& f) { return f.Recs().FFullPath(); }
  // The window acts on key releases in the list, so tests send only the release.
  static void Release(TFrameForm& f, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyRelease(f.ListView1, key, modifiers);
  }
  static void SelectRow(TFrameForm& f, int row) {
    // ClearAndSelect leaves exactly this row selected and current.
    f.ListView1->selectionModel()->setCurrentIndex(f.ListView1->model()->index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  void InstallRecorderAsHexora() {
    // The recorder, named by VASTREL_TEST_RECORDER, is copied next to the program as Hexora, so
    // the commands that start Hexora start the recorder.
    std::filesystem::copy_file(getenv("VASTREL_TEST_RECORDER"), dir_.Path("app/Hexora"));
  }
  std::string record_ = dir_.Path("record");
};

TEST_F(FrameNavigationTest, BackAndForwardThroughTheHistory) {
  auto f = Start();
  // Slot 0 holds the drive list as an empty text, so these three fill slots 1 to 3 and Pos ends at
  // 3.
  for (const char* p : {"C:\\*.*", "C:\\A\\*.*", "C:\\A\\B\\*.*"}) f->ShowFolder(p);  // slots 1-3 after the drives
  f->N26Click();
  f->N26Click();
  EXPECT_EQ(Shown(*f), "C:\\*.*");
  EXPECT_EQ(f->History().Pos(), 1);
  f->ShowFolder("C:\\X\\*.*");
  // The new folder goes in after the current slot, and the entries that were ahead move one slot
  // on.
  const std::vector<std::string> expectedSlots = {"", "C:\\*.*", "C:\\X\\*.*", "C:\\A\\*.*", "C:\\A\\B\\*.*", "<"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f->History().At(i), expectedSlots[static_cast<std::size_t>(i)]) << i;
  f->N27Click();
  EXPECT_EQ(Shown(*f), "C:\\A\\*.*");
  EXPECT_EQ(f->History().Pos(), 3);
  EXPECT_TRUE(f->Action("N26")->isEnabled());
  EXPECT_TRUE(f->Action("N27")->isEnabled());
}

TEST_F(FrameNavigationTest, SeventeenFoldersAndRefreshes) {
  // The drive list plus 17 folders is 18 entries, but only 16 slots stay. The two oldest are
  // dropped, leaving d1 at slot 0 and d16 at slot 15.
  for (int i = 0; i < 17; ++i) dir_.MakeDir("d" + std::to_string(i));
  auto f = Start();
  for (int i = 0; i < 17; ++i) f->ShowFolder("C:\\d" + std::to_string(i) + "\\*.*");
  EXPECT_EQ(f->History().Pos(), 15);
  EXPECT_EQ(f->History().At(0), "C:\\d1\\*.*");
  EXPECT_FALSE(f->Action("N27")->isEnabled());  // the shortcut sees the current state
  int steps = 0;
  while (f->Action("N26")->isEnabled()) {
    f->N26Click();
    ++steps;
  }
  EXPECT_EQ(steps, 15);
  EXPECT_EQ(Shown(*f), "C:\\d1\\*.*");

  auto g = Start();
  g->ShowFolder("C:\\A\\*.*");
  const int pos = g->History().Pos();
  // Each refresh adds the same path as a new slot.
  for (int i = 0; i < 3; ++i) g->N4Click();
  EXPECT_EQ(g->History().Pos(), pos + 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(g->History().At(pos + i), "C:\\A\\*.*");
}

TEST_F(FrameNavigationTest, BackRestoresTheWildcard) {
  auto f = Start();
  f->Edit8->setText("*.txt");
  f->ShowFolder("C:\\A\\*.*");
  // The wildcard typed in Edit8 goes into the path shown.
  f->Edit8Enter();  // C:\A\*.txt
  f->Edit8->setText("");
  f->Edit8Enter();  // an empty field means *.*
  EXPECT_EQ(f->Edit8->text(), "*.*");
  EXPECT_EQ(Shown(*f), "C:\\A\\*.*");
  // Going back restores the earlier wildcard into the path, Edit8 and Wildcard.
  f->N26Click();
  EXPECT_EQ(Shown(*f), "C:\\A\\*.txt");
  EXPECT_EQ(f->Edit8->text(), "*.txt");
  EXPECT_EQ(f->Wildcard(), "*.txt");
}

TEST_F(FrameNavigationTest, UpRootAndDriveList) {
  // Only this test uses the two-byte code page, for the name made on the next line.
  platform::ScopedCodePage cp(932);
  dir_.MakeDir("A/\x83\x5C");  // ends in a double-byte character with a backslash code
  auto f = Start();
  struct Case {
    const char* from;
    void (TFrameForm::*command)();
    const char* to;
    const char* selected;  // the row's name, "" for none checked
  };
  const Case cases[] = {
      {"C:\\A\\B\\*.*", &TFrameForm::N6Click, "C:\\A\\*.*", "B"},
      {"C:\\A\\\x83\x5C\\*.*", &TFrameForm::N6Click, "C:\\A\\*.*", "\x83\x5C"},
      {"C:\\A\\*.*", &TFrameForm::N6Click, "C:\\*.*", "A"},
      {"C:\\*.*", &TFrameForm::N6Click, "", "C:"},
      {"", &TFrameForm::N6Click, "", ""},
      {"C:\\A\\B\\C\\*.*", &TFrameForm::N7Click, "C:\\*.*", "A"},
      {"C:\\*.*", &TFrameForm::N7Click, "C:\\*.*", ""},
      {"", &TFrameForm::N7Click, "", ""},
      {"C:\\A\\B\\*.*", &TFrameForm::L1Click, "", "C:"},
      {"", &TFrameForm::L1Click, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    f->ShowFolder(c.from);
    const int pos = f->History().Pos();
    (f.get()->*c.command)();
    EXPECT_EQ(Shown(*f), c.to);
    if (std::string(c.from).empty()) {
      EXPECT_EQ(f->History().Pos(), pos);  // nothing done in the drive list
    }
    if (*c.selected) {
      const int row = SelectedRow(*f);
      ASSERT_GE(row, 0);
      const std::string name = platform::ToUtf8(c.selected);
      // Only the start of the cell is compared, since a drive row's caption has more after its
      // letter.
      EXPECT_EQ(Cell(*f, row, 0).substr(0, name.size()), name);
    }
  }
}

TEST_F(FrameNavigationTest, ColumnClicksSort) {
  dir_.MakeFile("A/small", 1);
  dir_.MakeFile("A/large", 1000);
  auto f = Start();
  f->ShowFolder("C:\\A\\*.*");
  // Each pair is a column clicked and the sort flags that follow. A second click on the same
  // column gives the next value, and every click selects row 0.
  const std::pair<int, int> clicks[] = {{1, 20}, {1, 21}, {0, 18}, {0, 19}, {3, 24}, {3, 25}, {0, 18}};
  for (const auto& [column, flags] : clicks) {
    f->ListView1->header()->sectionClicked(column);
    EXPECT_EQ(f->Recs().FSortFlags(), flags) << column;
    EXPECT_EQ(SelectedRow(*f), 0);
  }
  f->ListView1ColumnClick(1);  // size ascending: B, then small, large
  EXPECT_EQ(Cell(*f, 1, 0), "small");
  SelectRow(*f, 2);
  const int pos = f->History().Pos();
  // The attribute column sorts nothing, keeps the selection and adds no history slot.
  f->ListView1ColumnClick(2);  // "Attribute": nothing at all
  EXPECT_EQ(SelectedRow(*f), 2);
  EXPECT_EQ(f->Recs().FSortFlags(), 20);
  EXPECT_EQ(f->History().Pos(), pos);
}

TEST_F(FrameNavigationTest, KeysInTheList) {
  auto f = Start();
  f->ShowFolder("C:\\A\\B\\*.*");
  // With these modifiers, or an unbound key, nothing moves.
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Backspace, Qt::ShiftModifier}, {Qt::Key_L, Qt::ControlModifier},
                                       {Qt::Key_C, Qt::AltModifier}, {Qt::Key_X, Qt::NoModifier}}) {
    Release(*f, key, modifiers);
    EXPECT_EQ(Shown(*f), "C:\\A\\B\\*.*") << key;
  }
  Release(*f, Qt::Key_Backspace);
  EXPECT_EQ(Shown(*f), "C:\\A\\*.*");
  Release(*f, Qt::Key_Backslash);
  EXPECT_EQ(Shown(*f), "C:\\*.*");
  Release(*f, Qt::Key_L);
  EXPECT_EQ(Shown(*f), "");
  const int pos = f->History().Pos();
  // C goes to the C: root only outside the drive list, while the N5 menu item works there too.
  Release(*f, Qt::Key_C);  // not in the drive list
  EXPECT_EQ(f->History().Pos(), pos);
  f->N5Click();  // the menu item is
  EXPECT_EQ(Shown(*f), "C:\\*.*");
  Release(*f, Qt::Key_W);  // the stored working folder is empty: the drives
  EXPECT_EQ(Shown(*f), "");
  SelectRow(*f, 0);
  Release(*f, Qt::Key_Return);  // a drive: its root, with the wildcard
  EXPECT_EQ(Shown(*f), "C:\\*.*");
  SelectRow(*f, 0);
  Release(*f, Qt::Key_Enter, Qt::KeypadModifier);  // a folder: into it
  EXPECT_EQ(Shown(*f), "C:\\A\\*.*");
}

TEST_F(FrameNavigationTest, HexoraGetsTheSizeSwitchesAndTheWholePath) {
  InstallRecorderAsHexora();
  dir_.MakeFile("X/edge", 262'144);
  dir_.MakeFile("X/over", 262'145);
  dir_.MakeFile("X/a \"b\" c.bin", 0);
  dir_.MakeFile("X/$(touch x)", 0);
  auto f = Start();
  ASSERT_TRUE(f->Action("N29")->isEnabled());
  f->ShowFolder("C:\\X\\*.*");  // $(touch x), a "b" c.bin, edge, over
  // edge and over differ by one byte, and that byte changes the switches. Each path reaches the
  // program whole, quotes and $(...) included, and the checks below show no file x was made.
  const std::vector<std::vector<std::string>> expected = {
      {"/T", "/N0", "/S16", "C:\\X\\$(touch x)"},
      {"/T", "/N0", "/S16", "C:\\X\\a \"b\" c.bin"},
      {"/T", "/N0", "/S16", "C:\\X\\edge"},
      {"/T", "/N4", "/S64", "C:\\X\\over"},
  };
  for (int row = 0; row < 4; ++row) {
    std::filesystem::remove(record_);
    SelectRow(*f, row);
    Release(*f, Qt::Key_Space);
    const auto args = testing::WaitForRecord(record_);
    ASSERT_TRUE(args) << row;
    EXPECT_EQ(*args, expected[static_cast<std::size_t>(row)]);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("x")));
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("app/x")));
}

TEST_F(FrameNavigationTest, EnterOpensWithTheAssociationOrFallsBackToHexora) {
  InstallRecorderAsHexora();
  std::ofstream(dir_.Path("X/notes.txt")) << "text\n";
  std::ofstream(dir_.Path("X/blob.zzz"), std::ios::binary) << std::string("\x00\x01\xfe", 3);
  auto f = Start();
  f->ShowFolder("C:\\X\\*.*");  // blob.zzz, notes.txt
  SelectRow(*f, 1);
  Release(*f, Qt::Key_Return);
  auto args = testing::WaitForRecord(record_);
  ASSERT_TRUE(args);
  // A file with an associated program goes to that program, with its local path as the only
  // argument.
  EXPECT_EQ(*args, std::vector<std::string>{dir_.Path("X/notes.txt")});  // the associated program, not Hexora
  std::filesystem::remove(record_);
  SelectRow(*f, 0);
  // A file with no association falls back to Hexora with the same switches as Space.
  f->Open1Click();
  args = testing::WaitForRecord(record_);
  ASSERT_TRUE(args);
  EXPECT_EQ(*args, (std::vector<std::string>{"/T", "/N0", "/S16", "C:\\X\\blob.zzz"}));
}

TEST_F(FrameNavigationTest, ViewOptions) {
  auto f = Start();
  // Fonts: only 9 to 12 points are taken.
  for (const auto& [points, taken] : {std::pair{8, false}, {14, false}, {9, true}, {12, true}}) {
    QFont chosen(QStringLiteral("Sans"));
    chosen.setPointSize(points);
    chosen.setItalic(true);
    f->FontDialog1 = [&](const QFont&) { return std::optional<QFont>(chosen); };
    const int before = f->ListView1->font().pointSize();
    f->F1Click();
    EXPECT_EQ(f->ListView1->font().pointSize(), taken ? points : before) << points;
    // A refused size leaves both the font and the stored FontSize unchanged. The stored style
    // follows the italic font that was taken.
    EXPECT_EQ(f->Parameter().GetInteger("FontSize"), taken ? points : 12) << points;
  }
  EXPECT_EQ(f->Parameter().GetString("FontStyle"), "[fsItalic]");
  f->FontDialog1 = [](const QFont&) { return std::optional<QFont>(); };  // cancelled
  f->F1Click();
  EXPECT_EQ(f->ListView1->font().pointSize(), 12);

  // Widen and narrow in steps of 30 within 330 and 180.
  QHeaderView* header = f->ListView1->header();
  for (const auto& [width, command, after] :
       {std::tuple{330, &TFrameForm::N32Click, 360}, {331, &TFrameForm::N32Click, 331}, {180, &TFrameForm::D1Click, 150},
        {179, &TFrameForm::D1Click, 179}}) {
    header->resizeSection(0, width);
    const int client = f->ClientWidth();
    (f.get()->*command)();
    EXPECT_EQ(header->sectionSize(0), after) << width;
    EXPECT_EQ(f->ClientWidth(), client + (after - width)) << width;
  }

  // Icon sizes and the clock, with the View menu's marks.
  f->N32321Click();
  EXPECT_EQ(f->ListView1->iconSize(), QSize(32, 32));
  EXPECT_TRUE(f->Action("N32321")->isChecked());
  // The checked size's menu item is disabled, and the other size's item is enabled.
  EXPECT_FALSE(f->Action("N32321")->isEnabled());
  EXPECT_TRUE(f->Action("N16161")->isEnabled());
  f->N13Click();
  EXPECT_TRUE(f->Timer1->isActive());
  // Turning the clock on does not change the title until the first tick; turning it off restores
  // the version title.
  EXPECT_EQ(f->windowTitle(), "Vastrel Version 1.5");  // changes at the first tick
  EXPECT_TRUE(f->Action("N13")->isChecked());
  f->Timer1Timer();
  f->N13Click();
  EXPECT_EQ(f->windowTitle(), "Vastrel Version 1.5");
  EXPECT_FALSE(f->Action("N13")->isChecked());
}

TEST_F(FrameNavigationTest, SelectAllLeavesThePanelAlone) {
  for (const char* n : {"A/f1", "A/f2"}) dir_.MakeFile(n);
  auto f = Start();
  f->ShowFolder("C:\\A\\*.*");
  EXPECT_EQ(f->Edit1->text(), "B");
  f->A1Click();
  // All three rows, B, f1 and f2, become selected, yet the panel stays on B and Tag is back to 0
  // afterwards.
  EXPECT_EQ(f->ListView1->selectionModel()->selectedRows().size(), 3);
  EXPECT_EQ(f->Edit1->text(), "B");
  EXPECT_EQ(f->Tag, 0);
}

TEST_F(FrameNavigationTest, HelpOpensTheReadme) {
  std::ofstream(dir_.Path("app/ReadmeV.txt")) << "help\n";
  auto f = Start();
  f->SearchforHelpOn1Click();
  const auto args = testing::WaitForRecord(record_);
  ASSERT_TRUE(args);
  // The readme beside the program is opened with its local path as the only argument.
  EXPECT_EQ(*args, std::vector<std::string>{dir_.Path("app/ReadmeV.txt")});
}

}  // namespace
}  // namespace vastrel
