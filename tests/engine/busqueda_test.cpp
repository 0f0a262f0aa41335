// The fast search against the reference search, which builds every node as a record of
// its own and tries every (origin, destination) pair with the move rules: the same
// value, the same best move (its board, origin and destination), the same leaf flag and
// the same number of nodes, on records with their histories, under several heuristics.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/busqueda.h"
#include "support/busqueda_referencia.h"
#include "support/corpus_busqueda.h"
#include "support/fen.h"

namespace torremanta {
namespace {

namespace ref = test::referencia;

const std::vector<test::CasoBusqueda>& corpus() {
    static const std::vector<test::CasoBusqueda> c = test::corpus_busqueda();
    return c;
}

// The initial parameters and two seeded random draws.
const std::vector<std::unique_ptr<Heuristica>>& heuristicas() {
    static const auto hs = [] {
        std::vector<std::unique_ptr<Heuristica>> v;
        v.push_back(std::make_unique<Heuristica>(1));
        for (std::uint64_t semilla : {11u, 12u})
            v.push_back(std::make_unique<Heuristica>(2, std::vector<int>{}, std::make_shared<Aleatorio>(semilla)));
        return v;
    }();
    return hs;
}

void esperar_iguales(const test::CasoBusqueda& c, const Heuristica& heur, int profundidad, const std::string& que) {
    const ref::Resultado r = ref::buscar(c.h, profundidad, heur);
    const NodoArbol f = buscar(c.h, profundidad, heur);
    const std::string donde = c.nombre + " " + que + " depth " + std::to_string(profundidad);
    EXPECT_EQ(f.utilidad, r.utilidad) << donde;
    EXPECT_EQ(f.nodos, r.nodos) << donde;
    EXPECT_EQ(f.es_hoja(), r.hoja) << donde;
    EXPECT_EQ(f.pos_mejorhijo.tab, r.mejor.tab) << donde;
    EXPECT_EQ(f.origen_mejorhijo, r.origen) << donde;
    EXPECT_EQ(f.destino_mejorhijo, r.destino) << donde;
    EXPECT_EQ(f.pos.tab, c.h.ultimo_tablero()) << donde;
    EXPECT_EQ(f.MAX_PROF, profundidad) << donde;
}

class BusquedaIgualQueReferencia : public ::testing::TestWithParam<int> {};

TEST_P(BusquedaIgualQueReferencia, ProfundidadesDosYCuatro) {
    const auto& c = corpus()[static_cast<std::size_t>(GetParam())];
    const auto& hs = heuristicas();
#ifdef __SANITIZE_ADDRESS__
    const std::size_t n = 2;  // the reference is slow under the sanitizer
#else
    const std::size_t n = hs.size();
#endif
    for (std::size_t k = 0; k < n; ++k)
        for (int profundidad : {2, 4}) esperar_iguales(c, *hs[k], profundidad, "heuristic " + std::to_string(k));
}

INSTANTIATE_TEST_SUITE_P(Corpus, BusquedaIgualQueReferencia,
                         ::testing::Range(0, static_cast<int>(test::corpus_busqueda().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return corpus()[static_cast<std::size_t>(i.param)].nombre;
                         });

TEST(BusquedaIgualQueReferencia, CorpusDeAlMenosCincuentaRegistros) { EXPECT_GE(corpus().size(), 50u); }

// Six plies on records whose trees stay small enough for the reference.
TEST(BusquedaIgualQueReferencia, ProfundidadSeis) {
#ifdef __SANITIZE_ADDRESS__
    const std::vector<std::string> nombres = {"coronar", "dos_reyes"};
#else
    const std::vector<std::string> nombres = {"coronar", "coronar_negras", "mate_en_uno", "sin_reyes", "dos_reyes",
                                              "repite_otra", "azar_2", "azar_10", "peones_extremos_negras"};
#endif
    for (const auto& n : nombres)
        for (const auto& c : corpus())
            if (c.nombre == n) esperar_iguales(c, *heuristicas()[0], 6, "initial");
}

// Total nodes of fixed-depth searches with the initial parameters, as the reference
// counts them: any change to the search or the evaluation shows here.
TEST(BusquedaFirma, NodosConLaHeuristicaInicial) {
    struct Firma {
        const char* nombre;
        int profundidad;
        long nodos;
    };
    const Firma firmas[] = {
        {"inicial", 2, 165},         {"inicial", 4, 17647},      {"inicial", 6, 1989407},
        {"e4", 4, 34271},            {"enroques", 4, 20197},    {"italiana_11", 4, 40112},
        {"sin_damas_11", 6, 1305498}, {"repite_otra", 4, 4038},  {"al_paso", 4, 20744},
        {"sin_reyes", 4, 7487},      {"dos_reyes", 4, 1355},     {"coronar_negras", 4, 2589},
    };
    const Heuristica inicial(1);
    const Historia kiwipete =
        test::historia_fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
    long total = buscar(kiwipete, 4, inicial).nodos;
    EXPECT_EQ(total, 484506);
    for (const auto& f : firmas)
        for (const auto& c : corpus())
            if (c.nombre == f.nombre) {
                const long n = buscar(c.h, f.profundidad, inicial).nodos;
                EXPECT_EQ(n, f.nodos) << f.nombre << " depth " << f.profundidad;
                total += n;
            }
    EXPECT_EQ(total, 3928016);
}

// A clock that advances one millisecond at every reading.
struct RelojDePrueba {
    long ahora = 1000;
    long operator()() { return ahora++; }
};

// The deepening stops after the iteration in which the clock has passed the deadline,
// or at a mate or draw value; it agrees with the reference's deepening.
TEST(BusquedaProfundizar, IteracionesYResumen) {
    struct Caso {
        const char* nombre;
        long presupuesto;
        int profundidad;
        long templeado;
    };
    // Readings: start, deadline (start + 1 + budget), one after every iteration that
    // did not end at a mate or draw value, end.
    const Caso casos[] = {
        {"inicial", 0, 2, 3},      {"inicial", 1, 2, 3},        {"inicial", 2, 4, 4},   {"al_paso_negras", 3, 6, 5},
        {"mate_en_uno", 50, 2, 2}, {"repite_otra", 50, 2, 2},   {"ahogado", 50, 2, 2},  {"repite_primera", 50, 2, 2},
        {"coronar", 3, 6, 5},      {"peones_extremos", 4, 8, 6},
    };
    const Heuristica inicial(1);
    for (const auto& k : casos)
        for (const auto& c : corpus()) {
            if (c.nombre != k.nombre) continue;
            RelojDePrueba reloj;
            std::ostringstream consola;
            const Busqueda b(k.presupuesto, c.h, inicial, std::ref(reloj), consola);
            EXPECT_EQ(b.profundidad, k.profundidad) << k.nombre << " budget " << k.presupuesto;
            EXPECT_EQ(b.templeado, k.templeado) << k.nombre;
            EXPECT_EQ(consola.str(), "-------------------------------------------\nPROFUNDIDAD: " +
                                         std::to_string(b.profundidad) + " TIEMPO EMPLEADO: " +
                                         std::to_string(b.templeado) + " ms\n");
            int iteraciones = 0;
            const ref::Resultado r =
                ref::profundizar(c.h, inicial, [&] { return ++iteraciones < k.profundidad / 2; });
            EXPECT_EQ(b.raiz.utilidad, r.utilidad) << k.nombre;
            EXPECT_EQ(b.raiz.es_hoja(), r.hoja) << k.nombre;
            EXPECT_EQ(b.nodos, r.nodos) << k.nombre;
            EXPECT_EQ(b.obtener_movimiento(), r.mejor.tab) << k.nombre;
            EXPECT_EQ(b.obtener_origen(), r.origen) << k.nombre;
            EXPECT_EQ(b.obtener_destino(), r.destino) << k.nombre;
        }
}

// Worked cases of the deepening: what the machine is told to play.
TEST(BusquedaProfundizar, MovimientoElegido) {
    const Heuristica inicial(1);
    std::ostringstream consola;
    RelojDePrueba reloj;
    // Budgets of 2 readings allow a second iteration: only the root value stops these.
    // A later root move repeats: a draw value, and the best move found before it.
    const Historia otra = test::partida("e2e4 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8");
    const Busqueda b1(2, otra, inicial, std::ref(reloj), consola);
    EXPECT_EQ(b1.raiz.utilidad, NodoArbol::VALOR_TABLAS) << "the draw is valued at -48: a loss for White";
    EXPECT_FALSE(b1.raiz.es_hoja());
    EXPECT_EQ(b1.profundidad, 2);
    EXPECT_EQ(b1.obtener_movimiento()[62], VACIO) << "the repeating knight move is not played";
    EXPECT_FALSE(b1.obtener_origen() == 62 && b1.obtener_destino() == 45) << "nor handed over as g1-f3";
    // The first root move repeats: no move at all.
    const Busqueda b2(2, test::partida("b1a3 g8f6 a3c4 b8a6 c4e3 f6d5 e3c4 d5f6 c4e5 a6b8 e5c4"), inicial,
                      std::ref(reloj), consola);
    EXPECT_TRUE(b2.raiz.es_hoja());
    EXPECT_EQ(b2.raiz.utilidad, NodoArbol::VALOR_TABLAS);
    EXPECT_EQ(b2.obtener_origen(), -1);
    EXPECT_EQ(b2.obtener_destino(), -1);
    // Mated and stalemated sides to move.
    const Busqueda b3(2, test::historia_fen("7k/5Q2/6K1/8/8/8/8/8 b - -"), inicial, std::ref(reloj), consola);
    EXPECT_TRUE(b3.raiz.es_hoja());
    EXPECT_EQ(b3.raiz.utilidad, -NodoArbol::VALOR_TABLAS) << "stalemate with White ahead: a loss for Black";
    const Busqueda b4(2, test::historia_fen("7k/6Q1/6K1/8/8/8/8/8 b - -"), inicial, std::ref(reloj), consola);
    EXPECT_TRUE(b4.raiz.es_hoja());
    EXPECT_EQ(b4.raiz.utilidad, -NodoArbol::VALOR_MATE);
    // A promotion is returned with the queen already on the board.
    const Busqueda b5(0, test::historia_fen("4k3/P7/8/8/8/8/8/4K3 w - -"), inicial, std::ref(reloj), consola);
    EXPECT_EQ(b5.obtener_movimiento()[0], 12);
    EXPECT_EQ(b5.obtener_origen(), 8);
    EXPECT_EQ(b5.obtener_destino(), 0);
}

// The real clock: a budget of 0 still completes the first iteration.
TEST(BusquedaProfundizar, PresupuestoCeroConElRelojMonotono) {
    const Heuristica inicial(1);
    ::testing::internal::CaptureStdout();
    const Busqueda b(0, test::partida("e2e4"), inicial);
    const std::string salida = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(b.profundidad, 2);
    EXPECT_GE(b.templeado, 0);
    EXPECT_EQ(salida.rfind("-------------------------------------------\nPROFUNDIDAD: 2 TIEMPO EMPLEADO: ", 0), 0u);
    EXPECT_EQ(salida.substr(salida.size() - 4), " ms\n");
}

}  // namespace
}  // namespace torremanta
