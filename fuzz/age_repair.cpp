// The repair of pasted text in front of the strict armour reader. Each block it rebuilds is
// canonical armour (repairing it again changes nothing, and parse then serialise gives the same
// bytes), and it never turns a text that opens into a different plaintext.
#include <cstddef>
#include <cstdint>
#include <string>

#include "age/age.h"
#include "age/armor.h"
#include "age/repair.h"
#include "fuzz/check.h"

namespace {
constexpr std::string_view kPassphrase = "password";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)age::ContainsArmor(text);

    for (const auto& block : age::FindArmorBlocks(text)) {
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
