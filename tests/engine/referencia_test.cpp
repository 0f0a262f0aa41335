#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "support/busqueda_referencia.h"
#include "support/fen.h"
#include "support/jugadas_referencia.h"
#include "support/jugar.h"

namespace torremanta {
namespace {

using test::referencia::buscar;
using test::referencia::NodoArbol;
using test::referencia::profundizar;
using test::referencia::Resultado;

// Record of the FEN followed by the legal moves written as "g1f3 b8c8 ...".
Historia partida(const std::string& fen, const std::string& movimientos = "") {
    Historia h = test::historia_fen(fen);
    std::istringstream in(movimientos);
    for (std::string m; in >> m;) {
        if (!test::jugar(h, m.substr(0, 2), m.substr(2, 2))) throw std::invalid_argument("illegal move " + m);
    }
    return h;
}

// The board after one more move ("" for none).
std::optional<Position> tras(const std::string& fen, const std::string& movimientos, const std::string& m) {
    if (m.empty()) return std::nullopt;
    return partida(fen, movimientos + " " + m).ultimo_pos();
}

// Plain minimax without pruning: the value alpha-beta must reach at the root, and the
// first root move that reaches it. Valid where no repetition can occur.
int minimax(const Historia& h, int d, int max, const Heuristica& heur, Position* mejor) {
    if (d >= max) return heur.evaluar(h);
    const bool negras = h.turno == Position::BLACK;
    std::optional<int> valor;
    for (const test::JugadaReferencia& j : test::jugadas_legales(h)) {
        const Historia hijo = test::jugar(h, j);
        const int x = minimax(hijo, d + 1, max, heur, nullptr);
        if (!valor || (negras ? x > *valor : x < *valor)) {
            valor = x;
            if (mejor) *mejor = hijo.ultimo_pos();
        }
    }
    if (valor) return *valor;
    if (h.Jaque()) return negras ? -9999 : 9999;
    return NodoArbol::valor_tablas(h.turno, heur.evaluar(h));
}

constexpr const char* INICIO = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

// ---------------------------------------------------------------- worked cases

struct Caso {
    const char* nombre;
    const char* fen;
    const char* movimientos;  // played before the search
    int profundidad;
    int utilidad;
    const char* mejor;  // root move leading to the expected best board; "" for none
    bool hoja;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class Referencia : public ::testing::TestWithParam<Caso> {};

TEST_P(Referencia, CasoTrabajado) {
    const Caso& c = GetParam();
    const Historia h = partida(c.fen, c.movimientos);
    const std::size_t entradas = h.jugadas.size();
    const Heuristica heur(1);
    const Resultado r = buscar(h, c.profundidad, heur);
    EXPECT_EQ(r.utilidad, c.utilidad);
    EXPECT_EQ(r.hoja, c.hoja);
    const auto mejor = tras(c.fen, c.movimientos, c.mejor);
    EXPECT_EQ(r.mejor, mejor ? *mejor : Position()) << "best board differs";
    EXPECT_EQ(h.jugadas.size(), entradas);
    EXPECT_GT(r.nodos, 0);
}

// Knight shuffles on g1/f3 while the black king walks b8/c8 (or a8/b8): after eight
// entries the root side can repeat the start position a third time.
constexpr const char* CICLO_C8 = "2k5/8/8/8/8/8/8/K5N1 w - -";
constexpr const char* CICLO_A8 = "k7/8/8/8/8/8/8/K5N1 w - -";

INSTANTIATE_TEST_SUITE_P(
    Casos, Referencia,
    ::testing::Values(
        // White king e3: d2, e2 and f2 all reach -20; the first in cell order is kept.
        Caso{"EmpateConservaPrimero", "7k/8/8/8/8/4K3/8/8 w - -", "", 1, 20 + 20, "e3d2", false},
        Caso{"EmpateConservaPrimeroProf2", "7k/8/8/8/8/4K3/8/8 w - -", "", 2, 40 + 20, "e3d2", false},
        // Back-rank mate in one for either side.
        Caso{"MateEnUnoBlancas", "6k1/5ppp/8/8/8/8/8/R5K1 w - -", "", 2, -9999, "a1a8", false},
        Caso{"MateEnUnoNegras", "r5k1/8/8/8/8/8/5PPP/6K1 b - -", "", 2, 9999, "a8a1", false},
        // Mate in two (Kc7 Ka7 Ra1#) is worth the same as a mate in one.
        Caso{"MateEnDos", "k7/8/2K5/8/8/8/8/7R w - -", "", 4, -9999, "c6c7", false},
        // The mating Ra8 at the depth limit is only a leaf worth (300 + 40) - (510 + 40),
        // so Ra7 (rook table 15 on rank 7) is preferred.
        Caso{"MateEnElLimite", "6k1/5ppp/8/8/8/8/8/R5K1 w - -", "", 1, 340 - 555, "a1a7", false},
        Caso{"MateEnLaRaiz", "R5k1/5ppp/8/8/8/8/8/6K1 b - -", "", 0, 340 - 550, "", true},
        Caso{"MateSinJugadas", "R5k1/5ppp/8/8/8/8/8/6K1 b - -", "", 2, -9999, "", true},
        // Stalemated Black with the initial heuristic (e < 0), stalemated White (e >= 0).
        Caso{"AhogadoNegras", "k7/2Q5/1K6/8/8/8/8/8 b - -", "", 2, -9998, "", true},
        Caso{"AhogadoBlancas", "K7/2q5/1k6/8/8/8/8/8 w - -", "", 2, -9998, "", true},
        // The second root move (Kb8-c8) repeats: draw for Black with e < 0, best board
        // still the first move's.
        Caso{"RepeticionNoPrimera", CICLO_C8, "g1f3 c8b8 f3g1 b8c8 g1f3 c8b8 f3g1", 2, -9998, "b8a8", false},
        // The first root move (Kb8-a8) repeats: a leaf with the draw value.
        Caso{"RepeticionPrimera", CICLO_A8, "g1f3 a8b8 f3g1 b8a8 g1f3 a8b8 f3g1", 2, -9998, "", true},
        // White's first move (Ka1-a2) repeats; White is a knight up (e < 0), so the
        // draw is a loss for White.
        Caso{"RepeticionBlancas", "7k/8/8/8/8/8/K7/6N1 w - -",
             "a2a1 h8g8 a1a2 g8h8 a2a1 h8g8 g1f3 g8h7 f3g1 h7h8", 2, 9998, "", true},
        // A side without pieces keeps its own board: White's best board is the king
        // move itself (Kb1, where Black's stalemate is worth -9998), not the set-up.
        Caso{"BandoSinPiezas", "8/8/8/8/8/8/8/K7 w - -", "", 2, -9998, "a1b1", false}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------- alpha-beta against minimax

TEST(ReferenciaMinimax, IgualQueMinimaxSinPoda) {
    const char* fens[] = {
        INICIO,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq -",
        "4k3/1P6/8/8/8/8/6p1/4K3 w - -",
    };
    const Heuristica inicial(1);
    const Heuristica azar(2, {}, std::make_shared<Aleatorio>(17));
    for (const char* fen : fens) {
        const Historia h = test::historia_fen(fen);
        for (const Heuristica* heur : {&inicial, &azar}) {
            for (int prof : {1, 2, 3}) {
                // Depth 3 only on the small boards, to keep the test fast.
                if (prof == 3 && std::count_if(h.ultimo_tablero().begin(), h.ultimo_tablero().end(),
                                               [](int c) { return c >= 0; }) > 12)
                    continue;
                Position mejor;
                const int v = minimax(h, 0, prof, *heur, &mejor);
                const Resultado r = buscar(h, prof, *heur);
                EXPECT_EQ(r.utilidad, v) << fen << " depth " << prof;
                EXPECT_EQ(r.mejor, mejor) << fen << " depth " << prof;
                EXPECT_FALSE(r.hoja);
            }
        }
    }
}

// Fifteen black queens put every leaf beyond +10001. A node still takes its first child
// whatever its value, and cuts off only after that.
TEST(ReferenciaMinimax, ValoresMasAllaDelMate) {
    const Heuristica heur(1);
    const Historia blancas = test::historia_fen("qqqqkqqq/qqqqqqqq/8/8/8/8/PP6/K7 w - -");
    Position mejor;
    const int v = minimax(blancas, 0, 1, heur, &mejor);
    ASSERT_GT(v, 10001);
    Resultado r = buscar(blancas, 1, heur);
    EXPECT_EQ(r.utilidad, v);
    EXPECT_EQ(r.mejor, mejor);
    EXPECT_EQ(r.mejor, partida("qqqqkqqq/qqqqqqqq/8/8/8/8/PP6/K7 w - -", "a2a4").ultimo_pos());

    // White has a3 and a4 only; each Black reply node meets beta at its first child.
    r = buscar(blancas, 2, heur);
    EXPECT_GT(r.utilidad, 10001);
    EXPECT_EQ(r.nodos, 1 + 2 * 2);
    EXPECT_NE(r.mejor, Position());

    // Black to move: from the second Black move on, the White nodes open with alfa far
    // above their start value, yet search their first child instead of passing for mate
    // or stalemate.
    const Historia negras = test::historia_fen("qqqqkqqq/qqqqqqqq/8/8/8/8/PP6/K7 b - -");
    r = buscar(negras, 2, heur);
    EXPECT_GT(r.utilidad, 10001);
    EXPECT_FALSE(r.hoja);
    EXPECT_NE(r.mejor, Position());
}

// ---------------------------------------------------------------- cut-off

TEST(ReferenciaCorte, NodoNegroConPrimerHijoSobreBeta) {
    const Heuristica heur(1);
    // Black king b8 has a8, c8, a7, b7, c7: with beta below every value only the first
    // child is built.
    const Historia libre = partida(CICLO_C8, "g1f3 c8b8 f3g1");
    long nodos = 0;
    const NodoArbol abierto(0, 1, libre, -9999, 9999, heur, nodos);
    EXPECT_EQ(nodos, 1 + 5);
    nodos = 0;
    const NodoArbol cortado(0, 1, libre, -9999, -9999, heur, nodos);
    EXPECT_EQ(nodos, 2);
    EXPECT_EQ(cortado.utilidad, heur.evaluar(partida(CICLO_C8, "g1f3 c8b8 f3g1 b8a8")));
    EXPECT_EQ(cortado.pos_mejorhijo, partida(CICLO_C8, "g1f3 c8b8 f3g1 b8a8").ultimo_pos());
    EXPECT_EQ(cortado.pos, libre.ultimo_pos());

    // After the cut condition holds, the next move still meets the repetition test.
    const Historia ciclo = partida(CICLO_C8, "g1f3 c8b8 f3g1 b8c8 g1f3 c8b8 f3g1");
    nodos = 0;
    const NodoArbol repetido(0, 1, ciclo, -9999, -9999, heur, nodos);
    EXPECT_EQ(nodos, 2);
    EXPECT_EQ(repetido.utilidad, -9998);
    EXPECT_EQ(repetido.pos_mejorhijo, partida(CICLO_C8, "g1f3 c8b8 f3g1 b8c8 g1f3 c8b8 f3g1 b8a8").ultimo_pos());
    EXPECT_FALSE(repetido.es_hoja());
}

TEST(ReferenciaCorte, NodoBlancoConPrimerHijoBajoAlfa) {
    const Heuristica heur(1);
    const Historia h = test::historia_fen("7k/8/8/8/8/4K3/8/8 w - -");
    long nodos = 0;
    const NodoArbol abierto(0, 1, h, -9999, 9999, heur, nodos);
    EXPECT_EQ(nodos, 1 + 8);
    nodos = 0;
    const NodoArbol cortado(0, 1, h, 9999, 9999, heur, nodos);
    EXPECT_EQ(nodos, 2);
    EXPECT_EQ(cortado.pos_mejorhijo, partida("7k/8/8/8/8/4K3/8/8 w - -", "e3d4").ultimo_pos());
}

// ---------------------------------------------------------------- deepening

TEST(ReferenciaProfundizar, ParadasYNodos) {
    const Heuristica heur(1);
    const auto nunca = [] { return false; };

    // Budget spent: the first iteration still completes.
    const Historia inicio = test::historia_fen("7k/8/8/8/8/4K3/8/8 w - -");
    const Resultado dos = profundizar(inicio, heur, nunca);
    EXPECT_EQ(dos.profundidad, 2);
    EXPECT_EQ(dos.nodos, buscar(inicio, 2, heur).nodos);

    // One more iteration allowed: depth 4, nodes of both iterations.
    int preguntas = 0;
    const Resultado cuatro = profundizar(inicio, heur, [&] { return ++preguntas < 2; });
    EXPECT_EQ(preguntas, 2);
    EXPECT_EQ(cuatro.profundidad, 4);
    const Resultado solo4 = buscar(inicio, 4, heur);
    EXPECT_EQ(cuatro.nodos, dos.nodos + solo4.nodos);
    EXPECT_EQ(cuatro.utilidad, solo4.utilidad);
    EXPECT_EQ(cuatro.mejor, solo4.mejor);

    // Mate, stalemate and repetition values stop after the first iteration, clock unasked.
    const auto siempre = [&] {
        ADD_FAILURE() << "clock asked after a final value";
        return true;
    };
    const struct {
        Historia h;
        int utilidad;
    } finales[] = {
        {partida("6k1/5ppp/8/8/8/8/8/R5K1 w - -"), -9999},
        {partida("R5k1/5ppp/8/8/8/8/8/6K1 b - -"), -9999},
        {partida("k7/2Q5/1K6/8/8/8/8/8 b - -"), -9998},
        {partida(CICLO_C8, "g1f3 c8b8 f3g1 b8c8 g1f3 c8b8 f3g1"), -9998},
    };
    for (const auto& f : finales) {
        const Resultado r = profundizar(f.h, heur, siempre);
        EXPECT_EQ(r.utilidad, f.utilidad);
        EXPECT_EQ(r.profundidad, 2);
    }
    // Mate in two is found in the second iteration.
    const Resultado mate = profundizar(partida("k7/8/2K5/8/8/8/8/7R w - -"), heur, [] { return true; });
    EXPECT_EQ(mate.utilidad, -9999);
    EXPECT_EQ(mate.profundidad, 4);
}

// Stalemate is scored with the search's heuristic, repetition with the initial one.
TEST(ReferenciaTablas, HeuristicaDelValorDeTablas) {
    std::vector<int> ceros(838, 0);
    const Heuristica nula(3, ceros);  // every score 0: e >= 0
    EXPECT_EQ(buscar(partida("k7/2Q5/1K6/8/8/8/8/8 b - -"), 2, nula).utilidad, 9998);
    std::vector<int> reina_negativa = Heuristica::obtener_vector_parametros_originales();
    reina_negativa[4] = -900;  // the black queen now favours White: e < 0
    EXPECT_EQ(buscar(partida("K7/2q5/1k6/8/8/8/8/8 w - -"), 2, Heuristica(3, reina_negativa)).utilidad, 9998);
    // Repetition ignores the search heuristic.
    const Historia ciclo = partida(CICLO_C8, "g1f3 c8b8 f3g1 b8c8 g1f3 c8b8 f3g1");
    EXPECT_EQ(buscar(ciclo, 2, nula).utilidad, -9998);

    EXPECT_EQ(NodoArbol::valor_tablas(Position::BLACK, 0), 9998);
    EXPECT_EQ(NodoArbol::valor_tablas(Position::BLACK, -1), -9998);
    EXPECT_EQ(NodoArbol::valor_tablas(Position::WHITE, 0), -9998);
    EXPECT_EQ(NodoArbol::valor_tablas(Position::WHITE, -1), 9998);
}

}  // namespace
}  // namespace torremanta
