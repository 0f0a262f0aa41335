/*
 * Builds classifier probability tables the slow way, for comparison with the fast builders. Every
 * database row is loaded into an Estimador, and then each cell is one
 * calcular_probabilidad_condicionada call. diferencia_tablas compares two lists of tables bit by
 * bit. It reports the first mismatch as text, or returns an empty string when they match.
 */
#include "support/clasificador_directo.h"

#include <bit>
#include <cstdint>
#include <string_view>

#include "learning/clasificador.h"
#include "learning/conteo_aprendizaje.h"
#include "learning/estimador.h"
#include "learning/tokenizador.h"

namespace torremanta::test {

std::vector<TablaProbabilidad> tablas_aprendizaje_directas(const std::string& ruta,
                                                           const std::vector<std::vector<int>>& dominios) {
    const Estimador estim(leer_filas(ruta, MAX_LINEA_APRENDIZAJE).filas);
    // One table per domain; its index i is the parameter index passed to the estimator.
    std::vector<TablaProbabilidad> tablas(dominios.size());
    for (std::size_t i = 0; i < dominios.size(); ++i) {
        for (int candidato : dominios[i]) {
            std::vector<float> fila;
            // Stages form the outer loop and results the inner one, so a cell's column is the
            // stage index times the number of results plus the result index.
            for (std::string_view e : ETIQUETAS_ETAPA) {
                for (std::string_view r : ETIQUETAS_RESULTADO) {
                    fila.push_back(estim.calcular_probabilidad_condicionada(
                        static_cast<int>(i), std::to_string(candidato), std::string(e), std::string(r)));
                }
            }
            tablas[i].tabla.push_back(fila);
        }
    }
    return tablas;
}

std::vector<TablaProbabilidad> tablas_oponente_directas(const std::string& ruta) {
    const Estimador estim(leer_filas(ruta, MAX_LINEA_ADAPTACION).filas);
    const auto& estados = Clasificador::estados_oponente();
    std::vector<TablaProbabilidad> tablas(estados.size());
    for (std::size_t k = 0; k < estados.size(); ++k) {
        // n, the number of states of parameter k, is passed to the estimator along with the state.
        const int n = static_cast<int>(estados[k].size());
        for (const std::string& estado : estados[k]) {
            std::vector<float> fila;
            for (std::string_view estilo : ESTILOS)
                fila.push_back(estim.calcular_probabilidad_condicionada(static_cast<int>(k), estado,
                                                                        std::string(estilo), n));
            tablas[k].tabla.push_back(fila);
        }
    }
    return tablas;
}

std::string diferencia_tablas(const std::vector<TablaProbabilidad>& a, const std::vector<TablaProbabilidad>& b) {
    if (a.size() != b.size())
        return "tablas: " + std::to_string(a.size()) + " frente a " + std::to_string(b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string tabla = "tabla " + std::to_string(i);
        if (a[i].tabla.size() != b[i].tabla.size()) return tabla + ": otro numero de filas";
        for (std::size_t j = 0; j < a[i].tabla.size(); ++j) {
            const std::string fila = tabla + " fila " + std::to_string(j);
            if (a[i].tabla[j].size() != b[i].tabla[j].size()) return fila + ": otro numero de columnas";
            for (std::size_t c = 0; c < a[i].tabla[j].size(); ++c) {
                // Comparing bit patterns rather than with == makes -0.0 and 0.0 differ and a NaN
                // equal an identical NaN; the printed decimals may then look the same.
                if (std::bit_cast<std::uint32_t>(a[i].tabla[j][c]) != std::bit_cast<std::uint32_t>(b[i].tabla[j][c]))
                    return fila + " col " + std::to_string(c) + ": " + std::to_string(a[i].tabla[j][c]) +
                           " frente a " + std::to_string(b[i].tabla[j][c]);
            }
        }
    }
    // Same count of tables, rows and columns, and every cell identical to the bit.
    return "";
}

}  // namespace torremanta::test
