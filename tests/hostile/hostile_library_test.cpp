// Every hostile clipboard content gets its own refusal from Code 2, never a crash, a hang or a
// plaintext; the same texts on the Code 1 side yield nothing but a reference password.
#include <gtest/gtest.h>

#include <chrono>

#include "cipher/envelope.h"
#include "hostile_inputs.h"

namespace {

using hostile::HostileInput;

class HostileLibrary : public ::testing::TestWithParam<HostileInput> {};

// Far above what any case takes: a bound against hangs, not a speed goal.
constexpr auto kHangBound = std::chrono::seconds(60);

TEST_P(HostileLibrary, RefusesWithItsOwnKind) {
    const HostileInput& input = GetParam();
    const auto start = std::chrono::steady_clock::now();

    const auto opened = age::DecryptReceived(input.text, hostile::kPassphrase);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(age::FailureName(opened.failure()), age::FailureName(input.expected));
    EXPECT_EQ(age::ContainsArmor(input.text), input.code2);

    const cipher::Text reference = cipher::ReadReferencePassword(input.text);
    EXPECT_FALSE(cipher::PasswordMatches(hostile::kPassphrase, reference));

    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangBound);
}

INSTANTIATE_TEST_SUITE_P(Clipboard, HostileLibrary, ::testing::ValuesIn(hostile::HostileInputs()),
                         [](const auto& info) {
                             std::string name;
                             for (char c : info.param.name) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

}  // namespace
