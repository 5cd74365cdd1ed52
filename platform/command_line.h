#pragma once
// The program's own command line: --help and --version, answered before any display is needed,
// and a plain refusal of anything Qt did not take as one of its own options.

#include <optional>

namespace platform {

// The exit status when the command line asks for something the program does not do.
constexpr int kUsageErrorStatus = 2;

// Prints the help or the version when asked for and returns the exit status; nothing otherwise.
// Call before the application object exists.
[[nodiscard]] std::optional<int> AnswerWithoutDisplay(int argc, char** argv);

// After the application object has removed its own options: true when nothing is left,
// otherwise one line on standard error naming the first argument it does not know.
[[nodiscard]] bool OnlyOwnArgumentsLeft(int argc, char** argv);

}  // namespace platform
