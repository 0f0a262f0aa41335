// Building both classifiers at the speed of reading their databases. For each classifier
// and for 10,000 and 100,000 records (written once, with a fixed seed, into a temporary
// folder removed at exit), every iteration reads the database line by line with
// std::getline and then builds the classifier from it; the counters give both mean
// times, their ratio, the file's size and the build's peak heap (every operator new of
// the process is counted), which stays the same whatever the size of the file.
//
//   taskset -c 5 build/release/bench/bench_aprendizaje --benchmark_counters_tabular=true
//
// BM_EstimadorDirecto times the straightforward row-by-row estimator the tests compare
// the builds with, on 1,000 parameter records.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

enum class Base { aprendizaje, oponente };

// The databases, written once per kind and size into one temporary folder.
class Bases {
public:
    ~Bases() {
        std::error_code ec;
        if (!carpeta_.empty()) std::filesystem::remove_all(carpeta_, ec);
    }

    const std::string& ruta(Base base, int filas) {
        const auto clave = std::make_pair(base, filas);
        auto it = rutas_.find(clave);
        if (it != rutas_.end()) return it->second;
        if (carpeta_.empty()) {
            carpeta_ = std::filesystem::temp_directory_path() /
                       ("torremanta_bench_aprendizaje_" + std::to_string(::getpid()));
            std::filesystem::create_directories(carpeta_);
        }
        const char* nombre = base == Base::aprendizaje ? "aprendizaje_" : "adaptacion_";
        const std::string ruta = (carpeta_ / (nombre + std::to_string(filas) + ".txt")).string();
        std::FILE* f = std::fopen(ruta.c_str(), "wb");
        if (f == nullptr) std::abort();
        if (base == Base::aprendizaje) {
            escribir_aprendizaje(f, filas);
        } else {
            escribir_oponente(f, filas);
        }
        if (std::fclose(f) != 0) std::abort();
        return rutas_.emplace(clave, ruta).first->second;
    }

private:
    static void escribir(std::FILE* f, const std::string& linea) {
        if (std::fwrite(linea.data(), 1, linea.size(), f) != linea.size()) std::abort();
    }

    // Games of three records (the three phases), every parameter drawn uniformly from
    // its five candidates as the random side of a training game draws them.
    static void escribir_aprendizaje(std::FILE* f, int filas) {
        const std::vector<std::vector<int>> dominios = Heuristica::generar_vector_valores_parametros();
        std::mt19937_64 azar(20240601u + static_cast<unsigned>(filas));
        std::string linea;
        std::string_view resultado = ETIQUETAS_RESULTADO[0];
        for (int r = 0; r < filas; ++r) {
            if (r % 3 == 0) resultado = ETIQUETAS_RESULTADO[azar() % 3];
            linea = ETIQUETAS_ETAPA[static_cast<std::size_t>(r % 3)];
            linea += ' ';
            for (const std::vector<int>& dominio : dominios) {
                linea += std::to_string(dominio[azar() % dominio.size()]);
                linea += ' ';
            }
            linea += resultado;
            linea += " \n";
            escribir(f, linea);
        }
    }

    // Records of the three styles with every feature drawn from its states.
    static void escribir_oponente(std::FILE* f, int filas) {
        const auto& estados = Clasificador::estados_oponente();
        std::mt19937_64 azar(20240602u + static_cast<unsigned>(filas));
        std::string linea;
        for (int r = 0; r < filas; ++r) {
            linea.clear();
            for (const std::vector<std::string>& variable : estados) {
                linea += variable[azar() % variable.size()];
                linea += ' ';
            }
            linea += ESTILOS[azar() % ESTILOS.size()];
            linea += " \n";
            escribir(f, linea);
        }
    }

    std::filesystem::path carpeta_;
    std::map<std::pair<Base, int>, std::string> rutas_;
};

Bases& bases() {
    static Bases b;
    return b;
}

// The plain read the builds are measured against: every line into a std::string.
std::size_t leer_lineas(const std::string& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    std::string linea;
    std::size_t bytes = 0;
    while (std::getline(entrada, linea)) bytes += linea.size();
    return bytes;
}

bool construir(Base base, const std::string& ruta) {
    if (base == Base::aprendizaje) {
        Clasificador c(Heuristica::NUM_PARAMETROS);
        const bool leido = c.actualizar_clasificador_aprendizaje(ruta);
        benchmark::DoNotOptimize(c.variables.data());
        return leido;
    }
    Clasificador c(4);
    const bool leido = c.actualizar_clasificador_situacion_oponente(ruta);
    benchmark::DoNotOptimize(c.variables.data());
    return leido;
}

// One iteration: the plain read, then the build, each timed; the build's time is the
// benchmark's time.
void lectura_y_construccion(benchmark::State& state, Base base) {
    using Reloj = std::chrono::steady_clock;
    const std::string& ruta = bases().ruta(base, static_cast<int>(state.range(0)));
    leer_lineas(ruta);  // the file in the page cache before the first timing
    double lectura = 0.0;
    double construccion = 0.0;
    std::size_t pico = 0;
    for (auto _ : state) {
        const Reloj::time_point t0 = Reloj::now();
        benchmark::DoNotOptimize(leer_lineas(ruta));
        const Reloj::time_point t1 = Reloj::now();
        const std::size_t antes = heap_actual.load();
        heap_pico.store(antes);
        if (!construir(base, ruta)) state.SkipWithError("no se pudo leer la base");
        const Reloj::time_point t2 = Reloj::now();
        pico = std::max(pico, heap_pico.load() - antes);
        lectura += std::chrono::duration<double>(t1 - t0).count();
        construccion += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["filas"] = static_cast<double>(state.range(0));
    state.counters["MB_fichero"] = static_cast<double>(std::filesystem::file_size(ruta)) / MB;
    state.counters["ms_lectura"] = 1000.0 * lectura / n;
    state.counters["ms_construccion"] = 1000.0 * construccion / n;
    state.counters["razon"] = construccion / lectura;
    state.counters["MB_pico_heap"] = static_cast<double>(pico) / MB;
}

void BM_ClasificadorAprendizaje(benchmark::State& state) { lectura_y_construccion(state, Base::aprendizaje); }
void BM_ClasificadorOponente(benchmark::State& state) { lectura_y_construccion(state, Base::oponente); }

// The straightforward estimator: every row kept as strings, two passes per cell.
void BM_EstimadorDirecto(benchmark::State& state) {
    const std::string& ruta = bases().ruta(Base::aprendizaje, static_cast<int>(state.range(0)));
    const std::vector<std::vector<int>> dominios = Heuristica::generar_vector_valores_parametros();
    for (auto _ : state) {
        const Estimador estim(leer_filas(ruta, MAX_LINEA_APRENDIZAJE).filas);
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
}

BENCHMARK(BM_ClasificadorAprendizaje)->Arg(10000)->Arg(100000)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClasificadorOponente)->Arg(10000)->Arg(100000)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimadorDirecto)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace torremanta

BENCHMARK_MAIN();
