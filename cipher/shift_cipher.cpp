/*
 * Shifts text by a repeating run of 23 values, held in one table for encoding and a negated one
 * for decoding, both built at compile time from ShiftSchedule. Whole texts go through ApplyShifts
 * block by block; a piece from the middle of a text goes through ShiftAt, which enters the run
 * where the piece stands.
 */
#include "cipher/shift_cipher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace cipher {
namespace {

// A whole number of periods, long enough that the inner loop runs on wide vectors.
constexpr std::size_t kBlockLength = ShiftSchedule::kPeriod * 64;
using ShiftBlock = std::array<std::uint8_t, kBlockLength>;

constexpr ShiftBlock MakeShiftBlock(int sign) {
    ShiftBlock block{};
    ShiftSchedule schedule;
    for (auto& shift : block) {
        // The first decode shift, -5, is stored as 251: adding 251 modulo 256 takes 5 away.
        shift = static_cast<std::uint8_t>(sign * schedule.Next());
    }
    return block;
}

constexpr ShiftBlock kEncodeShifts = MakeShiftBlock(+1);
constexpr ShiftBlock kDecodeShifts = MakeShiftBlock(-1);

// Adding a shift modulo 256 is plain unsigned byte addition, which the compiler vectorises.
void ApplyShifts(Text& text, const ShiftBlock& shifts) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(text.data());
    // Every block starts again at shifts[0], which fits only because kBlockLength is a whole
    // number of periods.
    for (std::size_t offset = 0; offset < text.size(); offset += kBlockLength) {
        const std::size_t count = std::min(kBlockLength, text.size() - offset);
        std::uint8_t* block = bytes + offset;
        for (std::size_t i = 0; i < count; ++i) {
            block[i] = static_cast<std::uint8_t>(block[i] + shifts[i]);
        }
    }
}

Text ShiftAt(Text text, std::size_t charactersBefore, const ShiftBlock& shifts) {
    // With 25 characters before it, a piece starts at index 25 % 23 = 2, where the encode shift is
    // 7.
    std::size_t shift = charactersBefore % ShiftSchedule::kPeriod;
    for (char& character : text) {
        character = static_cast<char>(static_cast<std::uint8_t>(character) + shifts[shift]);
        shift = (shift + 1) % ShiftSchedule::kPeriod;
    }
    return text;
}

}  // namespace

Text EncodeText(Text text) {
    ApplyShifts(text, kEncodeShifts);
    return text;
}

Text DecodeText(Text text) {
    ApplyShifts(text, kDecodeShifts);
    return text;
}

Text DecodeTextAt(Text text, std::size_t charactersBefore) {
    return ShiftAt(std::move(text), charactersBefore, kDecodeShifts);
}

Text EncodeTextAt(Text text, std::size_t charactersBefore) {
    return ShiftAt(std::move(text), charactersBefore, kEncodeShifts);
}

}  // namespace cipher
