// Code 1 through the codes layer: seal, read the reference password, open, and the doubts and
// refusals the windows turn into boxes.
#include <gtest/gtest.h>

#include "cipher/charset.h"
#include "cipher/envelope.h"
#include "codes/code1.h"

#include <span>
#include <vector>

namespace {

using codes::Doubt;
using codes::FailureKind;

std::u16string EncodedPassword(std::u16string_view password) {
    return cipher::FromSystemText(cipher::EncodePassword(cipher::ToSystemText(password).text));
}

std::u16string Sealed(std::u16string_view message, std::u16string_view password) {
    auto sealed = codes::code1::Seal(message, EncodedPassword(password));
    EXPECT_TRUE(sealed.ok());
    return sealed.ok() ? sealed.value() : std::u16string();
}

const std::u16string kMarker = u"                      <<<Ref Code >>> ";

TEST(Code1, SealsTheMessageWithTheEncodedPasswordAndOpensItWithThePassword) {
    const std::u16string message = u"Dear Ann,\r\n5\u00A0pm \u2013 caf\u00E9\u20AC";
    const std::u16string envelope = Sealed(message, u"ab 1!?");
    EXPECT_EQ(envelope.size(), message.size() + 44);
    EXPECT_EQ(codes::code1::ReferencePassword(envelope), u"ab 1!?");
    EXPECT_TRUE(codes::code1::Holds(envelope));

    const auto opened = codes::code1::Open(envelope, u"ab 1!?");
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened.value().message.substr(0, message.size() + 38), message + kMarker);
    EXPECT_EQ(opened.value().message.size(), envelope.size());
    EXPECT_EQ(opened.value().referencePassword, u"ab 1!?");
    EXPECT_EQ(opened.value().doubt, Doubt::kNone);
}

TEST(Code1, RefusesAMessageCharacterOutsideItsSetAndSaysWhichAndWhere) {
    const auto sealed = codes::code1::Seal(u"ok \U0001F600 \u4F60", EncodedPassword(u"Secret"));
    ASSERT_FALSE(sealed.ok());
    EXPECT_EQ(sealed.failure().kind, FailureKind::kUncarriedCharacter);
    EXPECT_EQ(sealed.failure().codePoint, U'\U0001F600');
    EXPECT_EQ(sealed.failure().position, 4u);
}

TEST(Code1, TextsOutsideTheSetAreNoEnvelopes) {
    const std::u16string received = u"\u4F60" + Sealed(u"hi", u"Secret");
    EXPECT_FALSE(codes::code1::Holds(received));
    EXPECT_EQ(codes::code1::ReferencePassword(received), u"");
    for (const std::u16string_view typed : {u"Secret", u""}) {
        const auto opened = codes::code1::Open(received, typed);
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.failure().kind, FailureKind::kNoMessage);
    }
}

TEST(Code1, WrongPasswordsAreRefused) {
    const std::u16string envelope = Sealed(u"Meet me at noon.", u"Secret");
    for (const std::u16string_view typed : {u"secret", u"Secrex", u"Secret ", u"Secre", u""}) {
        const auto opened = codes::code1::Open(envelope, typed);
        ASSERT_FALSE(opened.ok()) << std::string(typed.begin(), typed.end());
        EXPECT_EQ(opened.failure().kind, FailureKind::kWrongPassword);
    }
}

// Code 1 carries no key, but its marker shows without the password: a text that holds no
// envelope, or one that e-mail changed, is told apart from an envelope and a wrong password.
TEST(Code1, ATextWithoutAnEnvelopeIsNoMessage) {
    const std::u16string envelope = Sealed(u"Meet me at noon.", u"Secret");
    struct Case {
        const char* name;
        std::u16string received;
        FailureKind kind;
    };
    const Case cases[] = {
        {"plain text", u"Hello, just plain text.", FailureKind::kNoMessage},
        {"shorter than any envelope", u"abc", FailureKind::kNoMessage},
        {"nothing", u"", FailureKind::kNothingReceived},
        {"an envelope", envelope, FailureKind::kWrongPassword},
        {"an envelope copied with its line break", envelope + u"\r\n", FailureKind::kWrongPassword},
        {"an envelope with its marker changed", envelope.substr(0, 20) + u"#" + envelope.substr(21),
         FailureKind::kNoMessage},
    };
    for (const Case& c : cases) {
        const auto opened = codes::code1::Open(c.received, u"Wrong!");
        ASSERT_FALSE(opened.ok()) << c.name;
        EXPECT_EQ(opened.failure().kind, c.kind) << c.name;
    }
}

