// Building the parameter classifier from "aprendizaje.txt" as the file grows: databases
// of 1,000, 10,000 and 50,000 learning records drawn with a fixed seed from the real
// parameter domains, written to a temporary folder. Reports the build's time, its peak
// heap (every operator new of the process is counted) and the process's peak resident
// size, next to the time of merely reading the file and of tokenizing it, and the
// straightforward row-by-row estimator on the smallest database for the ratio.
//
//   build/bench/bench_aprendizaje --benchmark_counters_tabular=true

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/heuristica.h"
#include "learning/clasificador.h"
#include "learning/conteo_aprendizaje.h"
#include "learning/estimador.h"
#include "learning/tokenizador.h"

// ---- Heap counter: current and peak bytes allocated through operator new --------------
namespace {
std::atomic<std::size_t> heap_actual{0};
std::atomic<std::size_t> heap_pico{0};
constexpr std::size_t CABECERA = alignof(std::max_align_t);

void* reservar(std::size_t n) {
    void* p = std::malloc(n + CABECERA);
    if (p == nullptr) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    const std::size_t ahora = heap_actual.fetch_add(n) + n;
    std::size_t pico = heap_pico.load();
    while (ahora > pico && !heap_pico.compare_exchange_weak(pico, ahora)) {
    }
    return static_cast<char*>(p) + CABECERA;
}

void liberar(void* p) noexcept {
    if (p == nullptr) return;
    char* base = static_cast<char*>(p) - CABECERA;
    heap_actual.fetch_sub(*reinterpret_cast<std::size_t*>(base));
    std::free(base);
}
}  // namespace

