#pragma once
// A binary age file once its file key is in hand, whichever recipient supplied the key: the
// header MAC, the payload nonce and the payload.

#include "age/bytes.h"
#include "age/failure.h"
#include "age/header.h"
#include "age/secret_bytes.h"

namespace age {

inline constexpr std::size_t kPayloadNonceSize = 16;

struct ParsedFile {
    Header header;
    ByteView payload;  // the nonce and the sealed chunks, a view into the caller's bytes
};

[[nodiscard]] Result<ParsedFile> ParseFile(ByteView file);

[[nodiscard]] Result<Bytes> SealFile(ByteView fileKey, Stanza stanza, ByteView plaintext);

// Checks the header MAC before touching the payload.
[[nodiscard]] Result<SecretBytes> OpenFile(const ParsedFile& file, ByteView fileKey);

}  // namespace age