// The windows open any text with the decoding of its own last six characters; one that does
// not hold the marker where an envelope has it comes with a doubt, an empty one with another.
TEST(Code1, ATextWithoutTheMarkerOpensWithItsOwnReferenceButInDoubt) {
    struct Case {
        std::u16string received;
        Doubt doubt;
    };
    std::u16string changed = Sealed(u"Meet me at noon.", u"Secret");
    changed[30] = u'#';
    for (const Case& c :
         {Case{u"A note from nowhere: zyxwvu", Doubt::kMayBeUnreadable},
          Case{u"abc", Doubt::kMayBeUnreadable}, Case{changed, Doubt::kMayBeUnreadable},
          Case{u"", Doubt::kNothingReceived}}) {
        const std::u16string reference = codes::code1::ReferencePassword(c.received);
        const auto opened = codes::code1::Open(c.received, reference);
        ASSERT_TRUE(opened.ok());
        EXPECT_EQ(opened.value().doubt, c.doubt);
        EXPECT_EQ(opened.value().message.size(), c.received.size());
        EXPECT_EQ(opened.value().referencePassword, reference);
    }
}

// A long message is sealed a piece at a time: the envelope must be the one the whole text gives,
// whatever the length, and a refused character must be named as in the whole text.
std::u16string LongMessage(std::size_t length) {
    const std::u16string_view alphabet = u"Meet \u20AC5 caf\u00E9\r\n\u0178\u0081~";
    std::u16string message;
    for (std::size_t i = 0; i < length; ++i) {
        message.push_back(alphabet[(i * 7 + i / 13) % alphabet.size()]);
    }
    return message;
}

TEST(Code1, ALongMessageSealsAsTheWholeTextDoes) {
    const std::u16string password = EncodedPassword(u"Secret");
    for (const std::size_t length : {0u, 1u, 22u, 64767u, 64768u, 64769u, 3u * 64768u + 5u}) {
        SCOPED_TRACE(length);
        const std::u16string message = LongMessage(length);
        const std::u16string whole = cipher::FromSystemText(cipher::SealMessage(
            cipher::ToSystemText(message).text, cipher::ToSystemText(password).text));
        EXPECT_EQ(Sealed(message, u"Secret"), whole);
    }
}

// An envelope as sealed opens a piece at a time: the same message and reference as the whole
// text decoded in one call; a character outside the set anywhere in it, a pair cut by a piece's
// end among them, makes it no message, as the whole text's check finds.
TEST(Code1, ALongEnvelopeOpensAsTheWholeTextDecodes) {
    for (const std::size_t length : {0u, 1u, 64767u, 64768u, 64769u, 3u * 64768u + 5u}) {
        SCOPED_TRACE(length);
        const std::u16string envelope = Sealed(LongMessage(length), u"Secret");
        const auto opened = codes::code1::Open(envelope, u"Secret");
        ASSERT_TRUE(opened.ok());
        const cipher::Text whole = cipher::ToSystemText(envelope).text;
        EXPECT_EQ(opened.value().message, cipher::FromSystemText(cipher::OpenEnvelope(whole)));
        EXPECT_EQ(opened.value().referencePassword,
                  cipher::FromSystemText(cipher::ReadReferencePassword(whole)));
        EXPECT_EQ(opened.value().doubt, Doubt::kNone);
    }
    const std::u16string envelope = Sealed(LongMessage(3 * 64768 + 5), u"Secret");
    for (const std::size_t at : {0u, 64767u, 64768u, 150000u}) {
        SCOPED_TRACE(at);
        std::u16string changed = envelope;
        changed.replace(at, 2, u"\U0001F600");
        const auto opened = codes::code1::Open(changed, u"Secret");
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.failure().kind, FailureKind::kNoMessage);
    }
}

TEST(Code1, ARefusedCharacterOfALongMessageIsNamedWhereItStands) {
    struct Case {
        std::size_t before;  // characters of the set before it
        std::u16string character;
        char32_t codePoint;
    };
    const Case cases[] = {
        {64767, u"\U0001F600", U'\U0001F600'},  // a pair cut by the end of the first piece
        {64768, u"\U0001F600", U'\U0001F600'},
        {150000, u"\u4F60", U'\u4F60'},
        {64767, u"\xD83D", 0xD83D},  // half a pair, last of all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        const auto sealed =
            codes::code1::Seal(LongMessage(c.before) + c.character, EncodedPassword(u"Secret"));
        ASSERT_FALSE(sealed.ok());
        EXPECT_EQ(sealed.failure().kind, FailureKind::kUncarriedCharacter);
        EXPECT_EQ(sealed.failure().codePoint, c.codePoint);
        EXPECT_EQ(sealed.failure().position, c.before + 1);
    }
}

TEST(Code1, SealsIntoTheCallersStorageAskingOnceForTheEnvelopesLength) {
    struct CountingSink final : codes::TextSink {
        std::span<char16_t> Allocate(std::size_t length) override {
            lengths.push_back(length);
            text.assign(length, u'\0');
            return text;
        }
        std::vector<std::size_t> lengths;
        std::u16string text;
    };
    const std::u16string message = LongMessage(100000);
    CountingSink sink;
    const auto sealed = codes::code1::Seal(message, EncodedPassword(u"Secret"), sink);
    ASSERT_TRUE(sealed.ok());
    EXPECT_EQ(sealed.value(), message.size() + 44);
    EXPECT_EQ(sink.lengths, std::vector<std::size_t>{message.size() + 44});
    EXPECT_EQ(sink.text, Sealed(message, u"Secret"));
}

}  // namespace
