#pragma once
// The program's one application object: the event loop, fonts and the end of the program.

namespace platform {

// Runs start() inside a ready event loop and returns the process's exit status.
int RunProgram(int argc, char** argv, void (*start)());

}  // namespace platform
