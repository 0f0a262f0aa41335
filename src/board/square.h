#pragma once
// A square as (row, col); (-1, -1) is no square. Coordinates may lie off the board.

#include <string>

namespace torremanta {

class Square {
public:
    int row = -1;
    int col = -1;

    Square() = default;
    Square(int r, int c) : row(r), col(c) {}

    // Same row and same column.
    bool equals(const Square& otro) const { return row == otro.row && col == otro.col; }
    bool operator==(const Square&) const = default;
    // "(row, col)" in decimal, e.g. "(6, 4)".
    std::string toString() const;
    void copy(const Square& otro) { row = otro.row; col = otro.col; }
    // Both coordinates within 0..7.
    bool isValid() const { return row >= 0 && row <= 7 && col >= 0 && col <= 7; }
    void reset() { row = -1; col = -1; }
    void set_position(int r, int c) { row = r; col = c; }
};

}  // namespace torremanta
