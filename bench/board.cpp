// Move-rule throughput: perft from the start position and from Kiwipete, counting every
// (origin, destination) pair through a fresh Validator as the search does.
#include <benchmark/benchmark.h>

#include "support/fen.h"
#include "support/perft.h"

namespace {

void BM_PerftInicio(benchmark::State& state) {
    const auto h = torremanta::test::historia_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    std::int64_t nodos = 0;
    for (auto _ : state) {
        nodos = torremanta::test::perft(h, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(nodos);
    }
    state.counters["hojas"] = static_cast<double>(nodos);
    state.counters["hojas/s"] = benchmark::Counter(static_cast<double>(nodos), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PerftInicio)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_PerftKiwipete(benchmark::State& state) {
    const auto h = torremanta::test::historia_fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
    for (auto _ : state) benchmark::DoNotOptimize(torremanta::test::perft(h, 2));
}
BENCHMARK(BM_PerftKiwipete)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
