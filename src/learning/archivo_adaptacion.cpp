/*
 * Forwards each call unchanged to a free function of the same name in estilo, importacion or
 * generacion, or to Validator or the shared tokenizer, and returns that function's result. The
 * class stores no data, so every method is const and any instance behaves like any other. The
 * adaptation-database reader is the only method that adds a step of its own: it fixes the line
 * limit and keeps only the rows.
 */
#include "learning/archivo_adaptacion.h"

#include "board/validator.h"
#include "learning/generar_adaptacion.h"
#include "learning/importar_partidas.h"
#include "learning/rasgos_estilo.h"
#include "learning/tokenizador.h"

namespace torremanta {

// The name is discarded and nothing is stored.
ArchivoAdaptacion::ArchivoAdaptacion(const std::string& /*nombre*/) {}

std::vector<std::vector<std::string>> ArchivoAdaptacion::leer_fichero(const std::string& nombre) const {
    // Reads with the adaptation line limit and keeps only the token rows. Anything else leer_filas
    // returns alongside them is dropped.
    return leer_filas(nombre, MAX_LINEA_ADAPTACION).filas;
}

// Each style feature below is passed straight to the function of the same name in estilo, with the
// same position and colour.
std::string ArchivoAdaptacion::situacion_reyes(const Position& t) const { return estilo::situacion_reyes(t); }
int ArchivoAdaptacion::num_piezas_en_tercera_fila_o_mas(const Position& t, int color) const {
    return estilo::num_piezas_en_tercera_fila_o_mas(t, color);
}
int ArchivoAdaptacion::peones_columnas_rey_contrario(const Position& t, int color) const {
    return estilo::peones_columnas_rey_contrario(t, color);
}
// The bounds check belongs to Validator; this method only forwards to it.
bool ArchivoAdaptacion::valido(int casilla) const { return Validator::valido(casilla); }
std::string ArchivoAdaptacion::obtener_primer_movimiento(const std::vector<Position>& tableros, int color) const {
    return estilo::obtener_primer_movimiento(tableros, color);
}
int ArchivoAdaptacion::etapa_juego(const Position& t, int n) const { return estilo::etapa_juego(t, n); }

// Two overloads, one taking a single letter and one taking a text. Both pass the colour through
// unchanged.
int ArchivoAdaptacion::obtener_pieza(char letra, int color) const { return importacion::obtener_pieza(letra, color); }
int ArchivoAdaptacion::obtener_pieza(const std::string& texto, int color) const {
    return importacion::obtener_pieza(texto, color);
}
int ArchivoAdaptacion::obtener_col(char letra) const { return importacion::obtener_col(letra); }
int ArchivoAdaptacion::obtener_fila(char digito) const { return importacion::obtener_fila(digito); }
int ArchivoAdaptacion::obtener_destino(const std::string& jugada) const { return importacion::obtener_destino(jugada); }
// The board is passed on as a non-const reference. The returned reference is whatever
// importacion::enroque_largo gives back.
Position& ArchivoAdaptacion::enroque_largo(const std::string& jugada, Position& t, int color) const {
    return importacion::enroque_largo(jugada, t, color);
}
Position& ArchivoAdaptacion::enroque_corto(const std::string& jugada, Position& t, int color) const {
    return importacion::enroque_corto(jugada, t, color);
}
Position& ArchivoAdaptacion::coronacion(const std::string& jugada, Position& t, int color) const {
    return importacion::coronacion(jugada, t, color);
}
std::vector<std::string> ArchivoAdaptacion::transformar_a_vector(const std::string& texto) const {
    return importacion::transformar_a_vector(texto);
}
std::vector<std::vector<std::string>> ArchivoAdaptacion::obtener_vector_partidas(const std::string& nombre) const {
    return importacion::obtener_vector_partidas(nombre);
}
// Returns an empty optional whenever the import function produces none.
std::optional<Position> ArchivoAdaptacion::modificar_tablero(Position& t, const std::string& jugada, int color) const {
    return importacion::modificar_tablero(t, jugada, color);
}
// The archivo argument defaults to an empty string, as declared in the header.
std::vector<std::vector<Position>> ArchivoAdaptacion::obtener_vector_tableros(
    const std::vector<std::vector<std::string>>& partidas, const std::string& archivo) const {
    return importacion::obtener_vector_tableros(partidas, archivo);
}
std::vector<int> ArchivoAdaptacion::obtener_colores_partidas(const std::string& negro, const std::string& blanco,
                                                            const std::string& nombre) const {
    return importacion::obtener_colores_partidas(negro, blanco, nombre);
}

// motivo may be null, which is the header default, and is handed through as is.
bool ArchivoAdaptacion::generar_BD_entrenamento_clasificador_oponente(const std::filesystem::path& carpeta,
                                                                      std::string* motivo) const {
    return generacion::generar_BD_entrenamento_clasificador_oponente(carpeta, motivo);
}

}  // namespace torremanta
