#include "platform/display_connection.h"

namespace platform {

// Qt's other platforms end with the line that says the display went away, and nothing before it.
bool DisplayConnectionFailed() {
    return false;
}

}  // namespace platform
