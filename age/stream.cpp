#include "age/stream.h"

#include <algorithm>

namespace age {
namespace {

AeadNonce ChunkNonce(std::size_t counter, bool last) {
    AeadNonce nonce{};
    // Big-endian counter in the first eleven bytes; a size_t fills only the low eight.
    for (std::size_t i = 0; i < sizeof counter; ++i) {
        nonce[10 - i] = static_cast<std::uint8_t>(counter >> (8 * i));
    }
    nonce[11] = last ? 1 : 0;
    return nonce;
}

std::size_t ChunkCount(std::size_t sealedSize) {
    return (sealedSize + kSealedChunkSize - 1) / kSealedChunkSize;
}

// The layout alone decides which chunk is last. A final flag on an earlier chunk, a missing
// final flag or bytes after the final chunk all leave some chunk under the wrong nonce, so its
// tag fails; a last chunk too short for a tag or empty after others is refused outright.
bool IsPlausibleLayout(std::size_t sealedSize) {
    if (sealedSize == 0) {
        return false;
    }
    const std::size_t chunks = ChunkCount(sealedSize);
    const std::size_t lastSize = sealedSize - (chunks - 1) * kSealedChunkSize;
    return lastSize >= kAeadTagSize && (lastSize > kAeadTagSize || chunks == 1);
}

}  // namespace

void SealChunk(AeadKey payloadKey, std::size_t counter, bool last, ByteView plaintext,
               std::span<std::uint8_t> out) {
    AeadSeal(payloadKey, ChunkNonce(counter, last), plaintext, out);
}

void SealPayload(AeadKey payloadKey, ByteView plaintext, std::span<std::uint8_t> out) {
    std::size_t counter = 0;
    std::size_t offset = 0;
    do {
        const std::size_t size = std::min(kChunkSize, plaintext.size() - offset);
        const bool last = offset + size == plaintext.size();
        AeadSeal(payloadKey, ChunkNonce(counter, last), plaintext.subspan(offset, size),
                 out.subspan(counter * kSealedChunkSize, size + kAeadTagSize));
        offset += size;
        ++counter;
    } while (offset < plaintext.size());
}

Result<std::size_t> OpenPayloadInPlace(AeadKey payloadKey, std::span<std::uint8_t> sealed,
                                       std::uint8_t* to) {
    if (!IsPlausibleLayout(sealed.size())) {
        return Failure::kPayload;
    }
    const std::size_t chunks = ChunkCount(sealed.size());
    std::uint8_t* out = to;
    for (std::size_t counter = 0; counter < chunks; ++counter) {
        const std::size_t offset = counter * kSealedChunkSize;
        const std::span<std::uint8_t> chunk =
            sealed.subspan(offset, std::min(kSealedChunkSize, sealed.size() - offset));
        const std::span<std::uint8_t> plain = chunk.first(chunk.size() - kAeadTagSize);
        if (!AeadOpen(payloadKey, ChunkNonce(counter, counter + 1 == chunks), chunk, plain)) {
            return Failure::kPayload;
        }
        if (out != plain.data()) {
            std::copy(plain.begin(), plain.end(), out);
        }
        out += plain.size();
    }
    return std::size_t(out - to);
}

Result<SecretBytes> OpenPayload(AeadKey payloadKey, ByteView sealed) {
    if (!IsPlausibleLayout(sealed.size())) {
        return Failure::kPayload;
    }
    const std::size_t chunks = ChunkCount(sealed.size());
    auto plaintext = SecretBytes::Allocate(sealed.size() - chunks * kAeadTagSize);
    if (!plaintext.ok()) {
        return plaintext.failure();
    }
    const std::span<std::uint8_t> out = plaintext.value().span();
    for (std::size_t counter = 0; counter < chunks; ++counter) {
        const ByteView chunk =
            sealed.subspan(counter * kSealedChunkSize)
                .first(std::min(kSealedChunkSize, sealed.size() - counter * kSealedChunkSize));
        const AeadNonce nonce = ChunkNonce(counter, counter + 1 == chunks);
        if (!AeadOpen(payloadKey, nonce, chunk,
                      out.subspan(counter * kChunkSize, chunk.size() - kAeadTagSize))) {
            return Failure::kPayload;
        }
    }
    return plaintext;
}

}  // namespace age
