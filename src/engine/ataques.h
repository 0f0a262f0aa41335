#pragma once
// Attack sets of the pieces as 64-bit masks, bit n = square index n (a8 = bit 0,
// h1 = bit 63), so that taking the lowest bit first walks the squares in index order.

#include <cstdint>

namespace torremanta::ataques {

using Mascara = std::uint64_t;

constexpr Mascara bit(int casilla) { return Mascara{1} << casilla; }
// Index of the lowest set bit; the mask must not be empty.
inline int primera(Mascara m) { return __builtin_ctzll(m); }
inline int cuenta(Mascara m) { return __builtin_popcountll(m); }

// Tables built once per process; every lookup below needs `iniciar()` to have run.
struct Tablas {
    Mascara caballo[64];
    Mascara rey[64];
    // Squares from which a pawn of the given side (0 Black, 1 White) attacks the square.
    Mascara peon_atacante[2][64];
    // Squares a pawn of the given side on the square attacks.
    Mascara peon_ataca[2][64];
    // Squares strictly between two squares on one rank, file or diagonal; else empty.
    Mascara entre[64][64];
    // Random keys of (piece code, square) for hashing the cells of a board.
    std::uint64_t clave[14][64];
};

struct Magia {
    Mascara mascara;
    Mascara factor;
    const Mascara* tabla;
    unsigned desplazamiento;
};

extern Tablas tablas;
extern Magia magia_alfil[64];
extern Magia magia_torre[64];

// Builds the tables; cheap and thread-safe after the first call.
void iniciar();

inline Mascara alfil(int casilla, Mascara ocupadas) {
    const Magia& m = magia_alfil[casilla];
    return m.tabla[((ocupadas & m.mascara) * m.factor) >> m.desplazamiento];
}
inline Mascara torre(int casilla, Mascara ocupadas) {
    const Magia& m = magia_torre[casilla];
    return m.tabla[((ocupadas & m.mascara) * m.factor) >> m.desplazamiento];
}

}  // namespace torremanta::ataques
