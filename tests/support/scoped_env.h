// Scoped environment variables, and a temporary user whose home and XDG folders lie in a
// test's own folder, so that nothing reaches the real home or desktop.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace vastrel::testing {

// Sets (or, given nothing, removes) an environment variable for its lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) previous_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (previous_)
      setenv(name_.c_str(), previous_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// HOME = home, XDG_CONFIG_HOME = home/.config, XDG_DATA_HOME = home/.local/share (none of
// them created).
class ScopedHome {
 public:
  explicit ScopedHome(const std::string& home)
      : home_("HOME", home), config_("XDG_CONFIG_HOME", home + "/.config"),
        data_("XDG_DATA_HOME", home + "/.local/share") {}

 private:
  ScopedEnv home_, config_, data_;
};

}  // namespace vastrel::testing
