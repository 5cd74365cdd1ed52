#pragma once
// The forgiving step in front of the strict armour reader. Received text is UTF-8 (as the window
// hands it over) and may be a whole e-mail holding several blocks: a reply quotes the message it
// answers, an old block is pasted again further down. Every block is found, each is repaired on
// its own, and what mail programs, word processors and signing tools do to text is undone:
// quoting of any depth, indentation, re-wrapping, blank lines, Unicode spaces, characters that
// are not there to be read (Unicode format characters), every Unicode line break, dash-escaping.
// Since decryption is authenticated, a repair that guesses wrong can only make decryption fail,
// never show a different message.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace age {

struct ArmorBlock {
    int depth = 0;  // quote marks in front of its BEGIN line: 0 for the newest text of a reply
    std::optional<std::string> armor;  // canonical; nothing when the block cannot be mended
};

// Cheap enough to run on every paste; true when the text holds a BEGIN line, damaged or not.
[[nodiscard]] bool ContainsArmor(std::string_view text);
// The same on UTF-16, as the windows hold text, without a UTF-8 copy of it.
[[nodiscard]] bool ContainsArmor(std::u16string_view text);

// Every block in the text, in the order of their BEGIN lines, each block once: a block that
// appears again (quoted back, pasted twice) keeps its first place and its shallowest depth. A
// BEGIN with no END before the next BEGIN is a block that cannot be mended.
[[nodiscard]] std::vector<ArmorBlock> FindArmorBlocks(std::string_view text);

// Canonical armour (LF line breaks, 64 columns) rebuilt from the first block in `text`, or
// nothing if there is no block or it cannot be mended.
[[nodiscard]] std::optional<std::string> RepairArmor(std::string_view text);

}  // namespace age
