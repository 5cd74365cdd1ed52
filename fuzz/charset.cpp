// The character-set conversion on any UTF-16 the clipboard can deliver (lone surrogates too):
// what converts comes back unchanged, and a refusal points at a real character of the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cipher/charset.h"
#include "fuzz/check.h"

using namespace cipher;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string unicode(size / 2, u'\0');
    for (std::size_t i = 0; i < unicode.size(); ++i) {
        unicode[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    }
    const SystemTextResult result = ToSystemText(unicode);
    if (result.ok()) {
        Check(FromSystemText(result.text) == unicode);
    } else {
        Check(result.refused->position >= 1 && result.refused->position <= unicode.size());
        Check(!ByteOfCodePoint(result.refused->codePoint).has_value());
    }

    const TextView bytes(reinterpret_cast<const char*>(data), size);
    const SystemTextResult back = ToSystemText(FromSystemText(bytes));
    Check(back.ok() && back.text == bytes);
    return 0;
}
