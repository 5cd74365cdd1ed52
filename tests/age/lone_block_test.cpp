/*
 * Checks the direct way of opening a text that is nothing but one armoured block, read from UTF-16
 * without the repair. Encrypt makes the block, Wide or Changed turns it into the received text,
 * and OpenLoneBlock says whether it took the text. Taken does not mean opened: a wrong password is
 * taken and refused, while a text not taken is left to the repair. The caller's DerivationCount
 * records the keys derived in either case.
 */
#include "age/lone_block.h"

#include <gtest/gtest.h>

#include "age/age.h"
#include "age/armor.h"
#include "test_support.h"

namespace age {
namespace {

constexpr int kQuick = 10;

// Widens char by char, which is right for ASCII armour only: where char is signed, a byte above
// 127 would turn into 0xFF80 or higher.
std::u16string Wide(std::string_view text) {
    return {text.begin(), text.end()};
}

// A block of many lines, as Encrypt writes it, with one line changed by `change`.
std::u16string Changed(const std::string& armoured, std::size_t at, std::string_view to) {
    // Overwrites as many characters as `to` holds, so the length of the text stays the same.
    std::string text = armoured;
    text.replace(at, to.size(), to);
    return Wide(text);
}

TEST(LoneBlock, OpensABlockAsAgeWritesItStraightFromUtf16) {
    const Bytes message = Pattern(200'000);
    const std::string armoured = Encrypt(message, "hunter 2", kQuick).value();
    std::string lf = armoured;
    std::erase(lf, '\r');
    // The second text has bare LF line ends and blank space on both sides, and must still count as
    // a lone block.
    for (const std::u16string& text : {Wide(armoured), u"\r\n \t\n" + Wide(lf) + u"\n\n  "}) {
        DerivationCount count;
        const LoneBlockOpening lone = OpenLoneBlock(text, "hunter 2", count);
        ASSERT_TRUE(lone.taken);
        EXPECT_EQ(count.started(), 1u);
        ASSERT_EQ(lone.opening.outcome, ReceivedOpening::Outcome::kOpened);
        EXPECT_EQ(lone.opening.blockCount, 1u);
        EXPECT_EQ(lone.opening.derivations, 1u);
        const ByteView opened = lone.opening.message->view();
        EXPECT_TRUE(std::equal(message.begin(), message.end(), opened.begin(), opened.end()));
    }
}

// What the lone block takes and refuses, and what it leaves to the repair; a key derived on the
// way counts whether or not the text is taken.
TEST(LoneBlock, TakesOnlyABlockAsAgeWritesItAndCountsEachDerivation) {
    const std::string armoured = Encrypt(Pattern(200'000), "hunter 2", kQuick).value();
    const std::size_t nearEnd = armoured.size() - 300;
    const std::size_t middle = armoured.size() / 2;
    // First character of the line that holds nearEnd, so that the rows below can break that line
    // at its column 32.
    const std::size_t lineStart = armoured.rfind('\n', nearEnd) + 1;
    // The derivation counts show how far each try came. Writing CRLF over two characters keeps the
    // total length, and the fault comes to light only after a key was derived (1); inserting CRLF
    // makes the text two characters longer, and it is turned away with none (0). An empty password
    // is taken and refused without deriving.
    const struct {
        const char* name;
        std::u16string text;
        const char* passphrase;
        bool taken;
        std::size_t derivations;
        Failure failure;  // when taken
    } cases[] = {
        {"wrong password", Wide(armoured), "hunter 3", true, 1, Failure::kWrongPassword},
        {"empty password", Wide(armoured), "", true, 0, Failure::kWrongPassword},
        {"payload changed", Changed(armoured, middle, armoured[middle] == 'A' ? "B" : "A"),
         "hunter 2", true, 1, Failure::kPayload},
        {"prose before", u"See below.\r\n" + Wide(armoured), "hunter 2", false, 0, {}},
        {"quoted", u"> " + Wide(armoured), "hunter 2", false, 0, {}},
        {"header changed",
         Changed(armoured, kArmorBegin.size() + 4, "e"),
         "hunter 2",
         false,
         0,
         {}},
        {"a line broken in two near the end, its length kept",
         Changed(armoured, lineStart + 32, "\r\n"),
         "hunter 2",
         false,
         1,
         {}},
        {"a line broken in two near the end",
         Wide(std::string(armoured).insert(lineStart + 32, "\r\n")),
         "hunter 2",
         false,
         0,
         {}},
        {"two blocks run together", Wide(armoured + armoured), "hunter 2", false, 0, {}},
        {"a letter outside 8 bits near the end",
         [&] {
             std::u16string text = Wide(armoured);
             // The low byte stays the original letter, 'A' (0x41) becoming 0x4141, so a decoder
             // that cut units down to 8 bits would wrongly accept it.
             text[nearEnd] = char16_t(0x4100 | static_cast<unsigned char>(armoured[nearEnd]));
             return text;
         }(),
         "hunter 2",
         false,
         1,
         {}},
    };
    for (const auto& c : cases) {
        DerivationCount count;
        const LoneBlockOpening lone = OpenLoneBlock(c.text, c.passphrase, count);
        EXPECT_EQ(lone.taken, c.taken) << c.name;
        EXPECT_EQ(count.started(), c.derivations) << c.name;
        if (c.taken) {
            EXPECT_EQ(lone.opening.outcome, ReceivedOpening::Outcome::kNoneOpened) << c.name;
            EXPECT_EQ(lone.opening.refusal.failure, c.failure) << c.name;
            EXPECT_EQ(lone.opening.derivations, c.derivations) << c.name;
        }
    }
}

}  // namespace
}  // namespace age
