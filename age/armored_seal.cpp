/*
 * Writes an encrypted message directly into its final armoured text, out of order. Sizes are
 * computed first, so the sink can be asked for the exact length and the END line placed before any
 * data. StreamPayload then seals the plaintext chunk by chunk into FileStream, which cuts the
 * bytes into 48-byte lines that Lines encodes at their computed places. The header needs the
 * wrapped key, which is derived meanwhile, so its lines are written last, together with the
 * payload bytes that share the header's final line.
 */
#include "age/armored_seal.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "age/armor.h"
#include "age/base64.h"
#include "age/beside.h"
#include "age/header.h"
#include "age/primitives.h"
#include "age/sealed_file.h"
#include "age/stream.h"

namespace age {
namespace {

// 64 columns carry 48 bytes, and with CR LF each full line takes 66 characters. Since 48 is a
// multiple of 3, full lines never need padding.
constexpr std::size_t kLineBytes = kArmorColumns / 4 * 3;
constexpr std::u16string_view kLineBreak = u"\r\n";
constexpr std::size_t kLineLength = kArmorColumns + kLineBreak.size();

// The header's length is known before its stanza: every scrypt stanza of a work factor is
// spelled with as many characters.
std::size_t HeaderSize(int workFactor) {
    // Blank bytes of the right sizes stand in for the salt and the wrapped key, because base64
    // length depends on the byte count alone. The work factor must be the real one: 9 is spelled
    // with one digit, 18 with two.
    Header header;
    header.stanzas.push_back(
        {.type = "scrypt",
         .args = {EncodeBase64(Bytes(kScryptSaltSize), Padding::kNone), std::to_string(workFactor)},
         .body = Bytes(kFileKeySize + kAeadTagSize)});
    return Marshal(header).size();
}

std::size_t LineCount(std::size_t fileSize) {
    // Rounds up: 48 bytes make one line, 49 make two.
    return (fileSize + kLineBytes - 1) / kLineBytes;
}

// The data lines of the armour, each written where it belongs whatever the order.
class Lines {
  public:
    explicit Lines(std::span<char16_t> data) : data_(data) {}

    // `bytes` begin a line of the file at `offset`; all but the file's last line are whole.
    void Write(std::size_t offset, ByteView bytes) {
        char16_t* out = data_.data() + offset / kLineBytes * kLineLength;
        for (std::size_t at = 0; at < bytes.size(); at += kLineBytes) {
            out = EncodeBase64To(bytes.subspan(at, std::min(kLineBytes, bytes.size() - at)),
                                 Padding::kPadded, out);
            out = std::copy(kLineBreak.begin(), kLineBreak.end(), out);
        }
    }

  private:
    std::span<char16_t> data_;
};

// The file from `start` on, as it is made, into whole lines; the part of a line that a piece
// leaves over waits for the next piece. What comes before the first line after the header is
// kept aside for the header's lines.
class FileStream {
  public:
    // `start` is the header's length and `firstLine` the offset of the first line free of header
    // bytes. A 150-byte header fills three lines and part of a fourth, so `firstLine` is 192.
    FileStream(Lines& lines, std::size_t start, std::size_t firstLine)
        : lines_(lines), position_(start), firstLine_(firstLine) {}

    void Write(ByteView bytes) {
        // How many of these bytes still share a line with the header. With a 150-byte header, a
        // first piece of 16 bytes is set aside whole, and 26 bytes of the next one complete the
        // 42. Once `position_` reaches `firstLine_` this is 0.
        const std::size_t early =
            std::min(bytes.size(), firstLine_ - std::min(firstLine_, position_));
        beforeFirstLine_.insert(beforeFirstLine_.end(), bytes.begin(), bytes.begin() + early);
        position_ += early;
        bytes = bytes.subspan(early);
        if (pendingSize_ > 0) {
            const std::size_t take = std::min(kLineBytes - pendingSize_, bytes.size());
            std::copy_n(bytes.begin(), take, pending_.begin() + pendingSize_);
            pendingSize_ += take;
            bytes = bytes.subspan(take);
            // Still short of a line: the bytes stay in `pending_`, and `position_` keeps pointing
            // at the start of that line.
            if (pendingSize_ < kLineBytes) {
                return;
            }
            lines_.Write(position_, pending_);
            position_ += kLineBytes;
            pendingSize_ = 0;
        }
        // The middle of a piece goes out without passing through `pending_`: 100 bytes give two
        // lines at once and leave 4 waiting.
        const std::size_t whole = bytes.size() / kLineBytes * kLineBytes;
        lines_.Write(position_, bytes.first(whole));
        position_ += whole;
        pendingSize_ = bytes.size() - whole;
        std::copy(bytes.begin() + whole, bytes.end(), pending_.begin());
    }

    // Call once, after the last Write: the short line it writes may be padded, which is allowed
    // only at the end of the armour. With nothing pending it writes nothing.
    void Finish() { lines_.Write(position_, ByteView(pending_).first(pendingSize_)); }

    const Bytes& BeforeFirstLine() const { return beforeFirstLine_; }

