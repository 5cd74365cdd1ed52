// Under a memory limit, sealing and opening a message too large for it report "out of memory"
// instead of ending the program: no library lets std::bad_alloc escape. Each case runs in a
// child process whose address space is capped a little above what it already uses, and once
// with room to spare, to show that the limit is what stops it. AddressSanitizer reserves
// terabytes of address space and handles failed allocations itself, so in its build the cases
// are skipped; ./test runs them from a build without it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "age/age.h"
#include "cipher/charset.h"
#include "cipher/envelope.h"
#include "codes/code1.h"
#include "codes/code2.h"

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kMessageBytes = 64 * kMiB;
constexpr std::size_t kTightRoom = 40 * kMiB;  // less than one copy of the message
constexpr std::size_t kAmpleRoom = std::size_t{4} << 30;
constexpr int kQuickWorkFactor = 10;

enum Outcome { kDone = 10, kOutOfMemory = 11, kOtherFailure = 12 };

std::size_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:")) {
            return std::stoul(line.substr(7)) * 1024;
        }
    }
    return 0;
}

// The child's exit status, or minus the signal that ended it.
int InChildWithRoom(std::size_t room, const std::function<Outcome()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        const rlim_t limit = AddressSpaceInUse() + room;
        const rlimit cap{limit, limit};
        _exit(setrlimit(RLIMIT_AS, &cap) == 0 ? work() : kOtherFailure);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

template <typename Failure>
Outcome OutcomeOf(Failure failure, Failure outOfMemory) {
    return failure == outOfMemory ? kOutOfMemory : kOtherFailure;
}

template <typename R>
Outcome OfAge(const R& result) {
    return result.ok() ? kDone : OutcomeOf(result.failure(), age::Failure::kOutOfMemory);
}

template <typename R>
Outcome OfCodes(const R& result) {
    return result.ok() ? kDone : OutcomeOf(result.failure().kind, codes::FailureKind::kOutOfMemory);
}

class MemoryLimit : public ::testing::Test {
  protected:
    void SetUp() override {
#ifdef UNDER_ADDRESS_SANITIZER
        GTEST_SKIP() << "AddressSanitizer handles allocation failure itself; ./test runs this "
                        "from a build without it";
#endif
    }

    // Stopped by the limit when room is tight, done when there is room to spare.
    static void ExpectOutOfMemoryOnlyWhenTight(const std::function<Outcome()>& work) {
        EXPECT_EQ(InChildWithRoom(kTightRoom, work), kOutOfMemory);
        EXPECT_EQ(InChildWithRoom(kAmpleRoom, work), kDone);
    }

    static const std::string& Message() {
        static const std::string message(kMessageBytes, 'x');
        return message;
    }
    static const std::string& Armoured() {
        static const std::string armour = [] {
            auto sealed = age::Encrypt(age::AsBytes(Message()), "pw", kQuickWorkFactor);
            return sealed.ok() ? sealed.value() : std::string();
        }();
        return armour;
    }
};

TEST_F(MemoryLimit, AgeEncryptAndDecryptReportIt) {
    ASSERT_FALSE(Armoured().empty());
    ExpectOutOfMemoryOnlyWhenTight(
        [] { return OfAge(age::Encrypt(age::AsBytes(Message()), "pw", kQuickWorkFactor)); });
    ExpectOutOfMemoryOnlyWhenTight([] { return OfAge(age::Decrypt(Armoured(), "pw")); });
    ExpectOutOfMemoryOnlyWhenTight([] { return OfAge(age::DecryptReceived(Armoured(), "pw")); });
}

TEST_F(MemoryLimit, Code2SealAndOpenReportIt) {
    static const std::u16string message(kMessageBytes / 2, u'x');
    static const std::u16string armour(Armoured().begin(), Armoured().end());
    ExpectOutOfMemoryOnlyWhenTight(
        [] { return OfCodes(codes::code2::Seal(message, u"pw", kQuickWorkFactor)); });
    ExpectOutOfMemoryOnlyWhenTight([] { return OfCodes(codes::code2::Open(armour, u"pw")); });
}

TEST_F(MemoryLimit, Code1SealAndOpenReportIt) {
    static const std::u16string message(kMessageBytes / 2, u'x');
    static const std::u16string envelope = [] {
        auto sealed =
            codes::code1::Seal(message, cipher::FromSystemText(cipher::EncodePassword("Secret")));
        return sealed.ok() ? sealed.value() : std::u16string();
    }();
    ASSERT_FALSE(envelope.empty());
    ExpectOutOfMemoryOnlyWhenTight([] {
        return OfCodes(
            codes::code1::Seal(message, cipher::FromSystemText(cipher::EncodePassword("Secret"))));
    });
    ExpectOutOfMemoryOnlyWhenTight([] { return OfCodes(codes::code1::Open(envelope, u"Secret")); });
}

}  // namespace
