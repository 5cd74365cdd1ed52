/*
 * Writes answers to standard output and refusals to standard error, passing the length because a
 * string_view need not end in a null.
 */
#include <cstdio>

#include "platform/console_text.h"

namespace platform {

const char* const kQtOptionsHelp =
    "  -platform xcb | wayland   the window system to use\n"
    "  -display NAME             the X display to use\n";

void ShowAnswer(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void ShowRefusal(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace platform
