#pragma once
// First-move classes: what a side's first move was, named by the cell it landed on. The
// record's first move, the style features and the style classifier's states all read
// the classes and their cells from here.

#include <array>
#include <string_view>

#include "board/position.h"

namespace torremanta {

// One class: the landing cell that names it (-1: every other first move) and its name.
struct ClasePrimerMovimiento {
    int casilla;
    std::string_view nombre;
};

// The classes of one side. After the side's first move (half-move 1 for White, 2 for
// Black) the cells `desde`..`hasta` are scanned in index order and the first occupied
// one names the class; a cell not listed, or none occupied, gives the last class.
struct PrimerMovimiento {
    int media_jugada;
    int desde;
    int hasta;
    int primera_clase;  // number of the side's first class
    std::array<ClasePrimerMovimiento, 6> clases;
};

// White scans its fourth rank and then its third (a4..h3); Black its fifth and then its
// sixth (a6..h5). Classes 0..5 are White's, 6..11 Black's.
inline constexpr std::array<PrimerMovimiento, 2> PRIMEROS_MOVIMIENTOS = {{
    {1, 32, 47, 0, {{{34, "c4"}, {35, "d4"}, {36, "e4"}, {37, "f4"}, {45, "Cf3"}, {-1, "otro_b"}}}},
    {2, 16, 31, 6, {{{26, "c5"}, {27, "d5"}, {28, "e5"}, {29, "f5"}, {21, "Cf6"}, {-1, "otro_n"}}}},
}};
inline constexpr int NUM_CLASES_PRIMER_MOVIMIENTO = 12;

// White's classes for colour 8, Black's for any other colour.
constexpr const PrimerMovimiento& primer_movimiento(int color) {
    return PRIMEROS_MOVIMIENTOS[color == Position::WHITE ? 0 : 1];
}

// Class 0..11 of the board after the first move of `color`'s side.
constexpr int clase_primer_movimiento(const Position::Cells& cells, int color) {
    const PrimerMovimiento& pm = primer_movimiento(color);
    int k = static_cast<int>(pm.clases.size()) - 1;
    for (int i = pm.desde; i <= pm.hasta; ++i) {
        if (cells[i] < 0) continue;
        for (int j = 0; j + 1 < static_cast<int>(pm.clases.size()); ++j)
            if (pm.clases[j].casilla == i) k = j;
        break;
    }
    return pm.primera_clase + k;
}

// Name of a class 0..11 ("c4" .. "otro_n").
constexpr std::string_view nombre_primer_movimiento(int clase) {
    const PrimerMovimiento& pm = PRIMEROS_MOVIMIENTOS[clase < PRIMEROS_MOVIMIENTOS[1].primera_clase ? 0 : 1];
    return pm.clases[clase - pm.primera_clase].nombre;
}

}  // namespace torremanta
