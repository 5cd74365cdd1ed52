// No copy of a message or a password outlives a code's call: each test hands a random secret to
// the code, wipes its own copies, and then looks for the secret in the whole memory of this
// process, freed blocks and stacks included (tests/support/memory_scan.h).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "age/password_fingerprint.h"
#include "age/secret_bytes.h"
#include "cipher/charset.h"
#include "cipher/envelope.h"
#include "codes/code1.h"
#include "codes/code2.h"
#include "codes/password_uses.h"
#include "memory_scan.h"

namespace {

using memory_scan::Secret;

constexpr int kQuick = 10;
// Two, three and four bytes in UTF-8, so that a conversion that guessed one byte per unit grows.
constexpr std::u16string_view kWide = u"abcdefgh\u00E9\u00FC\u0416\u044F\u4F60\u597D\u20AC";
constexpr std::u16string_view kAscii =
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !?";

void ExpectNoCopy(const Secret& secret, const char* what) {
    const memory_scan::Copies copies = memory_scan::Find(secret);
    EXPECT_EQ(copies.Count(), 0u) << what << ": " << copies.Describe();
}

// A text the test handed to a code: the test's own copy, and the same text looked for.
struct Handed {
    std::u16string& own;
    const Secret& secret;
    const char* what;
};

// Wipes the test's own copies of the texts, all before the first search (which would find
// them), and expects no copy of any to be left.
void WipeAndExpectNoCopies(std::initializer_list<Handed> handed) {
    for (const Handed& text : handed) {
        memory_scan::Wipe(text.own);
    }
    for (const Handed& text : handed) {
        ExpectNoCopy(text.secret, text.what);
    }
}

// The message and the password go to UTF-8 for sealing and opening, the received armour for
// opening; the message comes back in the caller's sink, which the test wipes.
TEST(Wipe, Code2LeavesNoCopyOfMessageOrPassword) {
    std::u16string message = memory_scan::RandomText(300, kWide) + u"\U0001F600";
    std::u16string password = memory_scan::RandomText(6, kWide);
    const Secret messageSecret(message);
    const Secret passwordSecret(password);

    std::u16string armour;
    memory_scan::RunDeep([&] {
        auto sealed = codes::code2::Seal(message, password, kQuick);
        if (sealed.ok()) {
            armour = std::move(sealed).value();
        }
    });
    ASSERT_FALSE(armour.empty());
    const Secret armourSecret(armour);
    memory_scan::RunDeep([&] {
        codes::U16StringSink opened;
        std::u16string received;
        received.reserve(armour.size() + 16);
        received.append(u"See below:\r\n").append(armour);
        const auto result = codes::code2::Open(received, password, opened);
        EXPECT_TRUE(result.ok());
        EXPECT_TRUE(opened.text == message);
        memory_scan::Wipe(opened.text);
        memory_scan::Wipe(received);
    });
    memory_scan::RunDeep([&] {
        codes::U16StringSink refused;
        std::u16string wrong = password;
        wrong[0] = wrong[0] == u'a' ? u'b' : u'a';
        EXPECT_FALSE(codes::code2::Open(armour, wrong, refused).ok());
        memory_scan::Wipe(wrong);
    });
    WipeAndExpectNoCopies({{message, messageSecret, "message"},
                           {password, passwordSecret, "password"},
                           {armour, armourSecret, "armour"}});
}

// The encoded password as the password window makes it; its own copies are the test's.
std::u16string EncodedPassword(std::u16string_view password) {
    cipher::Text system = cipher::ToSystemText(password).text;
    cipher::Text encoded = cipher::EncodePassword(system);
    std::u16string wide = cipher::FromSystemText(encoded);
    memory_scan::Wipe(system);
    memory_scan::Wipe(encoded);
    return wide;
}

// Code 1 works in the 8-bit set, which for ASCII is the UTF-8 looked for: the message, its
// envelope and the passwords pass through it when sealing and when opening, as received and as
// repaired after e-mail changed the text.
TEST(Wipe, Code1LeavesNoCopyOfMessageOrPassword) {
    std::u16string message = memory_scan::RandomText(300, kAscii);
    std::u16string password = memory_scan::RandomText(6, kAscii);
    const Secret messageSecret(message);
    const Secret passwordSecret(password);
    std::u16string encoded = EncodedPassword(password);
    age::ScrubStack();

    std::u16string envelope;
    memory_scan::RunDeep([&] {
        auto sealed = codes::code1::Seal(message, encoded);
        if (sealed.ok()) {
            envelope = std::move(sealed).value();
        }
    });
    ASSERT_FALSE(envelope.empty());
    const Secret envelopeSecret(envelope);
    // The envelope's shifted characters reach past ASCII: its 8-bit form is looked for too.
    cipher::Text envelopeBytes = cipher::ToSystemText(envelope).text;
    const Secret envelopeSystemText(envelopeBytes);
    memory_scan::Wipe(envelopeBytes);
    for (const int change : {0, 1, 2}) {
        // Reserved first: a string that grew would leave copies of its own behind.
        std::u16string received;
        received.reserve(2 * envelope.size() + 8);
        if (change == 1) {
            received.append(u" \r\n").append(envelope).append(u"\r\n");  // blanks from e-mail
        } else {
            for (std::size_t at = 0; at < envelope.size(); at += 76) {
                received.append(envelope.substr(at, 76));
                if (change == 2 && at + 76 < envelope.size()) {
                    received.append(u"\r\n");  // wrapped at 76 columns
                }
            }
        }
        memory_scan::RunDeep([&] {
            codes::U16StringSink opened;
            auto result = codes::code1::Open(received, password, opened);
            ASSERT_TRUE(result.ok());
            memory_scan::Wipe(result.value().referencePassword);  // the password, for the window
            EXPECT_TRUE(opened.text.size() > message.size() &&
                        std::u16string_view(opened.text).substr(0, message.size()) == message);
            memory_scan::Wipe(opened.text);
        });
        memory_scan::Wipe(received);
    }
    memory_scan::Wipe(encoded);
    WipeAndExpectNoCopies({{message, messageSecret, "message"},
                           {password, passwordSecret, "password"},
                           {envelope, envelopeSecret, "envelope"}});
    ExpectNoCopy(envelopeSystemText, "envelope in the 8-bit set");
}

// The reuse check hashes the password's UTF-8 with a key of the run; neither the password nor
// the key may be left behind, the key not even once the program ends. An ASCII password is six
// bytes, small enough for one register the hash worked in to hold it whole; a wide one is up to
// eighteen.
TEST(Wipe, PasswordUsesLeaveNoCopyOfPasswordOrKey) {
    for (const std::u16string_view alphabet : {kAscii, kWide}) {
        std::u16string password = memory_scan::RandomText(6, alphabet);
        const Secret passwordSecret(password);
        memory_scan::RunDeep([&] {
            codes::PasswordUses uses;
            uses.Record(codes::Code::kCode1, password);
            EXPECT_TRUE(uses.Check(codes::Code::kCode2, password).has_value());
            EXPECT_FALSE(uses.Check(codes::Code::kCode1, password).has_value());
        });
        memory_scan::Wipe(password);
        ExpectNoCopy(passwordSecret, alphabet == kAscii ? "ASCII password" : "wide password");
    }

    const std::span<const std::uint8_t> key = age::FingerprintKeyForTests();
    ASSERT_FALSE(key.empty());
    const Secret keySecret(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
    EXPECT_EQ(memory_scan::Find(keySecret).Count(), 1u) << "the key itself, once";
    age::ForgetFingerprintKey();
    ExpectNoCopy(keySecret, "key");
}

}  // namespace
