// The header parser accepts only canonical headers: marshalling what it parsed gives back the
// very bytes it read.
#include <cstddef>
#include <cstdint>

#include "age/header.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const age::ByteView file(data, size);
    const auto parsed = age::ParseHeader(file);
    if (parsed.ok()) {
        const auto& [header, headerSize] = parsed.value();
        Check(headerSize <= size);
        Check(age::Marshal(header) == age::AsText(file.first(headerSize)));
    }
    return 0;
}
