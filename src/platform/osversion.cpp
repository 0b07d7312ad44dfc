/*
 * Takes the kernel's major version from uname's release string, where atoi stops at the first dot.
 */
#include "platform/osversion.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace vastrel::platform {

int OsMajorVersion() {
  struct utsname name {};
  if (uname(&name) != 0) return 0;
  return std::atoi(name.release);
}

}  // namespace vastrel::platform
