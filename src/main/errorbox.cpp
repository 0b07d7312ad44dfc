/*
 * Sends error reports to an installed sink or to a critical message box, and provides the shell's
 * dialogs as message boxes plus one progress dialog. ScopedErrorSink swaps the process-wide sink
 * for its lifetime and puts the previous one back, so sinks nest. The progress dialog stays in
 * progress_ across the calls of one operation. It is destroyed when the operation completes, is
 * cancelled, or a new operation starts at zero. Text passes between the program's 8-bit code page
 * and Qt through UTF-8.
 */
#include "main/errorbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include "platform/codepage.h"

namespace vastrel {
namespace {

std::function<void(const QString&)>& Sink() {
  // A function-local static, so the sink exists on first use whatever the order of initialization;
  // while it is empty, errors go to message boxes.
  static std::function<void(const QString&)> sink;
  return sink;
}

}  // namespace

void ShowErrorBox(QWidget* parent, const QString& message) {
  if (Sink()) {
    Sink()(message);
    return;
  }
  QMessageBox::critical(parent, QStringLiteral("Vastrel"), message);
}

void ShowErrorBox(QWidget* parent, const std::exception& error) { ShowErrorBox(parent, FromSystem(error.what())); }

MessageBoxShellDialogs::MessageBoxShellDialogs() = default;
MessageBoxShellDialogs::~MessageBoxShellDialogs() = default;

void MessageBoxShellDialogs::Error(const std::string& text) {
  QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Vastrel"), FromSystem(text));
}

bool MessageBoxShellDialogs::Confirm(const std::string& text) {
  return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Vastrel"), FromSystem(text),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

platform::OverwriteAnswer MessageBoxShellDialogs::AskOverwrite(const std::string& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Vastrel"), FromSystem(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  QPushButton* overwrite = box.addButton(QStringLiteral("&Overwrite"), QMessageBox::AcceptRole);
  QPushButton* skip = box.addButton(QStringLiteral("&Skip"), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(skip);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == overwrite) return platform::OverwriteAnswer::Overwrite;
  if (box.clickedButton() == skip) return platform::OverwriteAnswer::Skip;
  return platform::OverwriteAnswer::Cancel;
}

bool MessageBoxShellDialogs::Progress(const std::string& text, int done, int total) {
  if (progress_ && done == 0 && progress_->value() > 0) progress_.reset();  // left by an operation that ended early
  // Also covers a total of zero or less: no dialog is made and the operation goes on.
  if (done >= total) {
    progress_.reset();
    return true;
  }
  if (!progress_) {
    // No parent: the dialog is owned here alone, and a window closing cannot take it along.
    progress_ = std::make_unique<QProgressDialog>();
    progress_->setWindowTitle(QStringLiteral("Vastrel"));
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setAutoClose(false);
    // Without these, reaching the maximum would hide or rewind the dialog; here only this class
    // ends it.
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(1000);
    progress_->setCancelButtonText(QStringLiteral("Cancel"));
    progress_->setMinimum(0);
    progress_->setValue(0);
  }
  progress_->setMaximum(total);
  progress_->setLabelText(FromSystem(text));
  progress_->setValue(done);  // shows the dialog once a second has gone by, and lets it answer
  if (progress_->wasCanceled()) {
    progress_.reset();
    return false;
  }
  return true;
}

// The old sink is moved out of the shared slot before the new one goes in, so the destructor can
// put it back.
ScopedErrorSink::ScopedErrorSink(std::function<void(const QString&)> sink) : previous_(std::move(Sink())) {
  Sink() = std::move(sink);
}

ScopedErrorSink::~ScopedErrorSink() { Sink() = std::move(previous_); }

QString FromSystem(const std::string& text) { return QString::fromStdString(platform::ToUtf8(text)); }

std::string ToSystem(const QString& text) { return platform::FromUtf8(text.toStdString()); }

}  // namespace vastrel
