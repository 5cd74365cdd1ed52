// One Decrypt press on thirty forged blocks of more than a megabyte each, at work factor 16: the
// blocks under other passwords, or damaged past their header, which is found only once the
// key is being derived. Both must stop at eight derivations and take about the same time.
#include <benchmark/benchmark.h>

#include <string>

#include "age/age.h"
#include "age/received.h"

namespace {

constexpr std::string_view kPassphrase = "bench pass";
constexpr int kWorkFactor = 16;
constexpr int kBlocks = 30;
constexpr std::size_t kMessageSize = 800 * 1024;

std::string Block(int number, std::string_view passphrase) {
    std::string message(kMessageSize, 'x');
    message[0] = static_cast<char>('a' + number % 26);
    message[1] = static_cast<char>('a' + number / 26);
    return age::Encrypt(age::AsBytes(message), passphrase, kWorkFactor).value();
}

// Padding in the midst of the middle line: repaired as it stands, refused by the full decoding.
std::string Damaged(std::string armor) {
    armor[armor.find('\n', armor.size() / 2) + 11] = '=';
    return armor;
}

const std::string& Forged(bool damaged) {
    static std::string texts[2];
    std::string& text = texts[damaged ? 1 : 0];
    if (text.empty()) {
        for (int i = 0; i < kBlocks; ++i) {
            text +=
                damaged ? Damaged(Block(i, kPassphrase)) : Block(i, "other " + std::to_string(i));
            text += "\r\n";
        }
    }
    return text;
}

void BM_PressOnThirtyForgedBlocks(benchmark::State& state) {
    const std::string& text = Forged(state.range(0) != 0);
    std::size_t derivations = 0;
    for (auto _ : state) {
        const age::ReceivedOpening opening = age::OpenReceived(text, kPassphrase);
        derivations = opening.derivations;
        benchmark::DoNotOptimize(opening.refusal);
    }
    state.counters["derivations"] = static_cast<double>(derivations);
    state.SetLabel(state.range(0) != 0 ? "damaged past the header" : "intact, other passwords");
}
BENCHMARK(BM_PressOnThirtyForgedBlocks)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
