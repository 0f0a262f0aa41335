#pragma once
// One chess board: 64 cells of piece codes, index = 8 * row + column, row 0 = rank 8.

#include <array>
#include <cstdint>
#include <span>

namespace torremanta {

// Piece code of an empty cell. Its colour bit reads as White (-1 & 8 == 8) and its
// type as 7, so colour tests that must not match empty cells exclude them first.
inline constexpr int VACIO = -1;

// Board of 64 cells. A new board holds the initial set-up; copies are deep.
class Position {
public:
    static constexpr int PAWN = 0;
    static constexpr int ROOK = 1;
    static constexpr int KNIGHT = 2;
    static constexpr int BISHOP = 3;
    static constexpr int QUEEN = 4;
    static constexpr int KING = 5;
    static constexpr int NUM = 6;
    static constexpr int BLACK = 0;
    static constexpr int WHITE = 8;

    using Cells = std::array<std::int32_t, 64>;

    // The initial set-up, rank 8 first.
    static constexpr Cells INICIAL = {
         1,  2,  3,  4,  5,  3,  2,  1,
         0,  0,  0,  0,  0,  0,  0,  0,
        -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1, -1, -1, -1,
         8,  8,  8,  8,  8,  8,  8,  8,
         9, 10, 11, 12, 13, 11, 10,  9,
    };

    // The cells; public and replaceable (assigning a whole array overwrites in place).
    Cells tab = INICIAL;

    // The initial set-up.
    Position() = default;
    // Cells 0..63 of `cells`; entries past the 64th are ignored.
    // Throws std::invalid_argument when fewer than 64 entries are given.
    explicit Position(std::span<const std::int32_t> cells);
    explicit Position(const Cells& cells) : tab(cells) {}

    // True when all 64 cells are equal.
    bool iguales(const Position& otra) const { return tab == otra.tab; }
    // Writes the other board's cells into this board, in place.
    void copy(const Position& otra) { tab = otra.tab; }
    // Console dump: the 64 codes with nothing between them ("-" for empty), a line
    // break after every eighth cell, then a line of 27 dashes.
    void imprimir_tablero() const;
    // The board's own cells, live: a write through the reference changes the board.
    Cells& obtener_tablero() { return tab; }
    const Cells& obtener_tablero() const { return tab; }

    bool operator==(const Position&) const = default;
};

// True for the twelve piece codes (0..5 and 8..13).
constexpr bool es_pieza(int code) { return code >= 0 && code <= 13 && (code & 7) <= 5; }
// Colour bit of an occupied cell (8 White, 0 Black).
constexpr int color(int code) { return code & 8; }
// Piece type of an occupied cell (PAWN..KING).
constexpr int tipo(int code) { return code & 7; }

}  // namespace torremanta
