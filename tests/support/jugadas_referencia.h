#pragma once
// Test oracle for move generation: the legal moves of a record in the order the search
// tries them (ascending origin, then ascending destination), each of the 64 x 64 pairs
// put to a new `Validator`.

#include <vector>

#include "board/historia.h"

namespace torremanta::test {

struct JugadaReferencia {
    int origen;
    int destino;
    int pieza;  // code on the origin before the move
};

// Legal moves of the side to move, in (origin, destination) order.
std::vector<JugadaReferencia> jugadas_legales(const Historia& h);

// The record after the move, played by the record's own procedure.
Historia jugar(const Historia& h, const JugadaReferencia& j);

}  // namespace torremanta::test
