#include "support/jugar.h"

#include <stdexcept>

#include "board/validator.h"

namespace torremanta::test {

int casilla(const std::string& nombre) {
    if (nombre.size() != 2 || nombre[0] < 'a' || nombre[0] > 'h' || nombre[1] < '1' || nombre[1] > '8')
        throw std::invalid_argument("bad square name " + nombre);
    return 8 * ('8' - nombre[1]) + (nombre[0] - 'a');
}

bool jugar(Historia& h, Position& tablero, const std::string& desde, const std::string& hasta) {
    const int o = casilla(desde);
    const int d = casilla(hasta);
    Validator v(tablero);
    if (!v.validateMove(o, d, h)) return false;
    h.aplicar_movimiento(tablero, o, d, tablero.tab[o], v.m_position);
    return true;
}

bool jugar(Historia& h, const std::string& desde, const std::string& hasta) {
    Position tablero(h.ultimo_pos());
    return jugar(h, tablero, desde, hasta);
}

}  // namespace torremanta::test
