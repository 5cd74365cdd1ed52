/*
 * Checks the shift schedule first, then the encoding built on it. The shifts a fresh schedule
 * yields serve as the reference: each encoded byte must be the plain byte plus the shift of its
 * position, modulo 256, and decoding must undo that. The split cases at the end cover decoding
 * only a part of an encoded text, where the schedule starts again at position 1.
 */
#include "cipher/shift_cipher.h"

#include <gtest/gtest.h>

#include <vector>

namespace cipher {
namespace {

// Next advances the schedule, so a new one is made here for each call and element 0 is the shift
// of position 1.
std::vector<int> Shifts(std::size_t count) {
    ShiftSchedule schedule;
    std::vector<int> shifts(count);
    for (auto& shift : shifts) {
        shift = schedule.Next();
    }
    return shifts;
}

// Every byte value lands on every position of the period (256 and the period share no factor),
// and the text crosses both period boundaries and the encoder's internal block boundary.
Text AllBytesAtAllPositions() {
    Text text(256 * ShiftSchedule::kPeriod * 2 + 7, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char>(i % 256);
    }
    return text;
}

TEST(ShiftSchedule, IsPeriodicFromTheFirstCharacterWithShiftsOfEverySign) {
    const auto shifts = Shifts(ShiftSchedule::kPeriod * 3);
    EXPECT_EQ(shifts.front(), ShiftSchedule::kStartValue + 1);
    // Comparing from the second period on, each with the one before, leaves no room for a lead-in:
    // the very first shift must already belong to the cycle.
    for (std::size_t i = ShiftSchedule::kPeriod; i < shifts.size(); ++i) {
        EXPECT_EQ(shifts[i], shifts[i - ShiftSchedule::kPeriod]) << "position " << i + 1;
    }
    // The shifts run 5 to 13, then -9 to 4, so position 10 is the first negative one and position
    // 19 leaves its byte unchanged.
    bool negative = false, zero = false, positive = false;
    for (std::size_t i = 0; i < ShiftSchedule::kPeriod; ++i) {
        EXPECT_GE(shifts[i], -128);
        EXPECT_LE(shifts[i], 127);
        negative |= shifts[i] < 0;
        zero |= shifts[i] == 0;
        positive |= shifts[i] > 0;
    }
    EXPECT_TRUE(negative && zero && positive);
}

TEST(ShiftCipher, ShiftsEveryByteByItsPositionsShiftModulo256) {
    const Text text = AllBytesAtAllPositions();
    const Text encoded = EncodeText(text);
    const auto shifts = Shifts(text.size());
    ASSERT_EQ(encoded.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The sum is an int and may leave the byte range; the outer cast wraps it, so 0xFF with
        // shift 6 gives 0x05 and 0x00 with shift -9 gives 0xF7.
        const auto expected =
            static_cast<unsigned char>(static_cast<unsigned char>(text[i]) + shifts[i]);
        ASSERT_EQ(static_cast<unsigned char>(encoded[i]), expected) << "position " << i + 1;
    }
}

TEST(ShiftCipher, EncodeAndDecodeAreExactInversesForEveryByteAtEveryPosition) {
    const Text text = AllBytesAtAllPositions();
    EXPECT_EQ(DecodeText(EncodeText(text)), text);
    // Decoding first matters too: it shows that any bytes, not just encoded ones, survive the
    // round trip.
    EXPECT_EQ(EncodeText(DecodeText(text)), text);
}

TEST(ShiftCipher, EmptyAndSingleCharacterTexts) {
    EXPECT_EQ(EncodeText(""), "");
    EXPECT_EQ(DecodeText(""), "");
    EXPECT_EQ(EncodeText("A"), Text(1, static_cast<char>('A' + ShiftSchedule::kStartValue + 1)));
}

TEST(ShiftCipher, LineBreaksAreShiftedLikeAnyOtherCharacter) {
    const Text text = "one\r\ntwo\r\n\tthree\r\n";
    const Text encoded = EncodeText(text);
    // The first pair stands at positions 4 and 5, whose shifts 8 and 9 turn 0D 0A into 15 13.
    EXPECT_EQ(encoded.find("\r\n"), Text::npos);
    EXPECT_EQ(DecodeText(encoded), text);
}

// The tail counts characters from the end, and the test takes a head of the same size.
struct SplitCase {
    std::size_t length;
    std::size_t tail;
};

class ShiftCipherSplit : public ::testing::TestWithParam<SplitCase> {};

// A separate call restarts the schedule, so a decoded tail is right only when what stands
// before it fills whole periods; a decoded head is always right.
TEST_P(ShiftCipherSplit, HeadAlwaysDecodesTailOnlyAfterWholePeriods) {
    const auto [length, tail] = GetParam();
    Text text(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>('a' + i % 26);
    }
    const Text encoded = EncodeText(text);
    EXPECT_EQ(DecodeText(encoded.substr(0, tail)), text.substr(0, tail));
    const bool wholePeriods = (length - tail) % ShiftSchedule::kPeriod == 0;
    // Comparing the two truth values also demands that a misaligned tail decodes wrongly, not
    // merely that an aligned one decodes right.
    EXPECT_EQ(DecodeText(encoded.substr(length - tail)) == text.substr(length - tail),
              wholePeriods);
}

// In front of the tails stand 7, 23, 46, 45, 47 and 1380 characters: the second, third and last
// are whole periods, and 45 and 47 miss by one on either side.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ShiftCipherSplit,
    ::testing::Values(SplitCase{10, 3}, SplitCase{ShiftSchedule::kPeriod + 6, 6},
                      SplitCase{ShiftSchedule::kPeriod * 2 + 6, 6},
                      SplitCase{ShiftSchedule::kPeriod * 2 + 5, 6},
                      SplitCase{ShiftSchedule::kPeriod * 2 + 7, 6},
                      SplitCase{ShiftSchedule::kPeriod * 100, ShiftSchedule::kPeriod * 40}));

}  // namespace
}  // namespace cipher
