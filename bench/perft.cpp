// Leaves per second of the search's move generator: perft from the start position to
// depth 6 (119,060,324 leaves) and from a middle-game position to depth 5.

#include <benchmark/benchmark.h>

#include "engine/tablero.h"
#include "support/fen.h"

namespace torremanta {
namespace {

// A negative `esperadas` skips the check; otherwise the count from the last iteration must match
// it.
void perft_desde(benchmark::State& state, const char* fen, long esperadas) {
    const Historia h = test::historia_fen(fen);
    Tablero t;
    t.colocar(h);
    const int profundidad = static_cast<int>(state.range(0));
    long hojas = 0;
    for (auto _ : state) {
        hojas = perft(t, profundidad);
        benchmark::DoNotOptimize(hojas);
    }
    if (esperadas >= 0 && hojas != esperadas) state.SkipWithError("wrong leaf count");
    state.counters["hojas"] = static_cast<double>(hojas);
    // With kIsIterationInvariantRate the leaves are multiplied by the iterations and divided by
    // the total time, giving leaves per second.
    state.counters["hojas_por_segundo"] =
        benchmark::Counter(static_cast<double>(hojas), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PerftInicial(benchmark::State& state) {
    // Only depth 6 has a known count here; depth 5 passes -1 and is not checked.
    perft_desde(state, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
                state.range(0) == 6 ? 119060324 : -1);
}
BENCHMARK(BM_PerftInicial)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PerftMedioJuego(benchmark::State& state) {
    perft_desde(state, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", -1);
}
// Depth 4 from the middle game, three runs, no expected count.
BENCHMARK(BM_PerftMedioJuego)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace torremanta

BENCHMARK_MAIN();
