#include "learning/archivo_aprendizaje.h"

#include <cerrno>
#include <cstdio>
#include <ios>
#include <system_error>

namespace torremanta {

namespace {

[[noreturn]] void fallo(const std::string& que, const std::string& nombre, int error) {
    throw std::ios_base::failure(que + " " + nombre, std::error_code(error, std::generic_category()));
}

}  // namespace

ArchivoAprendizaje::ArchivoAprendizaje(std::string nombre) : nombre_arch(std::move(nombre)) {}

std::string ArchivoAprendizaje::etiqueta_etapa(int etapa) {
    return etapa == 1 ? "APERTURA" : etapa == 2 ? "MEDIO" : "FINAL";
}

void ArchivoAprendizaje::incluir_resultado(const std::string& resultado) {
    for (std::vector<std::string>& registro : total) registro.push_back(resultado);
}

void ArchivoAprendizaje::generar_fichero() const {
    if (total.empty()) return;
    const std::size_t ancho = total.front().size();
    std::string texto;
    for (const std::vector<std::string>& registro : total) {
        for (std::size_t k = 0; k < ancho && k < registro.size(); ++k) {
            texto += registro[k];
            texto += ' ';
        }
        texto += '\n';
    }

    // Opened for reading too, to see whether the last line was left without its end.
    errno = 0;
    std::FILE* f = std::fopen(nombre_arch.c_str(), "ab+");
    if (!f) fallo("No se pudo abrir", nombre_arch, errno);
    if (std::fseek(f, -1, SEEK_END) == 0) {
        const int ultimo = std::fgetc(f);
        if (ultimo != EOF && ultimo != '\n' && ultimo != '\r') texto.insert(texto.begin(), '\n');
    }
    errno = 0;
    std::fseek(f, 0, SEEK_END);  // a write after a read needs a seek in between
    const bool escrito = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
    const int error_escritura = errno;
    const bool cerrado = std::fclose(f) == 0;
    if (!escrito) fallo("No se pudo escribir", nombre_arch, error_escritura);
    if (!cerrado) fallo("No se pudo cerrar", nombre_arch, errno);
}

Filas ArchivoAprendizaje::leer_fichero() const { return leer_filas(nombre_arch).filas; }

}  // namespace torremanta
