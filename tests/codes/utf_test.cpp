// UTF-16 to UTF-8 and back, strict: Code 2's message must survive exactly or be refused.
#include <gtest/gtest.h>

#include "codes/utf.h"

namespace {

TEST(Utf, EveryKindOfCharacterRoundTrips) {
    const std::u16string text = u"a\r\n\u00E9\u20AC\uFFFD\uFFFF\U0001F600\U0010FFFF";
    const codes::Utf8 utf8 = codes::ToUtf8(text);
    EXPECT_EQ(utf8.brokenAt, 0u);
    EXPECT_EQ(utf8.text,
              "a\r\n\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBD\xEF\xBF\xBF\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    EXPECT_EQ(codes::FromUtf8(utf8.text), text);
}

TEST(Utf, AHalfOfACharacterPairIsReportedWhereItStands) {
    struct Case {
        std::u16string text;
        std::size_t brokenAt;
    };
    const Case cases[] = {
        {std::u16string(u"ab") + char16_t(0xD800), 3},
        {std::u16string(u"\U0001F600") + char16_t(0xDC00) + u"x", 2},
        {std::u16string(1, char16_t(0xDBFF)) + u"\U0001F600", 1},
    };
    for (const Case& c : cases) {
        const codes::Utf8 utf8 = codes::ToUtf8(c.text);
        EXPECT_EQ(utf8.brokenAt, c.brokenAt);
        EXPECT_NE(utf8.text.find("\xEF\xBF\xBD"), std::string::npos);  // U+FFFD in its place
    }
}

TEST(Utf, BytesThatAreNotUtf8AreRefused) {
    for (const char* bytes : {
             "\xC0\xAF",          // overlong "/"
             "\xE0\x80\xAF",      // overlong, three bytes
             "\xED\xA0\x80",      // a surrogate
             "\xF4\x90\x80\x80",  // past U+10FFFF
             "\xC3",              // cut off
             "ok\xE2\x82",        // cut off at the end
             "\x80",              // a continuation byte alone
             "\xC3\x28",          // a lead byte without its continuation
             "\xFF",              // never in UTF-8
         }) {
        EXPECT_EQ(codes::FromUtf8(bytes), std::nullopt) << bytes;
    }
}

// ASCII is read 32 bytes at a time: a character of each length, or a byte that starts none, at
// every place in and around those blocks.
TEST(Utf, EveryPlaceInALongTextIsReadAlike) {
    for (std::size_t at = 0; at < 100; ++at) {
        for (const std::u16string_view character : {u"\u00E9", u"\u20AC", u"\U0001F600"}) {
            std::u16string text(100, u'a');
            text.replace(at, 1, character);
            std::string bytes = "x";
            bytes += codes::ToUtf8(text).text;
            const auto read = codes::FromUtf8(std::string_view(bytes).substr(1));
            ASSERT_TRUE(read.has_value()) << at;
            EXPECT_TRUE(*read == text) << at;
        }
        std::string broken(100, 'a');
        broken[at] = '\xFF';
        EXPECT_FALSE(codes::FromUtf8(broken).has_value()) << at;
        broken[at] = '\xC3';  // a lead byte with no continuation after it
        EXPECT_FALSE(codes::FromUtf8(broken).has_value()) << at;
    }
}

}  // namespace
