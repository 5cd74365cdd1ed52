#pragma once
// The program's one application object: the event loop, fonts and the end of the program.

#include <memory>

namespace platform {

// What the program's start hands back: it owns the windows, and is let go once the outermost
// event loop has returned, never from inside a loop (a message box runs one of its own, and the
// end may come while it does).
using Windows = std::shared_ptr<void>;

// Answers --help and --version without a display; otherwise runs start() inside a ready event
// loop and returns the process's exit status. An argument that is neither of these nor one of
// Qt's own options ends the program with kUsageErrorStatus.
int RunProgram(int argc, char** argv, Windows (*start)());

// Closes every window, hidden ones included, and ends the event loop with status 0; no handler
// of the program runs after it. On Wayland, while the clipboard still holds the text the
// program handed out, the loop goes on serving it and ends when another client takes it.
// SIGTERM, SIGHUP and SIGINT come here too. Work still running in the background is not
// waited for.
void EndProgram();
bool ProgramEnding();

// Runs once as the program ends, before its windows close and before the clipboard is kept for
// after it: where the windows let go of the passwords and messages they hold.
void OnProgramEnding(void (*forget)());

// For tests that run several programs in one process.
void ResetProgramEnding();

}  // namespace platform
