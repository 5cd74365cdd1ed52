// Code 1's envelope, pinned. Every envelope ever sent must open the same way for ever, so the
// bytes below were worked out by hand, once, from the schedule's constants (start 4, upper
// bound 13, reset -9: the shifts of positions 1 to 23 are 5 to 13, then -9 to 4) and never
// from this code. A change of any constant, of the marker or of the layout fails them.
#include <gtest/gtest.h>

#include <string>

#include "cipher/envelope.h"

namespace cipher {
namespace {

std::string Hex(TextView text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0x0F];
    }
    return hex;
}

std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

struct Golden {
    const char* name;
    Text message;
    Text password;
    const char* envelope;  // hex, spaces only for reading
};

// "Secret" encodes to 58 6b 6a 7a 6e 7e; "abcde\xF6" to 66 68 6a 6c 6e 00.
const Golden kGolden[] = {
    {"empty message", "", "Secret",
     "25262728292a2b2c2d 1718191a1b1c1d1e1f 20212223 404142 596d6f 2a 4e7b715c 18 373839 1c"
     " 586b6a7a6e7e"},
    {"one character", "A", "Secret",
     "46 262728292a2b2c2d 1718191a1b1c1d1e1f 2021222324 414243 5a6e70 2b 4f7c5b5d 19 38393a 1d"
     " 586b6a7a6e7e"},
    // 31 + 38 = 69, three whole periods: the reference code is the password itself.
    {"across period boundaries", "The quick brown fox jumps over.", "Secret",
     "596e6c287a7f746f78 175a6b69726a1d646e 78216c787175792777 7f6f7d3a"
     " 2d 1718191a1b1c1d1e1f 2021222324 25262728292a2b 484933 4a5e60 1b 3f6c6264 20 3f4041 24"
     " 586b6a7a6e7e"},
    {"CR LF", "a\r\nb", "Secret",
     "6613116a 292a2b2c2d 1718191a1b1c1d1e1f 2021222324252627 444546 5d7173 17 3b685e60 1c"
     " 3b3c3d 20 586b6a7a6e7e"},
    {"password whose last character encodes to 0", "", "abcde\xF6",
     "25262728292a2b2c2d 1718191a1b1c1d1e1f 20212223 404142 596d6f 2a 4e7b715c 18 373839 1c"
     " 66686a6c6e00"},
    // 0xFF + 6 wraps round to 0x05.
    {"bytes above 127", "\xE9\xFF\x80", "Secret",
     "ee0587 28292a2b2c2d 1718191a1b1c1d1e1f 202122232425 26 434445 5c7072 2d 3a675d5f 1b 3a3b3c"
     " 1f 586b6a7a6e7e"},
};

TEST(GoldenEnvelope, SealsToTheBytesWorkedOutByHand) {
    for (const Golden& golden : kGolden) {
        SCOPED_TRACE(golden.name);
        const Text envelope = SealMessage(golden.message, EncodePassword(golden.password));
        EXPECT_EQ(Hex(envelope), WithoutSpaces(golden.envelope));
    }
}

TEST(GoldenEnvelope, OpensWithItsPasswordToTheMessageAndMarker) {
    for (const Golden& golden : kGolden) {
        SCOPED_TRACE(golden.name);
        const Text envelope = SealMessage(golden.message, EncodePassword(golden.password));
        EXPECT_EQ(ReadReferencePassword(envelope), golden.password);
        EXPECT_TRUE(HoldsRefCodeMarker(envelope));
        EXPECT_EQ(OpenEnvelope(envelope).substr(0, golden.message.size() + 38),
                  golden.message + "                      <<<Ref Code >>> ");
    }
}

TEST(GoldenEnvelope, AfterWholePeriodsTheReferenceCodeIsThePassword) {
    const Text envelope = SealMessage("The quick brown fox jumps over.", EncodePassword("Secret"));
    EXPECT_EQ(OpenEnvelope(envelope).substr(69), "Secret");
}

}  // namespace
}  // namespace cipher
