#include "age/base64.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <numeric>
#include <random>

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

int SodiumVariant(Padding padding) {
    return padding == Padding::kPadded ? sodium_base64_VARIANT_ORIGINAL
                                       : sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
}

std::string SodiumEncode(ByteView bytes, Padding padding) {
    std::string text(sodium_base64_encoded_len(bytes.size(), SodiumVariant(padding)), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), SodiumVariant(padding));
    text.pop_back();
    return text;
}

// libsodium's verdict, with its two leniencies taken out: it stops without complaint at a
// character outside the alphabet, and 1.0.18 reads bytes above 127 as letters.
std::optional<Bytes> SodiumDecode(std::string_view text, Padding padding) {
    if (std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; })) {
        return std::nullopt;
    }
    Bytes out(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                          SodiumVariant(padding)) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    out.resize(length);
    return out;
}

Bytes RandomBytes(std::size_t size, std::mt19937& random) {
    Bytes bytes(size);
    for (std::uint8_t& b : bytes) {
        b = std::uint8_t(random());
    }
    return bytes;
}

// Every length up to a few lines of armour, and one of megabytes: the same characters as
// libsodium writes, read back to the same bytes, in 8 bits and in UTF-16.
TEST(Base64, AgreesWithLibsodiumOnEveryLength) {
    ASSERT_GE(sodium_init(), 0);
    std::mt19937 random(7);
    std::vector<std::size_t> sizes(400);
    std::iota(sizes.begin(), sizes.end(), 0);
    sizes.push_back((3 << 20) + 1);
    for (const std::size_t size : sizes) {
        const Bytes bytes = RandomBytes(size, random);
        for (Padding padding : {Padding::kNone, Padding::kPadded}) {
            const std::string text = EncodeBase64(bytes, padding);
            ASSERT_EQ(text, SodiumEncode(bytes, padding)) << size;
            std::u16string wide(EncodedLength(size, padding), u'\0');
            EncodeBase64To(bytes, padding, wide.data());
            ASSERT_TRUE(std::equal(wide.begin(), wide.end(), text.begin(), text.end())) << size;
            ASSERT_EQ(DecodeBase64(text, padding), bytes) << size;
            Bytes fromWide(MaxDecodedLength(wide.size()));
            ASSERT_EQ(DecodeBase64To(wide, padding, fromWide.data()), size) << size;
            fromWide.resize(size);
            ASSERT_EQ(fromWide, bytes) << size;
        }
    }
}

// Each short encoding with each of its characters replaced in turn by every byte value: whatever
// libsodium refuses, and whatever it accepts, so do we, with the same bytes.
TEST(Base64, RefusesWhatLibsodiumRefusesAtEveryPlace) {
    ASSERT_GE(sodium_init(), 0);
    std::mt19937 random(11);
    for (std::size_t size = 0; size <= 10; ++size) {
        const Bytes bytes = RandomBytes(size, random);
        for (Padding padding : {Padding::kNone, Padding::kPadded}) {
            const std::string text = EncodeBase64(bytes, padding);
            for (std::size_t at = 0; at < text.size(); ++at) {
                for (int c = 0; c < 256; ++c) {
                    std::string changed = text;
                    changed[at] = char(c);
                    ASSERT_EQ(DecodeBase64(changed, padding), SodiumDecode(changed, padding))
                        << changed;
                    std::u16string wide(changed.begin(), changed.end());
                    wide[at] = char16_t(c);
                    Bytes out(MaxDecodedLength(wide.size()));
                    const auto decoded = DecodeBase64To(wide, padding, out.data());
                    ASSERT_EQ(decoded.has_value(), SodiumDecode(changed, padding).has_value())
                        << changed;
                }
            }
            // Cut short and run on by one character of each kind.
            for (const std::string& changed : {text.substr(0, text.size() ? text.size() - 1 : 0),
                                               text + "=", text + "A", text + "==", text + "AA"}) {
                ASSERT_EQ(DecodeBase64(changed, padding), SodiumDecode(changed, padding))
                    << changed;
            }
        }
    }
}

TEST(Base64, RefusesUtf16BeyondTheEightBitRange) {
    for (const char16_t c : {u'\u0141', u'\u4142', u'\uFF21', char16_t(0xD800)}) {
        std::u16string text = u"Zm9vYg==";
        text[1] = c;
        Bytes out(MaxDecodedLength(text.size()));
        EXPECT_FALSE(DecodeBase64To(text, Padding::kPadded, out.data())) << int(c);
    }
}

}  // namespace
}  // namespace age
