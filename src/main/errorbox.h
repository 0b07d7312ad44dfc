// The error box: a message box titled with the application's title. Tests install a sink
// that records the messages instead.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/shelldialogs.h"

class QProgressDialog;
class QWidget;

namespace vastrel {

void ShowErrorBox(QWidget* parent, const QString& message);
// The error box of an exception, whose message is in the system code page.
void ShowErrorBox(QWidget* parent, const std::exception& error);

// A handler for a signal: an exception that leaves f is shown in an error box and the
// program goes on (exceptions must not pass through the signal machinery).
template <class F>
auto Guarded(QWidget* parent, F f) {
  return [parent, f = std::move(f)]() {
    try {
      f();
    } catch (const std::exception& error) {
      ShowErrorBox(parent, error);
    }
  };
}

// The shell's reports and questions as message boxes over the active window; progress as
// a progress dialog with Cancel that shows itself once an operation has taken a second.
class MessageBoxShellDialogs final : public platform::ShellDialogs {
 public:
  MessageBoxShellDialogs();
  ~MessageBoxShellDialogs() override;
  MessageBoxShellDialogs(const MessageBoxShellDialogs&) = delete;
  MessageBoxShellDialogs& operator=(const MessageBoxShellDialogs&) = delete;

  void Error(const std::string& text) override;
  // Yes / No, No the default.
  bool Confirm(const std::string& text) override;
  // Overwrite / Skip / Cancel; Skip the default, Cancel for Esc and for closing the box.
  platform::OverwriteAnswer AskOverwrite(const std::string& text) override;
  // Made on the first call of an operation, closed when done == total or on Cancel.
  bool Progress(const std::string& text, int done, int total) override;

  // The progress dialog of the operation under way; null when there is none (tests).
  QProgressDialog* progressDialog() const { return progress_.get(); }

 private:
  std::unique_ptr<QProgressDialog> progress_;
};

class ScopedErrorSink {
 public:
  explicit ScopedErrorSink(std::function<void(const QString&)> sink);
  ~ScopedErrorSink();
  ScopedErrorSink(const ScopedErrorSink&) = delete;
  ScopedErrorSink& operator=(const ScopedErrorSink&) = delete;

 private:
  std::function<void(const QString&)> previous_;
};

// Text of the program's own 8-bit strings for widgets.
QString FromSystem(const std::string& text);
// The program's 8-bit string of a widget's text.
std::string ToSystem(const QString& text);

}  // namespace vastrel
