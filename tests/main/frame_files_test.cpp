/*
 * Tests of the window's file commands: trash and delete, a new empty file, a new folder, clipboard
 * copy and paste, and desktop shortcuts. The fixture makes three small text files in C:\w and
 * starts one frame for each test. It replaces the frame's message and input-query hooks with
 * recorders, then shows the folder. answers_ feeds InputQuery one answer per call, and presets_
 * records the text each call offered, so a test can follow every prompt of a retry loop.
 * Confirmations come from shell_, which answers no until a test sets yes.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "main/frame_fixture.h"
#include "platform/clipboard.h"
#include "platform/paths.h"

namespace vastrel {
namespace {

namespace fs = std::filesystem;

class FrameFilesTest : public FrameTest {
 protected:
  FrameFilesTest() {
    dir_.MakeDir("w");
    for (const char* f : {"w/a.txt", "w/b.txt", "w/c.txt"}) std::ofstream(dir_.Path(f)) << f;
    frame_ = Start();
    // The hooks are replaced before any command runs, so messages go into messages_ and never open
    // a dialog.
    frame_->ShowMessage = [this](const QString& text) { messages_.push_back(text.toStdString()); };
    // Each call records the offered text. With no answers left it returns false, as a cancel
    // would; otherwise it hands over the front answer and removes it.
    frame_->InputQuery = [this](const QString&, const QString&, QString& value) {
      presets_.push_back(value.toStdString());
      if (answers_.empty()) return false;
      value = QString::fromStdString(answers_.front());
      answers_.erase(answers_.begin());
      return true;
    };
    frame_->ShowFolder("C:\\w\\*.*");
  }
  // This uses select, not setCurrentIndex, so the rows are selected without moving the current
  // index.
  void Select(std::initializer_list<int> rows) {
    auto* sm = frame_->ListView1->selectionModel();
    sm->clear();
    for (int row : rows)
      sm->select(frame_->ListView1->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // Trashed files land under files/ and their records under info/ as name.trashinfo, both in this
  // folder under XDG_DATA_HOME.
  std::string Trash() const { return std::string(getenv("XDG_DATA_HOME")) + "/Trash"; }

  std::unique_ptr<TFrameForm> frame_;
  std::vector<std::string> messages_, presets_, answers_;
};

TEST_F(FrameFilesTest, TrashAndDeleteAskFirst) {
  Select({0, 2});
  // shell_.yes starts false, so the question is answered no and both files stay.
  frame_->K1Click();  // answered no: nothing happens
  EXPECT_EQ(shell_.questions.size(), 1u);
  EXPECT_TRUE(fs::exists(dir_.Path("w/a.txt")));

  shell_.yes = true;
  frame_->K1Click();
  EXPECT_FALSE(fs::exists(dir_.Path("w/a.txt")));
  EXPECT_FALSE(fs::exists(dir_.Path("w/c.txt")));
  EXPECT_TRUE(fs::exists(Trash() + "/files/a.txt"));
  EXPECT_TRUE(fs::exists(Trash() + "/info/c.txt.trashinfo"));
  // Only b.txt is left, and it becomes the single selected row.
  EXPECT_EQ(frame_->Recs().Count(), 1);
  EXPECT_EQ(SelectedRow(*frame_), 0);

  Select({0});
  shell_.yes = false;
  frame_->Delete1Click();
  EXPECT_TRUE(fs::exists(dir_.Path("w/b.txt")));
  shell_.yes = true;
  frame_->Delete1Click();
  EXPECT_FALSE(fs::exists(dir_.Path("w/b.txt")));
  // Delete removes the file outright, with no copy in the trash.
  EXPECT_FALSE(fs::exists(Trash() + "/files/b.txt"));

  frame_->ListView1->selectionModel()->clear();  // nothing selected: no question
  // With nothing selected, the count of questions must not grow.
  const std::size_t asked = shell_.questions.size();
  frame_->K1Click();
  EXPECT_EQ(shell_.questions.size(), asked);
}

TEST_F(FrameFilesTest, ZeroSizeFile) {
  frame_->Edit1->setText("new.txt");
  // Button7 makes an empty file named by Edit1 in the shown folder, then shows the folder again,
  // so the count becomes 4.
  QTest::mouseClick(frame_->Button7, Qt::LeftButton);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(fs::file_size(dir_.Path("w/new.txt")), 0u);
  EXPECT_EQ(frame_->Recs().Count(), 4);
  frame_->Edit1->setText("new.txt");  // the re-show refilled the panel
  QTest::mouseClick(frame_->Button7, Qt::LeftButton);
  frame_->Edit1->setText("");
  // An existing name and an empty name each give one message; the empty one names the folder
  // itself, with its trailing backslash.
  QTest::mouseClick(frame_->Button7, Qt::LeftButton);
  EXPECT_EQ(messages_, (std::vector<std::string>{"C:\\w\\new.txt はすでに存在します。", "C:\\w\\ はすでに存在します。"}));
}

TEST_F(FrameFilesTest, NewFolderAsksUntilItCanBeMade) {
  dir_.MakeDir("w/a");
  // The loop asks again after each failure: "a" is an existing folder, "b.txt" an existing file,
  // "none\sub" has no parent, and "a\b" is made.
  answers_ = {"a", "b.txt", "none\\sub", "a\\b"};
  frame_->N24Click();
  EXPECT_EQ(frame_->Tag, -1);
  // The first prompt offers the default name; each later prompt offers the answer that just
  // failed.
  EXPECT_EQ(presets_, (std::vector<std::string>{"新しいディレクトリ", "a", "b.txt", "none\\sub"}));
  EXPECT_EQ(messages_, (std::vector<std::string>{"C:\\w\\a はすでに存在します。", "C:\\w\\b.txt はすでに存在します。",
                                                 "C:\\w\\none\\sub を作成出来ませんでした。"}));
  EXPECT_TRUE(fs::is_directory(dir_.Path("w/a/b")));  // one level deeper: no row selected by the command

  answers_ = {"made"};
  frame_->N24Click();
  EXPECT_TRUE(fs::is_directory(dir_.Path("w/made")));
  ASSERT_GE(SelectedRow(*frame_), 0);
  EXPECT_EQ(Cell(*frame_, SelectedRow(*frame_), 0), "made");

  // With no answers, the first prompt is cancelled and nothing is made.
  answers_ = {};  // cancelled at once
  const int count = frame_->Recs().Count();
  frame_->N24Click();
  EXPECT_EQ(frame_->Recs().Count(), count);
}

TEST_F(FrameFilesTest, CopyPutsTheThreeFormatsOnTheClipboard) {
  QApplication::clipboard()->setText("old text");
  Select({0, 1});
  frame_->Copy1Click();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const std::string a = platform::FileUrl(dir_.Path("w/a.txt")), b = platform::FileUrl(dir_.Path("w/b.txt"));
  // The URI list ends each line with CRLF, the GNOME format starts with "copy" and has no newline
  // at the end, and "0" marks a copy rather than a cut.
  EXPECT_EQ(data->data("text/uri-list").toStdString(), a + "\r\n" + b + "\r\n");
  EXPECT_EQ(data->data("x-special/gnome-copied-files").toStdString(), "copy\n" + a + "\n" + b);
  EXPECT_EQ(data->data("application/x-kde-cutselection").toStdString(), "0");
  // The three formats replace the clipboard's old text.
  EXPECT_NE(data->text(), "old text");
}

TEST_F(FrameFilesTest, PasteCopiesIntoTheFolderAndSelectsThePastedRows) {
  dir_.MakeDir("src");
  std::ofstream(dir_.Path("src/p 1.txt")) << "one";
  std::ofstream(dir_.Path("src/p2.txt")) << "two";
  // Another program's clipboard: a URI list only.
  auto* data = new QMimeData;
  data->setData("text/uri-list", QByteArray::fromStdString(platform::FileUrl(dir_.Path("src/p 1.txt")) + "\r\n" +
                                                            platform::FileUrl(dir_.Path("src/p2.txt")) + "\r\n"));
  QApplication::clipboard()->setMimeData(data);
  frame_->Paste1Click();
  EXPECT_TRUE(fs::exists(dir_.Path("w/p 1.txt")));
  EXPECT_TRUE(fs::exists(dir_.Path("w/p2.txt")));
  std::vector<std::string> selected;
  for (const QModelIndex& index : frame_->ListView1->selectionModel()->selectedRows())
    selected.push_back(index.data().toString().toStdString());
  // Sorted, since selectedRows gives no fixed order.
  std::sort(selected.begin(), selected.end());
  EXPECT_EQ(selected, (std::vector<std::string>{"p 1.txt", "p2.txt"}));
  EXPECT_EQ(frame_->Edit1->text(), "p2.txt");  // the last pasted row in list order

  // The same files again: asked; cancelled, nothing changes.
  std::ofstream(dir_.Path("src/p2.txt")) << "changed";
  // The names already exist, so the paste asks; shell_.overwrite defaults to Cancel, so the old
  // content "two" stays.
  frame_->Paste1Click();
  EXPECT_FALSE(shell_.questions.empty());
  std::ifstream in(dir_.Path("w/p2.txt"));
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "two");

  // Text alone on the clipboard: nothing to paste.
  QApplication::clipboard()->setText("C:\\w\\a.txt");
  const int count = frame_->Recs().Count();
  // A plain text, even one that looks like a path, is not taken as files to paste.
  frame_->Paste1Click();
  EXPECT_EQ(frame_->Recs().Count(), count);
}

TEST_F(FrameFilesTest, ShortcutsAndTheirTargets) {
  // The quote and the $(...) in the name check that the name reaches the shortcut as text. The
  // check that no file x appears shows nothing ran it as a command.
  std::ofstream(dir_.Path("w/a\"b $(touch x).txt")) << "x";
  frame_->ShowFolder("C:\\w\\*.*");
  const int row = frame_->Recs().IndexOfName("a\"b $(touch x).txt");
  ASSERT_GE(row, 0);
  Select({row});
  frame_->ComboBox1->setCurrentIndex(0);  // the desktop (C:\desk)
  frame_->S1Click();
  const std::string entry = dir_.Path("desk/a\"b $(touch x).txt へのショートカット.desktop");
  ASSERT_TRUE(fs::exists(entry));
  struct stat st {};
  ASSERT_EQ(stat(entry.c_str(), &st), 0);
  // The entry file is made executable for its owner, group and others.
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  // The validator runs only where it is installed.
  if (fs::exists("/usr/bin/desktop-file-validate")) {
    EXPECT_EQ(std::system(("desktop-file-validate '" + entry + "' >/dev/null 2>&1").c_str()), 0);
  }
  EXPECT_FALSE(fs::exists(dir_.Path("w/x")));

  // "=" makes the folder on view the own target; "Disp" shows the chosen target.
  frame_->Button10Click();
  const int last = frame_->ComboBox1->count() - 1;
  EXPECT_EQ(frame_->ComboBox1->currentIndex(), last);
  EXPECT_EQ(frame_->ComboBox1->itemText(last), "C:\\w");
  EXPECT_EQ(frame_->ShortcutDirs().back(), "C:\\w");
  frame_->ShowFolder("C:\\desk\\*.*");
  // When the folder on view is the desktop, "=" selects the existing desktop item instead of
  // adding one.
  frame_->Button10Click();  // the desktop item itself is chosen
  EXPECT_EQ(frame_->ComboBox1->currentIndex(), 0);
  frame_->ComboBox1->setCurrentIndex(1);  // documents
  frame_->Button11Click();
  EXPECT_EQ(frame_->Recs().FFullPath(), "C:\\docs\\*.*");

  // A typed folder is taken with Enter; a typed text not yet taken makes nothing.
  frame_->ComboBox1->lineEdit()->setText("C:\\w");
  QTest::keyClicks(frame_->ComboBox1->lineEdit(), "x");  // typed: C:\wx, no folder
  frame_->ShowFolder("C:\\w\\*.*");
  Select({0});
  // Typed text not yet taken with Enter leaves no target, so the command throws and makes no file.
  EXPECT_THROW(frame_->S1Click(), Exception);  // no target chosen: an error box, nothing made
  EXPECT_FALSE(fs::exists(dir_.Path("w/a.txt へのショートカット.desktop")));
  QTest::keyRelease(frame_->ComboBox1->lineEdit(), Qt::Key_Return);  // no such folder: the first item
  EXPECT_EQ(frame_->ComboBox1->currentIndex(), 0);
  dir_.MakeDir("own");
  frame_->ComboBox1->lineEdit()->clear();
  QTest::keyClicks(frame_->ComboBox1->lineEdit(), "C:\\own");
  // Called directly with Enter: an existing typed folder becomes the own target in the same last
  // slot, replacing C:\w.
  frame_->ComboBox1KeyUp(Qt::Key_Enter);
  EXPECT_EQ(frame_->ComboBox1->currentIndex(), last);
  EXPECT_EQ(frame_->ShortcutDirs().back(), "C:\\own");
  frame_->S1Click();
  EXPECT_EQ(fs::exists(dir_.Path("own/" + Cell(*frame_, 0, 0) + " へのショートカット.desktop")), true);
}

}  // namespace
}  // namespace vastrel
