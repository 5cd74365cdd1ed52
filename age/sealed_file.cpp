/*
 * Builds and opens binary age files around a file key the caller already holds. For sealing,
 * SealPayloadWithNonce and SealHeader work independently and SealFile joins their output, so both
 * must get the same file key. For opening, ParseFile splits the bytes into header and payload;
 * then PayloadKeyOf checks the MAC and derives the payload key before either opener decrypts a
 * chunk. The payload in a ParsedFile is only a view, so the caller's bytes must outlive it.
 */
#include "age/sealed_file.h"

#include <algorithm>
#include <string_view>

#include "age/primitives.h"
#include "age/stream.h"

namespace age {
namespace {

using PayloadNonce = std::array<std::uint8_t, kPayloadNonceSize>;

Result<SecretBytes> DeriveKey(ByteView fileKey, ByteView salt, std::string_view info) {
    auto key = SecretBytes::Allocate(kAeadKeySize);
    // A failed allocation travels back in the result; a refused derivation goes to Impossible,
    // because the output length is fixed here.
    if (key.ok() && !HkdfSha256(fileKey, salt, info, key.value().span())) {
        Impossible("HKDF refused to derive a 32-byte key");
    }
    return key;
}

Result<Mac> HeaderMac(const Header& header, ByteView fileKey) {
    const auto macKey = DeriveKey(fileKey, {}, "header");
    if (!macKey.ok()) {
        return macKey.failure();
    }
    Mac mac;
    // The MAC covers the header marshalled without its MAC, so SealHeader can compute it before
    // filling in header.mac, and PayloadKeyOf can recompute it from a parsed header.
    HmacSha256(macKey.value().view(), AsBytes(MarshalWithoutMac(header)), mac);
    return mac;
}

}  // namespace

AeadKey KeyView(const SecretBytes& key) {
    return AeadKey(key.data(), kAeadKeySize);
}

Result<SecretBytes> PayloadKey(ByteView fileKey, ByteView nonce) {
    return DeriveKey(fileKey, nonce, "payload");
}

Result<std::string> SealHeader(ByteView fileKey, Stanza stanza) {
    Header header;
    header.stanzas.push_back(std::move(stanza));
    const auto mac = HeaderMac(header, fileKey);
    if (!mac.ok()) {
        return mac.failure();
    }
    header.mac = mac.value();
    return Marshal(header);
}

Result<ParsedFile> ParseFile(ByteView file) {
    auto header = ParseHeader(file);
    if (!header.ok()) {
        return header.failure();
    }
    return ParsedFile{std::move(header.value().header), file.subspan(header.value().size)};
}

Result<Bytes> SealPayloadWithNonce(ByteView fileKey, ByteView plaintext) {
    PayloadNonce nonce;
    FillRandom(nonce);
    const auto payloadKey = PayloadKey(fileKey, nonce);
    if (!payloadKey.ok()) {
        return payloadKey.failure();
    }
    // For 100 bytes of plaintext this is 16 for the nonce, 100, and 16 for one tag: 132.
    Bytes sealed(nonce.size() + SealedPayloadSize(plaintext.size()));
    std::copy(nonce.begin(), nonce.end(), sealed.begin());
    SealPayload(KeyView(payloadKey.value()), plaintext, std::span(sealed).subspan(nonce.size()));
    return sealed;
}

Result<Bytes> SealFile(ByteView fileKey, Stanza stanza, Bytes sealedPayload) {
    const auto headerText = SealHeader(fileKey, std::move(stanza));
    if (!headerText.ok()) {
        return headerText.failure();
    }
    sealedPayload.insert(sealedPayload.begin(), headerText.value().begin(),
                         headerText.value().end());
    return sealedPayload;
}

namespace {

// A missing or short nonce counts as a damaged header: the payload proper has not begun.
Result<SecretBytes> PayloadKeyOf(const ParsedFile& file, ByteView fileKey) {
    const auto mac = HeaderMac(file.header, fileKey);
    if (!mac.ok()) {
        return mac.failure();
    }
    // A wrong file key ends here too, since the MAC key is derived from it.
    if (!ConstantTimeEqual(mac.value(), file.header.mac)) {
        return Failure::kHeaderAuthentication;
    }
    if (file.payload.size() < kPayloadNonceSize) {
        return Failure::kHeader;
    }
    return PayloadKey(fileKey, file.payload.first(kPayloadNonceSize));
}

}  // namespace

Result<SecretBytes> OpenFile(const ParsedFile& file, ByteView fileKey) {
    const auto payloadKey = PayloadKeyOf(file, fileKey);
    if (!payloadKey.ok()) {
        return payloadKey.refusal();
    }
    // PayloadKeyOf has refused a payload shorter than the nonce, so this subspan stays in range.
    return OpenPayload(KeyView(payloadKey.value()), file.payload.subspan(kPayloadNonceSize));
}

Result<std::size_t> OpenFileInPlace(const ParsedFile& file, ByteView fileKey,
                                    std::span<std::uint8_t> writable) {
    const auto payloadKey = PayloadKeyOf(file, fileKey);
    if (!payloadKey.ok()) {
        return payloadKey.refusal();
    }
    // With the payload 200 bytes into `writable`, the chunks begin at 216, while the plaintext is
    // written from byte 0 of `writable`.
    const std::size_t offset = file.payload.data() - writable.data() + kPayloadNonceSize;
    return OpenPayloadInPlace(KeyView(payloadKey.value()), writable.subspan(offset),
                              writable.data());
}

}  // namespace age
