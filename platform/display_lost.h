#pragma once
// When the display server goes away (the X server, the Wayland compositor), Qt says so in one
// line and ends the process from deep inside the event loop, through exit() or abort(): the
// destructors of static objects, or a core dump, would then run under live windows. The program
// ends there instead, with that line and status 1, and nothing else runs.

namespace platform {

// Call once, right after the application object exists.
void EndCleanlyWhenDisplayGoes();

}  // namespace platform
