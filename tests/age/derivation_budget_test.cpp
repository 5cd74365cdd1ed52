// The budget of a press, counted where no code of ours can miss a derivation: every call of
// libsodium's scrypt in this test program passes through the counter below.

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "age/age.h"
#include "age/armor.h"
#include "age/lone_block.h"
#include "age/received.h"
#include "test_support.h"

namespace {
std::atomic<std::size_t> scryptCalls{0};
}  // namespace

// Takes the place of libsodium's own for this program, and calls it.
extern "C" int crypto_pwhash_scryptsalsa208sha256_ll(const std::uint8_t* passwd,
                                                     std::size_t passwdlen,
                                                     const std::uint8_t* salt, std::size_t saltlen,
                                                     std::uint64_t N, std::uint32_t r,
                                                     std::uint32_t p, std::uint8_t* buf,
                                                     std::size_t buflen) {
    using Scrypt = int (*)(const std::uint8_t*, std::size_t, const std::uint8_t*, std::size_t,
                           std::uint64_t, std::uint32_t, std::uint32_t, std::uint8_t*, std::size_t);
    static const auto real =
        reinterpret_cast<Scrypt>(dlsym(RTLD_NEXT, "crypto_pwhash_scryptsalsa208sha256_ll"));
    if (real == nullptr) {
        std::abort();
    }
    scryptCalls.fetch_add(1);
    return real(passwd, passwdlen, salt, saltlen, N, r, p, buf, buflen);
}

namespace age {
namespace {

constexpr int kFastWorkFactor = 10;
constexpr std::string_view kPassword = "shared pw";
// Big enough that the key is derived while the rest of the block is still being decoded.
constexpr std::size_t kBigPlaintext = 800 * 1024;
constexpr int kBlocks = 30;

std::string BigBlock(int number, std::string_view password) {
    Bytes plaintext = Pattern(kBigPlaintext);
    plaintext[0] = static_cast<std::uint8_t>(number);
    return Encrypt(plaintext, password, kFastWorkFactor).value();
}

// Well-formed up to its middle line, where padding stands in the midst of the data: the repair
// keeps it, and only the full decoding, which runs beside the derivation, refuses it.
std::string DamagedPastTheHeader(std::string armor) {
    const std::size_t middle = armor.find('\n', armor.size() / 2) + 1;
    armor[middle + 10] = '=';
    return armor;
}

struct Case {
    const char* name;
    std::string text;
    Failure failure;
};

// Damaged blocks cost a derivation each once their header is read, as intact ones under another
// password do; either way a press stops at eight, and an intact block behind them is not reached.
TEST(DerivationBudget, APressStartsEightDerivationsWhateverTheyEndIn) {
    std::string intact;
    std::string damaged;
    for (int i = 0; i < kBlocks; ++i) {
        intact += BigBlock(i, "pw " + std::to_string(i)) + "\n";
        damaged += DamagedPastTheHeader(BigBlock(i, kPassword)) + "\n";
    }
    ASSERT_GT(intact.size() / kBlocks, std::size_t{1} << 20);
    const std::string opensLast = BigBlock(kBlocks, kPassword);
    const Case cases[] = {
        {"intact, under other passwords", intact + opensLast, Failure::kWrongPassword},
        {"damaged past the header", damaged + opensLast, Failure::kArmor},
    };
    for (const Case& c : cases) {
        scryptCalls = 0;
        const ReceivedOpening opening = OpenReceived(c.text, kPassword);
        EXPECT_EQ(opening.blockCount, kBlocks + 1u) << c.name;
        EXPECT_EQ(opening.outcome, ReceivedOpening::Outcome::kNoneOpened) << c.name;
        EXPECT_EQ(opening.refusal.failure, c.failure) << c.name;
        EXPECT_EQ(scryptCalls.load(), kMaxDerivationsPerOpening) << c.name;
        EXPECT_EQ(opening.derivations, scryptCalls.load()) << c.name;
    }
}

// Sealed asking for a work factor above the limit: refused before any work.
std::string TooCostly(int number) {
    Bytes file =
        EncryptBinary(AsBytes("message " + std::to_string(number)), "pw", kFastWorkFactor).value();
    std::string text(AsText(file));
    const std::string asked = " " + std::to_string(kFastWorkFactor) + "\n";
    const std::size_t at = text.find(asked);
    EXPECT_NE(at, std::string::npos);
    text.replace(at, asked.size(), " " + std::to_string(kMaxWorkFactor + 1) + "\n");
    return Armor(AsBytes(text), "\n");
}

// What is refused before its derivation costs nothing and takes nothing from the budget, so the
// block that opens behind thirty such is still reached.
TEST(DerivationBudget, RefusalsBeforeTheDerivationSpendNothing) {
    std::string text;
    for (int i = 0; i < kBlocks; ++i) {
        text += TooCostly(i) + "\n";
    }
    ASSERT_EQ(Decrypt(TooCostly(0), "pw").failure(), Failure::kWorkFactorTooHigh);
    text += Encrypt(AsBytes("behind them"), kPassword, kFastWorkFactor).value();
    scryptCalls = 0;
    const ReceivedOpening opening = OpenReceived(text, kPassword);
    ASSERT_EQ(opening.outcome, ReceivedOpening::Outcome::kOpened);
    EXPECT_EQ(AsText(opening.message->view()), "behind them");
    EXPECT_EQ(scryptCalls.load(), 1u);
    EXPECT_EQ(opening.derivations, 1u);
}

// A block that starts as age writes it is tried straight from UTF-16 first; damaged further
// down, it is handed on to the repair. The derivation the first try started counts in the same
// budget, and a press still stops at eight.
TEST(DerivationBudget, TheLoneBlockTrySpendsFromTheSameBudget) {
    const std::string damaged = DamagedPastTheHeader(BigBlock(0, kPassword));
    std::string many;
    for (int i = 0; i < kBlocks; ++i) {
        many += DamagedPastTheHeader(BigBlock(i, kPassword)) + "\n";
    }
    const std::pair<std::string, std::size_t> cases[] = {{damaged, 2},
                                                         {many, kMaxDerivationsPerOpening}};
    for (const auto& [text, expected] : cases) {
        scryptCalls = 0;
        DerivationCount count;
        const LoneBlockOpening lone =
            OpenLoneBlock(std::u16string(text.begin(), text.end()), kPassword, count);
        ASSERT_FALSE(lone.taken);
        const ReceivedOpening opening = OpenReceived(text, kPassword, count);
        EXPECT_EQ(opening.outcome, ReceivedOpening::Outcome::kNoneOpened);
        EXPECT_EQ(opening.refusal.failure, Failure::kArmor);
        EXPECT_EQ(opening.derivations, scryptCalls.load());
        EXPECT_EQ(scryptCalls.load(), expected);
    }
}

}  // namespace
}  // namespace age
