/*
 * Reads cells of a probability table, maps phase and result labels to a column, finds the row
 * holding a column's largest or smallest value, and prints the table. max and min share one scan
 * that keeps the first row to beat a starting value.
 */
#include "learning/tabla_probabilidad.h"

#include "learning/texto_float.h"

namespace torremanta {

float TablaProbabilidad::valor_celda(int col, int fila) const {
    return tabla.at(static_cast<std::size_t>(fila)).at(static_cast<std::size_t>(col));
}

int TablaProbabilidad::obtener_col(const std::string& etapa, const std::string& resultado) {
    // For "MEDIO" and "TABLAS" the column is 3 + 2 = 5; an unknown label adds 0 in its part.
    const int base = etapa == "MEDIO" ? 3 : etapa == "FINAL" ? 6 : 0;
    const int desplazamiento = resultado == "PIERDEN" ? 1 : resultado == "TABLAS" ? 2 : 0;
    return base + desplazamiento;
}

namespace {

// Scans rows 0 to 4 of one column; `mejor` says whether a cell beats the best so far.
template <class Mejor>
int buscar_fila(const std::vector<std::vector<float>>& tabla, int col, float inicial, Mejor mejor) {
    int fila_mejor = 0;
    float valor_mejor = inicial;
    for (std::size_t fila = 0; fila < 5 && fila < tabla.size(); ++fila) {
        if (static_cast<std::size_t>(col) >= tabla[fila].size()) continue;
        const float valor = tabla[fila][static_cast<std::size_t>(col)];
        if (mejor(valor, valor_mejor)) {
            fila_mejor = static_cast<int>(fila);
            valor_mejor = valor;
        }
    }
    return fila_mejor;
}

}  // namespace

int TablaProbabilidad::max(const std::string& etapa, const std::string& resultado) const {
    // Starting from 0.0 with a strict greater-than, a column of zeros keeps row 0, and an equal
    // later cell never replaces an earlier one.
    return buscar_fila(tabla, obtener_col(etapa, resultado), 0.0f, [](float a, float b) { return a > b; });
}

int TablaProbabilidad::min(const std::string& etapa, const std::string& resultado) const {
    return buscar_fila(tabla, obtener_col(etapa, resultado), 1.0f, [](float a, float b) { return a < b; });
}

void TablaProbabilidad::imprimir_TP(std::ostream& salida) const {
    std::string texto = "\n\n";
    for (const std::vector<float>& fila : tabla) {
        for (float celda : fila) {
            texto += texto_float(celda);
            texto += ' ';
        }
        texto += "\n\n";
    }
    salida << texto;
}

}  // namespace torremanta
