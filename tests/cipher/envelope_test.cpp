/*
 * Seals messages with an encoded password and checks what opening gives back: the message, the
 * marker, then six characters of reference code. The password is encoded from the schedule's
 * start, so decoding the last six characters alone recovers it, while opening the whole envelope
 * decodes them with the shifts of wherever they stand. The last tests compare typed passwords with
 * such a reference.
 */
#include "cipher/envelope.h"

#include <gtest/gtest.h>

#include "cipher/shift_cipher.h"

namespace cipher {
namespace {

// Bytes count up from 0, so a message of length 1 is a lone NUL and one of 256 or more holds every
// byte value.
Text MessageOfLength(std::size_t length) {
    Text message(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        message[i] = static_cast<char>(i % 256);
    }
    return message;
}

TEST(RefCodeMarker, IsTwentyTwoSpacesTheWordsAndOneSpace) {
    EXPECT_EQ(RefCodeMarker, Text(22, ' ') + "<<<Ref Code >>> ");
    EXPECT_EQ(PasswordLength, 6u);
}

class EnvelopeOfLength : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EnvelopeOfLength, OpensToMessageMarkerAndReferenceCode) {
    const Text password = "Pa$ s9";
    const Text message = MessageOfLength(GetParam());
    const Text envelope = SealMessage(message, EncodePassword(password));

    ASSERT_EQ(envelope.size(), message.size() + 44);
    EXPECT_EQ(ReadReferencePassword(envelope), password);

    const Text opened = OpenEnvelope(envelope);
    ASSERT_EQ(opened.size(), envelope.size());
    EXPECT_EQ(opened.substr(0, message.size()), message);
    EXPECT_EQ(opened.substr(message.size(), RefCodeMarker.size()), RefCodeMarker);

    // The reference code is decoded with the shifts of the positions it ends up at, so it
    // equals the password only when whole periods stand in front of it; otherwise every one
    // of its characters differs.
    const Text referenceCode = opened.substr(opened.size() - PasswordLength);
    // The period is 23: a message of 31 puts 69 characters in front, three periods, and the
    // password shows; one of 30 puts 68 there. The 23 shifts all differ, so no misaligned
    // character can match by chance.
    if ((message.size() + RefCodeMarker.size()) % ShiftSchedule::kPeriod == 0) {
        EXPECT_EQ(referenceCode, password);
    } else {
        for (std::size_t i = 0; i < PasswordLength; ++i) {
            EXPECT_NE(referenceCode[i], password[i]) << "character " << i + 1;
        }
    }
}

// The range leaves out its end: lengths run from 0 to 69 and meet the aligned case at 8, 31 and
// 54.
INSTANTIATE_TEST_SUITE_P(EveryLengthAcrossThreePeriods, EnvelopeOfLength,
                         ::testing::Range<std::size_t>(0, ShiftSchedule::kPeriod * 3 + 1));
// Less the marker's 38, the first length makes the password start at offset 4096 exactly.
INSTANTIATE_TEST_SUITE_P(LongMessages, EnvelopeOfLength,
                         ::testing::Values(4096 - 38, 65536 - 38 + ShiftSchedule::kPeriod, 100000));

TEST(Envelope, EmptyMessageOpensToMarkerAndReferenceCodeOnly) {
    const Text envelope = SealMessage("", EncodePassword("secret"));
    ASSERT_EQ(envelope.size(), 44u);
    EXPECT_EQ(OpenEnvelope(envelope).substr(0, 38), RefCodeMarker);
}

TEST(Envelope, MultiLineMessageKeepsItsLineBreaks) {
    const Text message = "Dear Ann,\r\n\r\nsee you at 5.\r\n";
    const Text opened = OpenEnvelope(SealMessage(message, EncodePassword("abcdef")));
    EXPECT_EQ(opened.substr(0, message.size()), message);
}

// Below six characters there is no tail to cut off, so the text is decoded from its first
// character.
TEST(ReadReferencePassword, ShortTextsAreDecodedWhole) {
    EXPECT_EQ(ReadReferencePassword(""), "");
    EXPECT_TRUE(PasswordMatches("", ReadReferencePassword("")));
    const Text shortText = EncodeText("abc");
    EXPECT_EQ(ReadReferencePassword(shortText), "abc");
    EXPECT_EQ(ReadReferencePassword(EncodeText("abcdef")), "abcdef");
}

TEST(ReadReferencePassword, ForeignTextStillYieldsSixCharacters) {
    const Text foreign = "Hello, this was never sealed.";
    const Text reference = ReadReferencePassword(foreign);
    EXPECT_EQ(reference.size(), 6u);
    EXPECT_FALSE(PasswordMatches("secret", reference));
    // The reference comes from the last six characters alone, here "ealed.", decoded as a text of
    // their own.
    EXPECT_TRUE(PasswordMatches(DecodeText(foreign.substr(foreign.size() - 6)), reference));
}

TEST(PasswordMatches, IsExactCaseCountsAndNothingIsTrimmed) {
    struct Case {
        const char* typed;
        const char* reference;
        bool matches;
    };
    const Case cases[] = {
        {"Secret", "Secret", true},  {"secret", "Secret", false},
        {"SECRET", "Secret", false}, {"Secret ", "Secret", false},
        {" ecret", "Secret", false}, {"Secre", "Secret", false},
        {"      ", "      ", true},  {"", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PasswordMatches(c.typed, c.reference), c.matches)
            << '"' << c.typed << "\" vs \"" << c.reference << '"';
    }
}

}  // namespace
}  // namespace cipher
