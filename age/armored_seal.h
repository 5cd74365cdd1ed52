#pragma once
// Sealing a long message straight into its armour, as the windows hold text (UTF-16). The
// plaintext is read a chunk at a time; each chunk is sealed and written as base64 lines at its
// place in the armour while the key is derived on another thread, so that only the first lines,
// which hold the header, wait for the derivation. No whole copy of the message, the payload or
// the binary file is made: the armour itself is the only long buffer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "age/failure.h"
#include "age/scrypt_stanza.h"

namespace age {

class PlaintextReader {
  public:
    // The plaintext's length in bytes, known before any of it is read.
    virtual std::size_t Size() const = 0;
    // The next out.size() bytes of the plaintext; never more than are left.
    virtual void Read(std::span<std::uint8_t> out) = 0;

  protected:
    ~PlaintextReader() = default;
};

class ArmorSink {
  public:
    // Room for exactly `length` characters, asked for once.
    virtual std::span<char16_t> Allocate(std::size_t length) = 0;

  protected:
    ~ArmorSink() = default;
};

// The armour as Encrypt writes it (CR LF line breaks, BEGIN at the start); the answer is its
// length. Nothing is asked of the sink when the passphrase is refused.
[[nodiscard]] Result<std::size_t> EncryptArmoredTo(PlaintextReader& plaintext,
                                                   std::string_view passphrase, int workFactor,
                                                   ArmorSink& armour);

}  // namespace age
