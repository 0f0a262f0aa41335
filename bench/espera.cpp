// The user's wait: wall time of one machine move at the budgets "10 ms", "500 ms" and
// "2 seg", over the twenty records of the speed suite, with the initial parameters.
//
// The search looks at its deadline only between the iterations of its deepening, so
// one run whose clock is read at every iteration's end gives the wait at every budget:
// with a budget of B ms the move comes at the end of the first iteration that ends at B
// or later (or of the last, when a mate or draw value stops the deepening earlier).
// Each record is searched once with the largest budget (Espera/<record>, counters per
// budget: wait in ms and depth reached); afterwards the median and the worst wait per
// budget are printed with the depths reached.
// Run: build/release/bench/bench_espera (one core; minutes: a middle game can spend
// most of a minute in the iteration that crosses two seconds). With --cpu the search's
// clock is the thread's processor time instead of the wall clock: on a machine shared
// with other work that gives what the wait would be on an idle core.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/busqueda.h"
#include "support/corpus_busqueda.h"

namespace torremanta {
namespace {

constexpr std::array<long, 3> PRESUPUESTOS = {10, 500, 2000};
constexpr std::array<const char*, 3> NOMBRES = {"10 ms", "500 ms", "2 seg"};

// Milliseconds of the clock the waits are measured with.
bool reloj_cpu = false;
double ahora_ms() {
    if (reloj_cpu) {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Espera {
    double ms;
    int profundidad;
};

// Waits per budget, by record, filled by the benchmarks.
std::map<std::string, std::array<Espera, 3>>& esperas() {
    static std::map<std::string, std::array<Espera, 3>> m;
    return m;
}

void BM_Espera(benchmark::State& state, const test::CasoBusqueda& caso) {
    const Heuristica heur(1);
    for (auto _ : state) {
        // Every reading of the search's clock, in milliseconds; the readings after the
        // first two (start and deadline) are the ends of the iterations.
        std::vector<double> lecturas;
        const double t0 = ahora_ms();
        const Busqueda::Reloj reloj = [&] {
            const double ms = ahora_ms() - t0;
            lecturas.push_back(ms);
            return static_cast<long>(ms);
        };
        std::ostringstream resumen;
        const Busqueda b(PRESUPUESTOS.back(), caso.h, heur, reloj, resumen);
        state.SetIterationTime(lecturas.back() / 1000.0);
        // lecturas: start, deadline, one per iteration that did not stop on a value, the
        // total. The iteration ends are readings 2 .. n-2, and the total ends the last one.
        std::vector<double> fines(lecturas.begin() + 2, lecturas.end() - 1);
        if (static_cast<int>(fines.size()) < b.profundidad / 2) fines.push_back(lecturas.back());
        std::array<Espera, 3> r{};
        for (std::size_t i = 0; i < PRESUPUESTOS.size(); ++i) {
            std::size_t k = 0;
            while (k + 1 < fines.size() && fines[k] < static_cast<double>(PRESUPUESTOS[i])) ++k;
            r[i] = {fines[k], 2 * static_cast<int>(k + 1)};
        }
        esperas()[caso.nombre] = r;
        for (std::size_t i = 0; i < PRESUPUESTOS.size(); ++i) {
            state.counters[std::string("ms_") + std::to_string(PRESUPUESTOS[i])] = r[i].ms;
            state.counters[std::string("prof_") + std::to_string(PRESUPUESTOS[i])] = r[i].profundidad;
        }
    }
}

void imprimir_resumen() {
    if (esperas().empty()) return;
    std::printf("\nWait for one machine move over %zu records (initial parameters, %s):\n", esperas().size(),
                reloj_cpu ? "processor time of the search's thread" : "wall clock");
    std::printf("%-8s %12s %12s %14s  %s\n", "budget", "median ms", "worst ms", "worst record", "depths reached");
    for (std::size_t i = 0; i < PRESUPUESTOS.size(); ++i) {
        std::vector<double> ms;
        std::map<int, int> profundidades;
        std::string peor;
        double maximo = -1;
        for (const auto& [nombre, r] : esperas()) {
            ms.push_back(r[i].ms);
            ++profundidades[r[i].profundidad];
            if (r[i].ms > maximo) maximo = r[i].ms, peor = nombre;
        }
        std::sort(ms.begin(), ms.end());
        const std::size_t n = ms.size();
        const double mediana = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
        std::string prof;
        for (const auto& [p, cuantos] : profundidades)
            prof += std::to_string(p) + " plies x" + std::to_string(cuantos) + "  ";
        std::printf("%-8s %12.1f %12.1f %14s  %s\n", NOMBRES[i], mediana, maximo, peor.c_str(), prof.c_str());
    }
}

}  // namespace
}  // namespace torremanta

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--cpu") {
            torremanta::reloj_cpu = true;
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    static const auto suite = torremanta::test::suite_rendimiento();
    for (const auto& caso : suite)
        benchmark::RegisterBenchmark(("Espera/" + caso.nombre).c_str(), torremanta::BM_Espera, caso)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    torremanta::imprimir_resumen();
    return 0;
}
