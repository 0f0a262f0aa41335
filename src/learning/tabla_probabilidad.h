#pragma once
// Conditional probability table of one classifier variable: a row per state of the
// variable, a column per class value, 32-bit float cells.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/consola.h"

namespace torremanta {

class TablaProbabilidad {
public:
    // Rows of cells; the classifier build fills it with whole rows.
    std::vector<std::vector<float>> tabla;

    // The cell at `fila` and `col` (column first). Throws std::out_of_range outside the table.
    float valor_celda(int col, int fila) const;

    // Column of a phase label and a result label in a parameter table: 3 for "MEDIO",
    // 6 for "FINAL", else 0; plus 1 for "PIERDEN", 2 for "TABLAS", else 0.
    static int obtener_col(const std::string& etapa, const std::string& resultado);

    // Row, among rows 0 to 4, of the largest cell of the column of (etapa, resultado);
    // the lowest row wins a tie, and a cell must exceed 0.0 to count. Rows missing from
    // the table or too short for the column are passed over; with none the answer is 0.
    int max(const std::string& etapa, const std::string& resultado) const;
    // Likewise the smallest cell; a cell must be below 1.0 to count.
    int min(const std::string& etapa, const std::string& resultado) const;

    // Console dump: a line feed and the line end, then per row its cells, each as
    // texto_float followed by a blank, then a line feed and the line end.
    void imprimir_TP(std::ostream& salida = consola()) const;
};

// What a classifier build made of its database file.
struct ConteoTablas {
    bool leido = false;          // the file was opened and read to its end
    std::int64_t registros = 0;  // rows counted for a class (a phase and result pair, a style)
    int causa = 0;               // when not read: why (LectorLineas::causa)
};

}  // namespace torremanta
