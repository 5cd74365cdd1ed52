#pragma once
// For tests only: opens a binary file with a given file key, skipping the recipient, so that
// the community vectors written for other recipients still exercise the header MAC and payload.

#include "age/bytes.h"
#include "age/failure.h"
#include "age/secret_bytes.h"

namespace age {

[[nodiscard]] Result<SecretBytes> DecryptBinaryWithFileKey(ByteView file, ByteView fileKey);

}  // namespace age
