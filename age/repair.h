#pragma once
// The forgiving step in front of the strict armour reader. Received text is UTF-8 (as the window
// hands it over) and may be a whole e-mail: the armour block is found inside it and what mail
// programs and editors do to it is undone (quoting, indentation, re-wrapping, blank lines,
// trailing and non-breaking spaces, any line break). Since decryption is authenticated, a repair
// that guesses wrong can only make decryption fail, never show a different message.

#include <optional>
#include <string>
#include <string_view>

namespace age {

// Cheap enough to run on every paste; true when the text holds a BEGIN line, damaged or not.
[[nodiscard]] bool ContainsArmor(std::string_view text);

// Canonical armour (LF line breaks, 64 columns) rebuilt from the first block in `text`, or
// nothing if there is no BEGIN ... END block or it holds characters base64 does not use.
[[nodiscard]] std::optional<std::string> RepairArmor(std::string_view text);

}  // namespace age
