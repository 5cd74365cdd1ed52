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

// The payload (nonce and sealed chunks) needs only the file key, so it can be sealed while the
// recipient stanza is still being made.
[[nodiscard]] Result<Bytes> SealPayloadWithNonce(ByteView fileKey, ByteView plaintext);

// A derived key as the AEAD takes it.
[[nodiscard]] AeadKey KeyView(const SecretBytes& key);

// The key the payload's chunks are sealed under, from the file key and the payload's nonce.
[[nodiscard]] Result<SecretBytes> PayloadKey(ByteView fileKey, ByteView nonce);

// The whole header for one stanza, its MAC made with the file key.
[[nodiscard]] Result<std::string> SealHeader(ByteView fileKey, Stanza stanza);

// Puts the header in front of the sealed payload.
[[nodiscard]] Result<Bytes> SealFile(ByteView fileKey, Stanza stanza, Bytes sealedPayload);

// The same with the payload opened where it lies, `file.payload` being a view of `writable`:
// the answer is the plaintext's length, the plaintext at the start of the payload.
[[nodiscard]] Result<std::size_t> OpenFileInPlace(const ParsedFile& file, ByteView fileKey,
                                                  std::span<std::uint8_t> writable);

// Checks the header MAC before touching the payload.
[[nodiscard]] Result<SecretBytes> OpenFile(const ParsedFile& file, ByteView fileKey);

}  // namespace age
