/*
 * Sends console lines to std::cout or to a stream set through redirigir_consola, and turns texts
 * and input/output failures into printable console text, escaping every byte outside printable
 * ASCII.
 */
#include "base/consola.h"

#include <iostream>

#include "base/error_es.h"

namespace torremanta {

namespace {
// Null while no redirection is in place, which consola reads as std::cout.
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
        // Doubled so a literal backslash in the text cannot be read as the start of an escape.
        if (b == '\\') {
            visible += "\\\\";
        } else if (b >= 0x20 && b < 0x7f) {
            visible += c;
        } else {
            visible += "\\x";
            // High nibble then low: byte 0x1b gives "\x1b", byte 0xc3 gives "\xc3".
            visible += HEX[b >> 4];
            visible += HEX[b & 0xf];
        }
    }
    return visible;
}

std::string archivo_y_causa_visible(const ErrorES& fallo) {
    // A failure built from a whole text names no file of its own.
    if (fallo.ruta().empty()) return fallo.what();
    return texto_visible(fallo.ruta()) + ": " + fallo.motivo();
}

std::string fallo_visible(const ErrorES& fallo) {
    if (fallo.ruta().empty()) return fallo.what();
    return fallo.que() + " " + archivo_y_causa_visible(fallo);
}

}  // namespace torremanta
