/*
 * Checks how a received text, with its replies, quotes and damage, is turned into one message or
 * one refusal. Sealed blocks are quoted, clipped or damaged by the helpers and joined into texts,
 * which OpenReceived searches for blocks and tries with a password. DecryptReceived must give the
 * same answer in its narrower form, and FindArmorBlocks is checked alone for quote depth. The
 * sealed blocks are made once and shared by the tests, which only read them.
 */
#include "age/received.h"

#include <gtest/gtest.h>

#include "age/age.h"
#include "age/repair.h"
#include "test_support.h"

namespace age {
namespace {

constexpr int kFastWorkFactor = 10;
constexpr std::string_view kShared = "shared pw";
constexpr std::string_view kOther = "other pw";

std::string Sealed(std::string_view message, std::string_view password) {
    return Encrypt(AsBytes(message), password, kFastWorkFactor).value();
}

// Puts the marks before each line and keeps the newline with its line, so "a\nb" becomes "> a\n>
// b" and a final newline adds no empty quoted line. Applied twice, it gives the marks of a quote
// within a quote.
std::string Quoted(const std::string& text, std::string_view marks = "> ") {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        out.append(marks).append(text, at, next - at);
        at = next;
    }
    return out;
}

// A block whose version line was changed on its way ("age-" became "aee-").
std::string HeaderDamaged(std::string armor) {
    // The data begins on the line after BEGIN. The character put in is itself a base64 letter, so
    // the armour still decodes and the block fails as kHeader, not as kArmor.
    const std::size_t dataStart = armor.find('\n') + 1;
    armor[dataStart + 2] = 'e';
    return armor;
}

std::string Clipped(const std::string& armor) {
    // The first half keeps the BEGIN line and loses the END line, so the block is still found and
    // counted but fails as kArmor.
    return armor.substr(0, armor.size() / 2);
}

class ReceivedText : public ::testing::Test {
  protected:
    // Every Sealed call runs scrypt, so the blocks are made once before the first test of the
    // suite and freed after the last. Until then blocks_ is null and must not be read, for
    // instance in a static initializer.
    static void SetUpTestSuite() {
        blocks_ = new Blocks{Sealed("the new message", kShared), Sealed("the old message", kShared),
                             Sealed("under another password", kOther)};
    }
    static void TearDownTestSuite() { delete blocks_; }

