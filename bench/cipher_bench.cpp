// Throughput of the shift cipher beside memcpy of the same size.
#include <benchmark/benchmark.h>

#include <cstring>

#include "cipher/shift_cipher.h"

namespace {

cipher::Text SampleText(std::size_t size) {
    cipher::Text text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>("The quick brown fox\r\n"[i % 21]);
    }
    return text;
}

void BM_Memcpy(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const cipher::Text source = SampleText(size);
    cipher::Text destination(size, '\0');
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), size);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The program hands the cipher texts it owns, which are shifted in place.
template <cipher::Text (*Transform)(cipher::Text)>
void BM_InPlace(benchmark::State& state) {
    cipher::Text text = SampleText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        text = Transform(std::move(text));
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A caller that keeps its input pays for a fresh copy, page faults included.
void BM_EncodeTextOfACopy(benchmark::State& state) {
    const cipher::Text text = SampleText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(cipher::EncodeText(text));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr int64_t kSizes[] = {4 << 10, 1 << 20, 64 << 20};

}  // namespace

BENCHMARK(BM_Memcpy)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);
BENCHMARK(BM_InPlace<cipher::EncodeText>)
    ->Name("BM_EncodeText")
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2]);
BENCHMARK(BM_InPlace<cipher::DecodeText>)
    ->Name("BM_DecodeText")
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2]);
BENCHMARK(BM_EncodeTextOfACopy)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);
