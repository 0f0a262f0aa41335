/*
 * Tests cell names: each of the 64 cells, a8 as 0 through h1 as 63, converts to its name and back,
 * and any other text maps to -1.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/square.h"

namespace torremanta {
namespace {

TEST(NombreCasilla, EveryCellRoundTrips) {
    EXPECT_EQ(nombre_casilla(0), "a8");
    EXPECT_EQ(nombre_casilla(52), "e2");
    EXPECT_EQ(nombre_casilla(63), "h1");
    for (int c = 0; c < 64; ++c) EXPECT_EQ(casilla_de_nombre(nombre_casilla(c)), c) << c;
}

TEST(NombreCasilla, AnythingElseIsNoCell) {
    for (const char* nombre : {"", "e", "e22", "i1", "a0", "a9", "E2", "2e", " e2"})
        EXPECT_EQ(casilla_de_nombre(nombre), -1) << '"' << nombre << '"';
}

}  // namespace
}  // namespace torremanta
