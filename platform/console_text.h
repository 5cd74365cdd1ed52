#pragma once
// The answers of the command line (--help, --version, a refusal) shown where the person who
// asked can read them.

#include <string_view>

namespace platform {

void ShowAnswer(std::string_view text);
void ShowRefusal(std::string_view text);

}  // namespace platform
