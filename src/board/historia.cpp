/*
 * Keeps one game's record and answers questions about its current position. aplicar_movimiento is
 * the single path by which a move enters it: it updates the turn, the king flags and en passant,
 * then appends. The check, mate and repetition queries all look at the last entry.
 */
#include "board/historia.h"

#include <cstdlib>

#include "board/primer_movimiento.h"
#include "board/validator.h"

namespace torremanta {

Historia::Historia(const Historia& otra)
    : rey_blanco_movido(otra.rey_blanco_movido),
      rey_negro_movido(otra.rey_negro_movido),
      jugadas(otra.jugadas),
      al_paso(otra.al_paso),
      turno(otra.turno),
      generarBD(false) {}

int Historia::obtener_primer_movimiento(int colour) const {
    return clase_primer_movimiento(jugadas.at(primer_movimiento(colour).media_jugada)->tab, colour);
}

// Any non-negative cell counts as a piece, kings included, and queens of both colours count. For
// example, 11 pieces with one queen give the middle game, while 10 pieces give the endgame.
int etapa_tras_apertura(const Position::Cells& cells) {
    int piezas = 0;
    int reinas = 0;
    for (int c : cells) {
        if (c < 0) continue;
        ++piezas;
        if (c == (Position::BLACK | Position::QUEEN) || c == (Position::WHITE | Position::QUEEN)) ++reinas;
    }
    return etapa_tras_apertura(piezas, reinas);
}

int Historia::etapa_juego() const {
    if (jugadas.size() <= ENTRADAS_APERTURA) return ETAPA_APERTURA;
    return etapa_tras_apertura(ultimo_tablero());
}

bool Historia::Jaque() const {
    return Validator(ultimo_pos()).inCheck(turno);
}

void Historia::deshabilitar_enroque(int pieza) {
    // 13 and 5 are the white and black king codes, WK and BK in the position files.
    if (pieza == 13) rey_blanco_movido = true;
    if (pieza == 5) rey_negro_movido = true;
}

void Historia::habilitar_al_paso(int pieza, int origen, int destino) {
    const bool peon = pieza >= 0 && tipo(pieza) == Position::PAWN;
    // Rows are square / 8. A pawn from 52 to 36 goes from row 6 to row 4, so al_paso becomes 36;
    // any other move sets it to -1, so the chance lasts one half-move.
    al_paso = peon && std::abs(origen / 8 - destino / 8) == 2 ? destino : -1;
}

std::optional<Position> Historia::promocion_peon(int pieza, int origen, int destino) const {
    if (!Validator::valido(origen) || !Validator::valido(destino)) return std::nullopt;
    int reina;
    if (pieza == 8 && destino / 8 == 0) {
        reina = 12;
    } else if (pieza == 0 && destino / 8 == 7) {
        reina = 4;
    } else {
        return std::nullopt;
    }
    // Built from the last recorded position, which is still the position before the move because
    // aplicar_movimiento calls this before appending.
    Position p(ultimo_pos());
    p.tab[destino] = reina;
    p.tab[origen] = VACIO;
    return p;
}

bool Historia::TablasRepeticion() const {
    const Position& actual = ultimo_pos();
    int veces = 0;
    for (const auto& p : jugadas)
        if (p->iguales(actual)) ++veces;
    // The current entry matches itself, so a count above two means at least two earlier matches.
    return veces > 2;
}

bool Historia::JaqueMate() const {
    return Validator(ultimo_pos()).JaqueMate(*this);
}

void Historia::aplicar_movimiento(Position& actual, int origen, int destino, int pieza,
                                  const Position& despues) {
    actual.copy(despues);
    cambiar_turno_jugada();
    deshabilitar_enroque(pieza);
    habilitar_al_paso(pieza, origen, destino);
    // Must precede the append: the promotion is built on the position before the move.
    if (auto promovido = promocion_peon(pieza, origen, destino)) actual.copy(*promovido);
    agregar(actual);
}

}  // namespace torremanta
