#include "base/archivo.h"

#include "base/consola.h"
#include "base/error_es.h"

namespace torremanta {

namespace {
const char* modo_c(ArchivoSalida::Modo modo) {
    switch (modo) {
        case ArchivoSalida::Modo::anexar: return "ab";
        case ArchivoSalida::Modo::truncar: return "wb";
        case ArchivoSalida::Modo::exclusivo: return "wbx";
    }
    return "ab";
}
}  // namespace

ArchivoSalida::ArchivoSalida(const std::string& ruta, Modo modo) : ruta_(ruta) {
    f_ = std::fopen(ruta_.c_str(), modo_c(modo));
    if (f_ == nullptr) throw ErrorES(std::string(NO_SE_PUDO_ABRIR) + " " + ruta_);
}

ArchivoSalida::~ArchivoSalida() {
    if (f_ != nullptr) std::fclose(f_);
}

void ArchivoSalida::escribir(std::string_view texto) {
    if (f_ == nullptr) throw ErrorES("Archivo ya cerrado: " + ruta_);
    if (std::fwrite(texto.data(), 1, texto.size(), f_) != texto.size())
        throw ErrorES("Error al escribir en el archivo " + ruta_);
}

void ArchivoSalida::cerrar() {
    if (f_ == nullptr) return;
    std::FILE* f = f_;
    f_ = nullptr;
    // fclose flushes; a buffered write that fails only shows up here.
    const bool vaciado = std::fflush(f) == 0;
    const bool cerrado = std::fclose(f) == 0;
    if (!vaciado || !cerrado) throw ErrorES("Error al cerrar el archivo " + ruta_);
}

void anexar_a_archivo(const std::string& ruta, std::string_view texto) {
    ArchivoSalida a(ruta, ArchivoSalida::Modo::anexar);
    a.escribir(texto);
    a.cerrar();
}

}  // namespace torremanta
