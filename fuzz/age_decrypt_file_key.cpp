// Past the key derivation: header MAC and STREAM payload with the file key the test vectors use,
// so the fuzzer spends its time on the parts after scrypt.
#include <cstddef>
#include <cstdint>

#include "age/file_key_entry.h"

namespace {
// "YELLOW SUBMARINE", the file key of most community vectors.
constexpr std::uint8_t kFileKey[16] = {'Y', 'E', 'L', 'L', 'O', 'W', ' ', 'S',
                                       'U', 'B', 'M', 'A', 'R', 'I', 'N', 'E'};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)age::DecryptBinaryWithFileKey(age::ByteView(data, size), age::ByteView(kFileKey));
    return 0;
}
