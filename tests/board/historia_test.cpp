/*
 * Tests the game record Historia: its starting state, the game phase, threefold repetition, the en
 * passant and castling flags, queen-only promotion, the class of each side's first move, how
 * copies share entries, and how a move is applied. Records are built in one of two ways: by
 * appending boards directly with agregar, or from a FEN through the test helpers and then moves
 * played with test::jugar. Colour 8 is White and 0 is Black throughout. Cells run from 0 on a8 to
 * 63 on h1.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/historia.h"
#include "support/fen.h"
#include "support/jugar.h"

namespace torremanta {
namespace {

// The starting position, shared by the phase and first-move cases.
const char* const INICIO = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

// A record of `n` entries, every one the given board.
Historia repetida(const Position& p, int n) {
    // Appends the same board n times, so a phase case can reach an entry count without playing any
    // moves.
    Historia h;
    for (int i = 0; i < n; ++i) h.agregar(p);
    return h;
}

// A fresh record has no entries, White (8) to move and no en passant cell (-1). Once one start
// board is added, it reads as phase 1 with no check, mate or repetition.
TEST(Historia, NewGameAnswers) {
    Historia h;
    EXPECT_TRUE(h.jugadas.empty());
    EXPECT_EQ(h.turno, 8);
    EXPECT_EQ(h.al_paso, -1);
    h.agregar(Position());
    EXPECT_EQ(h.etapa_juego(), 1);
    EXPECT_FALSE(h.Jaque());
    EXPECT_FALSE(h.JaqueMate());
    EXPECT_FALSE(h.TablasRepeticion());
}

// Phase depends on both the entry count and the material. At 10 entries both boards tried read
// phase 1. At 11 entries, the start position and a light board with one queen read 2, while both a
// board with both queens and one with no queen read 3.
TEST(Historia, GamePhase) {
    struct Caso {
        const char* fen;
        int entradas;
        int fase;
    };
    const Caso casos[] = {
        {INICIO, 10, 1},
        {INICIO, 11, 2},
        {"4k3/pppp4/8/8/8/8/PPPP4/3QK3 w", 11, 2},   // 11 pieces, one queen
        {"3qk3/ppp5/8/8/8/8/PPP5/3QK3 w", 11, 3},   // 10 pieces, both queens
        {"rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNB1KBNR w", 11, 3},  // 30 pieces, no queen
        {"4k3/pppp4/8/8/8/8/PPPP4/3QK3 w", 10, 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(repetida(test::posicion_fen(c.fen), c.entradas).etapa_juego(), c.fase) << c.fen << " " << c.entradas;
}

// Repetition counts how often the last board appears among all entries, whatever lies between. In
// p,x,p,y,p the last board p appears three times, so the game is drawn. In p,x,y,p it appears only
// twice. In p,p,p,x the last board x appears once, so the earlier triple counts for nothing.
TEST(Historia, ThreefoldRepetitionCountsCellsOverAllEntries) {
    const Position p;
    const Position x = test::posicion_fen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
    const Position y = test::posicion_fen("rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R");
    struct Caso {
        std::vector<const Position*> entradas;
        bool tablas;
    };
    const Caso casos[] = {
        {{&p, &x, &p, &y, &p}, true},
        {{&p, &x, &y, &p}, false},
        {{&p, &p, &p, &x}, false},  // only the current position counts
        {{&x, &x, &x}, true},
    };
    for (const auto& c : casos) {
        Historia h;
        for (const Position* e : c.entradas) h.agregar(*e);
        EXPECT_EQ(h.TablasRepeticion(), c.tablas);
        // 8 - 8 gives 0 and 8 - 0 gives 8, so this swaps the side to move, and the answer must not
        // change.
        h.turno = 8 - h.turno;  // the side to move plays no part
        EXPECT_EQ(h.TablasRepeticion(), c.tablas);
    }
}

// habilitar_al_paso stores the landing cell of a two-cell pawn step: 36 for e2-e4 and 27 for
// d7-d5. Every other move overwrites the earlier value (5 here) with -1, including a single pawn
// step and two-rank moves by a rook (9) or king (13).
TEST(Historia, EnPassantCastlingAndPromotionSteps) {
    struct AlPaso {
        int pieza, origen, destino, al_paso;
    };
    for (const auto& c : {AlPaso{8, 52, 36, 36}, AlPaso{8, 52, 44, -1}, AlPaso{0, 11, 27, 27},
                          AlPaso{9, 63, 47, -1}, AlPaso{13, 60, 44, -1}}) {
        Historia h;
        h.al_paso = 5;
        h.habilitar_al_paso(c.pieza, c.origen, c.destino);
        EXPECT_EQ(h.al_paso, c.al_paso) << c.pieza << " " << c.origen << "->" << c.destino;
    }
    Historia h;
    EXPECT_FALSE(h.habilitado_al_paso(-1));  // al_paso -1 matches no square

    // Only king codes end castling rights. The rook codes 9 and 1 leave both flags clear, the
    // White king 13 sets White's flag, and the Black king 5 sets Black's.
    h.deshabilitar_enroque(9);
    h.deshabilitar_enroque(1);
    EXPECT_FALSE(h.rey_movido(8) || h.rey_movido(0));
    h.deshabilitar_enroque(13);
    EXPECT_TRUE(h.rey_movido(8));
    EXPECT_TRUE(h.rey_movido(3));  // any colour but 0 is White
    EXPECT_FALSE(h.rey_movido(0));
    h.deshabilitar_enroque(5);
    EXPECT_TRUE(h.rey_movido(0));

    // White pawn on e7 (12) and Black pawn on a2 (48). promocion_peon returns the board with a
    // queen on the landing cell, 12 for White and 4 for Black. It returns nothing when the step
    // does not reach the last rank or the piece is not a pawn heading for its own far rank.
    Historia r;
    r.agregar(test::posicion_fen("8/4P3/8/8/8/8/p7/8"));
    struct Promocion {
        int pieza, origen, destino;
        std::optional<int> reina;
    };
    for (const auto& c : {Promocion{8, 12, 4, 12}, Promocion{0, 48, 56, 4}, Promocion{8, 52, 44, std::nullopt},
                          Promocion{12, 12, 4, std::nullopt}, Promocion{0, 12, 4, std::nullopt}}) {
        const auto b = r.promocion_peon(c.pieza, c.origen, c.destino);
        ASSERT_EQ(b.has_value(), c.reina.has_value()) << c.pieza << " " << c.origen;
        if (b) {
            EXPECT_EQ(b->tab[c.destino], *c.reina);
            EXPECT_EQ(b->tab[c.origen], VACIO);
        }
    }
    // Asking about a promotion builds a separate board and leaves the record with its single
    // entry.
    EXPECT_EQ(r.jugadas.size(), 1u);
}

// The first move of each side is classed by where it lands. For White, c4, d4, e4 and f4 give 0 to
// 3, f3 by knight or pawn gives 4, and anything else gives 5. For Black after e4, c5, d5, e5, f5,
// f6 and c6 give 6 to 11.
TEST(Historia, FirstMoveClassByLandingCell) {
    struct Caso {
        std::vector<std::pair<const char*, const char*>> jugadas;
        int color;
        int clase;
    };
    const Caso casos[] = {
        {{{"c2", "c4"}}, 8, 0},  {{{"d2", "d4"}}, 8, 1},  {{{"e2", "e4"}}, 8, 2},
        {{{"f2", "f4"}}, 8, 3},  {{{"g1", "f3"}}, 8, 4},  {{{"f2", "f3"}}, 8, 4},
        {{{"b1", "c3"}}, 8, 5},  {{{"a2", "a4"}}, 8, 5},
        {{{"e2", "e4"}, {"c7", "c5"}}, 0, 6},  {{{"e2", "e4"}, {"d7", "d5"}}, 0, 7},
        {{{"e2", "e4"}, {"e7", "e5"}}, 0, 8},  {{{"e2", "e4"}, {"f7", "f5"}}, 0, 9},
        {{{"e2", "e4"}, {"g8", "f6"}}, 0, 10}, {{{"e2", "e4"}, {"c7", "c6"}}, 0, 11},
        {{{"e2", "e4"}, {"e7", "e5"}}, 3, 8},  // any colour but 8 is Black
    };
    for (const auto& c : casos) {
        // Entry 0 is the start board, so the first move played becomes entry 1.
        Historia h = test::historia_fen(INICIO);
        for (const auto& [o, d] : c.jugadas) ASSERT_TRUE(test::jugar(h, o, d));
        EXPECT_EQ(h.obtener_primer_movimiento(c.color), c.clase) << c.jugadas.back().first << c.jugadas.back().second;
    }
}

// Copying a record shares the entry objects by pointer and copies the side to move and the en
// passant cell, but does not carry generarBD. After the copy each record appends its own entries,
// so the two diverge after the shared first move.
TEST(Historia, CopiesShareEntriesButNotLaterAppends) {
    Historia h = test::historia_fen(INICIO);
    h.generarBD = true;
    ASSERT_TRUE(test::jugar(h, "e2", "e4"));
    Historia copia(h);
    EXPECT_FALSE(copia.generarBD);
    EXPECT_EQ(copia.turno, h.turno);
    EXPECT_EQ(copia.al_paso, 36);
    ASSERT_EQ(copia.jugadas.size(), 2u);
    EXPECT_EQ(copia.jugadas[0].get(), h.jugadas[0].get());
    EXPECT_EQ(copia.jugadas[1].get(), h.jugadas[1].get());
    // The evaluation keeps a pointer to the current cells: appends must not move them.
    const Position::Cells* celdas = &copia.ultimo_tablero();

    ASSERT_TRUE(test::jugar(h, "e7", "e5"));
    ASSERT_TRUE(test::jugar(copia, "c7", "c5"));
    EXPECT_EQ(h.jugadas.size(), 3u);
    EXPECT_EQ(copia.jugadas.size(), 3u);
    // After the shared e2-e4, h's reply e7-e5 classes as 8 and the copy's c7-c5 as 6.
    EXPECT_EQ(h.obtener_primer_movimiento(0), 8);
    EXPECT_EQ(copia.obtener_primer_movimiento(0), 6);
    // The cell pointer taken before both appends still points at entry 1, because entries are held
    // by pointer and growing the list does not move them.
    EXPECT_EQ(&copia.jugadas[1]->tab, celdas);
}

// b7-b8 puts White's queen (12) on cell 1 and empties cell 9. The caller's board is updated to the
// same cells at a different address, Black (0) is to move, and the new queen checks along rank 8.
TEST(Historia, ApplyingAMove) {
    // The caller's board ends equal to the new entry but separate from it.
    Historia h = test::historia_fen("4k3/1P6/8/8/8/8/8/4K3 w - -");
    Position tablero(h.ultimo_pos());
    ASSERT_TRUE(test::jugar(h, tablero, "b7", "b8"));
    EXPECT_EQ(h.ultimo_tablero()[1], 12);
    EXPECT_EQ(h.ultimo_tablero()[9], VACIO);
    EXPECT_EQ(tablero.tab, h.ultimo_tablero());
    EXPECT_NE(&tablero.tab, &h.ultimo_tablero());
    EXPECT_EQ(h.turno, 0);
    EXPECT_TRUE(h.Jaque());

    // The machine's move arrives with the queen already on the board: same end state.
    Historia m = test::historia_fen("4k3/1P6/8/8/8/8/8/4K3 w - -");
    Position actual(m.ultimo_pos());
    // The machine passes the origin, the landing cell, the already promoted piece code and its
    // finished board. The record ends on the same board as when the pawn move is played by name.
    m.aplicar_movimiento(actual, 9, 1, 12, test::posicion_fen("1Q2k3/8/8/8/8/8/8/4K3"));
    EXPECT_EQ(m.ultimo_tablero(), h.ultimo_tablero());

    // King moves end castling; castling is a king move.
    Historia c = test::historia_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
    // e1-g1 sets only White's king flag, and the later h8-h7 rook move leaves Black's flag clear.
    // The record then holds the start board plus two entries.
    ASSERT_TRUE(test::jugar(c, "e1", "g1"));
    EXPECT_TRUE(c.rey_blanco_movido);
    EXPECT_FALSE(c.rey_negro_movido);
    ASSERT_TRUE(test::jugar(c, "h8", "h7"));
    EXPECT_FALSE(c.rey_negro_movido);
    EXPECT_EQ(c.jugadas.size(), 3u);
}

// Check and mate are read for the side to move on the loaded board. Stalemate shows as neither
// check nor mate, and a check the king can answer by taking the queen is not mate.
TEST(Historia, MateAndStalemate) {
    struct Caso {
        const char* fen;
        bool jaque;
        bool mate;
    };
    const Caso casos[] = {
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq -", true, true},  // fool's mate
        {"7k/5Q2/6K1/8/8/8/8/8 b - -", false, false},                                // stalemate
        {"7k/6Q1/6K1/8/8/8/8/8 b - -", true, true},
        {"7k/6Q1/8/8/8/8/8/6K1 b - -", true, false},  // the king takes the queen
    };
    for (const auto& c : casos) {
        const Historia h = test::historia_fen(c.fen);
        EXPECT_EQ(h.Jaque(), c.jaque) << c.fen;
        EXPECT_EQ(h.JaqueMate(), c.mate) << c.fen;
    }
}

}  // namespace
}  // namespace torremanta
