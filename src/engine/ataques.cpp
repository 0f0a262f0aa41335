#include "engine/ataques.h"

#include <mutex>
#include <vector>

namespace torremanta::ataques {

Tablas tablas;
Magia magia_alfil[64];
Magia magia_torre[64];

namespace {

constexpr int DIAGONALES[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr int ORTOGONALES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

bool dentro(int fila, int col) { return fila >= 0 && fila < 8 && col >= 0 && col < 8; }

// Squares reached by sliding from the square along the directions until the first
// occupied square (included) or the edge.
Mascara deslizar(int casilla, Mascara ocupadas, const int (*dirs)[2]) {
    Mascara m = 0;
    for (int d = 0; d < 4; ++d) {
        int f = casilla / 8 + dirs[d][0];
        int c = casilla % 8 + dirs[d][1];
        while (dentro(f, c)) {
            m |= bit(8 * f + c);
            if (ocupadas & bit(8 * f + c)) break;
            f += dirs[d][0];
            c += dirs[d][1];
        }
    }
    return m;
}

// The squares whose occupancy matters: every square of the rays but the last one.
Mascara relevantes(int casilla, const int (*dirs)[2]) {
    Mascara m = 0;
    for (int d = 0; d < 4; ++d) {
        int f = casilla / 8 + dirs[d][0];
        int c = casilla % 8 + dirs[d][1];
        while (dentro(f + dirs[d][0], c + dirs[d][1])) {
            m |= bit(8 * f + c);
            f += dirs[d][0];
            c += dirs[d][1];
        }
    }
    return m;
}

// Fixed-seed generator: the factors found are the same in every run.
struct Xorshift {
    std::uint64_t s = 0x9E3779B97F4A7C15ULL;
    std::uint64_t operator()() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 2685821657736338717ULL;
    }
};

std::vector<Mascara> almacen_alfil;
std::vector<Mascara> almacen_torre;

void buscar_magias(Magia* magias, std::vector<Mascara>& almacen, const int (*dirs)[2], Xorshift& rng) {
    std::vector<std::size_t> inicio(64);
    std::size_t total = 0;
    for (int s = 0; s < 64; ++s) {
        inicio[s] = total;
        total += std::size_t{1} << cuenta(relevantes(s, dirs));
    }
    almacen.assign(total, 0);
    std::vector<Mascara> ocup, ataque;
    std::vector<int> usado;
    for (int s = 0; s < 64; ++s) {
        const Mascara mask = relevantes(s, dirs);
        const int bits = cuenta(mask);
        const std::size_t n = std::size_t{1} << bits;
        ocup.clear();
        ataque.clear();
        // Every subset of the relevant squares (carry-rippler enumeration).
        Mascara sub = 0;
        do {
            ocup.push_back(sub);
            ataque.push_back(deslizar(s, sub, dirs));
            sub = (sub - mask) & mask;
        } while (sub != 0);
        Mascara* tabla = almacen.data() + inicio[s];
        usado.assign(n, -1);
        const unsigned desp = static_cast<unsigned>(64 - bits);
        for (int intento = 0;; ++intento) {
            const Mascara factor = rng() & rng() & rng();
            bool ok = true;
            for (std::size_t i = 0; i < n && ok; ++i) {
                const std::size_t k = static_cast<std::size_t>((ocup[i] * factor) >> desp);
                if (usado[k] != intento) {
                    usado[k] = intento;
                    tabla[k] = ataque[i];
                } else if (tabla[k] != ataque[i]) {
                    ok = false;
                }
            }
            if (ok) {
                magias[s] = Magia{mask, factor, tabla, desp};
                break;
            }
        }
    }
}

void construir() {
    for (int s = 0; s < 64; ++s) {
        const int f = s / 8, c = s % 8;
        Mascara cab = 0, rey = 0;
        constexpr int SALTOS[8][2] = {{1, 2}, {1, -2}, {-1, -2}, {-1, 2}, {2, 1}, {-2, 1}, {-2, -1}, {2, -1}};
        for (const auto& d : SALTOS)
            if (dentro(f + d[0], c + d[1])) cab |= bit(8 * (f + d[0]) + c + d[1]);
        for (int df = -1; df <= 1; ++df)
            for (int dc = -1; dc <= 1; ++dc)
                if ((df || dc) && dentro(f + df, c + dc)) rey |= bit(8 * (f + df) + c + dc);
        tablas.caballo[s] = cab;
        tablas.rey[s] = rey;
        // A white pawn moves towards row 0: it attacks row f - 1 and is attacked from row f + 1.
        for (int lado = 0; lado < 2; ++lado) {
            const int avance = lado == 1 ? -1 : 1;
            Mascara ataca = 0, atacante = 0;
            for (int dc : {-1, 1}) {
                if (dentro(f + avance, c + dc)) ataca |= bit(8 * (f + avance) + c + dc);
                if (dentro(f - avance, c + dc)) atacante |= bit(8 * (f - avance) + c + dc);
            }
            tablas.peon_ataca[lado][s] = ataca;
            tablas.peon_atacante[lado][s] = atacante;
        }
        tablas.lineas[s] = deslizar(s, 0, DIAGONALES) | deslizar(s, 0, ORTOGONALES);
    }
    Xorshift rng;
    for (auto& fila : tablas.clave)
        for (auto& k : fila) k = rng();
    buscar_magias(magia_alfil, almacen_alfil, DIAGONALES, rng);
    buscar_magias(magia_torre, almacen_torre, ORTOGONALES, rng);
}

}  // namespace

void iniciar() {
    static std::once_flag hecho;
    std::call_once(hecho, construir);
}

}  // namespace torremanta::ataques