void* operator new(std::size_t n) { return reservar(n); }
void* operator new[](std::size_t n) { return reservar(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return reservar(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { liberar(p); }
void operator delete[](void* p) noexcept { liberar(p); }
void operator delete(void* p, std::size_t) noexcept { liberar(p); }
void operator delete[](void* p, std::size_t) noexcept { liberar(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { liberar(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { liberar(p); }

namespace torremanta {
namespace {

constexpr double MB = 1024.0 * 1024.0;

double maxrss_mb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) * 1024.0 / MB;  // ru_maxrss is in KiB
}

// The databases, written once per size into one temporary folder removed at exit.
class Bases {
public:
    ~Bases() {
        std::error_code ec;
        if (!carpeta_.empty()) std::filesystem::remove_all(carpeta_, ec);
    }

    const std::string& ruta(int filas) {
        auto it = rutas_.find(filas);
        if (it != rutas_.end()) return it->second;
        if (carpeta_.empty()) {
            carpeta_ = std::filesystem::temp_directory_path() / ("torremanta_bench_aprendizaje_" + std::to_string(::getpid()));
            std::filesystem::create_directories(carpeta_);
        }
        const std::string ruta = (carpeta_ / ("aprendizaje_" + std::to_string(filas) + ".txt")).string();
        escribir(ruta, filas);
        return rutas_.emplace(filas, ruta).first->second;
    }

private:
    // Games of three records (the three phases), every parameter drawn uniformly from
    // its five candidates as the random side of a training game draws them.
    static void escribir(const std::string& ruta, int filas) {
        const std::vector<std::vector<int>> dominios = Heuristica::generar_vector_valores_parametros();
        std::mt19937_64 azar(20240601u + static_cast<unsigned>(filas));
        const char* etapas[] = {"APERTURA", "MEDIO", "FINAL"};
        const char* resultados[] = {"GANAN", "PIERDEN", "TABLAS"};
        std::FILE* f = std::fopen(ruta.c_str(), "wb");
        if (f == nullptr) std::abort();
        std::string linea;
        const char* resultado = resultados[0];
        for (int r = 0; r < filas; ++r) {
            if (r % 3 == 0) resultado = resultados[azar() % 3];
            linea = etapas[r % 3];
            linea += ' ';
            for (const std::vector<int>& dominio : dominios) {
                linea += std::to_string(dominio[azar() % dominio.size()]);
                linea += ' ';
            }
            linea += resultado;
            linea += " \n";
            if (std::fwrite(linea.data(), 1, linea.size(), f) != linea.size()) std::abort();
        }
        if (std::fclose(f) != 0) std::abort();
    }

    std::filesystem::path carpeta_;
    std::map<int, std::string> rutas_;
};

Bases& bases() {
    static Bases b;
    return b;
}

void contadores(benchmark::State& state, const std::string& ruta, std::size_t heap_base) {
    state.counters["filas"] = static_cast<double>(state.range(0));
    state.counters["MB_fichero"] = static_cast<double>(std::filesystem::file_size(ruta)) / MB;
    state.counters["MB_pico_heap"] = static_cast<double>(heap_pico.load() - heap_base) / MB;
    state.counters["MB_maxrss"] = maxrss_mb();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(ruta)));
}

// Merely reading the bytes, in the tokenizer's buffer size.
void BM_LeerFichero(benchmark::State& state) {
    const std::string& ruta = bases().ruta(static_cast<int>(state.range(0)));
    const std::size_t base = heap_actual.load();
    heap_pico.store(base);
    std::vector<char> buf(1 << 16);
    for (auto _ : state) {
        std::FILE* f = std::fopen(ruta.c_str(), "rb");
        std::size_t lineas = 0;
        for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;) {
            for (std::size_t i = 0; i < n; ++i) lineas += buf[i] == '\n';
        }
        std::fclose(f);
        benchmark::DoNotOptimize(lineas);
    }
    contadores(state, ruta, base);
}

// Reading and cutting into tokens, without counting.
void BM_Tokenizar(benchmark::State& state) {
    struct Contar : ReceptorTokens {
        std::size_t tokens = 0;
        void token(std::string_view) override { ++tokens; }
        void fin_linea() override {}
    };
    const std::string& ruta = bases().ruta(static_cast<int>(state.range(0)));
    const std::size_t base = heap_actual.load();
    heap_pico.store(base);
    for (auto _ : state) {
        Contar c;
        recorrer_tokens(ruta, c);
        benchmark::DoNotOptimize(c.tokens);
    }
    contadores(state, ruta, base);
}

// The whole build, as the program runs it at start-up and from the menu.
void BM_ConstruirClasificador(benchmark::State& state) {
    const std::string& ruta = bases().ruta(static_cast<int>(state.range(0)));
    const std::size_t base = heap_actual.load();
    heap_pico.store(base);
    for (auto _ : state) {
        Clasificador c(Heuristica::NUM_PARAMETROS);
        if (!c.actualizar_clasificador_aprendizaje(ruta)) state.SkipWithError("no se pudo leer la base");
        benchmark::DoNotOptimize(c.variables.data());
    }
    contadores(state, ruta, base);
}

// The straightforward estimator: every row kept as strings, two passes per cell.
void BM_EstimadorDirecto(benchmark::State& state) {
    const std::string& ruta = bases().ruta(static_cast<int>(state.range(0)));
    const std::vector<std::vector<int>> dominios = Heuristica::generar_vector_valores_parametros();
    const std::size_t base = heap_actual.load();
    heap_pico.store(base);
    for (auto _ : state) {
        const Estimador estim(leer_filas(ruta).filas);
        float suma = 0;
        for (std::size_t i = 0; i < dominios.size(); ++i) {
            for (int candidato : dominios[i]) {
                const std::string v = std::to_string(candidato);
                for (std::string_view e : ETIQUETAS_ETAPA) {
                    for (std::string_view r : ETIQUETAS_RESULTADO) {
                        suma += estim.calcular_probabilidad_condicionada(static_cast<int>(i), v, std::string(e),
                                                                         std::string(r));
                    }
                }
            }
        }
        benchmark::DoNotOptimize(suma);
    }
    contadores(state, ruta, base);
}

BENCHMARK(BM_LeerFichero)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tokenizar)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConstruirClasificador)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimadorDirecto)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace torremanta

BENCHMARK_MAIN();
