#pragma once
// The textual header: version line, recipient stanzas, MAC. Parsing accepts only the canonical
// form, so marshalling a parsed header gives back the very bytes received and the MAC can be
// checked over the marshalled form.

#include <cstddef>
#include <string>
#include <vector>

#include "age/bytes.h"
#include "age/failure.h"
#include "age/primitives.h"

namespace age {

inline constexpr std::string_view kVersionLine = "age-encryption.org/v1";

// Far beyond any real file; they bound what a hostile header can make us hold.
inline constexpr std::size_t kMaxHeaderSize = 1 << 20;
inline constexpr std::size_t kMaxStanzas = 256;

struct Stanza {
    std::string type;
    std::vector<std::string> args;
    Bytes body;
};

struct Header {
    std::vector<Stanza> stanzas;
    Mac mac{};
};

struct ParsedHeader {
    Header header;
    std::size_t size = 0;  // bytes up to and including the MAC line's line feed
};

[[nodiscard]] Result<ParsedHeader> ParseHeader(ByteView file);

// Everything the MAC covers: from the version line up to and including "---".
[[nodiscard]] std::string MarshalWithoutMac(const Header& header);

[[nodiscard]] std::string Marshal(const Header& header);

}  // namespace age