    struct Blocks {
        std::string fresh;
        std::string old;
        std::string other;
    };
    static const Blocks* blocks_;
};

const ReceivedText::Blocks* ReceivedText::blocks_ = nullptr;

using Outcome = ReceivedOpening::Outcome;

// Rows are filled by position. Where the outcome makes message or failure meaningless the row
// holds {}, and the loop does not compare that field.
struct Shape {
    const char* name;
    std::string text;
    std::string_view password;
    Outcome outcome;
    std::string_view message;  // kOpened
    std::size_t blockCount;
    Failure failure;  // kNoneOpened
};

TEST_F(ReceivedText, OpensTheNewestMessageOfAThreadAndSaysWhatElseItHolds) {
    const Blocks& b = *blocks_;
    // BEGIN stands in the middle of a sentence here, so it must not count as a block: the row that
    // uses it expects a blockCount of 1.
    const std::string stray =
        "Copy everything from the line -----BEGIN AGE ENCRYPTED FILE----- down to the end.\n";
    // The rows fix the order of preference. An unquoted block that opens wins over a quoted one,
    // wherever it stands; a quoted one is given only when the unquoted does not open. Two unquoted
    // blocks that both open are not chosen between but end in kSeveralOpened. A block repeated in
    // a quote counts once. If none opens, a wrong password is reported rather than damage, even
    // when the damaged block comes first.
    const Shape shapes[] = {
        {"top-posted reply",
         b.fresh + "\nOn Monday Ann wrote:\n" + Quoted(b.old),
         kShared,
         Outcome::kOpened,
         "the new message",
         2,
         {}},
        {"bottom-posted reply",
         "On Monday Ann wrote:\n" + Quoted(b.old) + "\nMine:\n" + b.fresh,
         kShared,
         Outcome::kOpened,
         "the new message",
         2,
         {}},
        {"quoted twice below a reply",
         b.fresh + Quoted(Quoted(b.other)),
         kShared,
         Outcome::kOpened,
         "the new message",
         2,
         {}},
        {"an old block inline, under another password",
         b.other + "\nand today:\n" + b.fresh,
         kShared,
         Outcome::kOpened,
         "the new message",
         2,
         {}},
        {"a clipped first block, an intact second",
         Clipped(b.old) + "\n" + b.fresh,
         kShared,
         Outcome::kOpened,
         "the new message",
         2,
         {}},
        {"a header-damaged first block, an intact second",
         HeaderDamaged(b.old) + b.fresh,
         kShared,
         Outcome::kOpened,
         "the new message",
         2,
         {}},
        {"a stray BEGIN line in prose",
         stray + b.fresh,
         kShared,
         Outcome::kOpened,
         "the new message",
         1,
         {}},
        {"the same block quoted back",
         b.fresh + Quoted(b.fresh),
         kShared,
         Outcome::kOpened,
         "the new message",
         1,
         {}},
        {"the newest under another password, the quote opens",
         b.other + Quoted(b.old),
         kShared,
         Outcome::kOpened,
         "the old message",
         2,
         {}},
        {"two unquoted blocks that both open",
         b.old + "\n" + b.fresh,
         kShared,
         Outcome::kSeveralOpened,
         {},
         2,
         {}},
        {"blocks under different passwords, the other one",
         b.fresh + "\n" + b.other,
         kOther,
         Outcome::kOpened,
         "under another password",
         2,
         {}},
        {"blocks under different passwords, neither",
         b.fresh + "\n" + b.other,
         "neither",
         Outcome::kNoneOpened,
         {},
         2,
         Failure::kWrongPassword},
        {"a damaged block before one the password does not open",
         HeaderDamaged(b.old) + b.other,
         kShared,
         Outcome::kNoneOpened,
         {},
         2,
         Failure::kWrongPassword},
        {"only a clipped block",
         Clipped(b.fresh),
         kShared,
         Outcome::kNoneOpened,
         {},
         1,
         Failure::kArmor},
        {"a header-damaged block, then a clipped one",
         HeaderDamaged(b.old) + Clipped(b.fresh),
         kShared,
         Outcome::kNoneOpened,
         {},
         2,
         Failure::kHeader},
        {"no block at all",
         "Hi Bob, see you on Tuesday.",
         kShared,
         Outcome::kNoneOpened,
         {},
         0,
         Failure::kArmor},
    };
    for (const Shape& shape : shapes) {
        const ReceivedOpening opening = OpenReceived(shape.text, shape.password);
        EXPECT_EQ(opening.outcome, shape.outcome) << shape.name;
        EXPECT_EQ(opening.blockCount, shape.blockCount) << shape.name;
        if (shape.outcome == Outcome::kOpened) {
            ASSERT_TRUE(opening.message.has_value()) << shape.name;
            EXPECT_EQ(AsText(opening.message->view()), shape.message) << shape.name;
        } else {
            EXPECT_FALSE(opening.message.has_value()) << shape.name;
        }
        if (shape.outcome == Outcome::kNoneOpened) {
            EXPECT_EQ(opening.refusal.failure, shape.failure) << shape.name;
        }
        // DecryptReceived returns only a message or a failure, so kSeveralOpened has to come out
        // as kSeveralMessages, while a text where nothing opened keeps the failure of its refusal.
        const auto decrypted = DecryptReceived(shape.text, shape.password);
        if (shape.outcome == Outcome::kOpened) {
            ASSERT_TRUE(decrypted.ok()) << shape.name;
            EXPECT_EQ(AsText(decrypted.value().view()), shape.message) << shape.name;
        } else {
            ASSERT_FALSE(decrypted.ok()) << shape.name;
            EXPECT_EQ(decrypted.failure(), shape.outcome == Outcome::kSeveralOpened
                                               ? Failure::kSeveralMessages
                                               : shape.failure)
                << shape.name;
        }
    }
}

TEST_F(ReceivedText, FindsEachBlockWithTheDepthOfItsBeginLine) {
    const Blocks& b = *blocks_;
    const std::string text =
        "Hi,\n" + b.fresh + "\nAnn wrote:\n" + Quoted(b.old, ">") + Quoted(Quoted(b.other), ">> |");
    const auto blocks = FindArmorBlocks(text);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].depth, 0);
    EXPECT_EQ(blocks[1].depth, 1);
    // The line starts with ">> |> ": three '>' and one '|' make a depth of 4, and the spaces do
    // not count.
    EXPECT_EQ(blocks[2].depth, 4);
    for (const auto& block : blocks) {
        ASSERT_TRUE(block.armor.has_value());
    }
    // Decrypting the extracted armour shows that the quote marks were taken off its lines.
    EXPECT_EQ(AsText(Decrypt(*blocks[1].armor, kShared).value().view()), "the old message");
    EXPECT_EQ(AsText(Decrypt(*blocks[2].armor, kOther).value().view()), "under another password");
}

// A dozen blocks under other passwords: a press derives at most eight keys, however many the
// text holds, and still answers with a wrong password.
TEST_F(ReceivedText, DerivesAtMostEightKeysAPress) {
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text += Sealed("message " + std::to_string(i), "pw " + std::to_string(i)) + "\n";
    }
    // The only block that kShared opens comes thirteenth, behind twelve that use up the budget of
    // eight. A press that went on past the limit would reach it and end in kOpened, so the outcome
    // checks the limit as well as the count does.
    text += blocks_->fresh;
    const ReceivedOpening opening = OpenReceived(text, kShared);
    EXPECT_EQ(opening.blockCount, 13u);
    EXPECT_EQ(opening.outcome, Outcome::kNoneOpened);
    EXPECT_EQ(opening.refusal.failure, Failure::kWrongPassword);
    EXPECT_EQ(opening.derivations, kMaxDerivationsPerOpening);
}

}  // namespace
}  // namespace age
