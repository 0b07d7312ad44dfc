// The program's errors. Handlers let them reach the event loop's boundary, which shows the
// message in an error box and goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace vastrel {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An index outside a list's range.
class ERangeError : public Exception {
 public:
  ERangeError(int index, int low, int high)
      : Exception(std::to_string(index) + " is not within the valid range of " + std::to_string(low) + ".." +
                  std::to_string(high)) {}
};

}  // namespace vastrel
