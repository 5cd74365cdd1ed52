#include "age/armor.h"

#include <algorithm>
#include <optional>

#include "age/base64.h"

namespace age {
namespace {

constexpr std::size_t kBytesPerLine = kArmorColumns / 4 * 3;
// Enough for any blank lines an editor leaves around the block, not for a hidden payload.
constexpr std::size_t kMaxOutsideWhitespace = 1024;

bool IsOutsideWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The block without the whitespace around it, or nothing if there is too much of it.
std::optional<std::string_view> TrimOutside(std::string_view text) {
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

// Removes a leading "\n" or "\r\n"; false if neither is there.
bool ConsumeLineBreak(std::string_view& text) {
    if (text.starts_with("\r\n")) {
        text.remove_prefix(2);
        return true;
    }
    if (text.starts_with('\n')) {
        text.remove_prefix(1);
        return true;
    }
    return false;
}

// The next data line, with its line break consumed; the line break is mandatory because END
// always follows on a line of its own.
std::optional<std::string_view> NextLine(std::string_view& rest) {
    const std::size_t newline = rest.find('\n');
    if (newline == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view line = rest.substr(0, newline);
    rest.remove_prefix(newline + 1);
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// Every line holds exactly 64 characters except the last, which holds 1 to 64 and alone may
// carry padding.
bool DecodeLines(std::string_view data, Bytes& out) {
    while (!data.empty()) {
        const auto line = NextLine(data);
        if (!line || line->empty() || line->size() > kArmorColumns) {
            return false;
        }
        const bool last = data.empty();
        if (!last && line->size() != kArmorColumns) {
            return false;
        }
        if (!DecodeBase64(*line, last ? Padding::kPadded : Padding::kNone, out)) {
            return false;
        }
    }
    return true;
}

// The data lines between BEGIN and END, each with its line break.
std::optional<std::string_view> DataLines(std::string_view text) {
    auto block = TrimOutside(text);
    if (!block || !block->starts_with(kArmorBegin) || !block->ends_with(kArmorEnd)) {
        return std::nullopt;
    }
    std::string_view data = block->substr(kArmorBegin.size());
    if (!ConsumeLineBreak(data) || data.size() < kArmorEnd.size()) {
        return std::nullopt;
    }
    data.remove_suffix(kArmorEnd.size());
    return data;
}

// The first lines of `data` that hold at least `size` bytes, each with its line break.
std::string_view FirstLines(std::string_view data, std::size_t size) {
    std::size_t end = 0;
    for (std::size_t decoded = 0; decoded < size && end < data.size(); decoded += kBytesPerLine) {
        const std::size_t newline = data.find('\n', end);
        end = newline == std::string_view::npos ? data.size() : newline + 1;
    }
    return data.substr(0, end);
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
    const auto data = DataLines(text);
    if (!data) {
        return std::nullopt;
    }
    Bytes start;
    if (!DecodeLines(FirstLines(*data, size), start)) {
        return std::nullopt;
    }
    return start;
}

Result<Bytes> Dearmor(std::string_view text) {
    const auto data = DataLines(text);
    if (!data) {
        return Failure::kArmor;
    }
    Bytes file;
    file.reserve(data->size() / (kArmorColumns + 1) * kBytesPerLine + kBytesPerLine);
    if (!DecodeLines(*data, file)) {
        return Failure::kArmor;
    }
    return file;
}

}  // namespace age
