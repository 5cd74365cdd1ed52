#pragma once
// The payload: the plaintext in 64 KiB chunks, each sealed with ChaCha20-Poly1305 under a nonce
// made of the chunk's number and a flag marking the last chunk, so that chunks can be neither
// reordered, dropped nor cut off at the end without detection.

#include <cstddef>
#include <span>

#include "age/bytes.h"
#include "age/failure.h"
#include "age/primitives.h"
#include "age/secret_bytes.h"

namespace age {

inline constexpr std::size_t kChunkSize = 64 * 1024;
inline constexpr std::size_t kSealedChunkSize = kChunkSize + kAeadTagSize;

// Every payload has at least one chunk; an empty plaintext is one empty final chunk.
constexpr std::size_t SealedPayloadSize(std::size_t plaintextSize) {
    const std::size_t chunks =
        plaintextSize == 0 ? 1 : (plaintextSize + kChunkSize - 1) / kChunkSize;
    return plaintextSize + chunks * kAeadTagSize;
}

// One chunk, numbered from 0, for a payload sealed piece by piece: `out` must be
// plaintext.size() + kAeadTagSize bytes.
void SealChunk(AeadKey payloadKey, std::size_t counter, bool last, ByteView plaintext,
               std::span<std::uint8_t> out);

// `out` must be SealedPayloadSize(plaintext.size()) bytes.
void SealPayload(AeadKey payloadKey, ByteView plaintext, std::span<std::uint8_t> out);

// The payload opened where it lies: each chunk is decrypted in place and moved down to `to`,
// which is `sealed.data()` or before it in the same buffer, over the tags (and whatever else)
// before it; the answer is the plaintext's length. On a failure what the buffer holds is
// meaningless, and its owner is to wipe it.
[[nodiscard]] Result<std::size_t> OpenPayloadInPlace(AeadKey payloadKey,
                                                     std::span<std::uint8_t> sealed,
                                                     std::uint8_t* to);

// All of it or nothing: a plaintext is released only once the final chunk has verified.
[[nodiscard]] Result<SecretBytes> OpenPayload(AeadKey payloadKey, ByteView sealed);

}  // namespace age
