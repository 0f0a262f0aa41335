#pragma once
// The straightforward builds of both classifiers' tables, kept as the oracle of the fast
// ones: every row of the database read into memory, then full counts of the rows for
// every cell through learning/estimador.h.

#include <string>
#include <vector>

#include "learning/tabla_probabilidad.h"

namespace torremanta::test {

// Parameter tables of the database at `ruta` for the given domains: a row per candidate,
// the nine columns of TablaProbabilidad::obtener_col.
std::vector<TablaProbabilidad> tablas_aprendizaje_directas(const std::string& ruta,
                                                           const std::vector<std::vector<int>>& dominios);

// The four opponent-style tables of the database at `ruta`: a row per state of
// Clasificador::estados_oponente, a column per style of ESTILOS.
std::vector<TablaProbabilidad> tablas_oponente_directas(const std::string& ruta);

// Empty when both lists hold the same tables, cell by cell to the bit; otherwise where
// they first differ.
std::string diferencia_tablas(const std::vector<TablaProbabilidad>& a, const std::vector<TablaProbabilidad>& b);

}  // namespace torremanta::test
