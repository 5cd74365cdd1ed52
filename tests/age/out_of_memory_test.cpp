// Linux only: the limit on the address space is set with setrlimit.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>

#include "age/age.h"

namespace age {
namespace {

[[noreturn]] void DecryptUnderMemoryLimit(const std::string& armored) {
    const rlimit limit{128u << 20, 128u << 20};
    setrlimit(RLIMIT_AS, &limit);
    const auto opened = Decrypt(armored, "pw");
    std::_Exit(!opened.ok() && opened.failure() == Failure::kOutOfMemory ? 0 : 1);
}

// scrypt at work factor 18 needs 256 MiB; under a 128 MiB address-space limit it cannot have it.
TEST(DecryptDeathTest, ReportsOutOfMemoryWhenScryptCannotAllocate) {
    const std::string armored = Encrypt(AsBytes("x"), "pw").value();
    EXPECT_EXIT(DecryptUnderMemoryLimit(armored), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace age
