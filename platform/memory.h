#pragma once
// Memory the program frees, given back to the system.

namespace platform {

// At start-up: a long message's buffers each go back to the system when freed, so sealing a long
// text does not hold each of its steps' copies at once.
void ReturnLargeBlocksToSystem();

// After a round with a long message: without it the C library keeps the freed heap for reuse,
// and the process stays tens of megabytes larger than before the round.
void ReturnFreedMemory();

}  // namespace platform
