// The dialogs through which shell operations report to the user. The windows install
// message boxes; tests install a recorder; without either, reports go to standard error.
#pragma once

#include <string>

namespace vastrel::platform {

// What the user answers when a copy finds its target taken.
enum class OverwriteAnswer { Overwrite, Skip, Cancel };

// Texts are in the system code page. Without an answer nothing is deleted or overwritten:
// the defaults say no, cancel, and let progress go on.
class ShellDialogs {
 public:
  virtual ~ShellDialogs() = default;
  // Reports a failure.
  virtual void Error(const std::string& text) = 0;
  // Asks a yes/no question; true for yes.
  virtual bool Confirm(const std::string& /*text*/) { return false; }
  // Asks what to do with a target that exists already.
  virtual OverwriteAnswer AskOverwrite(const std::string& /*text*/) { return OverwriteAnswer::Cancel; }
  // The progress of a long operation: `done` of `total` steps, the entry at hand; false when
  // the user cancelled. Called once more with done == total at the end.
  virtual bool Progress(const std::string& /*text*/, int /*done*/, int /*total*/) { return true; }
};

// The dialogs in force.
ShellDialogs& CurrentShellDialogs();

// Puts other dialogs in force for its lifetime.
class ScopedShellDialogs {
 public:
  explicit ScopedShellDialogs(ShellDialogs& dialogs);
  ~ScopedShellDialogs();
  ScopedShellDialogs(const ScopedShellDialogs&) = delete;
  ScopedShellDialogs& operator=(const ScopedShellDialogs&) = delete;

 private:
  ShellDialogs* previous_;
};

}  // namespace vastrel::platform
