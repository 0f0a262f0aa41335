// The search's board against the move rules: the same legal moves in the same order,
// the same record after each, and the incremental hash and evaluation equal to the
// ones computed from scratch.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/validator.h"
#include "engine/tablero.h"
#include "support/fen.h"
#include "support/jugadas_referencia.h"
#include "support/perft.h"

namespace torremanta {
namespace {

// Every legal move of the board, in generation order.
std::vector<std::pair<int, int>> jugadas_rapidas(Tablero& t) {
    std::vector<std::pair<int, int>> r;
    int o, d;
    bool prueba;
    for (auto jugadas = t.jugadas(); jugadas.siguiente(o, d, prueba);) {
        t.hacer(o, d);
        const bool ok = t.legal();
        // A move exempted from the test must never be illegal.
        EXPECT_TRUE(prueba || ok) << o << "-" << d;
        if (ok) r.emplace_back(o, d);
        t.deshacer();
    }
    return r;
}

// Random but fixed parameters, so that every table entry matters.
const TablaEvaluacion& tabla_prueba() {
    static const TablaEvaluacion t = [] {
        std::mt19937 rng(7);
        std::vector<int> p(838);
        for (int& v : p) v = static_cast<int>(rng() % 2001) - 1000;
        p[5] = 37;
        return TablaEvaluacion::compilar(p);
    }();
    return t;
}

void comparar_estado(const Tablero& t, const Historia& h, const std::string& donde) {
    const Position::Cells& cells = h.ultimo_tablero();
    for (int c = 0; c < 64; ++c) ASSERT_EQ(t.pieza(c), cells[c]) << donde << " cell " << c;
    ASSERT_EQ(t.turno(), h.turno) << donde;
    ASSERT_EQ(t.estado().al_paso, h.al_paso) << donde;
    ASSERT_EQ(t.estado().rey_movido[1], h.rey_blanco_movido) << donde;
    ASSERT_EQ(t.estado().rey_movido[0], h.rey_negro_movido) << donde;
    ASSERT_EQ(t.clave(), Tablero::clave_de(cells)) << donde;
    ASSERT_EQ(t.jaque(), h.Jaque()) << donde;
    const TablaEvaluacion copia = tabla_prueba();  // another address: evaluated from scratch
    for (int entradas : {5, 10, 11, 40})
        ASSERT_EQ(t.evaluar(entradas), t.evaluar_con(copia, entradas)) << donde << " entries " << entradas;
}

// Compares the move lists and the states after every move, `profundidad` plies deep.
void comparar_arbol(Tablero& t, const Historia& h, int profundidad, const std::string& donde) {
    comparar_estado(t, h, donde);
    if (::testing::Test::HasFatalFailure() || profundidad == 0) return;
    const auto ref = test::jugadas_legales(h);
    const auto rap = jugadas_rapidas(t);
    ASSERT_EQ(rap.size(), ref.size()) << donde;
    for (std::size_t k = 0; k < ref.size(); ++k) {
        ASSERT_EQ(rap[k], std::make_pair(ref[k].origen, ref[k].destino)) << donde << " move " << k;
        t.hacer(ref[k].origen, ref[k].destino);
        comparar_arbol(t, test::jugar(h, ref[k]), profundidad - 1,
                       donde + " " + std::to_string(ref[k].origen) + "-" + std::to_string(ref[k].destino));
        t.deshacer();
        if (::testing::Test::HasFatalFailure()) return;
    }
    comparar_estado(t, h, donde + " (undone)");
}

// A random walk of `pasos` moves, comparing every position's moves on the way.
void comparar_paseo(const Historia& inicio, int pasos, unsigned semilla) {
    std::mt19937 rng(semilla);
    Historia h(inicio);
    Tablero t(tabla_prueba());
    t.colocar(h);
    for (int i = 0; i < pasos; ++i) {
        comparar_arbol(t, h, 1, "walk " + std::to_string(semilla) + " step " + std::to_string(i));
        if (::testing::Test::HasFatalFailure()) return;
        const auto ref = test::jugadas_legales(h);
        if (ref.empty()) return;
        const auto& j = ref[rng() % ref.size()];
        t.hacer(j.origen, j.destino);
        h = test::jugar(h, j);
    }
}

Historia historia_de(const Position::Cells& cells, int turno, bool rb, bool rn, int al_paso) {
    Historia h;
    h.agregar(Position(cells));
    h.turno = turno;
    h.rey_blanco_movido = rb;
    h.rey_negro_movido = rn;
    h.al_paso = al_paso;
    return h;
}

// Boards a position file may hold: any mix of the twelve codes, kings missing or
// doubled, pawns on the end ranks, castling flags and en-passant pawns at random.
Historia tablero_raro(std::mt19937& rng) {
    Position::Cells cells;
    cells.fill(VACIO);
    const int codigos[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13};
    const int n = 4 + static_cast<int>(rng() % 20);
    for (int i = 0; i < n; ++i) cells[rng() % 64] = codigos[rng() % 12];
    // Often put kings and rooks where castling can be tried.
    if (rng() % 2) {
        cells[60] = 13;
        cells[63] = 9;
        cells[56] = 9;
        for (int c : {57, 58, 59, 61, 62}) cells[c] = rng() % 3 ? VACIO : cells[c];
    }
    if (rng() % 2) {
        cells[4] = 5;
        cells[0] = 1;
        cells[7] = 1;
        for (int c : {1, 2, 3, 5, 6}) cells[c] = rng() % 3 ? VACIO : cells[c];
    }
    // A pawn that may just have advanced two squares, with a neighbour to take it.
    const int turno = rng() % 2 ? Position::WHITE : Position::BLACK;
    int al_paso = -1;
    if (rng() % 2) {
        const int col = static_cast<int>(rng() % 8);
        const int fila = turno == Position::WHITE ? 3 : 4;
        al_paso = 8 * fila + col;
        cells[al_paso] = turno == Position::WHITE ? 0 : 8;
        const int vecina = col == 0 ? 1 : col == 7 ? 6 : col + (rng() % 2 ? 1 : -1);
        cells[8 * fila + vecina] = turno == Position::WHITE ? 8 : 0;
        cells[al_paso + (turno == Position::WHITE ? -8 : 8)] = VACIO;
    }
    return historia_de(cells, turno, rng() % 3 == 0, rng() % 3 == 0, al_paso);
}

const char* const FENS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/3P1N1P/PPP1NPP1/R4RK1 w - -",
    // En passant, also one that would expose the king along the rank.
    "8/8/8/KPp4r/8/8/8/7k w - c6",
    "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3",
    "7k/b7/8/2pP4/8/8/8/6K1 w - c6",
    // Castling through an attacked b1 (allowed) and d1 (refused).
    "r3k2r/8/8/8/8/8/8/RN2K2R w KQkq -",
    "1r2k3/8/8/8/8/8/8/R3K2R w KQ -",
    "3rk3/8/8/8/8/8/8/R3K2R w KQ -",
    // Promotions with and without captures, and a stalemate.
    "1n2k3/P6P/8/8/8/8/p6p/1N2K3 w - -",
    "7k/5Q2/6K1/8/8/8/8/8 b - -",
    // Loaded boards: no kings, two kings, pawns on the end ranks.
    "8/3p4/8/2P5/8/8/8/R6b w - -",
    "K3k3/8/8/8/8/8/8/4K2R w K -",
    "P3k2p/8/8/8/8/8/8/p3K2P w - -",
    "p3k2P/8/8/8/8/8/8/P3K2p b - -",
};

TEST(Tablero, MovesAndStatesMatchTheValidatorTwoPliesDeep) {
    for (const char* fen : FENS) {
        Historia h = test::historia_fen(fen);
        Tablero t(tabla_prueba());
        t.colocar(h);
        comparar_arbol(t, h, 2, fen);
        if (HasFatalFailure()) return;
    }
}

TEST(Tablero, RandomWalksMatchTheValidator) {
    unsigned semilla = 1;
    for (const char* fen : FENS) {
        comparar_paseo(test::historia_fen(fen), 60, semilla++);
        if (HasFatalFailure()) return;
    }
}

TEST(Tablero, OddBoardsMatchTheValidator) {
    std::mt19937 rng(2024);
    for (int i = 0; i < 300; ++i) {
        const Historia h = tablero_raro(rng);
        comparar_paseo(h, 12, 1000u + static_cast<unsigned>(i));
        if (HasFatalFailure()) return;
    }
}

struct CasoPerft {
    const char* fen;
    int profundidad;
};

TEST(Tablero, PerftEqualsTheReference) {
    const CasoPerft casos[] = {
        {FENS[1], 3}, {FENS[2], 4}, {FENS[3], 3}, {FENS[4], 3}, {FENS[6], 4},  {FENS[7], 4},
        {FENS[8], 3}, {FENS[9], 3}, {FENS[11], 3}, {FENS[13], 3}, {FENS[14], 3}, {FENS[15], 3},
    };
    for (const auto& c : casos) {
        Historia h = test::historia_fen(c.fen);
        Tablero t;
        t.colocar(h);
        EXPECT_EQ(perft(t, c.profundidad), test::perft(h, c.profundidad)) << c.fen;
    }
}

TEST(Tablero, StartPerftFivePlies) {
    Tablero t;
    EXPECT_EQ(perft(t, 1), 20);
    EXPECT_EQ(perft(t, 3), 8902);
    EXPECT_EQ(perft(t, 5), 4865609);
}

}  // namespace
}  // namespace torremanta
