// The four style features of a player's position and the game phase of a replayed
// master game. The rules are kept exactly as the stored style files were measured with
// them, quirks included (the king counts as advanced, the pawn window wraps across the
// a and h files).

#include <algorithm>
#include <array>
#include <string_view>

#include "learning/archivo_adaptacion.h"

namespace torremanta {

namespace {

constexpr int REY_NEGRO = 5;
constexpr int REY_BLANCO = 13;

// First-move value by the first occupied cell of the scanned ranks: a4..h3 after
// White's first move, a6..h5 after Black's. Cells not listed give the "other" value.
struct PrimerMovimiento {
    int tablero;   // index of the board read
    int desde;     // first cell scanned
    int hasta;     // last cell scanned
    std::array<std::pair<int, std::string_view>, 5> casillas;
    std::string_view otro;
};

constexpr PrimerMovimiento PRIMER_BLANCAS{
    0, 32, 47, {{{34, "c4"}, {35, "d4"}, {36, "e4"}, {37, "f4"}, {45, "Cf3"}}}, "otro_b"};
constexpr PrimerMovimiento PRIMER_NEGRAS{
    1, 16, 31, {{{26, "c5"}, {27, "d5"}, {28, "e5"}, {29, "f5"}, {21, "Cf6"}}}, "otro_n"};

}  // namespace

std::string ArchivoAdaptacion::situacion_reyes(const Position& tablero) const {
    int bk = -1;
    int wk = -1;
    for (int i = 0; i < 64; ++i) {
        if (tablero.tab[i] == REY_NEGRO) bk = i % 8;
        if (tablero.tab[i] == REY_BLANCO) wk = i % 8;
    }
    return (bk > 3) == (wk > 3) ? "iguales" : "opuestos";
}

int ArchivoAdaptacion::num_piezas_en_tercera_fila_o_mas(const Position& tablero, int color) const {
    const bool blanco = color == Position::WHITE;
    // Five whole ranks: the player's fourth and the four beyond it.
    const int desde = blanco ? 0 : 24;
    const int hasta = blanco ? 39 : 63;
    const int minimo = blanco ? 9 : 1;
    const int maximo = blanco ? 13 : 5;
    int n = 0;
    for (int i = desde; i <= hasta; ++i)
        if (tablero.tab[i] >= minimo && tablero.tab[i] <= maximo) ++n;
    return std::min(n, 4);
}

int ArchivoAdaptacion::peones_columnas_rey_contrario(const Position& tablero, int color) const {
    const bool blanco = color == Position::WHITE;
    int c = -1;
    if (blanco) {
        for (int i = 0; i < 64; ++i)
            if (tablero.tab[i] == REY_NEGRO) { c = i % 8; break; }
    } else {
        for (int i = 63; i >= 0; --i)
            if (tablero.tab[i] == REY_BLANCO) { c = i % 8; break; }
    }
    const int peon = blanco ? Position::WHITE | Position::PAWN : Position::BLACK | Position::PAWN;
    int n = 0;
    for (int t = 0; t < 4; ++t)
        for (int d = 0; d < 3; ++d) {
            // Columns c - 1 and c + 1 are index offsets, so they wrap to the next row.
            const int s = blanco ? c + 7 + 8 * t + d : c + 47 - 8 * t + d;
            if (valido(s) && tablero.tab[s] == peon) ++n;
        }
    return std::min(n, 3);
}

bool ArchivoAdaptacion::valido(int casilla) const { return casilla >= 0 && casilla <= 63; }

std::string ArchivoAdaptacion::obtener_primer_movimiento(const std::vector<Position>& tableros,
                                                         int color) const {
    const PrimerMovimiento& regla = color == Position::WHITE ? PRIMER_BLANCAS : PRIMER_NEGRAS;
    if (static_cast<int>(tableros.size()) <= regla.tablero) return "";
    const Position& t = tableros[regla.tablero];
    for (int i = regla.desde; i <= regla.hasta; ++i) {
        if (t.tab[i] == VACIO) continue;
        for (const auto& [casilla, valor] : regla.casillas)
            if (casilla == i) return std::string(valor);
        break;
    }
    return std::string(regla.otro);
}

int ArchivoAdaptacion::etapa_juego(const Position& tablero, int n) const {
    if (n <= 9) return 1;
    int piezas = 0;
    int damas = 0;
    for (const int p : tablero.tab) {
        if (p == VACIO) continue;
        ++piezas;
        if (p == (Position::BLACK | Position::QUEEN) || p == (Position::WHITE | Position::QUEEN)) ++damas;
    }
    return piezas > 10 && damas >= 1 ? 2 : 3;
}

}  // namespace torremanta
