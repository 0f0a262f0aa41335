#pragma once
// Opponent-style database: the records of "adaptacion.txt" and the per-master files,
// the four style features of a player's position, the import of master games and the
// generation of the per-master files. The class holds no state.

#include <string>
#include <vector>

namespace torremanta {

class ArchivoAdaptacion {
public:
    // The name is accepted and not used: every operation names its own file.
    explicit ArchivoAdaptacion(const std::string& nombre = "adaptacion.txt");

    // --- Database -------------------------------------------------------------------
    // Rows of blank-terminated tokens, one row per line of the named file. A file that
    // cannot be opened prints "No se pudo abrir el archivo" and gives no rows.
    std::vector<std::vector<std::string>> leer_fichero(const std::string& nombre) const;

    // --- Style features -------------------------------------------------------------

    // --- Master-game import ---------------------------------------------------------

    // --- Per-master file generation -------------------------------------------------
};

}  // namespace torremanta
