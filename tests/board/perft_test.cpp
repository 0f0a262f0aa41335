#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/fen.h"
#include "support/jugar.h"
#include "support/perft.h"

namespace torremanta {
namespace {

struct Perft {
    const char* fen;
    std::vector<std::int64_t> cuentas;  // depth 1, 2, ...
};

// Every count of every position, depth 1 first.
template <std::size_t N>
void comprobar(const Perft (&casos)[N]) {
    for (const auto& c : casos) {
        const Historia h = test::historia_fen(c.fen);
        for (std::size_t i = 0; i < c.cuentas.size(); ++i)
            EXPECT_EQ(test::perft(h, static_cast<int>(i) + 1), c.cuentas[i]) << c.fen << " depth " << i + 1;
    }
}

// Public counts of positions where this program's rules and standard chess agree.
TEST(Perft, PublicCounts) {
    const Perft casos[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", {20, 400, 8902, 197281}},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", {48, 2039, 97862}},
        // Pinned en passant along the rank, checks by pawns, rook endings.
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", {14, 191, 2812, 43238}},
    };
    comprobar(casos);
}

// Small positions where these rules differ from standard chess, or where a plain
// implementation goes wrong. Counts derived by hand:
//
// Queen-only promotion, 4k3/1P6/8/8/8/8/8/4K3 w: the king has d1 d2 e2 f2 f1 and the pawn
// b7-b8 is one move, not four: 6 (standard chess: 9). After each king move Black's king
// has d8 f8 d7 e7 f7 (the pawn guards a8 and c8 only): 5 x 5 = 25. After b8=Q Black is in
// check along rank 8: d8 and f8 stay on it (the queen sees through e8 once the king has
// left), d7 e7 f7 are free: 3. Depth 2: 28.
//
// En passant that would open the king's rank, K2pP2r with d5 just played: the king on a5
// has a4 a6 b4 b5 b6 (the rook is blocked by the two pawns, the d5 pawn guards c4 and
// e4), the pawn has e6, and e5xd6 would take both pawns off rank 5 and leave the king
// attacked by the rook: 6. Without the rook the capture stands: 7. With the rook gone but
// no pawn having just advanced two squares: 6.
TEST(Perft, WhereTheseRulesDiffer) {
    const Perft casos[] = {
        {"4k3/1P6/8/8/8/8/8/4K3 w - -", {6, 28}},
        {"8/8/8/K2pP2r/8/8/8/7k w - d6", {6}},
        {"8/8/8/K2pP3/8/8/8/7k w - d6", {7}},
        {"8/8/8/K2pP3/8/8/8/7k w - -", {6}},
    };
    comprobar(casos);
}

// Castling follows the king only. From 4k3/8/8/8/8/8/8/4K2R w K, after the four half-moves
// White has: king d1 d2 e2 f2 f1, rook h2..h8 (7) and g1 f1 (2), and castling when allowed.
// The rook that left h1 and came back still castles: 15 (standard chess: 14). The king that
// left e1 and came back does not: 14.
TEST(Perft, CastlingFollowsTheKingOnly) {
    const std::pair<std::vector<std::pair<const char*, const char*>>, std::int64_t> casos[] = {
        {{{"h1", "h2"}, {"e8", "e7"}, {"h2", "h1"}, {"e7", "e8"}}, 15},
        {{{"e1", "f1"}, {"e8", "e7"}, {"f1", "e1"}, {"e7", "e8"}}, 14},
    };
    for (const auto& [jugadas, esperado] : casos) {
        Historia h = test::historia_fen("4k3/8/8/8/8/8/8/4K2R w K -");
        for (const auto& [o, d] : jugadas) ASSERT_TRUE(test::jugar(h, o, d)) << o << d;
        EXPECT_EQ(test::perft(h, 1), esperado);
    }
}

}  // namespace
}  // namespace torremanta
