// Code 2 through the codes layer: UTF-16 in and out, the format's failures as the windows'
// kinds.
#include <gtest/gtest.h>

#include "age/age.h"
#include "codes/code2.h"
#include "codes/utf.h"

namespace {

using codes::FailureKind;

constexpr int kQuick = 10;

TEST(Code2, SealsAndOpensAnyTextExactly) {
    const std::u16string message = u"Dear Ann,\r\n\u4F60\u597D \U0001F600 \u20AC\0end";
    const auto sealed = codes::code2::Seal(message, u"mot d\u00E9", kQuick);
    ASSERT_TRUE(sealed.ok());
    EXPECT_EQ(sealed.value().rfind(u"-----BEGIN AGE ENCRYPTED FILE-----", 0), 0u);
    EXPECT_TRUE(codes::code2::Holds(u"Forwarded:\r\n> " + sealed.value()));

    const auto opened = codes::code2::Open(u"See below.\r\n\r\n" + sealed.value(), u"mot d\u00E9");
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened.value().message, message);
    EXPECT_EQ(opened.value().doubt, codes::Doubt::kNone);
    EXPECT_TRUE(opened.value().referencePassword.empty());
}

TEST(Code2, OnlyArmourIsCode2) {
    for (const std::u16string_view text :
         {u"", u"Meet me at noon.", u"-----BEGIN PGP MESSAGE-----"}) {
        EXPECT_FALSE(codes::code2::Holds(text));
    }
}

// The BEGIN line looked for in the UTF-16 itself, through what mail does to it.
TEST(Code2, HoldsTheBeginLineHoweverMailChangedIt) {
    const std::pair<std::u16string_view, bool> cases[] = {
        {u"-----BEGIN AGE ENCRYPTED FILE-----", true},
        {u"> -----BEGIN AGE ENCRYPTED FILE-----\r\n> YWdl", true},
        {u">> | > -----BEGIN AGE\r\n>>  ENCRYPTED FILE----- more", true},
        {u"- -----BEGIN AGE ENCRYPTED FILE-----", true},
        {u"- - -----BEGIN AGE\u00A0ENCRYPTED FILE-----", true},
        {u"\u00A0\u200B-----BEGIN\u3000AGE \t ENCRYPTED\u2028FILE-----", true},
        {u"-----BEGIN AGE EN\u200DCRYPTED FILE-----", true},
        {u"\U0001F600-------BEGIN AGE\u00A0ENCRYPTED FILE-----\U0001F600", true},
        {u"-----BEGIN AGE ENCRYPTED FILE----", false},
        {u"-----BEGIN AGE ENCRYPTED FILE-\u00E9----", false},
        {u"-----BEGIN AGE\xD800 ENCRYPTED FILE-----", false},
        {u"-----BEGIN AGE ENCRYPTED\U0001F600FILE-----", false},
        {u"-----BEGIN AGEENCRYPTED FILE-----", false},
        {u"-----BEGIN PGP MESSAGE-----\r\nabc\r\n-----END PGP MESSAGE-----", false},
        {u"An old Code 1 message <<<Ref Code >>> ab12cd", false},
    };
    for (const auto& [text, holds] : cases) {
        EXPECT_EQ(codes::code2::Holds(text), holds) << std::string(text.begin(), text.end());
    }
}

TEST(Code2, RefusesABrokenCharacterBeforeAnyWork) {
    const std::u16string message = std::u16string(u"ab\U0001F600c") + char16_t(0xDC00);
    const auto sealed = codes::code2::Seal(message, u"pw", age::kMaxWorkFactor + 5);
    ASSERT_FALSE(sealed.ok());
    EXPECT_EQ(sealed.failure().kind, FailureKind::kBrokenCharacter);
    EXPECT_EQ(sealed.failure().position, 5u);
}

TEST(Code2, WrongAndEmptyPasswordsAreWrongPasswords) {
    const auto sealed = codes::code2::Seal(u"secret", u"right", kQuick);
    ASSERT_TRUE(sealed.ok());
    for (const std::u16string_view typed : {u"wrong", u"Right", u""}) {
        const auto opened = codes::code2::Open(sealed.value(), typed);
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.failure().kind, FailureKind::kWrongPassword);
    }
}