  private:
    Lines& lines_;
    // File offset of the next line to write, or, until the header's last line is full, of the next
    // byte to set aside.
    std::size_t position_;
    std::size_t firstLine_;
    Bytes beforeFirstLine_;
    std::array<std::uint8_t, kLineBytes> pending_{};
    std::size_t pendingSize_ = 0;
};

// The nonce and the chunks, each sealed as soon as it is read.
Status StreamPayload(ByteView fileKey, PlaintextReader& plaintext, FileStream& file) {
    std::array<std::uint8_t, kPayloadNonceSize> nonce;
    FillRandom(nonce);
    file.Write(nonce);
    // The payload key depends on the nonce, so the nonce is drawn first; it also precedes the
    // chunks in the file.
    const auto payloadKey = PayloadKey(fileKey, nonce);
    auto chunk = SecretBytes::Allocate(kChunkSize);
    if (!payloadKey.ok() || !chunk.ok()) {
        return payloadKey.ok() ? chunk.failure() : payloadKey.failure();
    }
    std::vector<std::uint8_t> sealed(kSealedChunkSize);
    const std::size_t size = plaintext.Size();
    std::size_t counter = 0;
    std::size_t done = 0;
    // Runs at least once, so an empty message still yields one sealed chunk, marked as the last. A
    // message of exactly kChunkSize bytes is one chunk too, with no empty one after it.
    do {
        const std::size_t take = std::min(kChunkSize, size - done);
        const std::span<std::uint8_t> piece = chunk.value().span().first(take);
        plaintext.Read(piece);
        const auto out = std::span(sealed).first(take + kAeadTagSize);
        // Each chunk gets the next counter value, and the flag is true just for the chunk that
        // reaches the end of the plaintext. Both buffers are reused, so the output must be written
        // before the next round.
        SealChunk(KeyView(payloadKey.value()), counter++, done + take == size, piece, out);
        file.Write(out);
        done += take;
    } while (done < size);
    return Done{};
}

}  // namespace

Result<std::size_t> EncryptArmoredTo(PlaintextReader& plaintext, std::string_view passphrase,
                                     int workFactor, ArmorSink& armour) {
    return OutOfMemoryAsFailure([&]() -> Result<std::size_t> {
        auto fileKey = NewFileKey(passphrase);
        if (!fileKey.ok()) {
            return fileKey.failure();
        }
        const ByteView key = fileKey.value().view();
        // Started before the layout and the sealing, so the slow derivation overlaps both. It
        // refers to `key`, so `fileKey` must live until get() returns.
        auto stanza = Beside([&] { return WrapWithPassphrase(key, passphrase, workFactor); });

        const std::size_t headerSize = HeaderSize(workFactor);
        const std::size_t fileSize =
            headerSize + kPayloadNonceSize + SealedPayloadSize(plaintext.Size());
        // Both marker lines with their breaks, then the base64 and one break per data line. A
        // 182-byte file has 244 characters of base64 in 4 lines, so 252 characters of data.
        const std::size_t length = kArmorBegin.size() + kArmorEnd.size() + 2 * kLineBreak.size() +
                                   EncodedLength(fileSize, Padding::kPadded) +
                                   LineCount(fileSize) * kLineBreak.size();
        const std::span<char16_t> out = armour.Allocate(length);
        char16_t* next = std::copy(kArmorBegin.begin(), kArmorBegin.end(), out.data());
        next = std::copy(kLineBreak.begin(), kLineBreak.end(), next);
        const std::size_t dataSize =
            length - (next - out.data()) - kArmorEnd.size() - kLineBreak.size();
        char16_t* end = std::copy(kArmorEnd.begin(), kArmorEnd.end(), next + dataSize);
        std::copy(kLineBreak.begin(), kLineBreak.end(), end);

        Lines lines(std::span(next, dataSize));
        const std::size_t firstLine = LineCount(headerSize) * kLineBytes;
        FileStream file(lines, headerSize, firstLine);
        const Status streamed = StreamPayload(key, plaintext, file);
        // Waited for before any return, even if streaming failed. On failure the sink has already
        // been asked for room and holds an incomplete block.
        auto wrapped = stanza.get();
        if (!wrapped.ok() || !streamed.ok()) {
            return wrapped.ok() ? streamed.failure() : wrapped.failure();
        }
        file.Finish();
        auto header = SealHeader(key, std::move(wrapped).value());
        if (!header.ok()) {
            return header.failure();
        }
        // Every payload line was placed on the assumption of this length; a header of another size
        // would overlap them or leave a gap.
        if (header.value().size() != headerSize) {
            Impossible("a scrypt stanza of another length than its work factor's");
        }
        Bytes start(header.value().begin(), header.value().end());
        start.insert(start.end(), file.BeforeFirstLine().begin(), file.BeforeFirstLine().end());
        // Fills the lines up to `firstLine`: a 150-byte header and 42 set-aside bytes make 192,
        // four full lines. A file that ends sooner lies entirely in `start`, and its last line
        // gets its padding here.
        lines.Write(0, start);
        return length;
    });
}

}  // namespace age
