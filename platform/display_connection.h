#pragma once
// Whether the connection to the display server has already failed. Qt then complains about each
// request it can no longer make before it notices that the server is gone: those complaints are
// the display going away, which is said once, in the line Qt ends with.

namespace platform {

bool DisplayConnectionFailed();

}  // namespace platform
