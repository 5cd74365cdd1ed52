/*
 * Converts UTF-16 to UTF-8 in two walks over the same text. The constructor makes the first,
 * adding up the byte count and noting the first lone half of a pair; Read makes the second, going
 * on from at_ at each call. Both must give a character the same length, or the size announced
 * would not match the bytes delivered.
 */
#include "codes/utf8_reader.h"

#include <algorithm>

#include "age/secret_bytes.h"
#include "cipher/charset.h"

namespace codes {
namespace {

bool IsPair(std::u16string_view text, std::size_t at) {
    return cipher::IsHighSurrogate(text[at]) && at + 1 < text.size() &&
           cipher::IsLowSurrogate(text[at + 1]);
}

constexpr std::size_t kBlock = 32;

// Whether the block of units at `at` is all ASCII, tested without early exits inside it, so that
// it runs in vector instructions.
bool AsciiBlock(const char16_t* at) {
    unsigned high = 0;
    for (std::size_t k = 0; k < kBlock; ++k) {
        high |= at[k];
    }
    return high < 0x80;
}

// The UTF-8 of the character at `at` into `out`; the answer is its length in bytes.
std::size_t Encode(std::u16string_view text, std::size_t& at, std::array<std::uint8_t, 4>& out) {
    const char32_t unit = text[at];
    // Read has copied the ASCII already, so a unit here is 0x80 or more; a smaller one would come
    // out as an overlong form. U+00E9 gives C3 A9.
    if (unit < 0x800) {
        ++at;
        out = {std::uint8_t(0xC0 | (unit >> 6)), std::uint8_t(0x80 | (unit & 0x3F))};
        return 2;
    }
    if (!IsPair(text, at)) {
        ++at;
        out = {std::uint8_t(0xE0 | (unit >> 12)), std::uint8_t(0x80 | ((unit >> 6) & 0x3F)),
               std::uint8_t(0x80 | (unit & 0x3F))};
        return 3;
    }
    const char32_t c = cipher::JoinSurrogates(text[at], text[at + 1]);
    at += 2;
    out = {std::uint8_t(0xF0 | (c >> 18)), std::uint8_t(0x80 | ((c >> 12) & 0x3F)),
           std::uint8_t(0x80 | ((c >> 6) & 0x3F)), std::uint8_t(0x80 | (c & 0x3F))};
    return 4;
}

}  // namespace

Utf8Reader::Utf8Reader(std::u16string_view text) : text_(text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.size() - at >= kBlock && AsciiBlock(text.data() + at)) {
            size_ += kBlock;
            characters += kBlock;
            // The loop's own ++at adds the block's last unit.
            at += kBlock - 1;
            continue;
        }
        const char16_t unit = text[at];
        ++characters;
        if (unit < 0x80) {
            ++size_;
        } else if (unit < 0x800) {
            size_ += 2;
        } else if (IsPair(text, at)) {
            size_ += 4;
            ++at;
        } else {
            size_ += 3;
            if (brokenAt_ == 0 && (cipher::IsHighSurrogate(unit) || cipher::IsLowSurrogate(unit))) {
                brokenAt_ = characters;
            }
        }
    }
}

Utf8Reader::~Utf8Reader() {
    age::WipeMemory(carry_.data(), carry_.size());
}

// Runs of ASCII, most of a message, are copied a unit at a time without the general encoding.
void Utf8Reader::Read(std::span<std::uint8_t> out) {
    std::size_t n = 0;
    // Bytes left of a character cut by the last span's end come first: if only two of E2 82 AC had
    // room, AC waits here with carryAt_ at 2 of 3.
    for (; n < out.size() && carryAt_ < carrySize_; ++n) {
        out[n] = carry_[carryAt_++];
    }
    while (n < out.size()) {
        // One ASCII unit makes one byte, so a single bound keeps within both the span and the
        // text.
        const std::size_t room = std::min(out.size() - n, text_.size() - at_);
        std::size_t ascii = 0;
        for (; room - ascii >= kBlock && AsciiBlock(text_.data() + at_ + ascii); ascii += kBlock) {
            for (std::size_t k = 0; k < kBlock; ++k) {
                out[n + ascii + k] = std::uint8_t(text_[at_ + ascii + k]);
            }
        }
        while (ascii < room && text_[at_ + ascii] < 0x80) {
            out[n + ascii] = std::uint8_t(text_[at_ + ascii]);
            ++ascii;
        }
        n += ascii;
        at_ += ascii;
        // Encode reads the unit at at_, so the end of the text must stop the loop first; the rest
        // of a longer span is left unwritten.
        if (n == out.size() || at_ == text_.size()) {
            break;
        }
        carrySize_ = Encode(text_, at_, carry_);
        carryAt_ = 0;
        for (; n < out.size() && carryAt_ < carrySize_; ++n) {
            out[n] = carry_[carryAt_++];
        }
    }
}

}  // namespace codes
