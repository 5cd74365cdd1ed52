#pragma once
// Code 2: a message protected by a password in the age v1 format, readable by the age tool.
// Encrypt produces armoured text; Decrypt reads it strictly; DecryptReceived first repairs what
// e-mail and editors do to pasted text. Passphrases are bytes (the UTF-8 of what was typed).

#include <string>
#include <string_view>

#include "age/bytes.h"
#include "age/failure.h"
#include "age/scrypt_stanza.h"
#include "age/secret_bytes.h"

namespace age {

// Armoured with CR LF line breaks, BEGIN at byte 0.
[[nodiscard]] Result<std::string> Encrypt(ByteView plaintext, std::string_view passphrase,
                                          int workFactor = kDefaultWorkFactor);

[[nodiscard]] Result<Bytes> EncryptBinary(ByteView plaintext, std::string_view passphrase,
                                          int workFactor = kDefaultWorkFactor);

[[nodiscard]] Result<SecretBytes> Decrypt(std::string_view armoured, std::string_view passphrase);
// The same, counting in `count` each key derivation it starts, whatever the outcome.
[[nodiscard]] Result<SecretBytes> Decrypt(std::string_view armoured, std::string_view passphrase,
                                          DerivationCount& count);

[[nodiscard]] Result<SecretBytes> DecryptBinary(ByteView file, std::string_view passphrase);

// For whatever the person pasted: the one message it holds that opens with the password
// (OpenReceived in received.h says which and how many there were).
[[nodiscard]] Result<SecretBytes> DecryptReceived(std::string_view pasted,
                                                  std::string_view passphrase);

}  // namespace age
