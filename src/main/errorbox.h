// The error box: a message box titled with the application's title. Tests install a sink
// that records the messages instead.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>

#include "platform/shelldialogs.h"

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

// The shell's reports as message boxes over the active window.
class MessageBoxShellDialogs final : public platform::ShellDialogs {
 public:
  void Error(const std::string& text) override;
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
