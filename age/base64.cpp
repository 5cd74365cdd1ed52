/*
 * Converts between bytes and base64 text, with one template each way serving both 8-bit and UTF-16
 * characters. Both directions work on 24-bit groups, three bytes against four characters, through
 * tables built at compile time. Encoding writes exactly EncodedLength characters. Decoding first
 * splits off the last incomplete group, then runs through the whole groups without stopping at a
 * bad character and judges them all at the end, so output may have been written before a refusal.
 * The string and Bytes functions size their buffers and call the same templates.
 */
#include "age/base64.h"

#include <array>

namespace age {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two characters for each 12 bits, so that three bytes take two lookups.
constexpr std::array<std::array<char, 2>, 4096> kPairs = [] {
    std::array<std::array<char, 2>, 4096> pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // The upper six bits choose the first character and the lower six the second: entry 0 is
        // AA, entry 64 is BA.
        pairs[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
    }
    return pairs;
}();

// Each character's six bits already in their place among the 24 of its group of four; anything
// outside the alphabet (padding too) sets bit 24, which one test per group catches.
constexpr std::uint32_t kRefused = 1u << 24;

using Shifted = std::array<std::uint32_t, 256>;

constexpr Shifted ShiftedBy(int shift) {
    Shifted table{};
    // Everything starts out refused, and the loop then clears just the 64 characters of the
    // alphabet.
    table.fill(kRefused);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = std::uint32_t(i) << shift;
    }
    return table;
}

// Indexed by a character's place in its group. Even 63 shifted by 18 stays below bit 24, so a
// valid character can never look refused.
constexpr std::array<Shifted, 4> kShifted = {ShiftedBy(18), ShiftedBy(12), ShiftedBy(6),
                                             ShiftedBy(0)};

template <typename Char>
Char* Put(const std::array<char, 2>& pair, Char* out) {
    out[0] = Char(pair[0]);
    out[1] = Char(pair[1]);
    return out + 2;
}

template <typename Char>
Char* Encode(ByteView bytes, Padding padding, Char* out) {
    const std::uint8_t* in = bytes.data();
    const std::uint8_t* const wholeEnd = in + bytes.size() / 3 * 3;
    for (; in != wholeEnd; in += 3) {
        // The bytes of "Man" form 0x4D616E; its halves 0x4D6 and 0x16E look up TW and Fu, giving
        // TWFu.
        const std::uint32_t group = std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
        out = Put(kPairs[group >> 12], out);
        out = Put(kPairs[group & 0xFFF], out);
    }
    const std::size_t tail = bytes.size() % 3;
    if (tail == 0) {
        return out;
    }
    // Missing bytes count as zero, which makes the unused low bits of the last character zero, as
    // the decoder demands. The single byte 0x4D becomes TQ.
    const std::uint32_t group = std::uint32_t(in[0]) << 16 | (tail == 2 ? in[1] << 8 : 0);
    out = Put(kPairs[group >> 12], out);
    if (tail == 2) {
        *out++ = Char(kAlphabet[(group >> 6) & 63]);
    }
    if (padding == Padding::kPadded) {
        // One '=' for each missing byte: two after a single byte, one after two bytes.
        for (std::size_t i = tail; i < 3; ++i) {
            *out++ = Char('=');
        }
    }
    return out;
}

template <typename Char>
std::uint32_t Bits(Char c, int place) {
    // Plain char may be signed, so it is made unsigned before it serves as an index. A UTF-16 unit
    // of 256 or more lies beyond the table and is refused without a lookup.
    const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
    return unit < 256 ? kShifted[place][unit] : kRefused;
}

template <typename Char>
std::uint32_t Group(const Char* in) {
    // The four values occupy separate bits, so OR assembles the group, and a refusal from any of
    // them survives in bit 24.
    return Bits(in[0], 0) | Bits(in[1], 1) | Bits(in[2], 2) | Bits(in[3], 3);
}

