#include "age/repair.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "age/armor.h"

namespace age {
namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Unicode 15.1, general category Cf: characters that steer layout and are never read, which word
// processors and HTML mail put in (zero-width spaces and joiners, soft hyphens, byte order marks,
// directional marks, invisible operators, tags).
constexpr std::array<CodePointRange, 21> kFormatCharacters = {{
    {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},     {0x6DD, 0x6DD},
    {0x70F, 0x70F},     {0x890, 0x891},     {0x8E2, 0x8E2},     {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

// General category Zs beyond the ASCII space: no-break, en, em, thin, ideographic and the rest.
constexpr std::array<CodePointRange, 6> kUnicodeSpaces = {{
    {0xA0, 0xA0},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x3000, 0x3000},
}};

bool InRanges(char32_t c, std::span<const CodePointRange> ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [c](const CodePointRange& r) { return c >= r.first && c <= r.last; });
}

// Every line terminator Unicode names: LF, VT, FF, CR (CR LF is two, which only adds a blank
// line), NEL, LINE SEPARATOR, PARAGRAPH SEPARATOR.
bool IsLineTerminator(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

enum class Kind { kVisible, kSpace, kLineBreak, kInvisible };

Kind KindOf(char32_t c) {
    if (c == ' ' || c == '\t' || InRanges(c, kUnicodeSpaces)) {
        return Kind::kSpace;
    }
    if (IsLineTerminator(c)) {
        return Kind::kLineBreak;
    }
    if (InRanges(c, kFormatCharacters)) {
        return Kind::kInvisible;
    }
    return Kind::kVisible;
}

struct Character {
    Kind kind;
    std::size_t length;  // in bytes
};

// One UTF-8 character; a byte that starts no valid sequence stands alone and is visible, so that
// it reaches the base64 check and is refused there.
Character CharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {KindOf(lead), 1};
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || at + length > text.size()) {
        return {Kind::kVisible, 1};
    }
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            return {Kind::kVisible, 1};
        }
        c = (c << 6) | (next & 0x3F);
    }
    return {KindOf(c), length};
}

// A UTF-16 character, a pair of surrogates or a unit on its own: a lone surrogate is visible,
// as the replacement character its UTF-8 copy would hold.
Character CharacterAt(std::u16string_view text, std::size_t at) {
    const char16_t unit = text[at];
    if (unit >= 0xD800 && unit < 0xDC00 && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
        text[at + 1] < 0xE000) {
        const char32_t c = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
        return {KindOf(c), 2};
    }
    return {KindOf(unit), 1};
}

template <typename Char>
bool IsPlainAscii(Char c) {
    return c > Char(' ') && c < Char(0x7F);
}

struct LineStart {
    std::size_t offset;  // in the flattened text
    int depth;
};

// The text as one line of words: quoting dropped, every run of spaces and line breaks made a
// single space, invisible characters taken out. Line structure carries no meaning in armour once
// it is re-wrapped, so losing it here loses nothing; where each line began is kept for its depth.
struct Flat {
    std::string text;
    std::vector<LineStart> lines;

    int DepthAt(std::size_t offset) const {
        const auto after = std::upper_bound(
            lines.begin(), lines.end(), offset,
            [](std::size_t at, const LineStart& line) { return at < line.offset; });
        return after == lines.begin() ? 0 : std::prev(after)->depth;
    }
};

// Quote marks, indentation and invisible characters in front of a line, in any mix: "> ",
// ">>", "| ", "  > >", "> >>". Returns where the line's content begins.
template <typename Char>
std::size_t SkipQuoting(std::basic_string_view<Char> text, std::size_t at, int& depth) {
    depth = 0;
    while (at < text.size()) {
        if (text[at] == Char('>') || text[at] == Char('|')) {
            ++depth;
            ++at;
            continue;
        }
        const Character c = CharacterAt(text, at);
        if (c.kind != Kind::kSpace && c.kind != Kind::kInvisible) {
            break;
        }
        at += c.length;
    }
    return at;
}

// A signed message puts "- " in front of every line that starts with a dash, once per signing.
template <typename Char>
std::size_t SkipDashEscapes(std::basic_string_view<Char> text, std::size_t at) {
    while (text.size() - at >= 3 && text[at] == Char('-') && text[at + 1] == Char(' ') &&
           text[at + 2] == Char('-')) {
        at += 2;
    }
    return at;
}

void AppendSpace(std::string& flat) {
    if (!flat.empty() && flat.back() != ' ') {
        flat.push_back(' ');
    }
}

