/*
 * Runs a callback in a forked child that has dropped the capabilities letting root ignore file
 * permissions, and hands the callback's text back to the parent through a pipe.
 */
#include "support/unprivileged.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace vastrel::testing {

std::string WithFilePermissionsEnforced(const std::function<std::string()>& f) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string out;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3]{};
    // All three capability bits are below 32, so only the first capability word caps[0] needs
    // masking; clearing them from permitted as well keeps the child from raising them again.
    const __u32 drop = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_FOWNER;
    if (syscall(SYS_capget, &header, caps) != 0) {
      out = "capget failed";
    } else {
      caps[0].effective &= ~drop;
      caps[0].permitted &= ~drop;
      caps[0].inheritable &= ~drop;
      if (syscall(SYS_capset, &header, caps) != 0) {
        out = "capset failed";
      } else {
        try {
          out = f();
        } catch (const std::exception& e) {
          out = std::string("raised: ") + e.what();
        }
      }
    }
    [[maybe_unused]] const ssize_t written = write(fds[1], out.data(), out.size());
    // _exit ends the child without running the parent's atexit handlers or static destructors a
    // second time.
    _exit(0);
  }
  // Closing the parent's copy of the write end lets read see end-of-file once the child exits;
  // without it the loop below would block forever.
  close(fds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return out;
}

}  // namespace vastrel::testing
