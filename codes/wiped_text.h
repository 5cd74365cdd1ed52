#pragma once
// A copy of a secret in the 8-bit set, wiped when it goes: the stack scrub after a code's call
// does not reach every frame (AddressSanitizer keeps frames off the stack, for one).

#include <utility>

#include "age/secret_bytes.h"
#include "cipher/text.h"

namespace codes {

class WipedText {
  public:
    WipedText() = default;
    explicit WipedText(cipher::Text text) : text(std::move(text)) {}
    ~WipedText() { age::Wipe(text); }
    WipedText(const WipedText&) = delete;
    WipedText& operator=(const WipedText&) = delete;

    cipher::Text text;
};

}  // namespace codes
