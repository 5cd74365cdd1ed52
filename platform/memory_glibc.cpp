#include <malloc.h>

#include "platform/memory.h"

namespace platform {

void ReturnLargeBlocksToSystem() {
    // Left to itself, the C library raises its threshold for that to the largest block freed so
    // far and keeps the next ones.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

void ReturnFreedMemory() {
    malloc_trim(0);
}

}  // namespace platform
