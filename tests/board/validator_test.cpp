/*
 * Tests move checking: single moves on small boards, the one-half-move life of en passant, attack
 * and check queries, and a sweep of every cell pair on unusual boards. validateMove takes the
 * origin, the destination and the record, and answers whether the move is legal. It leaves the
 * resulting board in m_position while the record's board stays as loaded. Legal moves from the
 * sweep are then applied, logged to PGN and questioned again, and all of this must run without
 * failing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error_es.h"
#include "board/pgn.h"
#include "board/validator.h"
#include "support/carpeta_temporal.h"
#include "support/fen.h"
#include "support/jugar.h"

namespace torremanta {
namespace {

const char* const INICIO = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

// One case: the board as FEN, the two cells, the expected answer and, when set, the expected cells
// after the move.
struct Caso {
    const char* nombre;
    const char* fen;
    int origen;
    int destino;
    bool legal;
    const char* despues = nullptr;  // board after the move, when it matters
};

// Covers cells off the board, the wrong side moving, blocked paths, wrapping across the board's
// edge, pins, king adjacency and castling. A pawn reaching the last rank stays a pawn in
// m_position, and castling moves the rook too. Long castling needs b1 empty but not safe, while d1
// must be safe.
TEST(Validator, OneMoveOnOneBoard) {
    const Caso casos[] = {
        {"same square", INICIO, 52, 52, false},
        {"origin off the board", INICIO, -1, 36, false},
        {"destination off the board", INICIO, 52, 64, false},
        {"empty origin", INICIO, 36, 28, false},
        {"side not to move", INICIO, 12, 28, false},
        {"e2-e4", INICIO, 52, 36, true, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR"},
        {"three squares", INICIO, 52, 28, false},
        {"b1-c3", INICIO, 57, 42, true},
        {"rook onto own pawn", INICIO, 56, 48, false},
        {"double step over a piece", "rnbqkbnr/pppppppp/8/8/8/4N3/PPPPPPPP/RNBQKB1R w KQkq -", 52, 36, false},
        {"pawn takes straight ahead", "4k3/8/8/8/4p3/4P3/8/4K3 w - -", 44, 36, false},
        {"pawn steps diagonally to an empty cell", "4k3/8/8/8/8/8/4P3/4K3 w - -", 52, 43, false},
        {"pawn takes diagonally", "4k3/8/8/8/8/3p4/4P3/4K3 w - -", 52, 43, true, "4k3/8/8/8/8/3P4/8/4K3"},
        {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", 28, 19, true, "4k3/8/3P4/8/8/8/8/4K3"},
        {"black en passant", "4k3/8/8/8/3Pp3/8/8/4K3 b - d3", 36, 43, true, "4k3/8/8/8/8/3p4/8/4K3"},
        {"en passant without the double step", "4k3/8/8/3pP3/8/8/8/4K3 w - -", 28, 19, false},
        {"pawn to the last rank stays a pawn", "4k3/1P6/8/8/8/8/8/4K3 w - -", 9, 1, true, "1P2k3/8/8/8/8/8/8/4K3"},
        {"rook h1 cannot wrap to a2", "4k3/8/8/8/8/8/8/4K2R w - -", 63, 48, false},
        {"rook along the rank", "4k3/8/8/8/8/8/8/R3K3 w - -", 56, 59, true},
        {"rook blocked", "4k3/8/8/8/8/8/8/R1N1K3 w - -", 56, 59, false},
        {"bishop blocked", "4k3/8/8/8/8/8/1P6/B3K3 w - -", 56, 42, false},
        {"knight from the corner", "4k3/8/8/8/8/8/8/4K2N w - -", 63, 46, true},
        {"knight does not wrap", "4k3/8/8/8/8/8/8/N3K3 w - -", 56, 47, false},
        {"pinned knight", "4k3/8/8/8/4r3/8/4N3/4K3 w - -", 52, 35, false},
        {"king next to the king", "8/8/8/3k4/8/3K4/8/8 w - -", 43, 35, false},
        {"king takes a guarded piece", "4k3/8/8/8/8/4q3/3p4/4K3 w - -", 60, 51, false},
        {"short castling", "4k3/8/8/8/8/8/8/4K2R w K -", 60, 62, true, "4k3/8/8/8/8/8/8/5RK1"},
        {"castling into check", "4k3/8/8/8/8/8/6r1/4K2R w K -", 60, 62, false},
        {"castling across an attacked square", "4k3/8/8/8/8/8/5r2/4K2R w K -", 60, 62, false},
        {"castling out of check", "4k3/8/8/8/8/8/4r3/4K2R w K -", 60, 62, false},
        {"castling after the king moved", "4k3/8/8/8/8/8/8/4K2R w - -", 60, 62, false},
        {"castling without the rook", "4k3/8/8/8/8/8/8/4K2N w K -", 60, 62, false},
        {"long castling, b1 attacked", "4k3/8/8/8/8/8/1r6/R3K3 w Q -", 60, 58, true, "4k3/8/8/8/8/8/1r6/2KR4"},
        {"long castling, d1 attacked", "4k3/8/8/8/8/8/3r4/R3K3 w Q -", 60, 58, false},
        {"long castling, b1 taken", "4k3/8/8/8/8/8/8/RN2K3 w Q -", 60, 58, false},
        {"black long castling", "r3k3/8/8/8/8/8/8/4K3 b q -", 4, 2, true, "2kr4/8/8/8/8/8/8/4K3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Historia h = test::historia_fen(c.fen);
        Validator v(h.ultimo_pos());
        EXPECT_EQ(v.validateMove(c.origen, c.destino, h), c.legal);
        if (c.despues) {
            // Only cells are compared, so the expected FEN omits the side to move and the rights.
            EXPECT_EQ(v.m_position.tab, test::posicion_fen(c.despues).tab);
        }
        // validateMove must leave the record's board unchanged, whether or not the move is legal.
        EXPECT_EQ(h.ultimo_pos().tab, test::posicion_fen(c.fen).tab);  // the given board is untouched
    }
}

// After d7-d5 the en passant cell is 27, and a copy can capture at once. Once White and Black have
// each made another move, the same capture is refused.
TEST(Validator, EnPassantLastsOneHalfMove) {
    Historia h = test::historia_fen("4k3/3p4/8/4P3/8/8/8/R3K3 b - -");
    ASSERT_TRUE(test::jugar(h, "d7", "d5"));
    EXPECT_EQ(h.al_paso, 27);
    Historia ahora(h);
    EXPECT_TRUE(test::jugar(ahora, "e5", "d6"));
    ASSERT_TRUE(test::jugar(h, "a1", "a2"));
    ASSERT_TRUE(test::jugar(h, "e8", "e7"));
    EXPECT_FALSE(test::jugar(h, "e5", "d6"));
}

// squareAttacked asks whether the given colour attacks a cell. A Black pawn attacks diagonally
// down the board and a White one up, and a king attacks its neighbours. Whatever stands on the
// cell is ignored, a piece of either colour blocks a line, and cells outside 0 to 63 are never
// attacked.
TEST(Validator, CheckAndAttack) {
    struct Ataque {
        const char* fen;
        int casilla;
        int atacante;
        bool atacada;
    };
    const Ataque ataques[] = {
        {"8/8/8/8/8/8/3p4/8", 60, 0, true},
        {"8/8/8/8/8/8/5p2/8", 60, 0, true},
        {"8/8/8/8/8/8/4p3/8", 60, 0, false},
        {"8/8/8/8/8/8/4P3/8", 43, 8, true},   // a white pawn attacks upwards
        {"8/8/8/8/8/8/4P3/8", 59, 8, false},
        {"8/8/8/8/8/8/8/K7", 49, 8, true},    // kings attack their neighbours
        {"r7/8/8/8/8/8/8/Q7", 0, 8, true},    // whatever stands on the square
        {"8/8/8/8/1b6/8/3N4/4K3", 60, 0, false},  // a piece of either colour blocks
        {"8/8/8/8/1b6/8/3n4/4K3", 60, 0, false},
        {"8/8/8/8/8/8/8/8", 64, 0, false},    // off the board reads nothing
        {"8/8/8/8/8/8/8/8", -1, 8, false},
    };
    for (const auto& a : ataques)
        EXPECT_EQ(Validator(test::posicion_fen(a.fen)).squareAttacked(a.casilla, a.atacante), a.atacada)
            << a.fen << " " << a.casilla;

    // Without a king of that colour, inCheck is false.
    EXPECT_FALSE(Validator(test::posicion_fen("8/8/8/8/8/8/8/r7")).inCheck(8));  // no king
    // Two white kings: only the first in index order is asked about.
    EXPECT_FALSE(Validator(test::posicion_fen("K7/8/8/8/8/8/7r/7K")).inCheck(8));
    // Here the rook on a7 hits the king on a8, so this reads as check.
    EXPECT_TRUE(Validator(test::posicion_fen("K7/r7/8/8/8/8/8/7K")).inCheck(8));
}

// Loaded boards are not checked: every operation must hold on any board of the twelve
// codes. Runs every origin/destination pair (and the squares just off the board) for both
// sides, plays what is legal through the record, logs it and asks the record's questions.
TEST(Validator, AnyBoardOfTheTwelveCodes) {
    // Boards no game could reach: no kings, several kings, pawns on end ranks, full boards, and
    // castling pieces on the wrong sides.
    const char* const tableros[] = {
        "8/8/8/3q4/8/8/PPPPPPPP/RNB1QBNR",                                   // no kings
        "K6K/8/2k5/8/8/5k2/8/k6k",                                           // several kings
        "PPPPPPPP/pppppppp/8/3k4/8/8/PPPPPPPP/pppppppp",                    // pawns on end ranks
        "PpPpPpPp/pPpPpPpP/PpPpPpPp/pPpPpPpP/PpPpPpPp/pPpPpPpP/PpPpPpPp/pPpPpPpP",  // full of pawns
        "KQRBNPpk/qrbnpPNB/RQKkPpnb/rqBNpPKk/PpPpPpPp/kKnNbBrR/qQpPKkRr/NnBbQqPp",  // every cell full
        "R3K2R/8/8/8/8/8/8/r3k2r",                                           // kings and rooks swapped
        "4k2r/8/8/8/8/8/8/4K2R",
    };
    test::CarpetaTemporal dir;
    PGN log(dir.archivo("log.pgn"));
    for (const char* fen : tableros) {
        for (int turno : {8, 0}) {
            // Each board is tried with both sides to move and with en passant set to none and to
            // three other cells.
            for (int al_paso : {-1, 11, 27, 35}) {
                Historia h;
                h.agregar(test::posicion_fen(fen));
                h.turno = turno;
                h.al_paso = al_paso;
                // The results are ignored: these queries only have to complete on odd boards.
                h.Jaque();
                h.JaqueMate();
                h.etapa_juego();
                for (int o = -1; o <= 64; ++o) {
                    for (int d = -1; d <= 64; ++d) {
                        Validator v(h.ultimo_pos());
                        const bool legal = v.validateMove(o, d, h);
                        // Pairs involving -1 or 64 must always be refused.
                        if (!Validator::valido(o) || !Validator::valido(d)) {
                            EXPECT_FALSE(legal);
                            continue;
                        }
                        if (!legal) continue;
                        const int pieza = h.ultimo_pos().tab[o];
                        // Asked of the Validator that accepted the move, inCheck must find the
                        // mover's king safe.
                        EXPECT_FALSE(v.inCheck(turno)) << fen << " " << o << "->" << d;
                        Historia hijo(h);
                        Position actual(h.ultimo_pos());
                        // aplicar_movimiento gets the board as it stood, the piece code and the
                        // Validator's board after the move. The landing cell must then hold a
                        // piece.
                        hijo.aplicar_movimiento(actual, o, d, pieza, v.m_position);
                        EXPECT_TRUE(es_pieza(hijo.ultimo_tablero()[d]));
                        // One log file collects the whole sweep, and logging and the later queries
                        // must not throw on these boards.
                        log.escribir_en_archivo_pgn(Historia(hijo), o, d);
                        hijo.TablasRepeticion();
                        hijo.etapa_juego();
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace torremanta
