// Opening a clean Code 2 block against its floor, the key derivation alone (libsodium's scrypt
// at the file's work factor): the repair and the decoding of the armour must cost little beside
// it, however long the message.
#include <benchmark/benchmark.h>
#include <sodium.h>

#include <string>

#include "age/age.h"
#include "age/armor.h"
#include "age/repair.h"

namespace {

constexpr std::string_view kPassphrase = "bench pass";
constexpr int kWorkFactor = 18;

// age's own layout (CR LF, as the compose window puts it on the clipboard), inside an e-mail.
const std::string& CleanMail(std::size_t size) {
    static std::string mail;
    static std::size_t madeFor = 0;
    if (madeFor != size) {
        std::string message(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            message[i] = "Meet me at the old mill at nine.\r\n"[i % 34];
        }
        mail = "Hi Bob,\r\n\r\n" +
               age::Encrypt(age::AsBytes(message), kPassphrase, kWorkFactor).value() +
               "\r\nAnn\r\n";
        madeFor = size;
    }
    return mail;
}

void BM_ScryptAlone(benchmark::State& state) {
    if (sodium_init() < 0) {
        state.SkipWithError("libsodium did not start");
        return;
    }
    unsigned char key[32];
    const unsigned char salt[44] = {};
    for (auto _ : state) {
        const int status = crypto_pwhash_scryptsalsa208sha256_ll(
            reinterpret_cast<const unsigned char*>(kPassphrase.data()), kPassphrase.size(), salt,
            sizeof salt, std::uint64_t{1} << kWorkFactor, 8, 1, key, sizeof key);
        benchmark::DoNotOptimize(status);
    }
}

void BM_FindArmorBlocks(benchmark::State& state) {
    const std::string& mail = CleanMail(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto blocks = age::FindArmorBlocks(mail);
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(mail.size()));
}

// The same block quoted once, which takes the slow repair.
void BM_FindArmorBlocksQuoted(benchmark::State& state) {
    const std::string& clean = CleanMail(static_cast<std::size_t>(state.range(0)));
    std::string quoted = "> ";
    for (char c : clean) {
        quoted.push_back(c);
        if (c == '\n') {
            quoted.append("> ");
        }
    }
    for (auto _ : state) {
        auto blocks = age::FindArmorBlocks(quoted);
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(quoted.size()));
}

void BM_Dearmor(benchmark::State& state) {
    const std::string armor = *age::RepairArmor(CleanMail(std::size_t(state.range(0))));
    for (auto _ : state) {
        auto file = age::Dearmor(armor);
        benchmark::DoNotOptimize(file.ok());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(armor.size()));
}

// Everything the decrypt window asks of the library: find, repair, decode, derive, open.
void BM_DecryptReceived(benchmark::State& state) {
    const std::string& mail = CleanMail(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto opened = age::DecryptReceived(mail, kPassphrase);
        if (!opened.ok()) {
            state.SkipWithError("did not open");
        }
    }
}

void BM_ContainsArmorInProse(benchmark::State& state) {
    std::string prose;
    while (prose.size() < std::size_t(state.range(0))) {
        prose += "A plain line of a long letter, nothing sealed in it at all.\r\n";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(age::ContainsArmor(prose));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(prose.size()));
}

constexpr std::int64_t kMiB = 1 << 20;

BENCHMARK(BM_ScryptAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindArmorBlocks)->Arg(1 * kMiB)->Arg(64 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindArmorBlocksQuoted)->Arg(64 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dearmor)->Arg(64 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptReceived)
    ->Arg(1 * kMiB)
    ->Arg(64 * kMiB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ContainsArmorInProse)->Arg(10 * kMiB)->Unit(benchmark::kMillisecond);

}  // namespace
