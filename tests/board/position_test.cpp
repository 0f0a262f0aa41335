/*
 * Tests the Position board (equality, deep copies, building from a vector, the cell-code helpers
 * and printing) and the Square coordinate pair (validity, comparison, text and resetting).
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "board/position.h"
#include "board/square.h"

namespace torremanta {
namespace {

TEST(Position, EqualityCopiesAndLiveCells) {
    Position a;
    Position b;
    EXPECT_TRUE(a.iguales(b));
    b.tab[63] = VACIO;
    EXPECT_FALSE(a.iguales(b));

    // Copies are deep, whatever the source.
    Position copia(a);
    Position de_celdas(a.tab);
    copia.tab[0] = VACIO;
    de_celdas.tab[1] = VACIO;
    // Neither change to a copy reaches the original, which still equals the start board.
    EXPECT_EQ(a.tab, Position::INICIAL);

    // The cells handed out are the board itself; copy() writes into them in place.
    Position::Cells& vivo = a.obtener_tablero();
    // obtener_tablero hands out a reference to a's own cells, so this write shows in a.tab.
    vivo[12] = VACIO;
    EXPECT_EQ(a.tab[12], VACIO);
    // copy(b) overwrites those same cells in place: the reference now sees b's empty h1, and e7's
    // Black pawn (0) back.
    a.copy(b);
    EXPECT_EQ(vivo[63], VACIO);
    EXPECT_EQ(vivo[12], 0);
}

TEST(Position, FromAnArrayTakesTheFirst64Cells) {
    // Only the first 64 codes are taken, by value, so changing the vector later leaves the board
    // alone. Fewer than 64 codes throw invalid_argument.
    std::vector<std::int32_t> setenta(70, 9);
    for (int i = 0; i < 70; ++i) setenta[i] = i % 14 == 6 ? VACIO : i % 14;
    Position p(setenta);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(p.tab[i], setenta[i]);
    setenta[0] = 5;
    EXPECT_EQ(p.tab[0], 0);
    std::vector<std::int32_t> corto(63, VACIO);
    EXPECT_THROW(Position{corto}, std::invalid_argument);
}

// Piece codes are 0 to 5 and 8 to 13. VACIO, 6, 7 and 14 upward are not pieces, and VACIO reads as
// White with type 7.
TEST(Position, EmptyCellReadsAsWhiteOfType7) {
    EXPECT_EQ(color(VACIO), Position::WHITE);
    EXPECT_EQ(tipo(VACIO), 7);
    EXPECT_FALSE(es_pieza(VACIO));
    for (int c : {6, 7, 14, 15, 16}) EXPECT_FALSE(es_pieza(c)) << c;
    for (int c : {0, 5, 8, 13}) EXPECT_TRUE(es_pieza(c)) << c;
}

// Each code prints as its number with no separator and each empty cell as one dash, row by row
// from rank 8, followed by a line of 27 dashes.
TEST(Position, PrintsCodesRunTogether) {
    testing::internal::CaptureStdout();
    Position().imprimir_tablero();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "12345321\n00000000\n--------\n--------\n--------\n--------\n88888888\n91011121311109\n"
              "---------------------------\n");
}

// Only coordinates 0 to 7 in both places are valid. The default is (-1, -1), which reset returns
// to.
TEST(Square, ValidityEqualityAndText) {
    struct Caso {
        Square s;
        bool valido;
    };
    const Caso casos[] = {{Square(), false},     {Square(0, 0), true}, {Square(7, 7), true},
                          {Square(8, 0), false}, {Square(0, -1), false}, {Square(-1, 3), false}};
    for (const auto& c : casos) EXPECT_EQ(c.s.isValid(), c.valido) << c.s.toString();

    EXPECT_TRUE(Square(3, 4).equals(Square(3, 4)));
    EXPECT_FALSE(Square(3, 4).equals(Square(4, 3)));
    EXPECT_EQ(Square(6, 4).toString(), "(6, 4)");
    EXPECT_EQ(Square().toString(), "(-1, -1)");

    Square s(2, 5);
    Square t;
    t.copy(s);
    EXPECT_TRUE(t.equals(s));
    t.reset();
    EXPECT_TRUE(t.equals(Square()));
    t.set_position(7, 1);
    EXPECT_EQ(t, Square(7, 1));
}

}  // namespace
}  // namespace torremanta
