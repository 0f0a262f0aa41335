#pragma once
// Test fixture: a game record set up from a FEN string.

#include <string>

#include "board/historia.h"
#include "board/position.h"

namespace torremanta::test {

// Board of the FEN's piece placement (the first field).
Position posicion_fen(const std::string& fen);

// Record holding the FEN's board as its only entry. Side to move from the second field;
// a side's king counts as never moved exactly when that side has a castling right; the
// en-passant target (the square passed over) becomes the square of the pawn that has
// just advanced two squares. Throws std::invalid_argument on a malformed FEN.
Historia historia_fen(const std::string& fen);

}  // namespace torremanta::test
