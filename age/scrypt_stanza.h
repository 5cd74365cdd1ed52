#pragma once
// The passphrase recipient: the file key sealed under a key that scrypt derives from the
// passphrase, in a stanza "-> scrypt <salt> <log2 of N>".

#include <string_view>
#include <vector>

#include "age/failure.h"
#include "age/header.h"
#include "age/secret_bytes.h"

namespace age {

inline constexpr std::size_t kFileKeySize = 16;
inline constexpr std::size_t kScryptSaltSize = 16;

// age's default, about a second and 256 MiB; each step up doubles both.
inline constexpr int kDefaultWorkFactor = 18;
// The most a received file may ask for: 4 GiB and some fifteen seconds.
inline constexpr int kMaxWorkFactor = 22;

[[nodiscard]] Result<Stanza> WrapWithPassphrase(ByteView fileKey, std::string_view passphrase,
                                                int workFactor);

// Expects a lone scrypt stanza among `stanzas`.
[[nodiscard]] Result<SecretBytes> UnwrapWithPassphrase(const std::vector<Stanza>& stanzas,
                                                       std::string_view passphrase);

}  // namespace age
