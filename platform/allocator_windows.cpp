#include "platform/allocator.h"

namespace platform {

// The Windows heap hands blocks of more than half a megabyte to the system's virtual memory
// and gives them back as they are freed: nothing to set.
void ReturnLargeBlocksToSystem() {}

}  // namespace platform
