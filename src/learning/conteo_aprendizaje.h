#pragma once
// The parameter classifier's tables, counted from a parameter-learning database in one
// streaming pass over the file.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "learning/tabla_probabilidad.h"

namespace torremanta {

// Phase labels and result labels of the learning records, in column order.
inline constexpr std::array<std::string_view, 3> ETIQUETAS_ETAPA = {"APERTURA", "MEDIO", "FINAL"};
inline constexpr std::array<std::string_view, 3> ETIQUETAS_RESULTADO = {"GANAN", "PIERDEN", "TABLAS"};
// Number of candidate values of every parameter, the smoothing term of the parameter form.
inline constexpr int NUM_CANDIDATOS = 5;

// Fills `tablas` with one table per parameter: table i has a row per candidate of
// `dominios[i]` and the nine columns of TablaProbabilidad::obtener_col; the cell of
// candidate j and pair (e, r) is (rows with phase label e, result label r and the
// candidate's decimal text in column i + 1, plus 1) / (rows with e and r, plus 5), the
// very floats the Estimador gives over the rows of leer_filas(nombre,
// MAX_LINEA_APRENDIZAJE). Only counts are kept: the file is tokenized once and no row is
// stored. Gives whether the file was read (when not, after printing "No se pudo abrir el
// archivo <nombre>: <cause>", the tables count the lines read before the failure, and
// `causa` says why) and how many rows were counted in a pair; with none every cell is
// 0.2.
ConteoTablas construir_tablas_aprendizaje(const std::string& nombre, const std::vector<std::vector<int>>& dominios,
                                          std::vector<TablaProbabilidad>& tablas);

// The tables of a database without records: every cell 0.2, laid out as above.
void tablas_uniformes_aprendizaje(const std::vector<std::vector<int>>& dominios,
                                  std::vector<TablaProbabilidad>& tablas);

}  // namespace torremanta
