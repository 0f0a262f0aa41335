#include "base/consola.h"

#include <iostream>

#include "base/error_es.h"

namespace torremanta {

namespace {
std::ostream* destino_actual = nullptr;
}

std::ostream& consola() { return destino_actual != nullptr ? *destino_actual : std::cout; }

std::ostream* redirigir_consola(std::ostream* destino) {
    std::ostream* anterior = destino_actual;
    destino_actual = destino;
    return anterior;
}

void informar_fallo(const char* donde, const std::exception& e) { consola() << donde << ": " << e.what() << '\n'; }

std::string texto_visible(std::string_view texto) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string visible;
    visible.reserve(texto.size());
    for (const char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\') {
            visible += "\\\\";
        } else if (b >= 0x20 && b < 0x7f) {
            visible += c;
        } else {
            visible += "\\x";
            visible += HEX[b >> 4];
            visible += HEX[b & 0xf];
        }
    }
    return visible;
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
