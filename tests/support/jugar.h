#pragma once
// Playing moves on a record in tests, the way the game controller plays them.

#include <string>

#include "board/historia.h"
#include "board/position.h"

namespace torremanta::test {

// Square index of a name such as "e2" (a8 is 0, h1 is 63).
int casilla(const std::string& nombre);

// Validates the move on `tablero` for the record's side to move and, when legal, applies
// it to the record with the shared move procedure. Returns whether it was legal.
bool jugar(Historia& h, Position& tablero, const std::string& desde, const std::string& hasta);

// The same on the record's current position (tablero is the last entry's copy).
bool jugar(Historia& h, const std::string& desde, const std::string& hasta);

}  // namespace torremanta::test
