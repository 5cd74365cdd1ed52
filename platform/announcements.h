#pragma once
// What screen readers are told as the windows change: only what the user can see, and password
// entries as the stars they show. Qt announces changes of every widget, hidden or covered ones
// included (a hidden label's new caption goes out as its new name), and its single-line editor
// announces each insertion and removal with the typed text itself, whatever it echoes.

namespace platform {

// From then on, for the whole program; called once, with the program's own accessible interfaces.
void FilterAnnouncements();

}  // namespace platform
