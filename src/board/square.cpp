/*
 * Converts between cell indices and square names, and formats a Square as text.
 */
#include "board/square.h"

namespace torremanta {

std::string nombre_casilla(int casilla) { return {letra_columna(casilla % 8), digito_fila(casilla / 8)}; }

int casilla_de_nombre(std::string_view nombre) {
    // Each guard refuses one kind of malformed name, so "i2", "e9" or "e" gives -1 before
    // casilla_de's arithmetic runs.
    if (nombre.size() != 2 || columna_de_letra(nombre[0]) < 0 || !es_digito_fila(nombre[1])) return -1;
    return casilla_de(nombre[0], nombre[1]);
}

std::string Square::toString() const {
    return "(" + std::to_string(row) + ", " + std::to_string(col) + ")";
}

}  // namespace torremanta
