#pragma once
// Between the windows' UTF-16 and the UTF-8 that Code 2 seals, strict both ways.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "codes/text_sink.h"

namespace codes {

struct Utf8 {
    std::string text;
    // 1-based position, in characters, of the first half of a character pair standing on its
    // own (written as U+FFFD); 0 when every character is whole.
    std::size_t brokenAt = 0;
};

[[nodiscard]] Utf8 ToUtf8(std::u16string_view text);

// Nothing for bytes that are not UTF-8: overlong forms, surrogates, values past U+10FFFF and
// cut-off sequences are all refused.
[[nodiscard]] std::optional<std::u16string> FromUtf8(std::string_view bytes);
// The same into the sink; false, with nothing asked of the sink, for bytes that are not UTF-8.
[[nodiscard]] bool FromUtf8(std::string_view bytes, TextSink& text);

}  // namespace codes
