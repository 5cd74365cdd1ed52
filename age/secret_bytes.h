#pragma once
// Memory for secrets (file keys, derived keys, plaintext): taken from libsodium's guarded
// allocator, so it sits between guard pages, is kept out of swap where the system allows, and is
// wiped when released.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "age/bytes.h"
#include "age/failure.h"

namespace age {

// Overwrites memory that held a secret in a way the compiler may not leave out.
void WipeMemory(void* data, std::size_t size);

// Overwrites the stack below the caller's frame, where functions that have returned left copies
// of what they worked on (hashing a password, deriving a key).
void ScrubStack();

template <typename Char>
void Wipe(std::basic_string<Char>& text) {
    WipeMemory(text.data(), text.size() * sizeof(Char));
}

class SecretBytes {
  public:
    [[nodiscard]] static Result<SecretBytes> Allocate(std::size_t size);

    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes();

    // Only the first `size` bytes are used from now on; all of it is still wiped when released.
    void KeepFirst(std::size_t size) { size_ = size < size_ ? size : size_; }

    std::uint8_t* data() { return data_; }
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::span<std::uint8_t> span() { return {data_, size_}; }
    ByteView view() const { return {data_, size_}; }

  private:
    SecretBytes(std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    void Release();

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace age
