#include "age/base64.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace age {
namespace {

TEST(Base64, RoundTripsEveryTailLength) {
    for (std::size_t size = 0; size <= 7; ++size) {
        const Bytes bytes = Pattern(size);
        for (Padding padding : {Padding::kNone, Padding::kPadded}) {
            const std::string text = EncodeBase64(bytes, padding);
            EXPECT_EQ(text.size(), EncodedLength(size, padding));
            EXPECT_EQ(DecodeBase64(text, padding), bytes) << text;
        }
    }
}

TEST(Base64, EncodesRfc4648Examples) {
    EXPECT_EQ(EncodeBase64(AsBytes("foob"), Padding::kPadded), "Zm9vYg==");
    EXPECT_EQ(EncodeBase64(AsBytes("fooba"), Padding::kNone), "Zm9vYmE");
    EXPECT_EQ(EncodeBase64(AsBytes("foobar"), Padding::kNone), "Zm9vYmFy");
}

TEST(Base64, RefusesEverySpellingButTheCanonicalOne) {
    struct Case {
        const char* text;
        Padding padding;
    };
    const Case refused[] = {
        {"Zm9vYg==", Padding::kNone},  // padding where none is allowed
        {"Zm9vYh", Padding::kNone},    // unused bits set
        {"Zm9vYmF", Padding::kNone},   // unused bits set, two-byte tail
        {"Zm9vY", Padding::kNone},     // a single trailing character carries no byte
        {"Zm9v Yg", Padding::kNone},   // space
        {"Zm9v\nYg", Padding::kNone},  // line break
        {"Zm9v-_", Padding::kNone},    // URL alphabet
        {"Zm9vYg", Padding::kPadded},  // missing padding
        {"Zm9vYg=", Padding::kPadded},
        {"Zm9vYmE==", Padding::kPadded},
        {"Zm9vYh==", Padding::kPadded},
        {"Zm=vYg==", Padding::kPadded},  // padding in the middle
        {"Z===", Padding::kPadded},
        {"\x80m9v", Padding::kNone},  // bytes above 127, which libsodium 1.0.18 takes
        {"\xD7m9vYg==", Padding::kPadded},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(DecodeBase64(c.text, c.padding).has_value()) << c.text;
    }
}

}  // namespace
}  // namespace age
