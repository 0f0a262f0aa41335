// Importing a master collection: 3,000 games of 80 half-moves in the accepted dialect,
// written once to a temporary folder, read and replayed into boards as the generator
// does (every board of every game held at once). The games are random legal games,
// written in standard algebraic notation with the disambiguation the rules require,
// castling, en passant and promotions included; 100 distinct games are repeated.
// Reports the time of one import and the process's peak resident size.
//
//   build/bench/bench_importar --benchmark_counters_tabular=true

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "board/historia.h"
#include "board/square.h"
#include "board/validator.h"
#include "learning/archivo_adaptacion.h"

namespace {

using torremanta::ArchivoAdaptacion;
using torremanta::Historia;
using torremanta::Position;
using torremanta::Validator;
using torremanta::digito_fila;
using torremanta::letra_columna;
using torremanta::nombre_casilla;

// One hundred distinct games written thirty times each give the 3,000 games of the collection;
// every game stops at eighty half-moves or earlier.
constexpr int PARTIDAS_DISTINTAS = 100;
constexpr int REPETICIONES = 30;
constexpr int MEDIOS_MOVIMIENTOS = 80;

// One random legal game as move text; `medios` gets its number of half-moves.
std::string partida_aleatoria(std::mt19937& azar, int& medios) {
    // Indexed by the piece type (pieza & 7), so the letters follow Position's type numbering;
    // pawns and castling never read it.
    static const char LETRA[] = "?RNBQK";
    Position tablero;
    Historia h;
    std::string texto;
    medios = 0;
    // The loop ends early when the side to move has no legal move, so `medios` can be below
    // eighty.
    for (int ply = 0; ply < MEDIOS_MOVIMIENTOS; ++ply) {
        struct Mov {
            int o, d;
            Position despues;
        };
        std::vector<Mov> legales;
        for (int o = 0; o < 64; ++o) {
            // Squares with a negative value, and pieces whose bit 8 differs from the side to move,
            // are skipped.
            if (tablero.tab[o] < 0 || (tablero.tab[o] & 8) != h.turno) continue;
            for (int d = 0; d < 64; ++d) {
                // A fresh Validator for each pair, because validateMove leaves the position after
                // the move in m_position, which is kept so the chosen move needs no replay.
                Validator v(tablero);
                if (v.validateMove(o, d, h)) legales.push_back({o, d, v.m_position});
            }
        }
        if (legales.empty()) break;
        const Mov m = legales[std::uniform_int_distribution<std::size_t>(0, legales.size() - 1)(azar)];
        const int pieza = tablero.tab[m.o];
        const int tipo = pieza & 7;
        std::string san;
        // A king moving two squares is castling: a larger destination is the kingside, "O-O".
        if (tipo == Position::KING && std::abs(m.d - m.o) == 2) {
            san = m.d > m.o ? "O-O" : "O-O-O";
        } else if (tipo == Position::PAWN) {
            // A pawn that changes file captures, and is written with its origin file, for example
            // "exd5".
            if (m.o % 8 != m.d % 8) san = std::string(1, letra_columna(m.o % 8)) + "x";
            san += nombre_casilla(m.d);
        } else {
            san = LETRA[tipo];
            // When another piece of the same kind and colour reaches the same square, the move
            // adds the origin file if no rival shares it, otherwise the rank if no rival shares
            // that, otherwise the whole square; rooks on a1 and h1 both reaching d1 give "Rad1".
            bool otra = false, misma_col = false, misma_fila = false;
            for (const Mov& x : legales)
                if (x.d == m.d && x.o != m.o && tablero.tab[x.o] == pieza) {
                    otra = true;
                    misma_col |= x.o % 8 == m.o % 8;
                    misma_fila |= x.o / 8 == m.o / 8;
                }
            if (otra && !misma_col) san += letra_columna(m.o % 8);
            else if (otra && !misma_fila) san += digito_fila(m.o / 8);
            else if (otra) san += nombre_casilla(m.o);
            // A non-negative destination holds a piece, so the move is a capture.
            if (tablero.tab[m.d] >= 0) san += 'x';
            san += nombre_casilla(m.d);
        }
        Position despues = m.despues;
        // Every pawn reaching the first or last rank becomes a queen, and the stored position is
        // corrected to match, keeping the colour bit.
        if (tipo == Position::PAWN && (m.d / 8 == 0 || m.d / 8 == 7)) {
            san += "=Q";
            despues.tab[m.d] = (pieza & 8) | Position::QUEEN;
        }
        // Numbers go before white's moves only: ply 0 gives "1. ", ply 2 gives "2. ".
        if (h.turno == Position::WHITE) texto += std::to_string(ply / 2 + 1) + ". ";
        texto += san + ' ';
        // The history learns the en passant square and the new turn before the next ply, so the
        // next Validator sees them.
        h.habilitar_al_paso(pieza, m.o, m.d);
        h.cambiar_turno_jugada();
        tablero = despues;
        ++medios;
    }
    return texto + "*";
}

struct Coleccion {
    std::filesystem::path carpeta;
    std::string archivo;
    // Expected boards: the half-moves of every written game, which the import must reproduce.
    std::size_t tableros = 0;

    Coleccion() {
        carpeta = std::filesystem::temp_directory_path() / ("torremanta-bench-importar-" + std::to_string(::getpid()));
        std::filesystem::create_directories(carpeta);
        archivo = (carpeta / "coleccion.pgn").string();
        // A fixed seed writes the same collection on every run.
        std::mt19937 azar(2024);
        std::vector<std::string> partidas;
        std::vector<int> medios(PARTIDAS_DISTINTAS);
        for (int i = 0; i < PARTIDAS_DISTINTAS; ++i) partidas.push_back(partida_aleatoria(azar, medios[i]));
        std::ofstream f(archivo, std::ios::binary);
        for (int r = 0; r < REPETICIONES; ++r)
            for (int i = 0; i < PARTIDAS_DISTINTAS; ++i) {
                // Each game gets three tags, a blank line, its moves and another blank line.
                f << "[Event \"bench\"]\n[White \"Obrantel, M.\"]\n[Black \"X\"]\n\n" << partidas[i] << "\n\n";
                tableros += static_cast<std::size_t>(medios[i]);
            }
    }
    ~Coleccion() {
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
};

// ru_maxrss is the peak over the process's whole life, the writing of the collection included.
long pico_residente_kib() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

void BM_ImportarColeccion(benchmark::State& state) {
    // Static, so the collection is written on the first call and removed at exit.
    static const Coleccion coleccion;
    const ArchivoAdaptacion a;
    std::size_t tableros = 0;
    for (auto _ : state) {
        const auto t = a.obtener_vector_tableros(a.obtener_vector_partidas(coleccion.archivo), "coleccion.pgn");
        tableros = 0;
        for (const auto& g : t) tableros += g.size();
        benchmark::DoNotOptimize(t.data());
    }
    // Only the last iteration's count is compared with the half-moves written.
    if (tableros != coleccion.tableros) state.SkipWithError("the replay lost boards");
    state.counters["partidas"] = PARTIDAS_DISTINTAS * REPETICIONES;
    state.counters["tableros"] = static_cast<double>(tableros);
    state.counters["bytes_pgn"] = static_cast<double>(std::filesystem::file_size(coleccion.archivo));
    state.counters["pico_rss_MiB"] = static_cast<double>(pico_residente_kib()) / 1024.0;
}
BENCHMARK(BM_ImportarColeccion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
