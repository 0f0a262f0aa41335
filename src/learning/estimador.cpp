/*
 * Counting estimator over rows held in memory. The constructor fixes the class column once, and
 * every count is a full scan that skips rows lacking a needed column. The smoothed forms combine
 * two counts through cociente_suavizado.
 */
#include "learning/estimador.h"

namespace torremanta {

namespace {

// A negative column, the class index when no row has tokens, is absent from every row, so every
// count is then 0.
bool tiene(const Fila& fila, int columna) {
    return columna >= 0 && static_cast<std::size_t>(columna) < fila.size();
}

}  // namespace

Estimador::Estimador(Filas datos) : datos_(std::move(datos)) {
    for (const Fila& fila : datos_) {
        if (!fila.empty()) {
            // Only the first row with tokens sets the class column; for example, "a b c" gives 2,
            // whatever the lengths of later rows.
            clase_ = static_cast<int>(fila.size()) - 1;
            break;
        }
    }
}

int Estimador::ocurrencias_dos_valores(int k, const std::string& v, const std::string& c) const {
    int n = 0;
    for (const Fila& fila : datos_) {
        if (tiene(fila, clase_) && tiene(fila, k) && fila[clase_] == c && fila[k] == v) ++n;
    }
    return n;
}

int Estimador::ocurrencias_valor(const std::string& c) const {
    int n = 0;
    for (const Fila& fila : datos_) {
        if (tiene(fila, clase_) && fila[clase_] == c) ++n;
    }
    return n;
}

float Estimador::calcular_probabilidad_condicionada(int k, const std::string& v, const std::string& c, int n) const {
    return cociente_suavizado(ocurrencias_dos_valores(k, v, c), ocurrencias_valor(c), n);
}

float Estimador::calcular_probabilidad_marginal(const std::string& c) const {
    // The divisor is every row, including rows too short for the class column, which never count
    // in the numerator.
    if (datos_.empty()) return 0.0f;
    return static_cast<float>(ocurrencias_valor(c)) / static_cast<float>(datos_.size());
}

int Estimador::ocurrencias_tres_valores(int i, const std::string& v, const std::string& e,
                                        const std::string& r) const {
    int n = 0;
    for (const Fila& fila : datos_) {
        // Having the class column implies a nonempty row, so reading fila[0] needs no check of its
        // own.
        if (tiene(fila, clase_) && tiene(fila, i + 1) && fila[i + 1] == v && fila[clase_] == r && fila[0] == e) ++n;
    }
    return n;
}

int Estimador::ocurrencias_dos_valores(const std::string& e, const std::string& r) const {
    int n = 0;
    for (const Fila& fila : datos_) {
        if (tiene(fila, clase_) && fila[0] == e && fila[clase_] == r) ++n;
    }
    return n;
}

float Estimador::calcular_probabilidad_condicionada(int i, const std::string& v, const std::string& e,
                                                    const std::string& r) const {
    // For example, 3 matching rows among 10 rows of (e, r) give 4/15.
    return cociente_suavizado(ocurrencias_tres_valores(i, v, e, r), ocurrencias_dos_valores(e, r), 5);
}

}  // namespace torremanta
