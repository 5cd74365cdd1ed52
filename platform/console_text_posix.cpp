#include <cstdio>

#include "platform/console_text.h"

namespace platform {

void ShowAnswer(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void ShowRefusal(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace platform
