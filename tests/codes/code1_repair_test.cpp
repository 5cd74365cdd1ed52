// What e-mail does to a Code 1 envelope copied out of it, undone: white space around it, a lost
// trailing NUL, lines wrapped at a fixed width. Only the right password opens the repaired text
// (and the received text's own reference password, as any text opens with it).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cipher/charset.h"
#include "cipher/envelope.h"
#include "codes/code1.h"
#include "codes/code1_repair.h"

namespace {

using codes::Doubt;
using codes::FailureKind;

std::u16string Sealed(std::u16string_view message, std::u16string_view password) {
    const cipher::Text encoded = cipher::EncodePassword(cipher::ToSystemText(password).text);
    auto sealed = codes::code1::Seal(message, cipher::FromSystemText(encoded));
    EXPECT_TRUE(sealed.ok());
    return sealed.ok() ? sealed.value() : std::u16string();
}

std::u16string Wrapped(const std::u16string& text, std::size_t width, std::u16string_view br) {
    std::u16string wrapped;
    for (std::size_t at = 0; at < text.size(); at += width) {
        wrapped += text.substr(at, width);
        wrapped += br;
    }
    return wrapped;
}

struct Received {
    const char* name;
    std::u16string envelope;
    std::u16string received;
};

// "\x1B" at position 1 encodes to a space and "ÿ" as the sixth password character to a tab:
// envelopes that themselves begin or end with white space. "ö" there encodes to NUL.
std::vector<Received> ChangedByMail() {
    const std::u16string plain = Sealed(u"Meet me at noon,\r\nby the old mill.", u"Secret");
    const std::u16string withNul = Sealed(u"meet at 5", u"abcde\u00F6");
    const std::u16string spaceFirst = Sealed(
        u"\x1B"
        u"after an escape",
        u"Secret");
    const std::u16string tabLast = Sealed(u"ends in a tab", u"abcde\u00FF");
    const std::u16string longOne = Sealed(std::u16string(300, u'y') + u" and more", u"Secret");
    const std::u16string longWithNul = Sealed(std::u16string(200, u'z'), u"abcde\u00F6");
    const std::u16string lots(3000, u' ');
    return {
        {"a line break after it", plain, plain + u"\r\n"},
        {"a bare line feed after it", plain, plain + u"\n"},
        {"a line break and a space in front", plain, u"\r\n " + plain},
        {"blanks of every kind around it", plain, u" \t\r\n" + plain + u"\r\n\t \r\n"},
        {"many blanks around it", plain, lots + plain + lots + u"\r\n"},
        {"its NUL lost", withNul, withNul.substr(0, withNul.size() - 1)},
        {"its NUL lost, a line break added", withNul,
         withNul.substr(0, withNul.size() - 1) + u"\r\n"},
        {"its own leading space kept", spaceFirst, u" \r\n" + spaceFirst},
        {"its own trailing tab kept", tabLast, tabLast + u"\r\n"},
        {"wrapped at 76 columns with CR LF", longOne, Wrapped(longOne, 76, u"\r\n")},
        {"wrapped at 64 columns with LF, a space in front", longOne,
         u" " + Wrapped(longOne, 64, u"\n")},
        {"wrapped, its NUL lost", longWithNul,
         Wrapped(longWithNul.substr(0, longWithNul.size() - 1), 70, u"\r\n")},
    };
}

TEST(Code1Repair, AnEnvelopeChangedByMailOpensWithItsPassword) {
    for (const Received& c : ChangedByMail()) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.received, c.envelope);
        const std::u16string password = codes::code1::ReferencePassword(c.envelope);
        const auto expected = codes::code1::Open(c.envelope, password);
        ASSERT_TRUE(expected.ok());
        ASSERT_EQ(expected.value().doubt, Doubt::kNone);

        const auto opened = codes::code1::Open(c.received, password);

        ASSERT_TRUE(opened.ok());
        EXPECT_EQ(opened.value().message, expected.value().message);
        EXPECT_EQ(opened.value().referencePassword, password);
        EXPECT_EQ(opened.value().doubt, Doubt::kNone);
    }
}

TEST(Code1Repair, NoOtherPasswordOpensTheRepairedText) {
    for (const Received& c : ChangedByMail()) {
        SCOPED_TRACE(c.name);
        const std::u16string password = codes::code1::ReferencePassword(c.envelope);
        std::u16string near = password;
        near[0] = char16_t(near[0] ^ 0x20);
        for (const std::u16string& typed : {near, password.substr(0, 5), std::u16string()}) {
            const auto opened = codes::code1::Open(c.received, typed);
            ASSERT_FALSE(opened.ok());
            EXPECT_EQ(opened.failure().kind, FailureKind::kWrongPassword);
        }
        // As the windows allow for any text: its own reference password opens it as received.
        const std::u16string own = codes::code1::ReferencePassword(c.received);
        if (own != password) {
            const auto opened = codes::code1::Open(c.received, own);
            ASSERT_TRUE(opened.ok());
            EXPECT_EQ(opened.value().doubt, Doubt::kMayBeUnreadable);
            EXPECT_EQ(opened.value().message.size(), c.received.size());
        }
    }
}

// A text whose ends are white space but which holds no envelope: its password opens no
// repaired candidate, so it is refused rather than shown cut.
TEST(Code1Repair, ACandidateWithoutTheMarkerIsNotTaken) {
    std::u16string envelope = Sealed(u"Meet me at noon.", u"Secret");
    envelope[25] = u'#';  // inside the marker
    const auto opened = codes::code1::Open(envelope + u"\r\n", u"Secret");
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.failure().kind, FailureKind::kNoMessage);

    const std::u16string blanks(100000, u' ');
    const auto spaces = codes::code1::Open(blanks, codes::code1::ReferencePassword(u"      "));
    ASSERT_TRUE(spaces.ok());  // its own reference password, as received
    EXPECT_EQ(spaces.value().doubt, Doubt::kMayBeUnreadable);
    EXPECT_EQ(spaces.value().message.size(), blanks.size());
}

TEST(Code1Repair, UnwrapTakesOutOnlyTheBreaksAfterFullLines) {
    struct Case {
        const char* text;
        std::optional<std::string> joined;
    };
    const Case cases[] = {
        {"abcd\r\nefgh\r\nij", "abcdefghij"},
        {"abcd\nef\n", "abcdef\n"},
        {"ab\r\ncd\r\n", "abcd"},
        {"abcd\r\nef\r\nabcd\r\ngh", "abcdef\r\nabcdgh"},
        {"abcd\refgh\rij", "abcdefghij"},
        {"no breaks at all", std::nullopt},
        {"\r\n\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(codes::code1::Unwrapped(c.text), c.joined);
    }
}

}  // namespace
