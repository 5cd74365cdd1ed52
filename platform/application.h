#pragma once
// The program's one application object: the event loop, fonts and the end of the program.

namespace platform {

// Runs start() inside a ready event loop and returns the process's exit status.
int RunProgram(int argc, char** argv, void (*start)());

// Closes every window, hidden ones included, and ends the event loop with status 0; no handler
// of the program runs after it.
void EndProgram();
bool ProgramEnding();

// For tests that run several programs in one process.
void ResetProgramEnding();

}  // namespace platform