// Copies one line's content; returns where the next line begins (past the end at the last).
std::size_t FlattenLine(std::string_view text, std::size_t at, std::string& flat) {
    while (at < text.size()) {
        std::size_t run = at;
        while (run < text.size() && IsPlainAscii(text[run])) {
            ++run;
        }
        flat.append(text.substr(at, run - at));
        if (run == text.size()) {
            return run + 1;
        }
        const Character c = CharacterAt(text, run);
        at = run + c.length;
        if (c.kind == Kind::kLineBreak) {
            AppendSpace(flat);
            return at;
        }
        if (c.kind == Kind::kSpace) {
            AppendSpace(flat);
        } else if (c.kind == Kind::kVisible) {
            flat.append(text.substr(run, c.length));
        }
    }
    return at + 1;
}

Flat Flatten(std::string_view text) {
    Flat flat;
    flat.text.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        int depth = 0;
        at = SkipDashEscapes(text, SkipQuoting(text, at, depth));
        flat.lines.push_back({flat.text.size(), depth});
        at = FlattenLine(text, at, flat.text);
    }
    return flat;
}

constexpr std::array<bool, 256> kArmorCharacters = [] {
    std::array<bool, 256> table{};
    for (unsigned char c :
         std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=")) {
        table[c] = true;
    }
    return table;
}();

bool IsArmorCharacter(char c) {
    return kArmorCharacters[static_cast<unsigned char>(c)];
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

// Every age file begins with its version line, "age-en..." in base64. A BEGIN followed neither
// by base64 alone nor by that is a BEGIN line quoted in a sentence, not a message.
constexpr std::string_view kAgeFileStart = "YWdlLWVu";

bool StartsLikeAgeFile(std::string_view data) {
    std::size_t matched = 0;
    for (char c : data) {
        if (c == ' ') {
            continue;
        }
        if (matched == kAgeFileStart.size()) {
            return true;
        }
        if (c != kAgeFileStart[matched++]) {
            return false;
        }
    }
    return matched > 0;
}

// Each BEGIN ends at the first END after it, unless another BEGIN comes first: then it was cut
// short and cannot be mended.
void CollectBlocks(std::string_view text, std::vector<ArmorBlock>& blocks) {
    if (text.empty()) {
        return;
    }
    const Flat flat = Flatten(text);
    const std::string_view words = flat.text;
    std::size_t begin = words.find(kArmorBegin);
    // Found once and kept until a BEGIN lies past it: a text of many BEGIN lines and no END
    // must not be searched to its end for each of them.
    std::size_t end = 0;
    while (begin != std::string_view::npos) {
        const std::size_t dataStart = begin + kArmorBegin.size();
        const std::size_t next = words.find(kArmorBegin, dataStart);
        if (end != std::string_view::npos && end < dataStart) {
            end = words.find(kArmorEnd, dataStart);
        }
        const std::string_view data = words.substr(dataStart, std::min(end, next) - dataStart);
        const auto base64 = CollectBase64(data);
        if ((base64 && !base64->empty()) || StartsLikeAgeFile(data)) {
            ArmorBlock block{flat.DepthAt(begin), std::nullopt};
            if (base64 && end < next) {
                block.armor = Rewrap(*base64);
            }
            blocks.push_back(std::move(block));
        }
        begin = next;
    }
}

// Where the text's line ends, and where the next begins; only LF and CR LF count here.
std::pair<std::size_t, std::size_t> LineAt(std::string_view text, std::size_t at) {
    const std::size_t newline = text.find('\n', at);
    if (newline == std::string_view::npos) {
        return {text.size(), text.size()};
    }
    const bool crlf = newline > at && text[newline - 1] == '\r';
    return {crlf ? newline - 1 : newline, newline + 1};
}

bool AllArmorCharacters(std::string_view line) {
    return std::all_of(line.begin(), line.end(), IsArmorCharacter);
}

// A block that is already as age writes it (unquoted, 64 columns, LF or CR LF), which is what
// nearly every paste is: it needs no flattening, only its line breaks made LF. Sets `end` past
// its END line; nothing when the block at `begin` needs the slow repair. The copy is sized for
// the rest of the text only once the block has shown itself over its first lines, so that a text
// of many short broken blocks costs no more than one pass over it.
constexpr std::size_t kFirstCopySize = 64 << 10;

std::optional<std::string> CanonicalBlock(std::string_view text, std::size_t begin,
                                          std::size_t& end) {
    if (begin > 0 && text[begin - 1] != '\n' && text[begin - 1] != '\r') {
        return std::nullopt;
    }
    auto [lineEnd, next] = LineAt(text, begin);
    if (lineEnd != begin + kArmorBegin.size()) {
        return std::nullopt;
    }
    const std::size_t most = text.size() - begin + 1;
    std::string armor;
    armor.reserve(std::min(most, kFirstCopySize));
    armor.append(kArmorBegin).push_back('\n');
    for (bool shortLineSeen = false; next < text.size();) {
        const std::size_t lineStart = next;
        std::tie(lineEnd, next) = LineAt(text, lineStart);
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        if (armor.capacity() - armor.size() <= line.size()) {
            armor.reserve(most);
        }
        armor.append(line).push_back('\n');
        if (line == kArmorEnd) {
            end = next;
            return armor;
        }
        if (shortLineSeen || line.empty() || line.size() > kArmorColumns ||
            !AllArmorCharacters(line)) {
            return std::nullopt;
        }
        shortLineSeen = line.size() < kArmorColumns;
    }
    return std::nullopt;
}

// The flattened text fed one character at a time to a search for the BEGIN line, so that the
// check run on every received text needs no flattened copy of it. Knuth-Morris-Pratt: a text of
// dashes costs no more than any other.
class BeginLineSearch {
  public:
    void TakeVisible(char32_t c) {
        afterSpace_ = false;
        Take(c);
    }
    // Runs of spaces and line breaks are one space, and none before the first word.
    void TakeSpace() {
        if (!afterSpace_) {
            afterSpace_ = true;
            Take(' ');
        }
    }
    bool Found() const { return matched_ == kArmorBegin.size(); }
    // Nothing of the BEGIN line matched: only a dash can start it, and spaces change nothing.
    bool Idle() const { return matched_ == 0; }

  private:
    static constexpr std::array<std::size_t, kArmorBegin.size()> kFallback = [] {
        std::array<std::size_t, kArmorBegin.size()> fallback{};
        for (std::size_t i = 1, k = 0; i < kArmorBegin.size(); ++i) {
            while (k > 0 && kArmorBegin[i] != kArmorBegin[k]) {
                k = fallback[k - 1];
            }
            k += kArmorBegin[i] == kArmorBegin[k] ? 1 : 0;
            fallback[i] = k;
        }
        return fallback;
    }();

    void Take(char32_t c) {
        if (Found()) {
            return;
        }
        while (matched_ > 0 && char32_t(kArmorBegin[matched_]) != c) {
            matched_ = kFallback[matched_ - 1];
        }
        matched_ += char32_t(kArmorBegin[matched_]) == c ? 1 : 0;
    }

    std::size_t matched_ = 0;
    bool afterSpace_ = true;
};

// Quote marks, indentation and dash escapes in front of a line, as Flatten skips them.
template <typename Char>
std::size_t SkipLineStart(std::basic_string_view<Char> text, std::size_t at) {
    int depth = 0;
    return SkipDashEscapes(text, SkipQuoting(text, at, depth));
}

// Where an idle search could next move, given the unit after: a dash that a character which
// could go on with the BEGIN line follows (a dash, a space, anything outside plain ASCII), a
// line's end (after which quoting is skipped), or in UTF-8 any byte of a character outside
// ASCII, which is read whole from its lead byte. A dash followed by another plain ASCII
// character leaves the search idle, and the two are passed over.
template <typename Char>
bool MayMoveSearch(Char c, Char after) {
    const unsigned unit = static_cast<std::make_unsigned_t<Char>>(c);
    const unsigned next = static_cast<std::make_unsigned_t<Char>>(after);
    // Bitwise, not short-circuit: a block's test then compiles to vector instructions.
    const bool dash = (unit == '-') & ((next <= ' ') | (next >= 0x7F) | (next == '-'));
    if constexpr (sizeof(Char) == 1) {
        return dash | (unit - 0x0Au < 4) | (unit >= 0x80);
    } else {
        return dash | (unit - 0x0Au < 4) | (unit == 0x85) | ((unit | 1) == 0x2029);
    }
}

template <typename Char, std::size_t kBlock>
bool AnyMayMoveSearch(const Char* units) {
    unsigned any = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        any |= unsigned(MayMoveSearch(units[i], units[i + 1]));
    }
    return any != 0;
}

