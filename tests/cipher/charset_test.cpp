#include "cipher/charset.h"

#include <gtest/gtest.h>

#include <set>

namespace cipher {
namespace {

TEST(Charset, All256BytesMapToDistinctCodePointsAndBack) {
    std::set<char32_t> seen;
    Text all;
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char32_t codePoint = CodePointOfByte(static_cast<unsigned char>(byte));
        EXPECT_TRUE(seen.insert(codePoint).second) << "byte " << byte;
        EXPECT_EQ(ByteOfCodePoint(codePoint), static_cast<unsigned char>(byte));
        all.push_back(static_cast<char>(byte));
    }
    const auto back = ToSystemText(FromSystemText(all));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.text, all);
}

TEST(Charset, KnownWindows1252Characters) {
    EXPECT_EQ(CodePointOfByte(0x80), U'\u20AC');
    EXPECT_EQ(CodePointOfByte(0x9F), U'\u0178');
    EXPECT_EQ(CodePointOfByte(0xA0), U'\u00A0');
    for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(CodePointOfByte(undefined), char32_t{undefined});
    }
    EXPECT_EQ(ToSystemText(u"Caf\u00e9 \u20ac5 \u201cok\u201d").text,
              "Caf\xe9 \x80"
              "5 \x93ok\x94");
}

TEST(Charset, RefusesWhatItCannotCarryAndSaysWhichAndWhere) {
    struct Case {
        std::u16string text;
        char32_t codePoint;
        std::size_t position;
    };
    const Case cases[] = {
        {u"hi \U0001F600!", U'\U0001F600', 4},  // an emoji: one character, two UTF-16 units
        {u"ab\u4E2D", U'\u4E2D', 3},            // CJK
        {u"\u041F", U'\u041F', 1},              // Cyrillic
        {u"\u00e9x\u0080", U'\u0080', 3},       // a C1 control Windows-1252 gives a glyph to
        {std::u16string{u'a', char16_t(0xD800), u'b'}, 0xD800, 2},  // lone surrogate
        {std::u16string{u'a', char16_t(0xDC00)}, 0xDC00, 2},
    };
    for (const auto& c : cases) {
        const auto result = ToSystemText(c.text);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.refused->codePoint, c.codePoint);
        EXPECT_EQ(result.refused->position, c.position);
        EXPECT_TRUE(result.text.empty()) << "nothing is half-converted";
    }
}

// Long texts are narrowed a block of 32 units at a time: a character that is not its own byte
// (one the set carries elsewhere, one it cannot carry, a pair) is handled at every place in and
// around a block.
TEST(Charset, EveryPlaceInALongTextIsConvertedAlike) {
    for (std::size_t at = 0; at < 100; ++at) {
        std::u16string text(100, u'a');
        text[at] = u'\u20AC';
        const SystemTextResult carried = ToSystemText(text);
        ASSERT_TRUE(carried.ok()) << at;
        EXPECT_EQ(carried.text, std::string(at, 'a') + "\x80" + std::string(99 - at, 'a'));
        EXPECT_EQ(FromSystemText(carried.text), text) << at;

        for (const std::u16string_view refused : {u"\u0100", u"\U0001F600"}) {
            std::u16string changed(100, u'\u00E9');
            changed.replace(at, 1, refused);
            const SystemTextResult result = ToSystemText(changed);
            ASSERT_FALSE(result.ok()) << at;
            EXPECT_EQ(result.refused->position, at + 1);
            EXPECT_EQ(result.refused->codePoint, refused.size() == 1 ? 0x100u : 0x1F600u);
        }
    }
}

}  // namespace
}  // namespace cipher
