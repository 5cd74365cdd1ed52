#pragma once
// Where the windows let go of the passwords and messages they held: after a round, and as the
// program ends, before it lingers to serve the clipboard or hands the text to a keeper.

namespace forms {

struct Program;

// After "Return To Main Menu", once the window has emptied its fields: the stack its handlers
// used is overwritten, and freed memory goes back to the system.
void LetGoOfSecrets();

// As the program ends: every window empties its fields (the sealed text stays on the clipboard),
// the password fingerprints and their key go, and then as after a round.
void ForgetSecrets(Program& program);

}  // namespace forms
