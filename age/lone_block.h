#pragma once
// Nearly every paste is one armoured block as age writes it, with at most blank lines around it.
// Such a text is opened straight from the UTF-16 the window holds: no UTF-8 copy of the text, no
// repaired copy of the block; the armour is decoded into one buffer while the key is derived,
// and the payload is decrypted where it lies in that buffer. Any other text is left to
// OpenReceived, which finds and repairs the blocks of a whole e-mail.

#include <cstddef>
#include <string_view>

#include "age/received.h"
#include "age/scrypt_stanza.h"

namespace age {

struct LoneBlockOpening {
    // False when the text is not such a block: nothing was opened, and OpenReceived is to try,
    // within what is left of the budget.
    bool taken = false;
    ReceivedOpening opening;  // when taken
};

// Counts in `count` the key derivation it starts, whether or not the text is taken.
[[nodiscard]] LoneBlockOpening OpenLoneBlock(std::u16string_view text, std::string_view passphrase,
                                             DerivationCount& count);

}  // namespace age
