// The whole decryption with a fixed password, on binary and armoured input, and the round trip:
// what is encrypted (at the lowest work factor, to keep the fuzzer fast) decrypts to itself.
#include <cstddef>
#include <cstdint>

#include "age/age.h"
#include "fuzz/check.h"

namespace {
constexpr std::string_view kPassphrase = "password";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const age::ByteView input(data, size);
    (void)age::DecryptBinary(input, kPassphrase);
    (void)age::Decrypt(age::AsText(input), kPassphrase);

    const auto sealed = age::Encrypt(input, kPassphrase, 1);
    Check(sealed.ok());
    const auto opened = age::Decrypt(sealed.value(), kPassphrase);
    Check(opened.ok());
    Check(age::AsText(opened.value().view()) == age::AsText(input));
    return 0;
}
