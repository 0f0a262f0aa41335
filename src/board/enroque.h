#pragma once
// Castling: the cells the king and the rook leave and reach, for both colours and both
// wings. The move rules, the fast board, the master-game import and the game log all
// read them from here.

#include <array>

namespace torremanta {

// One castling move as four cells.
struct Enroque {
    int rey_desde;
    int rey_hasta;
    int torre_desde;
    int torre_hasta;  // also the cell the king crosses
};

// Wings, as the second index of ENROQUES.
inline constexpr int ENROQUE_CORTO = 0;
inline constexpr int ENROQUE_LARGO = 1;

// [colour >> 3][wing]: Black on rank 8, White on rank 1.
inline constexpr std::array<std::array<Enroque, 2>, 2> ENROQUES = {{
    {{{4, 6, 7, 5}, {4, 2, 0, 3}}},
    {{{60, 62, 63, 61}, {60, 58, 56, 59}}},
}};

// The castling of colour 8 (White) or 0 (Black) on a wing.
constexpr const Enroque& enroque(int color, int ala) { return ENROQUES[color >> 3][ala]; }

// Columns the king moves on a wing: +2 short, -2 long.
constexpr int paso_rey(int ala) {
    return ENROQUES[0][ala].rey_hasta - ENROQUES[0][ala].rey_desde;
}

}  // namespace torremanta
