#pragma once
// Opponent-style database: the records of "adaptacion.txt" and the per-master files.
// The class gathers, under the names the rest of the program calls them by, operations
// that live in the headers named after their work: the style features in
// learning/rasgos_estilo.h, the master-game import in learning/importar_partidas.h and
// the generation of the per-master files in learning/generar_adaptacion.h. It holds no
// state.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/position.h"

namespace torremanta {

class ArchivoAdaptacion {
public:
    // The name is accepted and not used: every operation names its own file.
    explicit ArchivoAdaptacion(const std::string& nombre = "adaptacion.txt");

    // --- Database -------------------------------------------------------------------
    // Rows of blank-terminated tokens, one row per line of the named file (the shared
    // tokenizer of learning/tokenizador.h). A file that cannot be opened or read prints
    // "No se pudo abrir el archivo <nombre>: <cause>" and gives the lines read before the
    // failure.
    std::vector<std::vector<std::string>> leer_fichero(const std::string& nombre) const;

    // --- Style features: as in learning/rasgos_estilo.h -----------------------------
    std::string situacion_reyes(const Position& tablero) const;
    int num_piezas_en_tercera_fila_o_mas(const Position& tablero, int color) const;
    int peones_columnas_rey_contrario(const Position& tablero, int color) const;
    // 0 <= casilla <= 63.
    bool valido(int casilla) const;
    std::string obtener_primer_movimiento(const std::vector<Position>& tableros, int color) const;
    int etapa_juego(const Position& tablero, int n) const;

    // --- Master-game import: as in learning/importar_partidas.h ----------------------
    int obtener_pieza(char letra, int color) const;
    int obtener_pieza(const std::string& texto, int color) const;
    int obtener_col(char letra) const;
    int obtener_fila(char digito) const;
    int obtener_destino(const std::string& jugada) const;
    Position& enroque_largo(const std::string& jugada, Position& tablero, int color) const;
    Position& enroque_corto(const std::string& jugada, Position& tablero, int color) const;
    Position& coronacion(const std::string& jugada, Position& tablero, int color) const;
    std::vector<std::string> transformar_a_vector(const std::string& texto) const;
    std::vector<std::vector<std::string>> obtener_vector_partidas(const std::string& nombre) const;
    std::optional<Position> modificar_tablero(Position& tablero, const std::string& jugada, int color) const;
    std::vector<std::vector<Position>> obtener_vector_tableros(
        const std::vector<std::vector<std::string>>& partidas, const std::string& archivo = "") const;
    std::vector<int> obtener_colores_partidas(
        const std::string& negro, const std::string& blanco, const std::string& nombre) const;

    // --- Per-master file generation: as in learning/generar_adaptacion.h ------------
    bool generar_BD_entrenamento_clasificador_oponente(const std::filesystem::path& carpeta = ".",
                                                      std::string* motivo = nullptr) const;
};

}  // namespace torremanta
