#pragma once
// What screen readers are told when a password entry changes: the characters it shows, never
// those typed. Qt's single-line editor announces every insertion and removal with the text itself,
// whatever it echoes, so a listener on the accessibility bus would hear the password key by key.

namespace platform {

// Masks the changes of every password entry from then on; called once, with the program's own
// accessible interfaces.
void MaskPasswordAnnouncements();

}  // namespace platform
