// The repair of pasted text in front of the strict armour reader. Each block it rebuilds is
// canonical armour (repairing it again changes nothing, and parse then serialise gives the same
// bytes), and it never turns a text that opens into a different plaintext. The quick check for a
// BEGIN line finds one wherever the repair finds a block, in UTF-8 and, for ASCII, in UTF-16.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "age/age.h"
#include "age/armor.h"
#include "age/repair.h"
#include "fuzz/bounded_memory.h"
#include "fuzz/check.h"

namespace {
constexpr std::string_view kPassphrase = "password";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BoundKeyDerivationMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool holds = age::ContainsArmor(text);
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) {
        Check(age::ContainsArmor(std::u16string(text.begin(), text.end())) == holds);
    }

    const auto blocks = age::FindArmorBlocks(text);
    Check(blocks.empty() || holds);
    for (const auto& block : blocks) {
        if (const auto& repaired = block.armor) {
            Check(age::RepairArmor(*repaired) == *repaired);
            if (const auto file = age::Dearmor(*repaired); file.ok()) {
                Check(age::Armor(file.value(), "\n") == *repaired);
            }
        }
    }

    const auto strict = age::Decrypt(text, kPassphrase);
    if (strict.ok()) {
        const auto received = age::DecryptReceived(text, kPassphrase);
        Check(received.ok());
        Check(age::AsText(received.value().view()) == age::AsText(strict.value().view()));
    }
    return 0;
}
