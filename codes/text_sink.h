#pragma once
// Where a code writes a long text it makes: storage the caller owns, such as a window's own
// string, so that a many-megabyte text is built once, where it is wanted, and never copied whole.

#include <cstddef>
#include <span>
#include <string>

namespace codes {

class TextSink {
  public:
    // Room for exactly `length` UTF-16 units, asked for once. A code that then fails leaves
    // what it wrote there meaningless.
    virtual std::span<char16_t> Allocate(std::size_t length) = 0;

  protected:
    ~TextSink() = default;
};

// Into a standard string, for callers that hold their texts that way.
class U16StringSink final : public TextSink {
  public:
    std::span<char16_t> Allocate(std::size_t length) override {
        text.resize(length);
        return text;
    }

    std::u16string text;
};

}  // namespace codes
