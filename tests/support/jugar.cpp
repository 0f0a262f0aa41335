/*
 * Plays moves given by square names on a record. The names become indices, the Validator judges
 * the move against the record's history, and only a legal move is applied.
 */
#include "support/jugar.h"

#include <stdexcept>

#include "board/square.h"
#include "board/validator.h"

namespace torremanta::test {

int casilla(const std::string& nombre) {
    const int c = casilla_de_nombre(nombre);
    if (c < 0) throw std::invalid_argument("bad square name " + nombre);
    return c;
}

bool jugar(Historia& h, Position& tablero, const std::string& desde, const std::string& hasta) {
    const int o = casilla(desde);
    const int d = casilla(hasta);
    Validator v(tablero);
    // An illegal move leaves both the record and the board unchanged.
    if (!v.validateMove(o, d, h)) return false;
    h.aplicar_movimiento(tablero, o, d, tablero.tab[o], v.m_position);
    return true;
}

bool jugar(Historia& h, const std::string& desde, const std::string& hasta) {
    // Works on a copy of the last position, so the caller needs no board of its own.
    Position tablero(h.ultimo_pos());
    return jugar(h, tablero, desde, hasta);
}

}  // namespace torremanta::test
