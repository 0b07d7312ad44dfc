/*
 * Drives the main window end to end through the FrameTest fixture. Each test starts a frame with
 * Start() and acts on it through ShowFolder, menu actions, timers or the settings file. It then
 * checks the list rows, the status panels, the history and the settings file written on close.
 * Reported errors gather in errors_, so a test can require that none appeared or name the exact
 * text of one. Tests that check saved keys call close() before reading Settings(), because the
 * file is written then.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

#include <filesystem>

#include "main/frame_fixture.h"
#include "platform/filemeta.h"

namespace vastrel {
namespace {

// With no settings file the frame opens on the drive list at its default size, with N29 and Space1
// disabled. On close it writes the header and then one line per key in exactly this order.
TEST_F(FrameTest, FirstStartShowsTheDrivesAndTheCloseWritesEveryKey) {
  auto frame = Start();
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(frame->Recs().FPath(), "");
  EXPECT_EQ(frame->ListView1->model()->rowCount(), 1);
  EXPECT_EQ(Cell(*frame, 0, 0), "C: 固定ﾃﾞｨｽｸ");
  EXPECT_EQ(Cell(*frame, 0, 1), "100.0GB");
  EXPECT_EQ(SelectedRow(*frame), 0);
  EXPECT_EQ(frame->ClientWidth(), 723);
  EXPECT_EQ(frame->ClientHeight(), 457);
  EXPECT_EQ(frame->windowTitle(), "Vastrel Version 1.5");
  EXPECT_FALSE(frame->Action("N29")->isEnabled());  // no Hexora beside the program
  EXPECT_FALSE(frame->Action("Space1")->isEnabled());
  frame->close();

  const auto lines = Lines(Settings());
  const std::vector<std::string> keys = {
      "WindowState", "Left", "Top", "ClientWidth", "ClientHeight", "Panel1.Width", "FontName", "FontSize",
      "FontStyle", "FontColor", "ListView1.Columns.Items[0].Width", "ListView1.Columns.Items[1].Width",
      "ListView1.Columns.Items[2].Width", "ListView1.Columns.Items[3].Width", "WorkDir", "Clock", "WLeft", "WTop",
      "WStr", "GLeft", "GTop", "GStr", "WGFontStyle", "WGStamp"};
  ASSERT_EQ(lines.size(), keys.size() + 1);
  EXPECT_EQ(lines[0], TFrameForm::kSettingsHeader);
  // Each line is compared only up to its first '=', so this checks the key names and their order.
  // lines[0] is the header, hence the offset of one.
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(lines[i + 1].substr(0, lines[i + 1].find('=')), keys[i]);
  const std::vector<std::string> values = {"ClientWidth=723", "ClientHeight=457", "Panel1.Width=473", "FontName=ＭＳ Ｐゴシック",
                                           "FontSize=12", "FontStyle=[fsBold]", "FontColor=-2147483640",
                                           "ListView1.Columns.Items[0].Width=150", "WorkDir=\x1A", "Clock=False",
                                           "WStr=Readme.txt", "GStr=Integer", "WGFontStyle=[fsBold]", "WGStamp=False"};
  // Only these values are pinned; the remaining keys are checked by name alone. The message names
  // any line that is missing.
  for (const std::string& v : values) EXPECT_NE(std::find(lines.begin(), lines.end(), v), lines.end()) << v;
  // The last key line must end in CRLF too, not only the lines between keys.
  EXPECT_EQ(Settings().substr(Settings().size() - 2), "\r\n");
}

// A file holding only its header fails on the first key read, WindowState, and that one error is
// shown. The defaults then apply and navigation still works.
TEST_F(FrameTest, HeaderOnlySettingsShowOneErrorAndTheWindowStaysUsable) {
  WriteSettings(std::string(TFrameForm::kSettingsHeader) + "\r\n");
  auto frame = Start();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], "Name 'WindowState' is not found in parameters.");
  EXPECT_EQ(frame->ClientWidth(), 723);
  EXPECT_EQ(frame->Recs().FPath(), "");  // no WorkDir: the drives
  dir_.MakeDir("data");
  frame->ShowFolder("C:\\data\\*.*");
  EXPECT_EQ(frame->CurrentDir(), "C:\\data");
  frame->close();
  const auto lines = Lines(Settings());
  ASSERT_EQ(lines.size(), 17u);  // the header and the main window's sixteen keys
  // Index 15 is WorkDir: the header is index 0, and WorkDir is the fifteenth key in the first
  // test's order.
  EXPECT_EQ(lines[15], "WorkDir=C:\\data");
}

// One full set of main-window keys, checked against size, column width, font, colour and clock. It
// runs once with a subfolder and once with a drive root as WorkDir.
TEST_F(FrameTest, StoredSettingsAreApplied) {
  dir_.MakeDir("Temp");
  const std::pair<const char*, const char*> cases[] = {{"C:\\Temp", "C:\\Temp\\*.*"}, {"C:\\", "C:\\*.*"}};
  for (const auto& [workDir, shown] : cases) {
    WriteSettings(std::string(TFrameForm::kSettingsHeader) +
                  "\r\nWindowState=0\r\nLeft=10\r\nTop=20\r\nClientWidth=800\r\nClientHeight=500\r\nPanel1.Width=400\r\n"
                  "FontName=Sans\r\nFontSize=10\r\nFontStyle=[fsItalic]\r\nFontColor=255\r\n"
                  "ListView1.Columns.Items[0].Width=200\r\nListView1.Columns.Items[1].Width=71\r\n"
                  "ListView1.Columns.Items[2].Width=61\r\nListView1.Columns.Items[3].Width=171\r\nWorkDir=" +
                  workDir + "\r\nClock=True\r\n");
    auto frame = Start();
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(frame->Recs().FFullPath(), shown);
    EXPECT_EQ(frame->ClientWidth(), 800);
    EXPECT_EQ(frame->ClientHeight(), 500);
    EXPECT_EQ(frame->ListView1->header()->sectionSize(0), 200);
    EXPECT_TRUE(frame->ListView1->font().italic());
    EXPECT_FALSE(frame->ListView1->font().bold());
    // FontColor=255 comes out as pure red, so the low byte of the stored number is read as the red
    // channel.
    EXPECT_EQ(frame->ListView1->palette().color(QPalette::Text), QColor(255, 0, 0));
    // Clock=True starts Timer1. One tick extends the title with "  -  " and text that the test
    // only checks begins with 20.
    EXPECT_TRUE(frame->Timer1->isActive());
    frame->Timer1Timer();
    EXPECT_TRUE(frame->windowTitle().startsWith("Vastrel Version 1.5  -  20"));
    // Destroying the frame here lets the next case's Start() read its newly written settings with
    // no earlier frame alive.
    frame.reset();
  }
}

// Subfolders come before files. The status bar shows the object count, the total size and the path
// shown with its wildcard.
TEST_F(FrameTest, RowsAndStatusBar) {
  dir_.MakeDir("w");
  dir_.MakeDir("w/sub");
  dir_.MakeFile("w/kilo", 1024);
  dir_.MakeFile("w/.locked", 1'048'576);
  ASSERT_TRUE(platform::SetFileAttributes("C:\\w\\.locked", platform::faReadOnly | platform::faArchive));
  auto frame = Start();
  frame->ShowFolder("C:\\w\\*.*");
  EXPECT_EQ(frame->StatusPanels[0]->text(), "3 Objects");
  EXPECT_EQ(frame->StatusPanels[1]->text(), "1MB");  // 1,049,600 bytes
  EXPECT_EQ(frame->StatusPanels[2]->text(), "C:\\w\\*.*");
  // A folder shows a single blank as its size. 1024 bytes show as 1KB, 1,048,576 as 1MB, and their
  // total of 1,049,600 also as 1MB.
  const std::vector<std::vector<std::string>> rows = {
      {"sub", " ", "D"}, {".locked", "1MB", "ARH"}, {"kilo", "1KB", "A"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Cell(*frame, r, c), rows[r][c]) << r << "," << c;
  EXPECT_EQ(Cell(*frame, 2, 3).size(), 19u);  // yyyy/mm/dd hh:nn:ss
}

// Coming back to a folder selects the child just left. Coming up from C gives row 1 and from zz
// gives row 2, because B, C and zz sort first at rows 0 to 2.
TEST_F(FrameTest, SelectionFollowsTheWayUpAndRefresh) {
  dir_.MakeDir("A");
  dir_.MakeDir("A/B");
  dir_.MakeDir("A/C");
  for (int i = 0; i < 200; ++i) dir_.MakeFile("A/f" + std::to_string(1000 + i));
  dir_.MakeDir("A/zz");  // folders come first: B, C, zz, then the files
  auto frame = Start();
  frame->ShowFolder("C:\\A\\C\\*.*");
  EXPECT_EQ(SelectedRow(*frame), -1);  // an empty folder: nothing to select
  frame->ShowFolder("C:\\A\\*.*");
  EXPECT_EQ(SelectedRow(*frame), 1);
  frame->ShowFolder("C:\\A\\zz\\*.*");
  frame->ShowFolder("C:\\A\\*.*");
  EXPECT_EQ(SelectedRow(*frame), 2);

  // Selecting a row far below the visible ones scrolls it into view.
  frame->ListView1->selectionModel()->clear();
  frame->ListView1->selectionModel()->select(frame->ListView1->model()->index(150, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
  frame->ShowFolder("C:\\A\\*.*");  // a refresh keeps the first selected row
  EXPECT_EQ(SelectedRow(*frame), 150);
  // The row's rectangle must fit wholly inside the viewport, so a refresh must both keep the
  // selection and scroll to it.
  const QRect rect = frame->ListView1->visualRect(frame->ListView1->model()->index(150, 0));
  EXPECT_TRUE(frame->ListView1->viewport()->rect().contains(rect)) << rect.y();

  // Up to the drive list selects the drive.
  frame->ShowFolder("");
  EXPECT_EQ(SelectedRow(*frame), 0);
}

// File c at row 2 is selected and then deleted, so the refresh has no row to keep and selects
// nothing. The count drops to two.
TEST_F(FrameTest, RefreshAfterTheSelectedRowWentAwaySelectsNothing) {
  dir_.MakeDir("r");
  for (const char* f : {"a", "b", "c"}) dir_.MakeFile(std::string("r/") + f);
  auto frame = Start();
  frame->ShowFolder("C:\\r\\*.*");
  frame->ListView1->selectionModel()->select(frame->ListView1->model()->index(2, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  std::remove(dir_.Path("r/c").c_str());
  frame->ShowFolder("C:\\r\\*.*");
  EXPECT_EQ(SelectedRow(*frame), -1);
  EXPECT_EQ(frame->StatusPanels[0]->text(), "2 Objects");
}

// When the folder to show has gone, the frame shows the current directory instead and resets both
// Edit8 and the wildcard to *.*.
TEST_F(FrameTest, UnusableFolderFallsBackToTheCurrentDirectory) {
  dir_.MakeDir("gone");
  auto frame = Start();
  frame->Edit8->setText("*.txt");
  // This first call succeeds while the folder exists, so the next one refreshes a path that has
  // since vanished.
  frame->ShowFolder("C:\\gone\\*.txt");
  std::filesystem::remove(dir_.Path("gone"));
  frame->ShowFolder("C:\\gone\\*.txt");
  EXPECT_EQ(frame->Recs().FFullPath(), "C:\\*.*");  // the current directory is C:'s root
  EXPECT_EQ(frame->Edit8->text(), "*.*");
  EXPECT_EQ(frame->Wildcard(), "*.*");
  EXPECT_EQ(frame->CurrentDir(), "C:\\");
}

// Every ShowFolder call adds a history slot, even one repeating the current path. Start fills slot
// 0 with "", and two calls bring Pos to 2.
TEST_F(FrameTest, EveryShowPushesTheHistory) {
  auto frame = Start();  // slot 0: the drives
  frame->ShowFolder("C:\\*.*");
  frame->ShowFolder("C:\\*.*");  // a refresh pushes too
  const TFolderHistory& h = frame->History();
  EXPECT_EQ(h.Pos(), 2);
  EXPECT_EQ(h.At(0), "");
  EXPECT_EQ(h.At(1), "C:\\*.*");
  EXPECT_EQ(h.At(2), "C:\\*.*");
  EXPECT_EQ(h.At(3), "<");
}

// A file named Hexora in the program folder enables N29 and Space1. ComboBox1 holds four captions,
// with the first one selected.
TEST_F(FrameTest, ShortcutTargetsSkipMissingFoldersAndHexoraIsFound) {
  dir_.MakeFile("app/Hexora");
  auto frame = Start();
  EXPECT_TRUE(frame->Action("N29")->isEnabled());
  EXPECT_TRUE(frame->Action("Space1")->isEnabled());
  std::vector<std::string> texts;
  for (int i = 0; i < frame->ComboBox1->count(); ++i) texts.push_back(frame->ComboBox1->itemText(i).toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"ﾃﾞｽｸﾄｯﾌﾟ", "ﾏｲﾄﾞｷｭﾒﾝﾄ", "ﾌﾟﾛｸﾞﾗﾑ", ""}));
  // ShortcutDirs runs parallel to ComboBox1: entry i of one belongs to entry i of the other, down
  // to the empty last pair.
  EXPECT_EQ(frame->ShortcutDirs(), (std::vector<std::string>{"C:\\desk", "C:\\docs", "C:\\opt", ""}));
  EXPECT_EQ(frame->ComboBox1->currentIndex(), 0);
}

// Q1Click puts the title, timer, client size, first column width, icon size, wildcard and WLeft
// back to their first-run values. It keeps the folder shown and leaves WStr alone.
TEST_F(FrameTest, ResetRestoresTheFirstRunState) {
  dir_.MakeDir("keep");
  auto frame = Start();
  frame->ShowFolder("C:\\keep\\*.*");
  frame->resize(900, 700);
  frame->ListView1->header()->resizeSection(0, 300);
  frame->Timer1->start();
  frame->Timer1Timer();
  // WLeft is moved away from its default of 192 so that the reset has a change to undo.
  frame->Parameter().SetInteger("WLeft", 5);
  frame->Q1Click();
  EXPECT_EQ(frame->windowTitle(), "Vastrel Version 1.5");
  EXPECT_FALSE(frame->Timer1->isActive());
  EXPECT_EQ(frame->ClientWidth(), 723);
  EXPECT_EQ(frame->ClientHeight(), 457);
  EXPECT_EQ(frame->ListView1->header()->sectionSize(0), 150);
  EXPECT_EQ(frame->ListView1->iconSize(), QSize(16, 16));
  EXPECT_EQ(frame->Edit8->text(), "*.*");
  EXPECT_EQ(frame->Recs().FFullPath(), "C:\\keep\\*.*");
  EXPECT_EQ(frame->Parameter().GetInteger("WLeft"), 192);
  EXPECT_EQ(frame->Parameter().GetString("WStr"), "Readme.txt");  // unchanged
}

TEST_F(FrameTest, FailedSaveShowsTheErrorAndTheWindowStillCloses) {
  auto frame = Start();
  // A folder at the settings file's path makes the save on close fail. close() must still return
  // true and report exactly one error naming that path.
  dir_.MakeDir("app/vastrel.ini");  // a folder where the file should go
  EXPECT_TRUE(frame->close());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].startsWith("ファイル C:\\app\\vastrel.ini"));
}

// Each menu is flattened to its action names, with '-' for a separator and a blank after every
// entry, so order and separator places are compared as one string.
TEST_F(FrameTest, MenusInTheirOrder) {
  auto frame = Start();
  auto names = [](const QList<QAction*>& actions) {
    std::string s;
    for (QAction* a : actions) s += (a->isSeparator() ? std::string("-") : a->objectName().toStdString()) + " ";
    return s;
  };
  const QList<QAction*> menus = frame->menuBar()->actions();
  ASSERT_EQ(menus.size(), 5);
  const char* expected[] = {
      "Open1 N29 N24 - N5 N11 N6 N7 L1 - Close1 ",
      "Copy1 Paste1 K1 Delete1 Rename2 S1 - A1 N9 - F1 ",
      "N4 N26 N27 - N16161 N32321 - N13 ",
      "Q1 - N32 D1 ",
      "SearchforHelpOn1 About1 ",
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(names(menus[i]->menu()->actions()), expected[i]);
  EXPECT_EQ(names(frame->PopupMenu1->actions()),
            "Open2 Space1 N25 N28 CtrlY1 - N14 N15 N16 N17 N18 - CtrlC1 CtrlV1 Del1 ShiftDel1 Rename1 N31 - CtrlA1 "
            "CtrlR1 F11 About2 - N23 ");
  EXPECT_EQ(frame->Action("Q1")->shortcut(), QKeySequence("Ctrl+Q"));
  EXPECT_EQ(frame->Action("Delete1")->shortcut(), QKeySequence("Shift+Del"));
  EXPECT_EQ(frame->Action("N7")->text(), "ﾙｰﾄﾃﾞｨﾚｸﾄﾘ         \\");
  EXPECT_TRUE(frame->Action("N28")->shortcut().isEmpty());  // the pop-up names its key in the caption only
}

// Exceptions leaving a Guarded slot and an event handler are each reported in the order thrown,
// and the frame keeps working afterwards.
TEST_F(FrameTest, AnExceptionLeavingAHandlerIsShownAndTheProgramGoesOn) {
  auto frame = Start();
  // A menu command's handler.
  QAction* item = frame->Action("N23");
  // Guarded wraps the lambda, so the throw on trigger is caught and shown instead of leaving the
  // connected slot.
  QObject::connect(item, &QAction::triggered, frame.get(), Guarded(frame.get(), [] { throw Exception("boom"); }));
  item->trigger();
  // An event handler, caught where the application delivers the event.
  struct Thrower : QObject {
    bool event(QEvent*) override { throw Exception("bang"); }
  } thrower;
  QEvent event(QEvent::User);
  // sendEvent delivers at once, so "bang" is recorded before errors_ is compared.
  QCoreApplication::sendEvent(&thrower, &event);
  EXPECT_EQ(errors_, (std::vector<QString>{"boom", "bang"}));
  frame->ShowFolder("C:\\*.*");  // and the window goes on working
  EXPECT_EQ(frame->Recs().FFullPath(), "C:\\*.*");
}

}  // namespace
}  // namespace vastrel
