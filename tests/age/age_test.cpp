/*
 * Checks password encryption from end to end: a message is encrypted, the file or its armour is
 * altered in memory, and decryption must give the message back or name the expected failure. Most
 * files are made at a low work factor to keep key derivation quick. Header cases go through
 * WithStanzas, which has no passphrase and so cannot make a matching MAC; they expect failures
 * other than kHeaderAuthentication.
 */
#include "age/age.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "age/armor.h"
#include "age/header.h"
#include "age/sealed_file.h"
#include "test_support.h"

namespace age {
namespace {

// The factor is the base-2 logarithm of scrypt's cost: 2^10 rounds here against 2^18 at the
// default, 256 times less work.
constexpr int kFastWorkFactor = 10;

std::string AsString(const SecretBytes& bytes) {
    return std::string(AsText(bytes.view()));
}

// Gives the binary file without armour, so that tests can edit the header directly.
Bytes EncryptFast(std::string_view message, std::string_view passphrase = "hunter 2") {
    auto file = EncryptBinary(AsBytes(message), passphrase, kFastWorkFactor);
    EXPECT_TRUE(file.ok());
    return std::move(file).value();
}

// The header of `file` with its stanzas replaced, everything after the header kept.
Bytes WithStanzas(const Bytes& file, std::vector<Stanza> stanzas) {
    auto parsed = ParseHeader(file);
    EXPECT_TRUE(parsed.ok());
    parsed.value().header.stanzas = std::move(stanzas);
    const std::string header = Marshal(parsed.value().header);
    Bytes result(header.begin(), header.end());
    // Counted by the length of the old header, since the new one may be longer or shorter; the
    // payload bytes stay as they were.
    result.insert(result.end(), file.begin() + static_cast<long>(parsed.value().size), file.end());
    return result;
}

// Expects a header that parses and holds at least one stanza; neither is checked here.
Stanza ScryptStanzaOf(const Bytes& file) {
    return ParseHeader(file).value().header.stanzas[0];
}

class RoundTripOfSize : public ::testing::TestWithParam<std::size_t> {};

// A payload chunk holds 65536 bytes: 65535 leaves it one short, 65537 puts a single byte in a
// second chunk, 2 * 65536 ends exactly on a boundary, and 0 is the empty message.
INSTANTIATE_TEST_SUITE_P(AroundChunkBoundary, RoundTripOfSize,
                         ::testing::Values(0, 1, 65535, 65536, 65537, 2 * 65536, 2 * 65536 + 1,
                                           5 * 65536 + 17));

TEST_P(RoundTripOfSize, DecryptsWhatItEncrypted) {
    const Bytes message = Pattern(GetParam());
    const auto armored = Encrypt(message, "correct horse", kFastWorkFactor);
    ASSERT_TRUE(armored.ok());
    const auto opened = Decrypt(armored.value(), "correct horse");
    ASSERT_TRUE(opened.ok()) << FailureName(opened.failure());
    EXPECT_EQ(Bytes(opened.value().data(), opened.value().data() + opened.value().size()), message);
}

TEST(Encrypt, WritesCrLfArmourWithAFreshScryptStanzaAtTheDefaultWorkFactor) {
    const auto first = Encrypt(AsBytes("same message"), "pw");
    const auto second = Encrypt(AsBytes("same message"), "pw", kFastWorkFactor);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_TRUE(first.value().starts_with(std::string(kArmorBegin) + "\r\n"));
    EXPECT_TRUE(first.value().ends_with(std::string(kArmorEnd) + "\r\n"));
    // The first LF stands right behind the marker's CR, at the marker's length plus one.
    EXPECT_EQ(first.value().find('\n'), kArmorBegin.size() + 1);

    const auto file = Dearmor(first.value());
    ASSERT_TRUE(file.ok());
    const Stanza stanza = ScryptStanzaOf(file.value());
    EXPECT_EQ(stanza.type, "scrypt");
    EXPECT_EQ(stanza.args[1], "18");
    // The first argument is the random salt, which must differ even for the same message and
    // password.
    EXPECT_NE(stanza.args[0], ScryptStanzaOf(Dearmor(second.value()).value()).args[0]);
}

TEST(Decrypt, TellsTheFailureKindsApart) {
    const Bytes file = EncryptFast("the message");
    Bytes badMac = file;
    // The 5 is the length of the searched text, so this is the first character of the MAC.
    const std::size_t macStart = AsText(file).find("\n--- ") + 5;
    // Picks whichever letter is not there already, so the MAC really changes and remains valid
    // base64.
    badMac[macStart] = badMac[macStart] == 'A' ? 'B' : 'A';
    Stanza tooCostly = ScryptStanzaOf(file);
    tooCostly.args[1] = "23";
    Stanza absurd = tooCostly;
    absurd.args[1] = "40";
    // The last byte belongs to the final chunk's authentication tag, so the header and password
    // are still right and just the payload fails.
    Bytes cut = file;
    cut.pop_back();
    const Stanza x25519{"X25519", {"TEiF0ypqr+bpvcqXNyCVJpL7OuwPdVwPL7KQEbFDOCc"}, Bytes(32, 1)};

    // In age a scrypt stanza must stand alone, so a password beside a key makes the header itself
    // invalid, while a lone key stanza is well formed but offers a password nothing to open.
    const struct {
        const char* name;
        Bytes file;
        std::string_view passphrase;
        Failure expected;
    } cases[] = {
        {"wrong password", file, "hunter 3", Failure::kWrongPassword},
        {"empty password", file, "", Failure::kEmptyPassphrase},
        {"altered MAC", badMac, "hunter 2", Failure::kHeaderAuthentication},
        {"work factor 23", WithStanzas(file, {tooCostly}), "hunter 2", Failure::kWorkFactorTooHigh},
        {"work factor 40, a terabyte", WithStanzas(file, {absurd}), "hunter 2",
         Failure::kWorkFactorTooHigh},
        {"to a key", WithStanzas(file, {x25519}), "hunter 2", Failure::kNotForPassword},
        {"password beside a key", WithStanzas(file, {ScryptStanzaOf(file), x25519}), "hunter 2",
         Failure::kHeader},
        {"last byte cut", cut, "hunter 2", Failure::kPayload},
    };
    for (const auto& c : cases) {
        const auto opened = DecryptBinary(c.file, c.passphrase);
        ASSERT_FALSE(opened.ok()) << c.name;
        EXPECT_EQ(opened.failure(), c.expected) << c.name;
    }
    // The unaltered file opens, so the failures above come from the changes and not from the file.
    EXPECT_EQ(AsString(DecryptBinary(file, "hunter 2").value()), "the message");
}

// The cap, 22, is the last work factor tried. The machine plays one with 1 MiB free, so a factor
// the cap lets through goes on to the memory check, the last step before the derivation, and is
// refused there with what it needs; one above the cap is refused as too costly before that.
TEST(Decrypt, TriesWorkFactorsUpToTheCapAndRefusesAnyAbove) {
    const Bytes file = EncryptFast("the message");
    const WithAvailableMemory machine(std::uint64_t{1} << 20);
    const struct {
        int workFactor;
        Failure expected;
    } cases[] = {
        {21, Failure::kNotEnoughMemory},
        {22, Failure::kNotEnoughMemory},  // the cap: 4 GiB
        {23, Failure::kWorkFactorTooHigh},
    };
    for (const auto& c : cases) {
        Stanza stanza = ScryptStanzaOf(file);
        // Salt and wrapped key are left as they were: the refusal has to come before either is
        // used.
        stanza.args[1] = std::to_string(c.workFactor);
        const auto opened = DecryptBinary(WithStanzas(file, {stanza}), "hunter 2");
        ASSERT_FALSE(opened.ok()) << c.workFactor;
        EXPECT_EQ(opened.failure(), c.expected) << c.workFactor;
        if (c.expected == Failure::kNotEnoughMemory) {
            EXPECT_EQ(opened.neededBytes(), ScryptMemoryBytes(c.workFactor)) << c.workFactor;
        }
    }
}

// A long block is decoded while the key is derived; the verdicts keep their order all the same:
// damaged armour is never reported as a wrong password, nor a wrong password as damage.
TEST(Decrypt, LongMessageTellsTheFailureKindsApart) {
    // 3 MiB, which is over 4 million characters once armoured.
    const Bytes message = Pattern(3 << 20);
    const std::string armored = Encrypt(message, "hunter 2", kFastWorkFactor).value();
    std::string badLine = armored;
    // An asterisk is outside the base64 alphabet, and sits so near the end that most of the block
    // decodes before it is met.
    badLine[armored.size() - 200] = '*';
    std::string badPayload = armored;
    // Has to land on a base64 character and not on a line break, or the armour would be what
    // fails. The index follows from the message size, so check it again when changing that.
    const std::size_t middle = armored.size() / 2;
    badPayload[middle] = badPayload[middle] == 'A' ? 'B' : 'A';
    std::string badHeader = armored;
    // The first + 2 passes the CR LF after the marker; the second reaches the third character of
    // the first base64 line.
    badHeader[kArmorBegin.size() + 2 + 2] = 'e';  // "age-" becomes "aee-"
    const struct {
        const char* name;
        // A reference, to spare a copy of several megabytes for each case; the strings above
        // outlive the table.
        const std::string& armored;
        const char* passphrase;
        Failure expected;
    } cases[] = {
        {"wrong password", armored, "hunter 3", Failure::kWrongPassword},
        {"armour broken near the end, wrong password", badLine, "hunter 3", Failure::kArmor},
        {"armour broken near the end", badLine, "hunter 2", Failure::kArmor},
        {"payload changed", badPayload, "hunter 2", Failure::kPayload},
        {"header changed", badHeader, "hunter 2", Failure::kHeader},
    };
    for (const auto& c : cases) {
        const auto opened = Decrypt(c.armored, c.passphrase);
        ASSERT_FALSE(opened.ok()) << c.name;
        EXPECT_EQ(opened.failure(), c.expected) << c.name;
    }
    // Opened last as the control: the same long armour without changes gives back the whole
    // message.
    const auto opened = Decrypt(armored, "hunter 2");
    ASSERT_TRUE(opened.ok());
    EXPECT_TRUE(std::equal(message.begin(), message.end(), opened.value().view().begin(),
                           opened.value().view().end()));
}

TEST(Encrypt, RefusesAnEmptyPassword) {
    EXPECT_EQ(Encrypt(AsBytes("x"), "", kFastWorkFactor).failure(), Failure::kEmptyPassphrase);
}

}  // namespace
}  // namespace age
