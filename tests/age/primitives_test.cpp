/*
 * Checks the key derivation and the authenticated encryption under the file format: HkdfSha256
 * against published vectors and its output limit, then AeadSeal and AeadOpen against each other,
 * with an intact and a changed tag.
 */
#include "age/primitives.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace age {
namespace {

struct HkdfCase {
    const char* name;
    Bytes ikm;
    Bytes salt;
    Bytes info;
    std::string okm;
};

// RFC 5869, appendix A, test cases 1 to 3 (SHA-256).
std::vector<HkdfCase> Rfc5869Cases() {
    return {
        {"basic", Bytes(22, 0x0b), Range(0x00, 0x0c), Range(0xf0, 0xf9),
         "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865"},
        {"long inputs", Range(0x00, 0x4f), Range(0x60, 0xaf), Range(0xb0, 0xff),
         "b11e398dc80327a1c8e7f78c596a49344f012eda2d4efad8a050cc4c19afa97c59045a99cac7827271cb41c6"
         "5e590e09da3275600c2f09b8367793a9aca3db71cc30c58179ec3e87c14c01d5c1f3434f1d87"},
        {"empty salt and info",
         Bytes(22, 0x0b),
         {},
         {},
         "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8"},
    };
}

TEST(HkdfSha256, MatchesRfc5869) {
    InitSodium();
    for (const HkdfCase& c : Rfc5869Cases()) {
        // The size of okm is the request for output: two hex digits make a byte, so the 84 digits
        // of the basic case ask for 42 bytes.
        Bytes okm(c.okm.size() / 2);
        ASSERT_TRUE(HkdfSha256(c.ikm, c.salt, AsText(c.info), okm)) << c.name;
        EXPECT_EQ(ToHex(okm), c.okm) << c.name;
    }
}

TEST(HkdfSha256, RefusesMoreThan255Blocks) {
    // HKDF numbers its blocks with a single byte, so SHA-256 yields at most 255 * 32 = 8160 bytes.
    Bytes okm(kHkdfMaxOutput + 1);
    EXPECT_FALSE(HkdfSha256(Bytes(16, 1), {}, "payload", okm));
}

TEST(Aead, OpensWhatItSealedAndWipesOnATamperedTag) {
    InitSodium();
    const Bytes key(kAeadKeySize, 0x42);
    const AeadNonce nonce{1, 2, 3};
    const Bytes message = Pattern(100);
    Bytes sealed(message.size() + kAeadTagSize);
    AeadSeal(AeadKey(key.data(), kAeadKeySize), nonce, message, sealed);

    Bytes opened(message.size());
    ASSERT_TRUE(AeadOpen(AeadKey(key.data(), kAeadKeySize), nonce, sealed, opened));
    EXPECT_EQ(opened, message);

    sealed.back() ^= 1;
    // The buffer still holds the message from the successful opening, so finding only zeros
    // afterwards proves that a failed opening clears it.
    EXPECT_FALSE(AeadOpen(AeadKey(key.data(), kAeadKeySize), nonce, sealed, opened));
    EXPECT_EQ(opened, Bytes(message.size(), 0));
}

}  // namespace
}  // namespace age
