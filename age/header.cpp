/*
 * Reads the textual header line by line and writes it back in the same form. ParseHeader checks
 * the version line, then passes each stanza's argument line to ReadStanza, which pulls the body
 * lines from the same LineReader, until a MAC line ends the loop. The reader's position is the
 * state they share: it moves past every line handed out, so after the MAC line it equals the
 * header's size. Marshal extends MarshalWithoutMac, and the body wrapping there mirrors what
 * ReadBody accepts.
 */
#include "age/header.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "age/base64.h"

namespace age {
namespace {

constexpr std::string_view kVersionPrefix = "age-encryption.org/";
constexpr std::string_view kStanzaPrefix = "-> ";
constexpr std::string_view kMacPrefix = "--- ";
constexpr std::string_view kMacMark = "---";
constexpr std::size_t kBodyColumns = 64;

// Hands out the header line by line; a line must end in LF within kMaxHeaderSize.
class LineReader {
  public:
    // Borrows the file's bytes, which must outlive the reader and the lines it returns. The cut
    // comes before any search, so input without line feeds costs a bounded scan.
    explicit LineReader(ByteView file)
        : text_(AsText(file.first(std::min(file.size(), kMaxHeaderSize)))) {}

    std::optional<std::string_view> Next() {
        const std::size_t newline = text_.find('\n', position_);
        // An unfinished last line looks the same to callers as the end of the text.
        if (newline == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view line = text_.substr(position_, newline - position_);
        position_ = newline + 1;
        return line;
    }

    std::size_t position() const { return position_; }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
};

bool IsVisible(char c) {
    // Leaves out the space, which separates arguments, and the carriage return, so a header with
    // CRLF line ends is refused.
    return c >= 0x21 && c <= 0x7E;
}

bool IsArgument(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsVisible);
}

Status CheckVersion(std::string_view line) {
    if (line == kVersionLine) {
        return Done{};
    }
    // A suffix such as v2 counts as another version; an empty suffix, or one holding a space,
    // makes the header malformed.
    if (line.starts_with(kVersionPrefix) && IsArgument(line.substr(kVersionPrefix.size()))) {
        return Failure::kUnsupportedVersion;
    }
    return Failure::kHeader;
}

// Single spaces between non-empty arguments of visible characters; the first is the type.
std::optional<std::vector<std::string>> SplitArguments(std::string_view text) {
    std::vector<std::string> arguments;
    while (true) {
        const std::size_t space = text.find(' ');
        // When no space is left, the npos count takes the rest of the text. Two spaces in a row,
        // or one at the end, yield an empty argument and are refused.
        const std::string_view argument = text.substr(0, space);
        if (!IsArgument(argument)) {
            return std::nullopt;
        }
        arguments.emplace_back(argument);
        if (space == std::string_view::npos) {
            return arguments;
        }
        text.remove_prefix(space + 1);
    }
}

// Full 64-column lines until the one shorter line (possibly empty) that ends the body.
bool ReadBody(LineReader& reader, Bytes& body) {
    while (true) {
        const auto line = reader.Next();
        if (!line || line->size() > kBodyColumns || !DecodeBase64(*line, Padding::kNone, body)) {
            return false;
        }
        // A 32-byte body takes 43 columns and ends on its first line. A 48-byte body fills exactly
        // 64, so an empty line must follow to end it.
        if (line->size() < kBodyColumns) {
            return true;
        }
    }
}

std::optional<Stanza> ReadStanza(std::string_view argumentLine, LineReader& reader) {
    // The caller has already matched the prefix; on a shorter line substr could throw.
    auto arguments = SplitArguments(argumentLine.substr(kStanzaPrefix.size()));
    if (!arguments) {
        return std::nullopt;
    }
    Stanza stanza;
    // A successful split holds at least one argument, so front() exists and begin() + 1 is at most
    // end().
    stanza.type = std::move(arguments->front());
    stanza.args.assign(std::make_move_iterator(arguments->begin() + 1),
                       std::make_move_iterator(arguments->end()));
    if (!ReadBody(reader, stanza.body)) {
        return std::nullopt;
    }
    return stanza;
}

std::optional<Mac> ReadMac(std::string_view macLine) {
    const auto decoded = DecodeBase64(macLine.substr(kMacPrefix.size()), Padding::kNone);
    // The size must be checked before the copy below, which writes into a fixed array of kHmacSize
    // bytes.
    if (!decoded || decoded->size() != kHmacSize) {
        return std::nullopt;
    }
    Mac mac;
    std::copy(decoded->begin(), decoded->end(), mac.begin());
    return mac;
}

void AppendBody(const Bytes& body, std::string& out) {
    const std::string encoded = EncodeBase64(body, Padding::kNone);
    std::size_t offset = 0;
    for (; encoded.size() - offset >= kBodyColumns; offset += kBodyColumns) {
        out.append(encoded, offset, kBodyColumns).push_back('\n');
    }
    // Runs even when nothing remains, which writes the empty line ReadBody waits for after a full
    // one. An encoding of 67 columns becomes lines of 64 and 3.
    out.append(encoded, offset).push_back('\n');
}

}  // namespace

Result<ParsedHeader> ParseHeader(ByteView file) {
    LineReader reader(file);
    const auto version = reader.Next();
    if (!version) {
        return Failure::kHeader;
    }
    if (const Status status = CheckVersion(*version); !status.ok()) {
        return status.failure();
    }
    ParsedHeader parsed;
    while (const auto line = reader.Next()) {
        if (line->starts_with(kMacPrefix)) {
            const auto mac = ReadMac(*line);
            // At least one stanza must come before the MAC, so a MAC line right after the version
            // line is refused.
            if (!mac || parsed.header.stanzas.empty()) {
                return Failure::kHeader;
            }
            parsed.header.mac = *mac;
            // The reader now stands just past the MAC line's line feed.
            parsed.size = reader.position();
            return parsed;
        }
        // The count is tested before the stanza is read: the 256th is accepted, and a 257th is
        // refused before its body is decoded.
        if (!line->starts_with(kStanzaPrefix) || parsed.header.stanzas.size() == kMaxStanzas) {
            return Failure::kHeader;
        }
        auto stanza = ReadStanza(*line, reader);
        if (!stanza) {
            return Failure::kHeader;
        }
        parsed.header.stanzas.push_back(std::move(*stanza));
    }
    return Failure::kHeader;
}

std::string MarshalWithoutMac(const Header& header) {
    std::string out;
    out.append(kVersionLine).push_back('\n');
    // Stanzas and arguments go out in stored order; any reordering would change the bytes the MAC
    // is computed over.
    for (const Stanza& stanza : header.stanzas) {
        out.append(kStanzaPrefix).append(stanza.type);
        for (const std::string& arg : stanza.args) {
            out.append(" ").append(arg);
        }
        out.push_back('\n');
        AppendBody(stanza.body, out);
    }
    out.append(kMacMark);
    return out;
}

std::string Marshal(const Header& header) {
    std::string out = MarshalWithoutMac(header);
    // The marshalled text stopped at the dashes, so the space that completes kMacPrefix is added
    // here.
    out.append(" ").append(EncodeBase64(header.mac, Padding::kNone)).push_back('\n');
    return out;
}

}  // namespace age
