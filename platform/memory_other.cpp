#include "platform/memory.h"

namespace platform {

// Other C libraries give freed memory back on their own, or offer no way to ask.
void ReturnFreedMemory() {}

}  // namespace platform
