#include "age/base64.h"

#include <sodium.h>

#include <algorithm>
#include <array>

namespace age {
namespace {

int Variant(Padding padding) {
    return padding == Padding::kPadded ? sodium_base64_VARIANT_ORIGINAL
                                       : sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
}

// libsodium ends what it writes with a NUL: each piece goes through a buffer one longer, so
// that `out` gets exactly the characters and nothing after them.
constexpr std::size_t kPieceBytes = 48 * 64;

}  // namespace

char* EncodeBase64To(ByteView bytes, Padding padding, char* next) {
    std::array<char, EncodedLength(kPieceBytes, Padding::kPadded) + 1> piece;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kPieceBytes) {
        const ByteView part = bytes.subspan(offset, std::min(kPieceBytes, bytes.size() - offset));
        // Only the last piece can have a tail, so padding in the middle cannot arise.
        sodium_bin2base64(piece.data(), piece.size(), part.data(), part.size(), Variant(padding));
        next = std::copy_n(piece.data(), EncodedLength(part.size(), padding), next);
    }
    return next;
}

void AppendBase64(ByteView bytes, Padding padding, std::string& text) {
    const std::size_t length = EncodedLength(bytes.size(), padding);
    if (length == 0) {
        return;
    }
    const std::size_t start = text.size();
    text.resize(start + length + 1);
    sodium_bin2base64(text.data() + start, length + 1, bytes.data(), bytes.size(),
                      Variant(padding));
    text.resize(start + length);
}

std::string EncodeBase64(ByteView bytes, Padding padding) {
    std::string text;
    AppendBase64(bytes, padding, text);
    return text;
}

// libsodium refuses bad padding and unused bits that are set, but stops without complaint at
// the first character outside the alphabet: only a decoding that consumed all of `text` counts.
// Its version 1.0.18 also reads every byte above 127 as a character of the alphabet, so those
// are refused before it sees them.
bool DecodeBase64(std::string_view text, Padding padding, Bytes& out) {
    if (text.empty()) {
        return true;
    }
    if (std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; })) {
        return false;
    }
    const std::size_t start = out.size();
    out.resize(start + text.size() / 4 * 3 + 3);
    std::size_t decoded = 0;
    const char* end = nullptr;
    const int status = sodium_base642bin(out.data() + start, out.size() - start, text.data(),
                                         text.size(), nullptr, &decoded, &end, Variant(padding));
    if (status != 0 || end != text.data() + text.size()) {
        out.resize(start);
        return false;
    }
    out.resize(start + decoded);
    return true;
}

std::optional<Bytes> DecodeBase64(std::string_view text, Padding padding) {
    Bytes out;
    if (!DecodeBase64(text, padding, out)) {
        return std::nullopt;
    }
    return out;
}

}  // namespace age
