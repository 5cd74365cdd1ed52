#pragma once
// A long message's buffers each go back to the system when freed, so sealing a long text does
// not hold each of its steps' copies at once.

namespace platform {

void ReturnLargeBlocksToSystem();

}  // namespace platform
