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
// the Estimador gives over the same rows. Only counts are kept, so memory does not grow
// with the file. Returns false, after printing "No se pudo abrir el archivo", when the
// file could not be opened or read; the tables then count the lines read before the
// failure (uniform tables when there are none).
bool construir_tablas_oponente(const std::string& nombre, const std::vector<std::vector<std::string>>& estados,
                               std::span<const std::string_view> clases, std::vector<TablaProbabilidad>& tablas);

}  // namespace torremanta
