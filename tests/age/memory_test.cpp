#include "age/memory.h"

#include <gtest/gtest.h>

#include "age/age.h"
#include "age/received.h"
#include "test_support.h"

namespace age {
namespace {

constexpr std::uint64_t kMiB = 1 << 20;

TEST(ScryptMemory, IsOneKibibyteTimesN) {
    EXPECT_EQ(ScryptMemoryBytes(10), 1 * kMiB);
    EXPECT_EQ(ScryptMemoryBytes(18), 256 * kMiB);
    EXPECT_EQ(ScryptMemoryBytes(22), 4096 * kMiB);
}

TEST(MemoryCheck, RefusesMoreThanHalfOfWhatIsAvailable) {
    const struct {
        std::optional<std::uint64_t> available;
        bool refused;
    } cases[] = {
        {512 * kMiB, false},     // needs exactly half
        {512 * kMiB - 1, true},  // a byte less than twice the need
        {100 * kMiB, true},     {64 * 1024 * kMiB, false},
        {std::nullopt, false},  // a system that does not say is not refused
    };
    for (const auto& c : cases) {
        const WithAvailableMemory machine(c.available);
        const Status checked = CheckMemoryFor(18);
        EXPECT_EQ(!checked.ok(), c.refused) << (c.available ? *c.available : 0);
        if (!checked.ok()) {
            EXPECT_EQ(checked.failure(), Failure::kNotEnoughMemory);
            EXPECT_EQ(checked.neededBytes(), 256 * kMiB);
        }
    }
}

TEST(MemoryCheck, ReadsThisMachinesMemAvailable) {
    const auto available = ReadMemAvailable();
    ASSERT_TRUE(available.has_value());
    EXPECT_GT(*available, 16 * kMiB);
}

// The work factor comes from the file, so the refusal names what that file needs, and it reaches
// the caller through every layer, apart from a wrong password.
TEST(MemoryCheck, RefusesAFileBeforeDerivingAndSaysWhatItNeeds) {
    const std::string armored = Encrypt(AsBytes("small"), "pw", 12).value();
    const WithAvailableMemory machine(6 * kMiB);  // 4 MiB needed, 3 MiB spare

    const auto decrypted = Decrypt(armored, "pw");
    ASSERT_FALSE(decrypted.ok());
    EXPECT_EQ(decrypted.failure(), Failure::kNotEnoughMemory);
    EXPECT_EQ(decrypted.neededBytes(), 4 * kMiB);

    const ReceivedOpening opening = OpenReceived("> " + armored, "pw");
    EXPECT_EQ(opening.outcome, ReceivedOpening::Outcome::kNoneOpened);
    EXPECT_EQ(opening.refusal.failure, Failure::kNotEnoughMemory);
    EXPECT_EQ(opening.refusal.neededBytes, 4 * kMiB);
    EXPECT_EQ(opening.derivations, 0u);

    const WithAvailableMemory roomier(8 * kMiB);
    EXPECT_TRUE(Decrypt(armored, "pw").ok());
}

}  // namespace
}  // namespace age
