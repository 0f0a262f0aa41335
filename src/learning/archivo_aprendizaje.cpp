/*
 * Keeps one game's parameter records in memory and writes them to the learning database in a
 * single append. The expected order of calls is generar_linea once per record, incluir_resultado
 * once the result is known, then generar_fichero. leer_fichero reads the whole database back as
 * rows of tokens.
 */
#include "learning/archivo_aprendizaje.h"

#include "base/archivo.h"
#include "engine/heuristica.h"

namespace torremanta {

ArchivoAprendizaje::ArchivoAprendizaje(std::string nombre) : nombre_arch(std::move(nombre)) {}

std::string ArchivoAprendizaje::etiqueta_etapa(int etapa) {
    return etapa == 1 ? "APERTURA" : etapa == 2 ? "MEDIO" : "FINAL";
}

void ArchivoAprendizaje::generar_linea(const Heuristica& heuristica, int etapa) {
    std::vector<std::string> registro;
    // Reserves room for the phase label, every parameter and the result label added later.
    registro.reserve(Heuristica::NUM_PARAMETROS + 2);
    registro.push_back(etiqueta_etapa(etapa));
    for (int valor : {heuristica.PEON, heuristica.CABALLO, heuristica.ALFIL, heuristica.TORRE, heuristica.REINA,
                      heuristica.JAQUE}) {
        registro.push_back(std::to_string(valor));
    }
    // After the six piece and check values come the values of every table, in the order tablas()
    // lists them.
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
    // Every record is cut to the first record's width, so a longer record loses its extra tokens.
    const std::size_t ancho = total.front().size();
    std::string texto;
    for (const std::vector<std::string>& registro : total) {
        for (std::size_t k = 0; k < ancho && k < registro.size(); ++k) {
            texto += registro[k];
            texto += ' ';
        }
        texto += '\n';
    }
    anexar_entero(nombre_arch, texto, true);
}

Filas ArchivoAprendizaje::leer_fichero() const { return leer_filas(nombre_arch, MAX_LINEA_APRENDIZAJE).filas; }

}  // namespace torremanta
