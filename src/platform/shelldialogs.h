// The dialogs through which shell operations report to the user. The windows install
// message boxes; tests install a recorder; without either, reports go to standard error.
#pragma once

#include <string>

namespace vastrel::platform {

class ShellDialogs {
 public:
  virtual ~ShellDialogs() = default;
  // Reports a failure; text in the system code page.
  virtual void Error(const std::string& text) = 0;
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
