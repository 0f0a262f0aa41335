#pragma once
// Helpers for the master-game tests: those of all learning tests, and boards written as
// FEN piece placements.

#include <string>

#include "board/position.h"
#include "apoyo.h"

namespace torremanta::test {

// FEN piece placement of a board ("rnbqkbnr/pppppppp/8/...").
inline std::string colocacion(const Position& p) {
    static const char letras[] = "prnbqk??PRNBQK";
    std::string s;
    for (int fila = 0; fila < 8; ++fila) {
        int vacias = 0;
        for (int col = 0; col < 8; ++col) {
            const int c = p.tab[8 * fila + col];
            if (c < 0) { ++vacias; continue; }
            if (vacias) s += static_cast<char>('0' + vacias);
            vacias = 0;
            s += letras[c];
        }
        if (vacias) s += static_cast<char>('0' + vacias);
        if (fila < 7) s += '/';
    }
    return s;
}

}  // namespace torremanta::test
