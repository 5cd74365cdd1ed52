#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, a kill) end the program the way
// "Exit To Windows" does, so that the text it handed out stays on the clipboard after it.

namespace platform {

// From now on each of these signals calls end() on the user-interface thread, between events.
// Call once, after the application object exists.
void EndOnTerminationSignals(void (*end)());

}  // namespace platform
