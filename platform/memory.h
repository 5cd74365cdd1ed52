#pragma once
// Memory the program has freed, given back to the system.

namespace platform {

// After a round with a long message: without it the C library keeps the freed heap for reuse,
// and the process stays tens of megabytes larger than before the round.
void ReturnFreedMemory();

}  // namespace platform
