#pragma once
// A square as (row, col); (-1, -1) is no square. Coordinates may lie off the board.

#include <string>
#include <string_view>

namespace torremanta {

// Square names: file letter and rank digit ("e2"); cell index = 8 * row + column with
// row 0 on rank 8, so "a8" is 0, "e2" is 52 and "h1" is 63.

// Column 0..7 of a file letter "a".."h"; -1 for any other character.
constexpr int columna_de_letra(char letra) { return letra >= 'a' && letra <= 'h' ? letra - 'a' : -1; }
// Row of a rank digit: '8' gives 0, '1' gives 7 (other characters follow the same
// arithmetic, so callers check the range they accept).
constexpr int fila_de_digito(char digito) { return '8' - digito; }
// A digit '1'..'8'.
constexpr bool es_digito_fila(char c) { return c >= '1' && c <= '8'; }
// The file letter of a column 0..7.
constexpr char letra_columna(int col) { return static_cast<char>('a' + col); }
// The rank digit of a row 0..7.
constexpr char digito_fila(int fila) { return static_cast<char>('8' - fila); }
// The cell of a file letter and a rank digit, both in range.
constexpr int casilla_de(char letra, char digito) { return columna_de_letra(letra) + 8 * fila_de_digito(digito); }
// The name of a cell 0..63 ("e2" for 52).
std::string nombre_casilla(int casilla);
// The cell of a name ("e2" gives 52); -1 for anything that is no square's name.
int casilla_de_nombre(std::string_view nombre);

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
