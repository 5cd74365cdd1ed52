#pragma once
// A crash must not write a decrypted message or a password to disk in a core file.

namespace platform {

void DisableCoreDumps();

}  // namespace platform
