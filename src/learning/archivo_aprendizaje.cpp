#include "learning/archivo_aprendizaje.h"

#include <cstdio>

#include "base/archivo.h"
#include "engine/heuristica.h"

namespace torremanta {

namespace {

// True when the file exists and its last byte ends no line: a torn last record.
bool termina_sin_fin_de_linea(const std::string& nombre) {
    std::FILE* f = std::fopen(nombre.c_str(), "rb");
    if (f == nullptr) return false;
    int ultimo = EOF;
    if (std::fseek(f, -1, SEEK_END) == 0) ultimo = std::fgetc(f);
    std::fclose(f);
    return ultimo != EOF && ultimo != '\n' && ultimo != '\r';
}

}  // namespace

ArchivoAprendizaje::ArchivoAprendizaje(std::string nombre) : nombre_arch(std::move(nombre)) {}

std::string ArchivoAprendizaje::etiqueta_etapa(int etapa) {
    return etapa == 1 ? "APERTURA" : etapa == 2 ? "MEDIO" : "FINAL";
}

void ArchivoAprendizaje::generar_linea(const Heuristica& heuristica, int etapa) {
    std::vector<std::string> registro;
    registro.reserve(Heuristica::NUM_PARAMETROS + 2);
    registro.push_back(etiqueta_etapa(etapa));
    for (int valor : {heuristica.PEON, heuristica.CABALLO, heuristica.ALFIL, heuristica.TORRE, heuristica.REINA,
                      heuristica.JAQUE}) {
        registro.push_back(std::to_string(valor));
    }
    for (const std::vector<int>* tabla : heuristica.tablas()) {
        for (int valor : *tabla) registro.push_back(std::to_string(valor));
    }
    total.push_back(std::move(registro));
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

    if (termina_sin_fin_de_linea(nombre_arch)) texto.insert(texto.begin(), '\n');
    anexar_a_archivo(nombre_arch, texto);
}

Filas ArchivoAprendizaje::leer_fichero() const { return leer_filas(nombre_arch).filas; }

}  // namespace torremanta
