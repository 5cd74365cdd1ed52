#pragma once
// Text as the cipher sees it: one byte per character, codes 0 to 255.

#include <string>
#include <string_view>

namespace cipher {

using Text = std::string;
using TextView = std::string_view;

}  // namespace cipher
