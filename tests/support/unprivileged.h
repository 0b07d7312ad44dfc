// Running a piece of a test in a child process in which file permissions hold also for
// root: the capabilities that override them are dropped there.
#pragma once

#include <functional>
#include <string>

namespace vastrel::testing {

// Gives back what f returned, or "raised: " and the message of what it raised.
std::string WithFilePermissionsEnforced(const std::function<std::string()>& f);

}  // namespace vastrel::testing
