#include "learning/archivo_adaptacion.h"

#include "learning/tokenizador.h"

namespace torremanta {

ArchivoAdaptacion::ArchivoAdaptacion(const std::string& /*nombre*/) {}

std::vector<std::vector<std::string>> ArchivoAdaptacion::leer_fichero(const std::string& nombre) const {
    return leer_filas(nombre).filas;
}

}  // namespace torremanta