// The last group's characters and how many of them carry data: the canonical form ends in two or
// three characters whose unused low bits are zero, padded to four only where padding is asked.
template <typename Char>
bool SplitTail(std::basic_string_view<Char> text, Padding padding, std::size_t& whole,
               std::size_t& tail) {
    if (padding == Padding::kPadded) {
        if (text.size() % 4 != 0) {
            return false;
        }
        std::size_t pads = 0;
        if (!text.empty() && text.back() == Char('=')) {
            // The length is a nonzero multiple of 4 here, so the second-last character exists.
            // Just the last two are looked at; a '=' anywhere else reaches Bits and is refused
            // there.
            pads = text[text.size() - 2] == Char('=') ? 2 : 1;
        }
        // With padding, the last four characters are left for the tail: TQ== gives `whole` 0 and
        // `tail` 2.
        whole = pads == 0 ? text.size() : text.size() - 4;
        tail = pads == 0 ? 0 : 4 - pads;
        return true;
    }
    whole = text.size() / 4 * 4;
    tail = text.size() % 4;
    // One leftover character holds six bits, too few for a byte.
    return tail != 1;
}

template <typename Char>
std::optional<std::size_t> Decode(std::basic_string_view<Char> text, Padding padding,
                                  std::uint8_t* out) {
    std::size_t whole = 0;
    std::size_t tail = 0;
    if (!SplitTail(text, padding, whole, tail)) {
        return std::nullopt;
    }
    const Char* in = text.data();
    std::uint8_t* const start = out;
    std::uint32_t refused = 0;
    for (const Char* end = in + whole; in != end; in += 4) {
        const std::uint32_t group = Group(in);
        // Collecting the flags keeps the loop free of an exit test; a bad group still writes its
        // three bytes, which the final check disowns.
        refused |= group;
        out[0] = std::uint8_t(group >> 16);
        out[1] = std::uint8_t(group >> 8);
        out[2] = std::uint8_t(group);
        out += 3;
    }
    if (tail != 0) {
        // Two characters hold 12 bits for one byte, leaving four spare; three hold 18 for two
        // bytes, leaving two. TR== gives 0x4D1000, whose spare bits are not zero, so it is
        // refused; otherwise it would decode to 0x4D just as TQ== does.
        const std::uint32_t group =
            Bits(in[0], 0) | Bits(in[1], 1) | (tail == 3 ? Bits(in[2], 2) : 0);
        // The bits no byte uses must be zero.
        if ((group & (tail == 3 ? 0xFFu : 0xFFFFu)) != 0) {
            return std::nullopt;
        }
        refused |= group;
        *out++ = std::uint8_t(group >> 16);
        if (tail == 3) {
            *out++ = std::uint8_t(group >> 8);
        }
    }
    if ((refused & kRefused) != 0) {
        return std::nullopt;
    }
    return std::size_t(out - start);
}

}  // namespace

char* EncodeBase64To(ByteView bytes, Padding padding, char* out) {
    return Encode(bytes, padding, out);
}

char16_t* EncodeBase64To(ByteView bytes, Padding padding, char16_t* out) {
    return Encode(bytes, padding, out);
}

void AppendBase64(ByteView bytes, Padding padding, std::string& text) {
    const std::size_t start = text.size();
    // Encode does no bounds checking, so the text must have its final length before the pointer is
    // taken.
    text.resize(start + EncodedLength(bytes.size(), padding));
    Encode(bytes, padding, text.data() + start);
}

std::string EncodeBase64(ByteView bytes, Padding padding) {
    std::string text;
    AppendBase64(bytes, padding, text);
    return text;
}

std::optional<std::size_t> DecodeBase64To(std::string_view text, Padding padding,
                                          std::uint8_t* out) {
    return Decode(text, padding, out);
}

std::optional<std::size_t> DecodeBase64To(std::u16string_view text, Padding padding,
                                          std::uint8_t* out) {
    return Decode(text, padding, out);
}

bool DecodeBase64(std::string_view text, Padding padding, Bytes& out) {
    const std::size_t start = out.size();
    // Grows to an upper limit first, since the exact count is known only after decoding. Four
    // characters reserve 5 bytes and yield at most 3; the last resize cuts the surplus, or on
    // refusal everything added.
    out.resize(start + MaxDecodedLength(text.size()));
    const auto decoded = Decode(text, padding, out.data() + start);
    out.resize(decoded ? start + *decoded : start);
    return decoded.has_value();
}

std::optional<Bytes> DecodeBase64(std::string_view text, Padding padding) {
    Bytes out;
    if (!DecodeBase64(text, padding, out)) {
        return std::nullopt;
    }
    return out;
}

}  // namespace age