// Past what cannot move an idle search, most of any text: blocks of 32 and then of 8 units are
// tested in vector instructions (each with the unit after it), so that only a few are looked at
// one by one.
template <typename Char>
std::size_t SkipIdle(std::basic_string_view<Char> text, std::size_t at) {
    while (text.size() - at > 32 && !AnyMayMoveSearch<Char, 32>(text.data() + at)) {
        at += 32;
    }
    while (text.size() - at > 8 && !AnyMayMoveSearch<Char, 8>(text.data() + at)) {
        at += 8;
    }
    for (; at < text.size(); ++at) {
        if (MayMoveSearch(text[at], at + 1 < text.size() ? text[at + 1] : Char(0))) {
            return at;
        }
    }
    return at;
}

// One line's content as Flatten copies it; returns where the next line begins.
template <typename Char>
std::size_t SearchLine(std::basic_string_view<Char> text, std::size_t at, BeginLineSearch& search) {
    while (at < text.size()) {
        if (search.Idle()) {
            at = SkipIdle(text, at);
            if (at == text.size()) {
                break;
            }
        }
        if (IsPlainAscii(text[at])) {
            search.TakeVisible(char32_t(text[at++]));
            continue;
        }
        const Character c = CharacterAt(text, at);
        at += c.length;
        if (c.kind == Kind::kLineBreak) {
            search.TakeSpace();
            return at;
        }
        if (c.kind == Kind::kSpace) {
            search.TakeSpace();
        } else if (c.kind == Kind::kVisible) {
            search.TakeVisible(0);  // no character of the BEGIN line
        }
    }
    return at;
}

