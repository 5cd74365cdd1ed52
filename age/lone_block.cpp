#include "age/lone_block.h"

#include <algorithm>
#include <utility>

#include "age/armor.h"
#include "age/beside.h"
#include "age/header.h"
#include "age/primitives.h"
#include "age/scrypt_stanza.h"
#include "age/sealed_file.h"

namespace age {
namespace {

// Far more than a password file's header, which is about 150 bytes.
constexpr std::size_t kHeaderPeek = 4096;

ReceivedOpening Refused(Refusal refusal) {
    ReceivedOpening opening;
    opening.blockCount = 1;
    opening.refusal =
        refusal.failure == Failure::kEmptyPassphrase ? Refusal{Failure::kWrongPassword} : refusal;
    return opening;
}

ReceivedOpening Opened(SecretBytes message) {
    ReceivedOpening opening;
    opening.outcome = ReceivedOpening::Outcome::kOpened;
    opening.message = std::move(message);
    opening.blockCount = 1;
    opening.openedCount = 1;
    return opening;
}

}  // namespace

// The verdicts keep the order of Decrypt's: armour, header, password, payload.
LoneBlockOpening OpenLoneBlock(std::u16string_view text, std::string_view passphrase,
                               DerivationCount& count) {
    LoneBlockOpening lone;
    const auto start = DearmorStart(text, kHeaderPeek);
    const auto header = start ? ParseHeader(*start) : Result<ParsedHeader>(Failure::kArmor);
    // Blocks run together, or lines e-mail re-wrapped, are left to the repair before any
    // derivation is spent on them.
    if (!header.ok() || !HasArmorLayout(text)) {
        return lone;
    }
    lone.taken = true;
    if (passphrase.empty()) {
        lone.opening = Refused({Failure::kEmptyPassphrase});
        return lone;
    }
    InitSodium();
    auto buffer = SecretBytes::Allocate(MaxDearmoredLength(text.size()));
    if (!buffer.ok()) {
        lone.opening = Refused(buffer.refusal());
        return lone;
    }
    auto fileKey = Beside(
        [&] { return UnwrapWithPassphrase(header.value().header.stanzas, passphrase, count); });
    const auto fileSize = DearmorTo(text, buffer.value().span());
    const auto key = fileKey.get();
    const std::span<std::uint8_t> file = buffer.value().span().first(fileSize.value_or(0));
    // Lines that are not strict armour further down: the repair may still mend them.
    if (!fileSize || file.size() < start->size() ||
        !std::equal(start->begin(), start->end(), file.begin())) {
        lone.taken = false;
        return lone;
    }
    lone.opening = [&] {
        const auto parsed = ParseFile(file);
        if (!parsed.ok()) {
            return Refused(parsed.refusal());
        }
        if (!key.ok()) {
            return Refused(key.refusal());
        }
        const auto opened = OpenFileInPlace(parsed.value(), key.value().view(), file);
        if (!opened.ok()) {
            return Refused(opened.refusal());
        }
        buffer.value().KeepFirst(opened.value());
        return Opened(std::move(buffer).value());
    }();
    lone.opening.derivations = count.started();
    return lone;
}

}  // namespace age
