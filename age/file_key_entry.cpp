/*
 * Parses first and opens second, so a file that does not parse reports that failure whatever key
 * was given.
 */
#include "age/file_key_entry.h"

#include "age/primitives.h"
#include "age/sealed_file.h"

namespace age {

Result<SecretBytes> DecryptBinaryWithFileKey(ByteView file, ByteView fileKey) {
    InitSodium();
    const auto parsed = ParseFile(file);
    if (!parsed.ok()) {
        return parsed.failure();
    }
    return OpenFile(parsed.value(), fileKey);
}

}  // namespace age
