#pragma once
// The opponent-style classifier's tables, counted from an opponent-style database in one
// streaming pass over the file.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "learning/tabla_probabilidad.h"

namespace torremanta {

// Fills tables 0 to estados.size() - 1 of `tablas` (growing it when shorter; later tables
// are left alone): table k has a row per state of `estados[k]`, in order, and a column
// per text of `clases`; the cell of state s and class c is (rows of class c whose column
// k holds s, plus 1) / (rows of class c, plus the number of states of k), the very floats
// the Estimador gives over the rows of leer_filas(nombre, MAX_LINEA_ADAPTACION). Only
// counts are kept, so memory does not grow with the file. Gives whether the file was read
// (when not, after printing "No se pudo abrir el archivo <nombre>: <cause>", the tables
// count the lines read before the failure, and `causa` says why) and how many rows were
// counted for a class; with none every cell of table k is 1/n_k.
ConteoTablas construir_tablas_oponente(const std::string& nombre, const std::vector<std::vector<std::string>>& estados,
                                       std::span<const std::string_view> clases,
                                       std::vector<TablaProbabilidad>& tablas);

// The tables of a database without records, laid out as above.
void tablas_uniformes_oponente(const std::vector<std::vector<std::string>>& estados,
                               std::span<const std::string_view> clases, std::vector<TablaProbabilidad>& tablas);

}  // namespace torremanta
