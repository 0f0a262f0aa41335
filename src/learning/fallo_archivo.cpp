#include "learning/fallo_archivo.h"

#include <cerrno>

#include "base/consola.h"
#include "base/error_es.h"
#include "base/lineas.h"

namespace torremanta {

int causa_de_lectura(const LectorLineas& lector) {
    if (lector.leido()) return 0;
    return lector.causa() != 0 ? lector.causa() : EIO;
}

std::string no_se_pudo_abrir(const std::string& ruta, int error) {
    return fallo_visible(ErrorES(NO_SE_PUDO_ABRIR, ruta, error));
}

std::string archivo_y_causa_visible(const ErrorES& fallo) {
    const std::string& ruta = fallo.ruta();
    const std::string texto = fallo.archivo_y_causa();
    // A failure built from a whole text names no file of its own.
    if (ruta.empty()) return texto;
    return texto_visible(ruta) + texto.substr(ruta.size());
}

std::string fallo_visible(const ErrorES& fallo) {
    const std::string texto = fallo.what();
    const std::string cierre = fallo.archivo_y_causa();
    // "<que> <ruta>: <cause>": the file and its cause close the text.
    if (fallo.ruta().empty() || !texto.ends_with(cierre)) return texto;
    return texto.substr(0, texto.size() - cierre.size()) + archivo_y_causa_visible(fallo);
}

}  // namespace torremanta
