/*
 * An empty body, so callers go on at once without waiting.
 */
#include "platform/window_system_sync.h"

namespace platform {

void SyncWithWindowSystem() {}

}  // namespace platform
