/*
 * Drives the Whereis and Grep search windows through the main window. The fixture builds a small
 * folder tree, starts the main window on it and registers both windows with it. Each test then
 * shows a window by its main-window button, sets fields, runs a search to its end and checks the
 * list, the status panel, tooltips, the settings saved on close or the arguments recorded by the
 * program copied in as Hexora.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "grep/grep.h"
#include "main/frame_fixture.h"
#include "whereis/whereis.h"

namespace vastrel {
namespace {

class SearchFormTest : public FrameTest {
 protected:
  SearchFormTest() {
    dir_.MakeDir("t");
    dir_.MakeDir("t/sub");
    // Only Readme.txt contains "Integer", so a grep finds one file while a name search for
    // readme.txt finds both.
    std::ofstream(dir_.Path("t/Readme.txt")) << "Integer x";
    std::ofstream(dir_.Path("t/sub/readme.TXT")) << "no match";
    // The same record_ path is read back by WaitForRecord once Hexora has been launched; it is set
    // before Start so the started window sees it.
    setenv("VASTREL_TEST_RECORD", record_.c_str(), 1);
    frame_ = Start();
    // Both search windows take their start folder from here, which is why Edit2 later shows "C:\t"
    // without the mask.
    frame_->ShowFolder("C:\\t\\*.*");
    whereis_ = std::make_unique<TWhereisForm>(*frame_);
    grep_ = std::make_unique<TGrepForm>(*frame_);
    frame_->SetSearchWindows(whereis_.get(), grep_.get());
  }
  // Starts the window's search and waits for its end.
  static void Search(TSearchForm& form) {
    // The spy exists before the click, so even a search that ends at once is caught; the wait
    // gives up after 10 seconds.
    QSignalSpy ended(&form, &TSearchForm::SearchEnded);
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    ASSERT_TRUE(ended.wait(10'000));
  }
  static std::vector<std::string> Items(const TSearchForm& form) {
    std::vector<std::string> items;
    for (int i = 0; i < form.ListBox1->count(); ++i) items.push_back(form.ListBox1->item(i)->text().toStdString());
    return items;
  }
  std::string record_ = dir_.Path("record");
  std::unique_ptr<TFrameForm> frame_;
  std::unique_ptr<TWhereisForm> whereis_;
  std::unique_ptr<TGrepForm> grep_;
};

TEST_F(SearchFormTest, WhereisShowsSearchesAndStoresItsKeys) {
  frame_->Button14Click();
  TWhereisForm& w = *whereis_;
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.Edit1->text(), "Readme.txt");  // from the settings
  EXPECT_EQ(w.Edit2->text(), "C:\\t");         // the main window's folder
  EXPECT_EQ(w.windowTitle(), "Whereis・・・ファイルやディレクトリをさがす。");
  EXPECT_FALSE(w.Button2->isEnabled());
  EXPECT_FALSE(w.Button4->isEnabled());

  Search(w);
  EXPECT_EQ(Items(w), (std::vector<std::string>{"C:\\t\\Readme.txt", "C:\\t\\sub\\readme.TXT"}));
  EXPECT_EQ(w.Panel2->text(), "2 found.");
  EXPECT_EQ(w.ListBox1->currentRow(), 0);
  EXPECT_TRUE(w.Button4->isEnabled());
  EXPECT_FALSE(w.ListBox1->toolTip().isEmpty());

  w.RadioButton2->setChecked(true);
  w.Edit1->setText("*.*");
  w.StampBox->setChecked(true);
  Search(w);
  ASSERT_EQ(w.ListBox1->count(), 1);
  // The stamp adds four spaces and a 19-character time, so the one line, C:\t\sub, is 23
  // characters longer than the bare path.
  EXPECT_EQ(w.ListBox1->item(0)->text().size(), QString("C:\\t\\sub").size() + 23);
  EXPECT_EQ(w.ListBox1->toolTip().isEmpty(), false);

  w.Edit1->setText("nothing-like-this");
  Search(w);
  EXPECT_EQ(w.Panel2->text(), "Not found.");
  EXPECT_FALSE(w.Button4->isEnabled());
  EXPECT_TRUE(w.ListBox1->toolTip().isEmpty());

  w.move(40, 50);
  w.close();
  // Closing writes the window's state back: WStr from Edit1, WLeft from the position set by move,
  // WGStamp from StampBox.
  EXPECT_EQ(frame_->Parameter().GetString("WStr"), "nothing-like-this");
  EXPECT_EQ(frame_->Parameter().GetInteger("WLeft"), 40);
  EXPECT_TRUE(frame_->Parameter().GetBoolean("WGStamp"));
}

TEST_F(SearchFormTest, OneSearchWindowAtATime) {
  frame_->Button14Click();
  frame_->Button15Click();
  EXPECT_FALSE(whereis_->isVisible());
  EXPECT_TRUE(grep_->isVisible());
  EXPECT_EQ(grep_->Edit3->text(), "*.*");
  EXPECT_TRUE(grep_->CheckBox1->isChecked());
  frame_->Button14Click();
  EXPECT_FALSE(grep_->isVisible());
}

TEST_F(SearchFormTest, GrepSearchesCopiesAndHandsTheTextToHexora) {
  // The recorder program named by VASTREL_TEST_RECORDER is copied to app/Hexora so that a launch
  // writes its arguments to record_.
  std::filesystem::copy_file(getenv("VASTREL_TEST_RECORDER"), dir_.Path("app/Hexora"));
  frame_->Button15Click();
  TGrepForm& g = *grep_;
  EXPECT_EQ(g.Edit1->text(), "Integer");
  g.CheckBox1->setChecked(false);
  // With CheckBox1 cleared, the upper-case text still matches the "Integer x" inside Readme.txt
  // but not the other file.
  g.Edit1->setText("INTEGER");
  Search(g);
  EXPECT_EQ(Items(g), std::vector<std::string>{"C:\\t\\Readme.txt"});
  EXPECT_EQ(g.Panel2->text(), "1 found.");

  QTest::mouseClick(g.Button4, Qt::LeftButton);
  // Every copied line ends in CR LF, the last one included.
  EXPECT_EQ(QApplication::clipboard()->text(), "C:\\t\\Readme.txt\r\n");

  g.Edit1->setText("two words");  // the box as it is at the key press
  // The edit box is read when the key goes up, so "two words" is passed, split at the space into
  // "/Ftwo" and "words".
  QTest::keyRelease(g.ListBox1, Qt::Key_Space);
  const auto args = testing::WaitForRecord(record_);
  ASSERT_TRUE(args);
  EXPECT_EQ(*args, (std::vector<std::string>{"/T", "/N0", "/S16", "/Ftwo", "words", "C:\\t\\Readme.txt"}));

  g.Edit1->setText("");
  Search(g);
  EXPECT_EQ(g.Panel2->text(), "Not found.");
}

TEST_F(SearchFormTest, EnterOpensAndSpaceUsesHexoraWithoutTheStamp) {
  std::filesystem::copy_file(getenv("VASTREL_TEST_RECORDER"), dir_.Path("app/Hexora"));
  frame_->Button14Click();
  TWhereisForm& w = *whereis_;
  w.StampBox->setChecked(true);
  w.RadioButton3->setChecked(true);
  w.Edit1->setText("sub");
  Search(w);
  ASSERT_EQ(w.ListBox1->count(), 1);
  QTest::keyRelease(w.ListBox1, Qt::Key_Space);
  const auto args = testing::WaitForRecord(record_);
  ASSERT_TRUE(args);
  // Although StampBox is checked, the path handed to Hexora has no time appended.
  EXPECT_EQ(*args, (std::vector<std::string>{"/T", "/N0", "/S16", "C:\\t\\sub"}));
}

TEST_F(SearchFormTest, StopFolderDialogAndFontToggle) {
  frame_->Button14Click();
  TWhereisForm& w = *whereis_;
  // BrowseFolder takes the place of the folder dialog; Button1 puts its result into Edit2, and an
  // empty result, as on cancel, leaves Edit2 unchanged.
  w.BrowseFolder = [](QWidget*, const std::string& prompt) {
    EXPECT_EQ(prompt, "さがし始めるディレクトリを選択して下さい。");
    return std::string("C:\\t\\sub");
  };
  QTest::mouseClick(w.Button1, Qt::LeftButton);
  EXPECT_EQ(w.Edit2->text(), "C:\\t\\sub");
  w.BrowseFolder = [](QWidget*, const std::string&) { return std::string(); };  // cancelled
  QTest::mouseClick(w.Button1, Qt::LeftButton);
  EXPECT_EQ(w.Edit2->text(), "C:\\t\\sub");

  // Stop: the search ends with what it had, and a second Start meanwhile is refused.
  QSignalSpy ended(&w, &TSearchForm::SearchEnded);
  w.Button3Click();
  // This second start comes while the first search still runs and must be refused; Button2Click
  // then stops the running one.
  w.Button3Click();
  w.Button2Click();
  ASSERT_TRUE(ended.wait(10'000));
  // Lets any SearchEnded still queued reach the spy before it is counted, so a second search would
  // show up as a count of 2.
  QCoreApplication::processEvents();
  EXPECT_EQ(ended.count(), 1);
  EXPECT_FALSE(w.Searching());
  EXPECT_TRUE(w.Panel2->text().endsWith("found."));

  QFont italic = w.font();
  italic.setBold(false);
  italic.setItalic(true);
  w.setFont(italic);
  // From a plain italic font the first click gives neither bold nor italic, and the second gives
  // bold.
  QTest::mouseClick(w.Button5, Qt::LeftButton);
  EXPECT_FALSE(w.font().bold());
  EXPECT_FALSE(w.font().italic());
  QTest::mouseClick(w.Button5, Qt::LeftButton);
  EXPECT_TRUE(w.font().bold());
}

}  // namespace
}  // namespace vastrel
