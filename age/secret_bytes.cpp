#include "age/secret_bytes.h"

#include <sodium.h>

#include <utility>

#include "age/primitives.h"

namespace age {

void WipeMemory(void* data, std::size_t size) {
    sodium_memzero(data, size);
}

// Deeper than the frames of scrypt and of the armour and header code it is called after.
void ScrubStack() {
    sodium_stackzero(64 * 1024);
}

Result<SecretBytes> SecretBytes::Allocate(std::size_t size) {
    InitSodium();
    if (size == 0) {
        return SecretBytes(nullptr, 0);
    }
    auto* data = static_cast<std::uint8_t*>(sodium_malloc(size));
    if (data == nullptr) {
        return Failure::kOutOfMemory;
    }
    return SecretBytes(data, size);
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

SecretBytes::~SecretBytes() {
    Release();
}

// sodium_free wipes the memory before unmapping it.
void SecretBytes::Release() {
    if (data_ != nullptr) {
        sodium_free(data_);
    }
    data_ = nullptr;
    size_ = 0;
}

}  // namespace age