TEST(Code2, BytesThatAreNotTextAreRefusedWithTheRightPassword) {
    const std::string bytes = "\x89PNG\r\n\x1A\n\xFF\xFE";
    const auto sealed = age::Encrypt(age::AsBytes(bytes), "pw", kQuick);
    ASSERT_TRUE(sealed.ok());
    const std::u16string armour(sealed.value().begin(), sealed.value().end());
    const auto opened = codes::code2::Open(armour, u"pw");
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.failure().kind, FailureKind::kNotText);
}

// A reply through the code: the newest message, a word that there were others, or the count
// when the choice is not ours.
TEST(Code2, OpensTheNewestMessageOfAReply) {
    const auto seal = [](std::string_view message, std::string_view password) {
        const std::string armour = age::Encrypt(age::AsBytes(message), password, kQuick).value();
        return std::u16string(armour.begin(), armour.end());
    };
    const std::u16string fresh = seal("new", "pw");
    const std::u16string old = seal("old", "pw");
    std::u16string quoted = u"> " + old;
    for (std::size_t at = 0; (at = quoted.find(u"\n", at)) != std::u16string::npos; at += 3) {
        quoted.insert(at + 1, u"> ");
    }

    const auto reply = codes::code2::Open(fresh + u"\r\nAnn wrote:\r\n" + quoted, u"pw");
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.value().message, u"new");
    EXPECT_EQ(reply.value().doubt, codes::Doubt::kOtherMessages);

    const auto alone = codes::code2::Open(fresh, u"pw");
    ASSERT_TRUE(alone.ok());
    EXPECT_EQ(alone.value().doubt, codes::Doubt::kNone);

    const auto both = codes::code2::Open(old + fresh + quoted, u"pw");
    ASSERT_FALSE(both.ok());
    EXPECT_EQ(both.failure().kind, FailureKind::kSeveralMessages);
    EXPECT_EQ(both.failure().messageCount, 2u) << "the quoted copy of old is the same block";
}

TEST(Code2, EachFailureOfTheFormatHasItsKind) {
    using age::Failure;
    const std::pair<Failure, FailureKind> table[] = {
        {Failure::kArmor, FailureKind::kDamagedArmor},
        {Failure::kHeader, FailureKind::kDamagedHeader},
        {Failure::kUnsupportedVersion, FailureKind::kUnsupportedVersion},
        {Failure::kNotForPassword, FailureKind::kNotForPassword},
        {Failure::kWorkFactorTooHigh, FailureKind::kTooCostly},
        {Failure::kWrongPassword, FailureKind::kWrongPassword},
        {Failure::kHeaderAuthentication, FailureKind::kAlteredHeader},
        {Failure::kPayload, FailureKind::kDamagedPayload},
        {Failure::kOutOfMemory, FailureKind::kOutOfMemory},
        {Failure::kEmptyPassphrase, FailureKind::kWrongPassword},
        {Failure::kNotEnoughMemory, FailureKind::kNotEnoughMemory},
        {Failure::kSeveralMessages, FailureKind::kSeveralMessages},
    };
    for (const auto& [failure, kind] : table) {
        EXPECT_EQ(codes::code2::KindOf(failure), kind) << age::FailureName(failure);
    }
}

// The message's UTF-8 is made a 64 KiB chunk at a time: characters of two, three and four bytes
// cut by a chunk's end, at each of their bytes, come out whole.
TEST(Code2, SealsCharactersCutByTheChunksEnds) {
    for (const std::u16string_view character : {u"\u00E9", u"\u20AC", u"\U0001F600"}) {
        for (const std::size_t before : {65533, 65534, 65535, 65536}) {
            std::u16string message(before, u'a');
            message.append(character).append(65536, u'b').append(character);
            const auto sealed = codes::code2::Seal(message, u"pw", kQuick);
            ASSERT_TRUE(sealed.ok());
            const auto bytes =
                age::Decrypt(std::string(sealed.value().begin(), sealed.value().end()), "pw");
            ASSERT_TRUE(bytes.ok());
            EXPECT_EQ(age::AsText(bytes.value().view()), codes::ToUtf8(message).text) << before;
            const auto opened = codes::code2::Open(sealed.value(), u"pw");
            ASSERT_TRUE(opened.ok());
            EXPECT_TRUE(opened.value().message == message) << before;
        }
    }
}

