#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, a kill) end the program the way
// "Exit To Windows" does, so that the text it handed out stays on the clipboard after it.

namespace platform {

// From now on each of these signals is held for the event loop instead of killing the program
// at once, even while it is still starting; one its launcher left blocked arrives now. Call
// first thing, before the application object exists.
void HoldTerminationSignals();

// Each signal held so far and from now on calls end() on the user-interface thread, between
// events; when the event loop is held up by one long step and takes a signal up no sooner than
// about a second, the process ends at once, status 0. Call once, after the application object
// exists.
void EndOnTerminationSignals(void (*end)());

}  // namespace platform
