#pragma once
// Opening what the person pasted, which may be a whole e-mail thread: the newest message of a
// reply is the least quoted one, so blocks are tried shallowest first, and the search stops at the
// first depth where one opens. A message opened by chance from an old quote would be shown as if
// it were new; so the caller learns how many blocks there were, and more than one opening at
// the same depth is refused rather than guessed.

#include <cstddef>
#include <optional>
#include <string_view>

#include "age/failure.h"
#include "age/scrypt_stanza.h"
#include "age/secret_bytes.h"

namespace age {

// Each derivation takes a second or more; a text with many blocks must not hold the window for
// minutes. Every derivation started counts, whatever its outcome.
inline constexpr std::size_t kMaxDerivationsPerOpening = 8;

struct ReceivedOpening {
    enum class Outcome { kOpened, kSeveralOpened, kNoneOpened };

    Outcome outcome = Outcome::kNoneOpened;
    std::optional<SecretBytes> message;  // kOpened
    std::size_t blockCount = 0;          // distinct blocks found in the text
    std::size_t openedCount = 0;         // blocks that opened, at the depth where any did
    std::size_t derivations = 0;         // key derivations started for this answer
    // kNoneOpened: a wrong password if any block refused the password, else the first block's
    // own failure (kArmor when the text holds no block).
    Refusal refusal{Failure::kArmor};
};

[[nodiscard]] ReceivedOpening OpenReceived(std::string_view text, std::string_view passphrase);
// The same within a budget that `count` has already begun to spend.
[[nodiscard]] ReceivedOpening OpenReceived(std::string_view text, std::string_view passphrase,
                                           DerivationCount& count);

}  // namespace age