// A block as age writes it opens straight from the text; one that e-mail re-wrapped further down
// still opens, through the repair.
TEST(Code2, OpensALoneBlockAndOneReWrappedFurtherDown) {
    const std::u16string message(200'000, u'm');
    const auto sealed = codes::code2::Seal(message, u"pw", kQuick);
    ASSERT_TRUE(sealed.ok());
    std::u16string rewrapped = sealed.value();
    const std::size_t lineStart = rewrapped.rfind(u'\n', rewrapped.size() - 300) + 1;
    rewrapped.insert(lineStart + 32, u"\r\n");
    for (const std::u16string& text : {sealed.value(), rewrapped}) {
        const auto opened = codes::code2::Open(text, u"pw");
        ASSERT_TRUE(opened.ok());
        EXPECT_TRUE(opened.value().message == message);
    }
}

// Long texts are passed over a block of characters at a time until something could start the
// BEGIN line: it is found after every length of text in front of it, across a line break under
// quoting as well, and a line one dash short is not, among other dashes.
TEST(Code2, HoldsTheBeginLineWhereverItStartsInALongText) {
    const std::u16string begin = u"-----BEGIN AGE ENCRYPTED FILE-----";
    const std::u16string split = u"-----BEGIN AGE\r\n> ENCRYPTED FILE-----";
    for (std::size_t before = 0; before < 100; ++before) {
        std::u16string filler;
        for (std::size_t i = 0; i < before; ++i) {
            filler.push_back(i % 23 == 22 ? u'-' : i % 41 == 40 ? u'\n' : u'x');
        }
        EXPECT_TRUE(codes::code2::Holds(filler + begin + filler)) << before;
        EXPECT_TRUE(codes::code2::Holds(filler + split)) << before;
        EXPECT_TRUE(codes::code2::Holds(filler + u"\u00E9\u2028" + begin)) << before;
        EXPECT_FALSE(codes::code2::Holds(filler + u"x" + begin.substr(1) + filler)) << before;
        EXPECT_FALSE(codes::code2::Holds(filler + u"-----BEGIN AGE\u00E9ENCRYPTED FILE-----"))
            << before;
        // Only text between characters no BEGIN line holds is searched: one inside it breaks
        // it; long runs of its own letters, quote marks and spaces around it do not.
        const std::u16string own(before, u'A');
        EXPECT_FALSE(codes::code2::Holds(filler + u"-----BEGIN AGE ENCRxYPTED FILE-----" + own))
            << before;
        EXPECT_TRUE(codes::code2::Holds(filler + own + u" >| " + begin + own)) << before;
        EXPECT_TRUE(
            codes::code2::Holds(u"q" + own + u"-----BEGIN AGE\r\n> >  \r\n> ENCRYPTED FILE-----"))
            << before;
        EXPECT_FALSE(
            codes::code2::Holds(u"q" + own + u"-----BEGIN AGE\r\n> q\r\n> ENCRYPTED FILE-----"))
            << before;
    }
}

// The message is measured 32 units at a time where it is ASCII: a half of a pair after any run of
// it is still found where it stands, and refused before any work.
TEST(Code2, RefusesABrokenCharacterAfterAnyRunOfAscii) {
    for (std::size_t before = 0; before < 70; ++before) {
        const std::u16string message =
            std::u16string(before, u'a') + char16_t(0xD800) + std::u16string(40, u'b');
        const auto sealed = codes::code2::Seal(message, u"pw", age::kMaxWorkFactor + 5);
        ASSERT_FALSE(sealed.ok());
        EXPECT_EQ(sealed.failure().kind, FailureKind::kBrokenCharacter);
        EXPECT_EQ(sealed.failure().position, before + 1);
    }
}

}  // namespace
