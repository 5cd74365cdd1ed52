#include "age/password_fingerprint.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace age {
namespace {

TEST(PasswordFingerprint, TellsPasswordsApartWithoutRevealingThem) {
    EXPECT_EQ(FingerprintPassword("Qu1ll!"), FingerprintPassword("Qu1ll!"));
    EXPECT_NE(FingerprintPassword("Qu1ll!"), FingerprintPassword("qu1ll!"));
    EXPECT_NE(FingerprintPassword("Qu1ll!"), FingerprintPassword("Qu1ll! "));
    EXPECT_NE(FingerprintPassword(""), FingerprintPassword(std::string_view("\0", 1)));

    // Keyed: an unkeyed hash of the password, which anyone could compute from a guess, differs.
    const std::string_view password = "Qu1ll!";
    PasswordFingerprint unkeyed;
    crypto_generichash(unkeyed.data(), unkeyed.size(),
                       reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                       nullptr, 0);
    EXPECT_NE(FingerprintPassword(password), unkeyed);
}

}  // namespace
}  // namespace age
