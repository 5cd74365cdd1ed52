#pragma once
// The position-dependent shift cipher: each character moves by a shift that depends only on
// its position in the text.

#include <cstddef>

#include "cipher/text.h"

namespace cipher {

// One counter climbing by one per character and dropping to a negative value past the top.
// 23 values is a prime period longer than a password, so a reference code rarely equals the
// password by accident, and the start lies inside the cycle so every period is a whole one.
class ShiftSchedule {
  public:
    static constexpr int kStartValue = 4;
    static constexpr int kUpperBound = 13;
    static constexpr int kResetValue = -9;
    static constexpr std::size_t kPeriod = kUpperBound - kResetValue + 1;

    static_assert(kResetValue < 0 && kUpperBound > 0);
    static_assert(kStartValue >= kResetValue - 1 && kStartValue <= kUpperBound - 1,
                  "the schedule must be periodic from the first character");
    static_assert(kUpperBound <= 127 && kResetValue >= -128, "every shift fits a signed byte");

    // The shift for the next position.
    constexpr int Next() {
        ++counter_;
        if (counter_ > kUpperBound) {
            counter_ = kResetValue;
        }
        return counter_;
    }

  private:
    int counter_ = kStartValue;
};

// Codes that would leave 0..255 wrap around modulo 256, so both functions are total and exact
// inverses of each other for every text. They shift the text they are given in place: hand
// them a text you no longer need (std::move) and a many-megabyte message is never copied.
[[nodiscard]] Text EncodeText(Text text);
[[nodiscard]] Text DecodeText(Text text);

// A piece of a longer text decoded with the shifts of the positions it holds there, so a part
// of an envelope can be read without decoding all that comes before it.
[[nodiscard]] Text DecodeTextAt(Text text, std::size_t charactersBefore);
[[nodiscard]] Text EncodeTextAt(Text text, std::size_t charactersBefore);

}  // namespace cipher
