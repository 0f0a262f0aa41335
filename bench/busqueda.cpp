// Speed of the game-tree search over twenty fixed records with their histories, with
// the initial parameters:
// - Profundidad4/<record>: the reference search and the fast one at 4 plies (equal node
//   counts checked); counters: nodes, both rates and their ratio. Profundidad4/total
//   gives the same over the whole suite.
// - Rapida6/<record> and Rapida6/total: the fast search alone at 6 plies.
// - Rapida8/<record>: the fast search at 8 plies on three records.
// Run: build/release/bench/bench_busqueda (one core; --benchmark_filter=Rapida to skip
// the slow reference).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/busqueda.h"
#include "support/busqueda_referencia.h"
#include "support/corpus_busqueda.h"

namespace torremanta {
namespace {

using Reloj = std::chrono::steady_clock;

double segundos_desde(Reloj::time_point t0) { return std::chrono::duration<double>(Reloj::now() - t0).count(); }

struct Medida {
    long nodos = 0;
    double segundos = 0;
};

// Repeats the fast search until it has run for at least `minimo` seconds.
Medida medir_rapida(const Historia& h, int profundidad, const Heuristica& heur, double minimo) {
    Medida m;
    do {
        const auto t0 = Reloj::now();
        const NodoArbol r = buscar(h, profundidad, heur);
        m.segundos += segundos_desde(t0);
        m.nodos += r.nodos;
    } while (m.segundos < minimo);
    return m;
}

Medida medir_referencia(const Historia& h, int profundidad, const Heuristica& heur, double minimo) {
    Medida m;
    do {
        const auto t0 = Reloj::now();
        const test::referencia::Resultado r = test::referencia::buscar(h, profundidad, heur);
        m.segundos += segundos_desde(t0);
        m.nodos += r.nodos;
    } while (m.segundos < minimo);
    return m;
}

const Heuristica& inicial() {
    static const Heuristica h(1);
    return h;
}

void contadores(benchmark::State& state, const Medida& rapida, long nodos_por_busqueda) {
    state.counters["nodos"] = static_cast<double>(nodos_por_busqueda);
    state.counters["nodos_por_s"] = static_cast<double>(rapida.nodos) / rapida.segundos;
}

void comparar(benchmark::State& state, const std::vector<const Historia*>& registros) {
    for (auto _ : state) {
        Medida rapida, referencia;
        long nodos = 0;
        for (const Historia* h : registros) {
            const long n = buscar(*h, 4, inicial()).nodos;
            const long nr = test::referencia::buscar(*h, 4, inicial()).nodos;
            if (n != nr) state.SkipWithError("node counts differ");
            nodos += n;
            const Medida a = medir_rapida(*h, 4, inicial(), 0.05);
            const Medida b = medir_referencia(*h, 4, inicial(), 0.05);
            // Each search's rate weighs the records by their size, as one long run would.
            rapida.nodos += n;
            rapida.segundos += a.segundos * static_cast<double>(n) / static_cast<double>(a.nodos);
            referencia.nodos += n;
            referencia.segundos += b.segundos * static_cast<double>(n) / static_cast<double>(b.nodos);
        }
        state.SetIterationTime(rapida.segundos);
        contadores(state, rapida, nodos);
        state.counters["referencia_nodos_por_s"] = static_cast<double>(referencia.nodos) / referencia.segundos;
        state.counters["razon"] = referencia.segundos / rapida.segundos;
    }
}

void rapida(benchmark::State& state, const std::vector<const Historia*>& registros, int profundidad) {
    for (auto _ : state) {
        Medida total;
        long nodos = 0;
        for (const Historia* h : registros) {
            const Medida m = medir_rapida(*h, profundidad, inicial(), 0.0);
            total.nodos += m.nodos;
            total.segundos += m.segundos;
            nodos += m.nodos;
        }
        state.SetIterationTime(total.segundos);
        contadores(state, total, nodos);
    }
}

}  // namespace
}  // namespace torremanta

int main(int argc, char** argv) {
    using namespace torremanta;
    static const std::vector<test::CasoBusqueda> suite = test::suite_rendimiento();
    std::vector<const Historia*> todos;
    for (const auto& c : suite) todos.push_back(&c.h);
    auto registrar = [](const std::string& nombre, auto funcion) {
        benchmark::RegisterBenchmark(nombre.c_str(), funcion)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    };
    for (const auto& c : suite) {
        const std::vector<const Historia*> uno = {&c.h};
        registrar("Profundidad4/" + c.nombre, [uno](benchmark::State& s) { comparar(s, uno); });
    }
    registrar("Profundidad4/total", [todos](benchmark::State& s) { comparar(s, todos); });
    for (const auto& c : suite) {
        const std::vector<const Historia*> uno = {&c.h};
        registrar("Rapida6/" + c.nombre, [uno](benchmark::State& s) { rapida(s, uno, 6); });
    }
    registrar("Rapida6/total", [todos](benchmark::State& s) { rapida(s, todos, 6); });
    for (const auto& c : suite)
        if (c.nombre == "inicial" || c.nombre == "peones" || c.nombre == "final_torres") {
            const std::vector<const Historia*> uno = {&c.h};
            registrar("Rapida8/" + c.nombre, [uno](benchmark::State& s) { rapida(s, uno, 8); });
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
