#pragma once
// A message's UTF-8 read a piece at a time from its UTF-16, for sealing a long message without a
// whole UTF-8 copy of it: its length is measured first, then each piece is converted as it is
// asked for. Only the few bytes of a character cut by a piece's end are held between pieces,
// and they are wiped.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "age/armored_seal.h"

namespace codes {

class Utf8Reader final : public age::PlaintextReader {
  public:
    explicit Utf8Reader(std::u16string_view text);
    ~Utf8Reader();
    Utf8Reader(const Utf8Reader&) = delete;
    Utf8Reader& operator=(const Utf8Reader&) = delete;

    // 1-based position, in characters, of the first half of a character pair standing on its
    // own, which has no UTF-8; 0 when every character is whole. Such a text is not to be read.
    std::size_t BrokenAt() const { return brokenAt_; }

    std::size_t Size() const override { return size_; }
    void Read(std::span<std::uint8_t> out) override;

  private:
    std::u16string_view text_;
    std::size_t size_ = 0;
    std::size_t brokenAt_ = 0;
    std::size_t at_ = 0;  // the next unit of text_ to convert
    std::array<std::uint8_t, 4> carry_{};
    std::size_t carryAt_ = 0;
    std::size_t carrySize_ = 0;
};

}  // namespace codes
