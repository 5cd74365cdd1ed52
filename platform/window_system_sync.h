#pragma once
// Some answers of the window system come as events after the request: a Wayland compositor
// that refuses the program's selection says so with wl_data_source.cancelled.

namespace platform {

// Returns once the window system has handled every request the program sent so far, and the
// program every event it sent back before that. Does nothing where requests are answered at
// once (X11).
void SyncWithWindowSystem();

}  // namespace platform
