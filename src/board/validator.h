#pragma once
// Move legality, check, attack and mate tests on a private copy of one board.

#include <array>

#include "board/historia.h"
#include "board/position.h"
#include "board/square.h"

namespace torremanta {

// Made per question. validateMove, when it accepts a move, leaves the board after the
// move in m_position (a promoted pawn is still a pawn there). Works on any board of
// the twelve codes, loaded boards without kings or with pawns on the end ranks included.
class Validator {
public:
    Position m_position;
    // Record of the move under test; only valid during validateMove / JaqueMate.
    const Historia* m_history = nullptr;
    int m_start = -1;
    int m_stop = -1;

    explicit Validator(const Position& pos) : m_position(pos) {}

    // Legal for the side to move of `h`; on true the move has been made on m_position.
    bool validateMove(int origen, int destino, const Historia& h);
    // The first king of that colour (in index order) is attacked; no king: false.
    bool inCheck(int colour) const;
    // The side to move of `h` is in check and every move leaves it in check.
    bool JaqueMate(const Historia& h);
    static bool valido(int square) { return square >= 0 && square <= 63; }
    // A piece of colour `atacante` attacks the square (whatever stands on it).
    bool squareAttacked(int square, int atacante) const;

    // Offsets (row, col); king_move 0..3 are the diagonals, 4..7 the orthogonals.
    static const std::array<Square, 8> knight_move;
    static const std::array<Square, 8> king_move;

private:
    bool diagonal();
    bool orthogonal();
    bool octagonal();
    bool adjacent();
    bool checkCastle();
    bool pawnMove();
    bool pawnCapture();
    bool epCapture();
    bool pieceMove();
    bool validateMechanics();
};

}  // namespace torremanta
