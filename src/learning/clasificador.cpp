/*
 * Holds the Naive Bayes tables for either the style classifier or the parameter classifier. Each
 * build or reset delegates the counting to conteo_oponente or conteo_aprendizaje, clears estim,
 * and records registros and causa_lectura. clasificar multiplies one cell per feature for each
 * style and picks the winner with max. The configuration queries choose a row per table and map
 * that row index through the parameter domains.
 */
#include "learning/clasificador.h"

#include <algorithm>
#include <cfloat>

#include "board/primer_movimiento.h"
#include "engine/heuristica.h"
#include "learning/conteo_aprendizaje.h"
#include "learning/conteo_oponente.h"

// Ties between styles are decided by float scores, so every product must be rounded
// to float as it is formed.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must not be carried out in wider types");

namespace torremanta {

// A negative n creates no tables, but num_variables keeps the negative value as given.
Clasificador::Clasificador(int n) : variables(static_cast<std::size_t>(n < 0 ? 0 : n)), num_variables(n) {}

const std::vector<std::vector<std::string>>& Clasificador::estados_oponente() {
    // Built on the first call only. Row 0 holds the names of the NUM_CLASES_PRIMER_MOVIMIENTO
    // first-move classes in class order.
    static const std::vector<std::vector<std::string>> estados = [] {
        std::vector<std::string> primeros;
        for (int k = 0; k < NUM_CLASES_PRIMER_MOVIMIENTO; ++k)
            primeros.emplace_back(nombre_primer_movimiento(k));
        return std::vector<std::vector<std::string>>{
            primeros,
            {"iguales", "opuestos"},
            {"0", "1", "2", "3", "4"},
            {"0", "1", "2", "3"},
        };
    }();
    return estados;
}

std::string Clasificador::max(float atacante, float defensivo, float mixto) {
    // MIXTO is tested first, so it wins every tie: (0.2, 0.2, 0.2) gives MIXTO. ATACANTE is tested
    // next, so (0.3, 0.3, 0.1) gives ATACANTE. A NaN score makes every comparison against it
    // false, which falls through to "ERROR".
    if (mixto >= defensivo && mixto >= atacante) return "MIXTO";
    if (atacante >= defensivo && atacante >= mixto) return "ATACANTE";
    if (defensivo >= atacante && defensivo >= mixto) return "DEFENSIVO";
    return "ERROR";
}

bool Clasificador::actualizar_clasificador_situacion_oponente(const std::string& nombre) {
    // The counter rewrites the tables in variables in place. The count, read status and cause are
    // then copied out of its result.
    const ConteoTablas conteo = construir_tablas_oponente(nombre, estados_oponente(), ESTILOS, variables);
    // The build keeps no rows, so any earlier estimator no longer matches the tables.
    estim.reset();
    registros = conteo.registros;
    causa_lectura = conteo.causa;
    return conteo.leido;
}

void Clasificador::tablas_uniformes_situacion_oponente() {
    torremanta::tablas_uniformes_oponente(estados_oponente(), ESTILOS, variables);
    estim.reset();
    registros = 0;
    causa_lectura = 0;
}

std::string Clasificador::clasificar(int primer_movimiento, int reyes, int adelantadas, int peones) const {
    const std::array<int, 4> filas = {primer_movimiento, reyes, adelantadas, peones};
    std::array<float, 3> puntos{};
    for (int c = 0; c < 3; ++c) {
        // Starts from variable 0's cell and multiplies the other three in turn. variables.at
        // throws when fewer than four tables exist.
        float producto = variables.at(0).valor_celda(c, filas[0]);
        for (std::size_t k = 1; k < 4; ++k) producto = producto * variables.at(k).valor_celda(c, filas[k]);
        puntos[static_cast<std::size_t>(c)] = producto;
    }
    return max(puntos[0], puntos[1], puntos[2]);
}

namespace {

// The parameter domains depend only on the initial parameters, which never change:
// built once, not at every machine move.
const std::vector<std::vector<int>>& dominios_parametros() {
    // Computed once on first use and shared by every later call.
    static const std::vector<std::vector<int>> dominios = Heuristica::generar_vector_valores_parametros();
    return dominios;
}

}  // namespace

namespace {

// The domains of the classifier's first variables, at most all of them.
std::vector<std::vector<int>> dominios_de(const std::vector<TablaProbabilidad>& variables) {
    // The full domain list is copied and then truncated. A classifier with 4 tables keeps only the
    // first 4 of the 838 domains.
    std::vector<std::vector<int>> dominios = dominios_parametros();
    dominios.resize(std::min(dominios.size(), variables.size()));
    return dominios;
}

}  // namespace

bool Clasificador::actualizar_clasificador_aprendizaje(const std::string& nombre) {
    const std::vector<std::vector<int>> dominios = dominios_de(variables);
    std::vector<TablaProbabilidad> tablas;
    const ConteoTablas conteo = construir_tablas_aprendizaje(nombre, dominios, tablas);
    // Only the first dominios.size() tables are replaced; any tables after them keep their old
    // contents.
    for (std::size_t i = 0; i < dominios.size(); ++i) variables[i] = std::move(tablas[i]);
    estim.reset();
    registros = conteo.registros;
    causa_lectura = conteo.causa;
    return conteo.leido;
}

void Clasificador::tablas_uniformes_aprendizaje() {
    const std::vector<std::vector<int>> dominios = dominios_de(variables);
    std::vector<TablaProbabilidad> tablas;
    torremanta::tablas_uniformes_aprendizaje(dominios, tablas);
    for (std::size_t i = 0; i < dominios.size(); ++i) variables[i] = std::move(tablas[i]);
    estim.reset();
    registros = 0;
    causa_lectura = 0;
}

namespace {

template <class Elegir>
std::vector<int> configuracion(const std::vector<TablaProbabilidad>& variables, Elegir elegir) {
    // Stops at the shorter of the tables and the domains. The row index chosen by elegir selects
    // the candidate value, and at throws when that index lies outside the domain.
    const std::vector<std::vector<int>>& dominios = dominios_parametros();
    std::vector<int> valores;
    for (std::size_t i = 0; i < variables.size() && i < dominios.size(); ++i) {
        valores.push_back(dominios[i].at(static_cast<std::size_t>(elegir(variables[i]))));
    }
    return valores;
}

}  // namespace

std::vector<int> Clasificador::configuracion_mas_probable(const std::string& etapa, const std::string& resultado) const {
    return configuracion(variables, [&](const TablaProbabilidad& t) { return t.max(etapa, resultado); });
}

std::vector<int> Clasificador::configuracion_menos_probable(const std::string& etapa,
                                                            const std::string& resultado) const {
    return configuracion(variables, [&](const TablaProbabilidad& t) { return t.min(etapa, resultado); });
}

}  // namespace torremanta
