/*
 * Turns each kept line of a file into one row, copying every token that cortar_linea yields into
 * that row as a string.
 */
#include "learning/tokenizador.h"

namespace torremanta {

LecturaFilas leer_filas(const std::string& nombre, std::size_t max_linea) {
    LecturaFilas lectura{{}, false};
    lectura.leido = recorrer_lineas_avisando(nombre, max_linea, [&](std::string_view linea) {
        Fila& fila = lectura.filas.emplace_back();
        cortar_linea(linea, [&](std::string_view token) { fila.emplace_back(token); });
    });
    return lectura;
}

}  // namespace torremanta
