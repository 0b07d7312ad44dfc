/*
 * Keeps a process-wide pointer to the dialogs in force, starting at a fallback that only prints
 * errors to standard error. ScopedShellDialogs swaps it and restores the previous pointer, so
 * nested scopes must end in reverse order.
 */
#include "platform/shelldialogs.h"

#include <cstdio>

namespace vastrel::platform {
namespace {

class StandardErrorDialogs final : public ShellDialogs {
 public:
  void Error(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

StandardErrorDialogs g_standardError;
ShellDialogs* g_current = &g_standardError;

}  // namespace

ShellDialogs& CurrentShellDialogs() { return *g_current; }

ScopedShellDialogs::ScopedShellDialogs(ShellDialogs& dialogs) : previous_(g_current) { g_current = &dialogs; }
ScopedShellDialogs::~ScopedShellDialogs() { g_current = previous_; }

}  // namespace vastrel::platform
