/*
 * Tests of the main window's detail panel and the commands that edit entries. Each test shows
 * folder C:\w, selects rows through the selection model, and then types into the panel's edit
 * fields or clicks its buttons. It checks the result by reading the disk again with a fresh find,
 * not through the window's own list. The constructor makes three 10-byte files and a subfolder,
 * all with fixed access and write times, and tz_ fixes the time zone so those times always print
 * as the same texts. The frame's Tag field is checked as the flag that makes a selection change
 * leave the panel untouched.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sys/xattr.h>

#include "main/frame_fixture.h"
#include "listing/details.h"
#include "platform/dosattrib.h"
#include "platform/filemeta.h"
#include "platform/findfile.h"
#include "platform/paths.h"

namespace vastrel {
namespace {

class FrameEditingTest : public FrameTest {
 protected:
  // Every entry gets access time 1'400'000'000 and write time 1'500'000'000 seconds. Under the
  // zone set by tz_ these read back as 2014/05/14 01:53:20 and 2017/07/14 11:40:00, the texts the
  // tests compare against.
  FrameEditingTest() {
    dir_.MakeDir("w");
    dir_.MakeDir("w/sub");
    for (const char* f : {"w/a.txt", "w/b.txt", "w/c.txt"}) dir_.MakeFile(f, 10);
    for (const char* f : {"w/a.txt", "w/b.txt", "w/c.txt", "w/sub"})
      dir_.SetTimes(f, timespec{1'400'000'000, 0}, timespec{1'500'000'000, 0});
  }

  std::unique_ptr<TFrameForm> StartIn(const std::string& path) {
    auto frame = Start();
    frame->ShowFolder(path);
    return frame;
  }
  // The selection is cleared first, then setCurrentIndex is called once per listed row. The
  // selection becomes the union of the rows, and the current index ends on the last row listed,
  // which is the row the panel follows.
  static void Select(TFrameForm& f, std::initializer_list<int> rows) {
    auto* sm = f.ListView1->selectionModel();
    sm->clear();
    for (int row : rows)
      sm->setCurrentIndex(f.ListView1->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // The record of a name read afresh from the disk.
  platform::TSearchRec Fresh(const std::string& dosPath) {
    platform::FindFile find;
    platform::TSearchRec rec;
    // EXPECT rather than ASSERT: a name that cannot be found records a failure but still returns
    // the untouched record.
    EXPECT_TRUE(find.First(dosPath, platform::faAnyFile, rec)) << dosPath;
    return rec;
  }
  // Only the last write time is compared, as LocalTimeText formats it in the zone set by tz_.
  std::string WriteText(const std::string& dosPath) { return LocalTimeText(Fresh(dosPath).FindData.ftLastWriteTime); }

  // A member, so the zone holds for the whole test: through Start, the panel's texts and every
  // check made afterwards.
  testing::ScopedTimeZone tz_{"Asia/Tokyo"};
};

TEST_F(FrameEditingTest, PanelShowsTheSelectedEntry) {
  // 3'000'000'000 is above the largest signed 32-bit value, so Edit6 below shows that the size is
  // kept in full.
  dir_.MakeFile("w/big", 3'000'000'000);
  auto frame = StartIn("C:\\w\\*.*");  // sub, a.txt, b.txt, big, c.txt
  EXPECT_EQ(frame->Edit1->text(), "sub");  // row 0 is selected on entry
  // A folder shows a single space as its size, and "D" as its attribute text.
  EXPECT_EQ(frame->Edit6->text(), " ");
  EXPECT_EQ(frame->Edit2->text(), "D");
  EXPECT_EQ(frame->Edit5->text(), "2017/07/14 11:40:00");
  EXPECT_EQ(frame->Edit4->text(), "2014/05/14 01:53:20");
  Select(*frame, {1, 3});  // Ctrl-click a.txt, then big: the panel follows the last one
  EXPECT_EQ(frame->Edit1->text(), "big");
  EXPECT_EQ(frame->Edit6->text(), "3000000000");
  EXPECT_EQ(frame->Edit2->text(), "A");

  // While Tag is 1, selection changes do not refill the panel; it is reset to 0 so later
  // selections update it again.
  frame->Tag = 1;  // a bulk selection leaves the panel as it is
  Select(*frame, {2});
  EXPECT_EQ(frame->Edit1->text(), "big");
  frame->Tag = 0;

  // The write time is read before the click, so the check afterwards can show the "Now" button
  // changed only the fields.
  const std::string before = WriteText("C:\\w\\big");
  QTest::mouseClick(frame->Button3, Qt::LeftButton);  // "Now": one text in all three fields
  EXPECT_EQ(frame->Edit3->text(), frame->Edit4->text());
  EXPECT_EQ(frame->Edit4->text(), frame->Edit5->text());
  // 19 characters is the length of the "YYYY/MM/DD hh:mm:ss" form used by every time field.
  EXPECT_EQ(frame->Edit5->text().size(), 19);
  EXPECT_EQ(frame->focusWidget(), frame->ListView1);
  EXPECT_EQ(WriteText("C:\\w\\big"), before);  // and no file changes
}

TEST_F(FrameEditingTest, DriveListFieldsAndCommandsDoNothing) {
  // Drive D: maps to the same folder w, so the drive list shows two rows, C: and D:.
  drives_.Add('D', dir_.Path("w"), platform::kDriveRemovable, -1);
  auto frame = StartIn("");
  EXPECT_EQ(frame->Edit6->text(), "107374182400");  // C:, 100 GiB
  EXPECT_EQ(frame->Edit2->text(), " ");
  EXPECT_EQ(frame->Edit5->text(), " ");
  // Row 1 is the added D:, whose size field shows this text instead of a number.
  Select(*frame, {1});
  EXPECT_EQ(frame->Edit6->text(), "Incorrect Drive");

  frame->Edit5->setText("2020/01/01 00:00:00");
  frame->Edit2->setText("R");
  frame->Edit1->setText("X");
  // In the drive list each of these buttons must do nothing. The checks that follow confirm there
  // is no error, still two rows, and an unchanged write time on a.txt.
  for (QPushButton* b : {frame->Button1, frame->Button2, frame->Button4, frame->Button6, frame->Button8})
    QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(frame->Recs().Count(), 2);
  EXPECT_EQ(WriteText("C:\\w\\a.txt"), "2017/07/14 11:40:00");
  // In the drive list Rename1Click does not start in-place editing. A call to ListView1Edited
  // returns the drive's existing caption, so the typed text is dropped.
  frame->Rename1Click();
  EXPECT_FALSE(frame->ListView1->Editing());
  EXPECT_EQ(frame->ListView1Edited(1, "Z:"), QString::fromUtf8("D: ﾘﾑｰﾊﾞﾌﾞﾙﾃﾞｨｽｸ"));  // the edit is undone
}

TEST_F(FrameEditingTest, SetWritesEverySelectedEntryAndKeepsTheFirstSelected) {
  auto frame = StartIn("C:\\w\\*.*");
  Select(*frame, {0, 2, 3});  // sub, b.txt, c.txt
  // The text has no seconds and a one-digit hour; it is still accepted, and the time it gives is
  // written back as 07:30:00.
  frame->Edit5->setText("2024/01/05 7:30");
  QTest::mouseClick(frame->Button8, Qt::LeftButton);
  EXPECT_TRUE(errors_.empty());
  for (const char* p : {"C:\\w\\sub", "C:\\w\\b.txt", "C:\\w\\c.txt"}) EXPECT_EQ(WriteText(p), "2024/01/05 07:30:00") << p;
  EXPECT_EQ(WriteText("C:\\w\\a.txt"), "2017/07/14 11:40:00");
  // Row 0 stays the only selected row after the write, and Edit5 is filled again from that row's
  // re-read record.
  EXPECT_EQ(SelectedRow(*frame), 0);
  EXPECT_EQ(frame->Edit5->text(), "2024/01/05 07:30:00");  // refilled from the new record
}

TEST_F(FrameEditingTest, ShiftCopiesTheTextAndWritesAllThreeStamps) {
  auto frame = StartIn("C:\\w\\*.*");
  Select(*frame, {1});
  frame->Edit3->setText("2016/12/01 10:10:10");
  // With Shift, the text of the clicked field (here Edit3, the creation time) is copied into all
  // three fields and written to all three stamps.
  QTest::mouseClick(frame->Button4, Qt::LeftButton, Qt::ShiftModifier);
  const platform::TSearchRec rec = Fresh("C:\\w\\a.txt");
  EXPECT_EQ(LocalTimeText(rec.FindData.ftCreationTime), "2016/12/01 10:10:10");
  EXPECT_EQ(LocalTimeText(rec.FindData.ftLastAccessTime), "2016/12/01 10:10:10");
  EXPECT_EQ(LocalTimeText(rec.FindData.ftLastWriteTime), "2016/12/01 10:10:10");
  for (QLineEdit* e : {frame->Edit3, frame->Edit4, frame->Edit5}) EXPECT_EQ(e->text(), "2016/12/01 10:10:10");

  // The creation time is in user.DOSATTRIB, as a fresh listing reads it.
  char blob[64];
  // getxattr returns the attribute's length, or -1 on failure, so a positive n means the stored
  // data was read into the 64-byte buffer.
  const ssize_t n = getxattr(dir_.Path("w/a.txt").c_str(), "user.DOSATTRIB", blob, sizeof blob);
  ASSERT_GT(n, 0);
  const auto stored = platform::DecodeDosAttrib(std::string(blob, static_cast<std::size_t>(n)));
  ASSERT_TRUE(stored && stored->createTime);
  // The stored value is checked as a raw number. The listing made below must turn it back into the
  // same local text.
  EXPECT_EQ(*stored->createTime, 131250282100000000ULL);
  // A new TSearchRecs reads the folder without the frame, so the matching time proves the creation
  // time is on disk.
  TSearchRecs fresh;
  fresh.SetPath("C:\\w\\*.*");
  TSearchRec rec2;
  fresh.GetRec(fresh.IndexOfName("a.txt"), rec2);
  EXPECT_EQ(LocalTimeText(rec2.FindData.ftCreationTime), "2016/12/01 10:10:10");
}

TEST_F(FrameEditingTest, UnreadableOrDatelessTimesChangeNothing) {
  auto frame = StartIn("C:\\w\\*.*");
  Select(*frame, {1});
  // Each text is refused with exactly one error naming it: "abc" is not a time, and 2024/02/30 is
  // a day that does not exist.
  for (const char* text : {"abc", "2024/02/30 10:00:00"}) {
    errors_.clear();
    frame->Edit5->setText(text);
    QTest::mouseClick(frame->Button8, Qt::LeftButton);
    ASSERT_EQ(errors_.size(), 1u) << text;
    EXPECT_EQ(errors_[0], QString("'%1' は日付または時刻ではありません").arg(text));
  }
  errors_.clear();
  // A time with no date, written with Shift, gives no error and changes no stamp on disk, as the
  // checks below show.
  frame->Edit5->setText("10:00");
  QTest::mouseClick(frame->Button8, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_TRUE(errors_.empty());
  const platform::TSearchRec rec = Fresh("C:\\w\\a.txt");
  EXPECT_EQ(LocalTimeText(rec.FindData.ftLastWriteTime), "2017/07/14 11:40:00");
  EXPECT_EQ(LocalTimeText(rec.FindData.ftLastAccessTime), "2014/05/14 01:53:20");
}

TEST_F(FrameEditingTest, AttributeTexts) {
  auto frame = StartIn("C:\\w\\*.*");
  struct Case {
    const char* name;
    int row;
    const char* text;
    const char* dos;
    std::uint32_t expected;
  };
  // The letters may be lower case; "AD" on a folder sets archive with the directory bit kept; an
  // empty text clears every attribute.
  const Case cases[] = {
      {"rh", 1, "rh", "C:\\w\\a.txt", platform::faReadOnly | platform::faHidden},
      {"AD on a folder", 0, "AD", "C:\\w\\sub", platform::faArchive | platform::faDirectory},
      {"empty", 2, "", "C:\\w\\b.txt", 0},
  };
  for (const Case& c : cases) {
    Select(*frame, {c.row});
    frame->Edit2->setText(c.text);
    QTest::mouseClick(frame->Button2, Qt::LeftButton);
    EXPECT_EQ(platform::GetFileAttributes(c.dos), c.expected) << c.name;
  }
}

TEST_F(FrameEditingTest, RenameFromThePanel) {
  auto frame = StartIn("C:\\w\\*.*");
  Select(*frame, {1, 3});  // a.txt and c.txt; the panel shows c.txt
  frame->Edit1->setText("A.TXT");
  // Edit1 shows c.txt, the last row selected, but the rename applies to a.txt, the first selected
  // row; only the letter case changes.
  QTest::mouseClick(frame->Button1, Qt::LeftButton);  // renames the first selected row
  EXPECT_TRUE(shell_.errors.empty());
  EXPECT_TRUE(platform::FileExists("C:\\w\\A.TXT"));
  EXPECT_FALSE(platform::FileExists("C:\\w\\a.txt"));
  EXPECT_EQ(Cell(*frame, 1, 0), "A.TXT");  // same row, not re-read

  frame->Edit1->setText("b.txt");  // taken: refused, nothing changes
  // The name b.txt is taken, so the rename is refused: one error goes to the shell, and the
  // panel's name and b.txt's 10 bytes stay as they were.
  QTest::mouseClick(frame->Button1, Qt::LeftButton);
  ASSERT_EQ(shell_.errors.size(), 1u);
  EXPECT_EQ(shell_.errors[0], "Cannot rename \"A.TXT\": \"b.txt\" already exists.");
  EXPECT_TRUE(platform::FileExists("C:\\w\\A.TXT"));
  EXPECT_EQ(Cell(*frame, 1, 0), "A.TXT");
  EXPECT_EQ(Fresh("C:\\w\\b.txt").FindData.nFileSizeLow, 10u);
}

TEST_F(FrameEditingTest, InPlaceRenameAndTheEnterThatConfirmsIt) {
  auto frame = StartIn("C:\\w\\*.*");
  frame->activateWindow();
  Select(*frame, {2});
  frame->Rename1Click();
  ASSERT_TRUE(frame->ListView1->Editing());
  // While the in-place editor is open, Tag is -1.
  EXPECT_EQ(frame->Tag, -1);
  auto* editor = frame->ListView1->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("renamed.txt");
  QTest::keyPress(editor, Qt::Key_Return);
  // Pending events are run so the commit started by Return finishes before the disk and the row
  // are checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(platform::FileExists("C:\\w\\renamed.txt"));
  EXPECT_EQ(frame->Edit1->text(), "renamed.txt");
  EXPECT_EQ(Cell(*frame, 2, 0), "renamed.txt");

  // While the flag is set, clicking rows leaves the panel alone; the next key release in
  // the list is swallowed and ends that state.
  Select(*frame, {3});
  // Tag is still set after the commit, so selecting row 3 leaves the panel on the renamed entry.
  EXPECT_EQ(frame->Edit1->text(), "renamed.txt");
  QTest::keyRelease(frame->ListView1, Qt::Key_Return);
  EXPECT_EQ(frame->Tag, 0);
  Select(*frame, {3});
  EXPECT_EQ(frame->Edit1->text(), "c.txt");

  // An unchanged or refused name keeps the caption.
  EXPECT_EQ(frame->ListView1Edited(3, "c.txt"), "c.txt");
  // Row 3 is c.txt and a.txt exists, so the rename is refused. The caption is kept, and the
  // refusal is the only shell error so far.
  EXPECT_EQ(frame->ListView1Edited(3, "a.txt"), "c.txt");
  EXPECT_EQ(shell_.errors.size(), 1u);
}

}  // namespace
}  // namespace vastrel
