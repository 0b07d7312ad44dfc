// The shell dialogs as the program shows them: the question boxes and their buttons, and
// the progress dialog that waits a second before it shows itself.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "main/errorbox.h"

namespace vastrel {
namespace {

using platform::OverwriteAnswer;

// Waits for the next modal message box, notes what it shows, then acts on it.
class BoxAnswerer {
 public:
  // The timer polls every 10 ms because the dialog method under test blocks in the box's modal
  // loop. The timer still fires inside that loop and acts once a visible QMessageBox is the active
  // modal widget.
  explicit BoxAnswerer(std::function<void(QMessageBox&)> act) : act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      // The timer is stopped first so the box is read and acted on exactly once, even if act_
      // spins the event loop.
      timer_.stop();
      text = box->text();
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      // An empty string means the box has no default button.
      defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
      act_(*box);
    });
    timer_.start(10);
  }

  // These are filled only when a box was found and stay empty if none ever appeared.
  QString text, defaultButton;
  QStringList buttons;

 private:
  std::function<void(QMessageBox&)> act_;
  // Declared last, so it is destroyed first, before act_; its callback can never run on a
  // destroyed act_.
  QTimer timer_;
};

// Clicks the button whose text matches exactly, including the ampersand that marks the mnemonic.
std::function<void(QMessageBox&)> Click(const QString& text) {
  return [text](QMessageBox& box) {
    for (QAbstractButton* b : box.buttons())
      if (b->text() == text) return b->click();
    // Without such a button the test fails and the box is rejected, so the modal loop ends instead
    // of hanging.
    ADD_FAILURE() << "no button " << text.toStdString();
    box.reject();
  };
}

std::function<void(QMessageBox&)> Press(Qt::Key key) {
  // Sends the key to the box as a user would, so the default and escape buttons decide the result.
  return [key](QMessageBox& box) { QTest::keyClick(&box, key); };
}

TEST(MessageBoxShellDialogsTest, ConfirmIsYesOrNoWithNoTheDefault) {
  struct Case {
    const char* name;
    std::function<void(QMessageBox&)> act;
    bool yes;
  };
  // Return presses the default button, No, and Escape also means No, so only an explicit Yes
  // confirms.
  const Case cases[] = {
      {"Yes", Click("&Yes"), true},
      {"No", Click("&No"), false},
      {"Enter", Press(Qt::Key_Return), false},
      {"Escape", Press(Qt::Key_Escape), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxShellDialogs dialogs;
    // Built after dialogs and before the call, so its timer is already running when Confirm enters
    // the modal loop.
    BoxAnswerer answerer(c.act);
    // The non-ASCII text checks that the UTF-8 string reaches the box intact.
    EXPECT_EQ(dialogs.Confirm("Delete \"日本.txt\" permanently?"), c.yes);
    EXPECT_EQ(answerer.text, QStringLiteral("Delete \"日本.txt\" permanently?"));
    EXPECT_EQ(answerer.buttons.size(), 2);
    EXPECT_EQ(answerer.defaultButton, QStringLiteral("&No"));
  }
}

TEST(MessageBoxShellDialogsTest, AskOverwriteHasThreeButtons) {
  struct Case {
    const char* name;
    std::function<void(QMessageBox&)> act;
    OverwriteAnswer answer;
  };
  // Return takes the default, Skip, and Escape gives Cancel.
  const Case cases[] = {
      {"Overwrite", Click("&Overwrite"), OverwriteAnswer::Overwrite},
      {"Skip", Click("&Skip"), OverwriteAnswer::Skip},
      {"Cancel", Click("&Cancel"), OverwriteAnswer::Cancel},
      {"EnterSkips", Press(Qt::Key_Return), OverwriteAnswer::Skip},
      {"EscapeCancels", Press(Qt::Key_Escape), OverwriteAnswer::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxShellDialogs dialogs;
    BoxAnswerer answerer(c.act);
    EXPECT_EQ(dialogs.AskOverwrite("\"a.txt\" already exists. Overwrite it?"), c.answer);
    EXPECT_EQ(answerer.text, QStringLiteral("\"a.txt\" already exists. Overwrite it?"));
    EXPECT_EQ(answerer.buttons.size(), 3);
    EXPECT_EQ(answerer.defaultButton, QStringLiteral("&Skip"));
  }
}

TEST(MessageBoxShellDialogsTest, ProgressShowsAfterASecondAndClosesAtTheEnd) {
  MessageBoxShellDialogs dialogs;
  EXPECT_EQ(dialogs.progressDialog(), nullptr);
  // The first call creates the dialog, but it stays hidden because minimumDuration is 1000 ms.
  EXPECT_TRUE(dialogs.Progress("C:\\a", 0, 3));
  QProgressDialog* progress = dialogs.progressDialog();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->minimumDuration(), 1000);
  EXPECT_FALSE(progress->isVisible());
  EXPECT_EQ(progress->maximum(), 3);
  EXPECT_EQ(progress->labelText(), QStringLiteral("C:\\a"));

  // Waits past that second; QProgressDialog shows itself only on the next value update, which the
  // following Progress call makes.
  QTest::qWait(1300);
  EXPECT_TRUE(dialogs.Progress("C:\\b", 1, 3));
  EXPECT_EQ(dialogs.progressDialog(), progress);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->value(), 1);
  EXPECT_EQ(progress->labelText(), QStringLiteral("C:\\b"));

  // done equal to total closes the dialog and drops it, so progressDialog returns nullptr.
  EXPECT_TRUE(dialogs.Progress(std::string(), 3, 3));
  EXPECT_EQ(dialogs.progressDialog(), nullptr);
}

TEST(MessageBoxShellDialogsTest, CancelInTheProgressSaysStop) {
  MessageBoxShellDialogs dialogs;
  EXPECT_TRUE(dialogs.Progress("C:\\a", 0, 5));
  EXPECT_TRUE(dialogs.Progress("C:\\b", 1, 5));
  ASSERT_NE(dialogs.progressDialog(), nullptr);
  dialogs.progressDialog()->cancel();  // as its Cancel button does
  // The next call reports the cancel by returning false and drops the cancelled dialog.
  EXPECT_FALSE(dialogs.Progress("C:\\c", 2, 5));
  EXPECT_EQ(dialogs.progressDialog(), nullptr);

  // The next operation gets a dialog of its own.
  EXPECT_TRUE(dialogs.Progress("C:\\x", 0, 2));
  ASSERT_NE(dialogs.progressDialog(), nullptr);
  // The new dialog starts uncancelled, so the earlier cancel does not carry over.
  EXPECT_FALSE(dialogs.progressDialog()->wasCanceled());
  EXPECT_TRUE(dialogs.Progress(std::string(), 2, 2));
  EXPECT_EQ(dialogs.progressDialog(), nullptr);
}

}  // namespace
}  // namespace vastrel
