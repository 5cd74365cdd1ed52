#pragma once
// The answers of the command line (--help, --version, a refusal) shown where the person who
// asked can read them.

#include <string_view>

namespace platform {

// The lines of --help on Qt's own options that matter on this system.
extern const char* const kQtOptionsHelp;

void ShowAnswer(std::string_view text);
void ShowRefusal(std::string_view text);

}  // namespace platform
