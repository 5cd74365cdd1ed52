#include "age/received.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "age/age.h"
#include "age/repair.h"

namespace age {
namespace {

bool RefusedPassword(Failure failure) {
    return failure == Failure::kWrongPassword || failure == Failure::kEmptyPassphrase;
}

// Shallowest first; among equals, in the order of the text.
std::vector<std::size_t> TryOrder(const std::vector<ArmorBlock>& blocks) {
    std::vector<std::size_t> order(blocks.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return blocks[a].depth < blocks[b].depth;
    });
    return order;
}

Result<SecretBytes> TryBlock(const ArmorBlock& block, std::string_view passphrase,
                             DerivationCount& count) {
    if (!block.armor) {
        return Failure::kArmor;
    }
    return Decrypt(*block.armor, passphrase, count);
}

// What to report when nothing opened: `failures` in the order of the text, untried ones empty.
Refusal NoneOpened(const std::vector<std::optional<Refusal>>& failures) {
    for (const auto& failure : failures) {
        if (failure && RefusedPassword(failure->failure)) {
            return {Failure::kWrongPassword};
        }
    }
    for (const auto& failure : failures) {
        if (failure) {
            return *failure;
        }
    }
    return {Failure::kArmor};
}

}  // namespace

ReceivedOpening OpenReceived(std::string_view text, std::string_view passphrase) {
    DerivationCount count;
    return OpenReceived(text, passphrase, count);
}

ReceivedOpening OpenReceived(std::string_view text, std::string_view passphrase,
                             DerivationCount& count) {
    const std::vector<ArmorBlock> blocks = FindArmorBlocks(text);
    ReceivedOpening opening;
    opening.blockCount = blocks.size();
    opening.derivations = count.started();
    std::vector<std::optional<Refusal>> failures(blocks.size());
    // Counted as each derivation starts: one that ends in damaged armour cost as much as one that
    // ends in a verdict on the password. A block holds a lone stanza, so it starts one at most.
    const auto spent = [&] { return count.started() >= kMaxDerivationsPerOpening; };
    const std::vector<std::size_t> order = TryOrder(blocks);
    for (std::size_t at = 0; at < order.size() && !spent();) {
        const int depth = blocks[order[at]].depth;
        for (; at < order.size() && blocks[order[at]].depth == depth && !spent(); ++at) {
            auto tried = TryBlock(blocks[order[at]], passphrase, count);
            opening.derivations = count.started();
            if (!tried.ok()) {
                failures[order[at]] = tried.refusal();
            } else if (++opening.openedCount == 1) {
                opening.message = std::move(tried).value();
            } else {
                opening.message.reset();
            }
        }
        if (opening.openedCount > 0) {
            opening.outcome = opening.openedCount == 1 ? ReceivedOpening::Outcome::kOpened
                                                       : ReceivedOpening::Outcome::kSeveralOpened;
            return opening;
        }
    }
    opening.refusal = NoneOpened(failures);
    return opening;
}

}  // namespace age
