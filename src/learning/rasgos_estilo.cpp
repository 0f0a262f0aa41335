// The rules are kept exactly as the stored style files were measured with them, quirks
// included (the king counts as advanced, the pawn window wraps across the a and h files).

#include "learning/rasgos_estilo.h"

#include <algorithm>

#include "board/historia.h"
#include "board/primer_movimiento.h"
#include "board/validator.h"

namespace torremanta {

namespace {

constexpr int REY_NEGRO = 5;
constexpr int REY_BLANCO = 13;

}  // namespace

std::string estilo::situacion_reyes(const Position& tablero) {
    int bk = -1;
    int wk = -1;
    for (int i = 0; i < 64; ++i) {
        if (tablero.tab[i] == REY_NEGRO) bk = i % 8;
        if (tablero.tab[i] == REY_BLANCO) wk = i % 8;
    }
    return (bk > 3) == (wk > 3) ? "iguales" : "opuestos";
}

int estilo::num_piezas_en_tercera_fila_o_mas(const Position& tablero, int color) {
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

int estilo::peones_columnas_rey_contrario(const Position& tablero, int color) {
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
            if (Validator::valido(s) && tablero.tab[s] == peon) ++n;
        }
    return std::min(n, 3);
}

std::string estilo::obtener_primer_movimiento(const std::vector<Position>& tableros, int color) {
    // Board n is the position after half-move n + 1.
    const std::size_t n = static_cast<std::size_t>(primer_movimiento(color).media_jugada - 1);
    if (tableros.size() <= n) return "";
    return std::string(nombre_primer_movimiento(clase_primer_movimiento(tableros[n].tab, color)));
}

int estilo::etapa_juego(const Position& tablero, int n) {
    // Board n follows half-move n + 1, so the tenth half-move (n = 9) is still the opening.
    return n <= 9 ? ETAPA_APERTURA : etapa_tras_apertura(tablero.tab);
}

}  // namespace torremanta
