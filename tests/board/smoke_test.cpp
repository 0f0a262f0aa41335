/*
 * Counts leaf positions by brute force: every origin and destination the Validator accepts is
 * played through the record. The totals are compared with the standard perft counts for three
 * positions.
 */
#include <gtest/gtest.h>

#include "board/validator.h"
#include "support/fen.h"

namespace torremanta {
namespace {

// Counts leaves: every (origin, destination) pair that validateMove accepts, played
// with the record's own move procedure.
long perft(Historia& h, int depth) {
    // Depth 0 counts the position itself as one leaf.
    if (depth == 0) return 1;
    long n = 0;
    const Position actual = h.ultimo_pos();
    for (int o = 0; o < 64; ++o) {
        const int p = actual.tab[o];
        // Negative codes are empty cells; only the pieces of the side to move are tried.
        if (p < 0 || color(p) != h.turno) continue;
        for (int d = 0; d < 64; ++d) {
            // A fresh Validator is made for each pair because validateMove leaves the board after
            // the move in m_position, and the child is built from that board.
            Validator v(actual);
            if (!v.validateMove(o, d, h)) continue;
            // The child record and board are copies, so the parent stays as it was for the next
            // pair.
            Historia hijo(h);
            Position pos(actual);
            hijo.aplicar_movimiento(pos, o, d, p, v.m_position);
            n += perft(hijo, depth - 1);
        }
    }
    return n;
}

TEST(BoardSmoke, StartPerft) {
    Historia h = test::historia_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    EXPECT_EQ(perft(h, 3), 8902);
}

TEST(BoardSmoke, KiwipetePerft) {
    Historia h = test::historia_fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
    EXPECT_EQ(perft(h, 1), 48);
    EXPECT_EQ(perft(h, 2), 2039);
}

TEST(BoardSmoke, Deeper) {
    Historia h = test::historia_fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
    EXPECT_EQ(perft(h, 3), 97862);
    Historia h3 = test::historia_fen("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -");
    EXPECT_EQ(perft(h3, 4), 43238);
    Historia h0 = test::historia_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    EXPECT_EQ(perft(h0, 4), 197281);
}

}  // namespace
}  // namespace torremanta
