#include "platform/memory.h"

namespace platform {

// Other C libraries than glibc ask for nothing. The Windows heap, the one built for here, hands
// blocks of more than half a megabyte to the system's virtual memory and gives them back as they
// are freed; others give freed memory back on their own, or offer no way to ask.
void ReturnLargeBlocksToSystem() {}

void ReturnFreedMemory() {}

}  // namespace platform
