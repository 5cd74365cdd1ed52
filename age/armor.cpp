#include "age/armor.h"

#include <algorithm>
#include <optional>

#include "age/base64.h"

namespace age {
namespace {

constexpr std::size_t kBytesPerLine = kArmorColumns / 4 * 3;
// Enough for any blank lines an editor leaves around the block, not for a hidden payload.
constexpr std::size_t kMaxOutsideWhitespace = 1024;

template <typename Char>
bool IsOutsideWhitespace(Char c) {
    return c == Char(' ') || c == Char('\t') || c == Char('\r') || c == Char('\n');
}

template <typename Char>
using View = std::basic_string_view<Char>;

// The block without the whitespace around it, or nothing if there is too much of it.
template <typename Char>
std::optional<View<Char>> TrimOutside(View<Char> text) {
    std::size_t begin = 0;
    while (begin < text.size() && IsOutsideWhitespace(text[begin])) {
        ++begin;
    }
    std::size_t end = text.size();
    while (end > begin && IsOutsideWhitespace(text[end - 1])) {
        --end;
    }
    if (begin > kMaxOutsideWhitespace || text.size() - end > kMaxOutsideWhitespace) {
        return std::nullopt;
    }
    return text.substr(begin, end - begin);
}

template <typename Char>
bool StartsWith(View<Char> text, std::string_view ascii) {
    return text.size() >= ascii.size() && std::equal(ascii.begin(), ascii.end(), text.begin());
}

template <typename Char>
bool EndsWith(View<Char> text, std::string_view ascii) {
    return text.size() >= ascii.size() &&
           std::equal(ascii.begin(), ascii.end(), text.end() - ascii.size());
}

// Removes a leading "\n" or "\r\n"; false if neither is there.
template <typename Char>
bool ConsumeLineBreak(View<Char>& text) {
    if (StartsWith(text, "\r\n")) {
        text.remove_prefix(2);
        return true;
    }
    if (StartsWith(text, "\n")) {
        text.remove_prefix(1);
        return true;
    }
    return false;
}

// The next data line, with its line break consumed; the line break is mandatory because END
// always follows on a line of its own.
template <typename Char>
std::optional<View<Char>> NextLine(View<Char>& rest) {
    const std::size_t newline = rest.find(Char('\n'));
    if (newline == View<Char>::npos) {
        return std::nullopt;
    }
    View<Char> line = rest.substr(0, newline);
    rest.remove_prefix(newline + 1);
    if (!line.empty() && line.back() == Char('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// Every line holds exactly 64 characters except the last, which holds 1 to 64 and alone may
// carry padding. Written at `out`, which has room for MaxDearmoredLength of the lines; the
// answer is the number of bytes.
template <typename Char>
std::optional<std::size_t> DecodeLines(View<Char> data, std::uint8_t* out) {
    std::uint8_t* const start = out;
    while (!data.empty()) {
        const auto line = NextLine(data);
        if (!line || line->empty() || line->size() > kArmorColumns) {
            return std::nullopt;
        }
        const bool last = data.empty();
        if (!last && line->size() != kArmorColumns) {
            return std::nullopt;
        }
        const auto decoded = DecodeBase64To(*line, last ? Padding::kPadded : Padding::kNone, out);
        if (!decoded) {
            return std::nullopt;
        }
        out += *decoded;
    }
    return std::size_t(out - start);
}

// The data lines between BEGIN and END, each with its line break.
template <typename Char>
std::optional<View<Char>> DataLines(View<Char> text) {
    auto block = TrimOutside(text);
    if (!block || !StartsWith(*block, kArmorBegin) || !EndsWith(*block, kArmorEnd)) {
        return std::nullopt;
    }
    View<Char> data = block->substr(kArmorBegin.size());
    if (!ConsumeLineBreak(data) || data.size() < kArmorEnd.size()) {
        return std::nullopt;
    }
    data.remove_suffix(kArmorEnd.size());
    return data;
}

// The first lines of `data` that hold at least `size` bytes, each with its line break.
template <typename Char>
View<Char> FirstLines(View<Char> data, std::size_t size) {
    std::size_t end = 0;
    for (std::size_t decoded = 0; decoded < size && end < data.size(); decoded += kBytesPerLine) {
        const std::size_t newline = data.find(Char('\n'), end);
        end = newline == View<Char>::npos ? data.size() : newline + 1;
    }
    return data.substr(0, end);
}

// Each line of 1 to 64 characters and its line break yields at most 48 bytes.
std::size_t MaxLinesLength(std::size_t characters) {
    return (characters / (kArmorColumns + 1) + 1) * kBytesPerLine;
}

template <typename Char>
std::optional<Bytes> StartOf(View<Char> text, std::size_t size) {
    const auto data = DataLines(text);
    if (!data) {
        return std::nullopt;
    }
    const View<Char> first = FirstLines(*data, size);
    Bytes start(MaxLinesLength(first.size()));
    const auto decoded = DecodeLines(first, start.data());
    if (!decoded) {
        return std::nullopt;
    }
    start.resize(*decoded);
    return start;
}

}  // namespace

// Sized once and written in place: for a long message this is the bulk of encryption's work
// after scrypt.
std::string Armor(ByteView file, std::string_view lineBreak) {
    const std::size_t lineCount = (file.size() + kBytesPerLine - 1) / kBytesPerLine;
    const std::size_t size = kArmorBegin.size() + kArmorEnd.size() + 2 * lineBreak.size() +
                             EncodedLength(file.size(), Padding::kPadded) +
                             lineCount * lineBreak.size();
    std::string text(size, '\0');
    char* next = std::copy(kArmorBegin.begin(), kArmorBegin.end(), text.data());
    next = std::copy(lineBreak.begin(), lineBreak.end(), next);
    for (std::size_t offset = 0; offset < file.size(); offset += kBytesPerLine) {
        const std::size_t take = std::min(kBytesPerLine, file.size() - offset);
        next = EncodeBase64To(file.subspan(offset, take), Padding::kPadded, next);
        next = std::copy(lineBreak.begin(), lineBreak.end(), next);
    }
    next = std::copy(kArmorEnd.begin(), kArmorEnd.end(), next);
    std::copy(lineBreak.begin(), lineBreak.end(), next);
    return text;
}

std::optional<Bytes> DearmorStart(std::string_view text, std::size_t size) {
    return StartOf(text, size);
}

std::optional<Bytes> DearmorStart(std::u16string_view text, std::size_t size) {
    return StartOf(text, size);
}

// Only the line breaks, one every line's length: a few reads per kilobyte of armour.
bool HasArmorLayout(std::u16string_view text) {
    const auto data = DataLines(text);
    if (!data || data->size() < 2) {
        return false;
    }
    const std::size_t lineBreak =
        data->size() > kArmorColumns && (*data)[kArmorColumns] == u'\r' ? 2 : 1;
    const std::size_t stride = kArmorColumns + lineBreak;
    if (data->size() <= lineBreak) {
        return false;
    }
    const std::size_t fullLines = (data->size() - lineBreak - 1) / stride;
    for (std::size_t line = 0; line <= fullLines; ++line) {
        const std::size_t end =
            line < fullLines ? line * stride + kArmorColumns : data->size() - lineBreak;
        if ((lineBreak == 2 && (*data)[end] != u'\r') || (*data)[end + lineBreak - 1] != u'\n') {
            return false;
        }
    }
    return true;
}

std::size_t MaxDearmoredLength(std::size_t textSize) {
    return MaxLinesLength(textSize);
}

std::optional<std::size_t> DearmorTo(std::u16string_view text, std::span<std::uint8_t> out) {
    const auto data = DataLines(text);
    if (!data || out.size() < MaxLinesLength(data->size())) {
        return std::nullopt;
    }
    return DecodeLines(*data, out.data());
}

Result<Bytes> Dearmor(std::string_view text) {
    const auto data = DataLines(text);
    if (!data) {
        return Failure::kArmor;
    }
    Bytes file(MaxLinesLength(data->size()));
    const auto decoded = DecodeLines(*data, file.data());
    if (!decoded) {
        return Failure::kArmor;
    }
    file.resize(*decoded);
    return file;
}

}  // namespace age
