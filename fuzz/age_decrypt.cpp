// The whole decryption with a fixed password, on binary and armoured input, and the round trip:
// what is encrypted (at the lowest work factor, to keep the fuzzer fast) decrypts to itself.
// The block opened straight from UTF-16 answers as the armour reader does whenever it takes a
// text.
#include <cstddef>
#include <cstdint>

#include <string>

#include "age/age.h"
#include "age/lone_block.h"
#include "fuzz/bounded_memory.h"
#include "fuzz/check.h"

namespace {

constexpr std::string_view kPassphrase = "password";

std::u16string Widened(std::string_view text) {
    return {text.begin(), text.end()};
}

// Each byte a unit of its own value: the same characters, so the same verdict.
void CheckLoneBlockAgrees(std::string_view text) {
    age::DerivationCount count;
    const age::LoneBlockOpening lone = age::OpenLoneBlock(Widened(text), kPassphrase, count);
    if (!lone.taken) {
        return;
    }
    const auto strict = age::Decrypt(text, kPassphrase);
    if (lone.opening.outcome == age::ReceivedOpening::Outcome::kOpened) {
        Check(strict.ok());
        Check(age::AsText(strict.value().view()) == age::AsText(lone.opening.message->view()));
    } else {
        Check(!strict.ok() && strict.failure() == lone.opening.refusal.failure);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BoundKeyDerivationMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const age::ByteView input(data, size);
    (void)age::DecryptBinary(input, kPassphrase);
    (void)age::Decrypt(age::AsText(input), kPassphrase);
    CheckLoneBlockAgrees(age::AsText(input));

    const auto sealed = age::Encrypt(input, kPassphrase, 1);
    Check(sealed.ok());
    const auto opened = age::Decrypt(sealed.value(), kPassphrase);
    Check(opened.ok());
    Check(age::AsText(opened.value().view()) == age::AsText(input));
    age::DerivationCount count;
    const age::LoneBlockOpening lone =
        age::OpenLoneBlock(Widened(sealed.value()), kPassphrase, count);
    Check(lone.taken && lone.opening.outcome == age::ReceivedOpening::Outcome::kOpened);
    Check(age::AsText(lone.opening.message->view()) == age::AsText(input));
    return 0;
}
