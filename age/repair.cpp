#include "age/repair.h"

#include <array>

#include "age/armor.h"

namespace age {
namespace {

// The Unicode spaces mail programs put in, as UTF-8: no-break, figure, narrow no-break,
// zero-width and the byte-order mark. All of them stand for a plain space here.
constexpr std::array<std::string_view, 5> kUnicodeSpaces = {
    "\xC2\xA0", "\xE2\x80\x87", "\xE2\x80\xAF", "\xE2\x80\x8B", "\xEF\xBB\xBF"};

// Length of the space (ASCII or Unicode) starting the text, 0 if it starts with something else.
std::size_t SpaceLength(std::string_view text) {
    if (text.starts_with(' ') || text.starts_with('\t')) {
        return 1;
    }
    for (std::string_view space : kUnicodeSpaces) {
        if (text.starts_with(space)) {
            return space.size();
        }
    }
    return 0;
}

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// Quote marks and indentation in front of a line, in any mix: "> ", ">> ", "| ", "  > > ".
std::size_t PrefixLength(std::string_view line) {
    std::size_t length = 0;
    while (length < line.size()) {
        const std::size_t space = SpaceLength(line.substr(length));
        if (space > 0) {
            length += space;
        } else if (line[length] == '>' || line[length] == '|') {
            ++length;
        } else {
            break;
        }
    }
    return length;
}

// The whole text as one line of words: quoting prefixes dropped, every run of spaces and line
// breaks made a single space. Line structure carries no meaning in armour once it is re-wrapped,
// so losing it here loses nothing.
std::string Flatten(std::string_view text) {
    std::string flat;
    flat.reserve(text.size());
    bool atLineStart = true;
    std::size_t i = 0;
    while (i < text.size()) {
        if (atLineStart) {
            i += PrefixLength(text.substr(i));
            atLineStart = false;
            continue;
        }
        const std::size_t space = IsLineBreak(text[i]) ? 1 : SpaceLength(text.substr(i));
        if (space == 0) {
            flat.push_back(text[i++]);
            continue;
        }
        atLineStart = IsLineBreak(text[i]);
        i += space;
        if (!flat.empty() && flat.back() != ' ') {
            flat.push_back(' ');
        }
    }
    return flat;
}

bool IsArmorCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/' || c == '=';
}

// The base64 between the markers with the spaces taken out; nothing if anything else is there.
std::optional<std::string> CollectBase64(std::string_view words) {
    std::string base64;
    base64.reserve(words.size());
    for (char c : words) {
        if (IsArmorCharacter(c)) {
            base64.push_back(c);
        } else if (c != ' ') {
            return std::nullopt;
        }
    }
    return base64;
}

std::string Rewrap(std::string_view base64) {
    std::string armor;
    armor.reserve(base64.size() + base64.size() / kArmorColumns + 128);
    armor.append(kArmorBegin).push_back('\n');
    for (std::size_t offset = 0; offset < base64.size(); offset += kArmorColumns) {
        armor.append(base64.substr(offset, kArmorColumns)).push_back('\n');
    }
    armor.append(kArmorEnd).push_back('\n');
    return armor;
}

}  // namespace

bool ContainsArmor(std::string_view text) {
    // Flattening never creates the dashes, so text without them is settled without copying it.
    if (text.find("-----BEGIN") == std::string_view::npos) {
        return false;
    }
    return Flatten(text).find(kArmorBegin) != std::string::npos;
}

std::optional<std::string> RepairArmor(std::string_view text) {
    const std::string flat = Flatten(text);
    const std::size_t begin = flat.find(kArmorBegin);
    if (begin == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t dataStart = begin + kArmorBegin.size();
    const std::size_t end = flat.find(kArmorEnd, dataStart);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    const auto base64 = CollectBase64(std::string_view(flat).substr(dataStart, end - dataStart));
    if (!base64) {
        return std::nullopt;
    }
    return Rewrap(*base64);
}

}  // namespace age
