#pragma once
// Master-game reading with the outcome of the file access, for the generator, which
// must know whether every collection could be read.

#include <string>
#include <vector>

namespace torremanta::importacion {

// Games of the file at `ruta` as ArchivoAdaptacion::obtener_vector_partidas reads
// them; console lines name the file `nombre`. False when the file could not be read
// (the console line is printed and the games read before the failure are kept).
bool leer_partidas(const std::string& ruta, const std::string& nombre,
                   std::vector<std::vector<std::string>>& partidas);

// Colours as ArchivoAdaptacion::obtener_colores_partidas reads them; false when the
// file could not be read.
bool leer_colores(const std::string& negro, const std::string& blanco, const std::string& ruta,
                  std::vector<int>& colores);

}  // namespace torremanta::importacion
