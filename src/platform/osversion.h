#pragma once

namespace vastrel::platform {

// The major version of the running kernel (uname's release); 0 when it cannot be had.
int OsMajorVersion();

}  // namespace vastrel::platform