template <typename Char>
bool FlatTextHoldsBegin(std::basic_string_view<Char> text) {
    BeginLineSearch search;
    for (std::size_t at = 0; at < text.size() && !search.Found();) {
        at = SearchLine(text, SkipLineStart(text, at), search);
    }
    return search.Found();
}

// Printable ASCII that no BEGIN line, however e-mail changed it, can hold: neither one of its
// characters nor a quote mark. Every BEGIN line lies wholly between two of them.
constexpr std::array<bool, 128> kBreaksBeginLine = [] {
    std::array<bool, 128> table{};
    for (unsigned c = 0x21; c < 0x7F; ++c) {
        table[c] = true;
    }
    for (const char c : kArmorBegin) {
        table[static_cast<unsigned char>(c)] = false;
    }
    table['>'] = table['|'] = false;
    return table;
}();

template <typename Char>
bool BreaksBeginLine(Char c) {
    const unsigned unit = static_cast<std::make_unsigned_t<Char>>(c);
    return unit < kBreaksBeginLine.size() && kBreaksBeginLine[unit];
}

// Only runs at least as long as a BEGIN line between two characters that break it can hold one,
// and each is searched as the whole text would be: a BEGIN line cannot start inside a run that
// a breaking character ends too soon. Looked at from the last place such a line could end,
// backwards, a text of ordinary words is passed over about one character in thirty-four.
template <typename Char>
bool HoldsBeginLine(std::basic_string_view<Char> text) {
    constexpr std::size_t kLength = kArmorBegin.size();
    std::size_t begin = 0;
    while (begin + kLength <= text.size()) {
        const std::size_t last = begin + kLength - 1;
        std::size_t breaking = last + 1;
        for (std::size_t at = last + 1; at-- > begin;) {
            if (BreaksBeginLine(text[at])) {
                breaking = at;
                break;
            }
        }
        if (breaking <= last) {
            begin = breaking + 1;
            continue;
        }
        std::size_t end = last + 1;
        while (end < text.size() && !BreaksBeginLine(text[end])) {
            ++end;
        }
        if (FlatTextHoldsBegin(text.substr(begin, end - begin))) {
            return true;
        }
        begin = end + 1;
    }
    return false;
}

// The same block found twice is one message: its first place, its shallowest depth.
std::vector<ArmorBlock> WithoutRepeats(std::vector<ArmorBlock> blocks) {
    if (blocks.size() < 2) {
        return blocks;
    }
    std::unordered_map<std::string_view, std::size_t> firstOf;
    std::vector<bool> repeated(blocks.size(), false);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!blocks[i].armor) {
            continue;
        }
        const auto [first, inserted] = firstOf.try_emplace(*blocks[i].armor, i);
        if (!inserted) {
            int& depth = blocks[first->second].depth;
            depth = std::min(depth, blocks[i].depth);
            repeated[i] = true;
        }
    }
    std::vector<ArmorBlock> unique;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!repeated[i]) {
            unique.push_back(std::move(blocks[i]));
        }
    }
    return unique;
}

}  // namespace

// A BEGIN line as it stands is found as one e-mail has changed.
bool ContainsArmor(std::string_view text) {
    return HoldsBeginLine(text);
}

bool ContainsArmor(std::u16string_view text) {
    return HoldsBeginLine(text);
}

// Canonical blocks are taken as they stand; only the text around and between them is flattened.
std::vector<ArmorBlock> FindArmorBlocks(std::string_view text) {
    std::vector<ArmorBlock> blocks;
    std::size_t rest = 0;
    for (std::size_t begin = text.find(kArmorBegin); begin != std::string_view::npos;
         begin = text.find(kArmorBegin, begin + 1)) {
        std::size_t end = 0;
        auto armor = CanonicalBlock(text, begin, end);
        if (!armor) {
            continue;
        }
        CollectBlocks(text.substr(rest, begin - rest), blocks);
        blocks.push_back({0, std::move(armor)});
        rest = end;
        begin = rest - 1;
    }
    CollectBlocks(text.substr(rest), blocks);
    return WithoutRepeats(std::move(blocks));
}

std::optional<std::string> RepairArmor(std::string_view text) {
    auto blocks = FindArmorBlocks(text);
    if (blocks.empty()) {
        return std::nullopt;
    }
    return std::move(blocks.front().armor);
}

}  // namespace age
