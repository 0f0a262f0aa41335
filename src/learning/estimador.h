#pragma once
// Counting estimator over the rows of a training database held in memory, with
// add-one smoothed conditional probabilities in the two forms the classifiers use.

#include <string>

#include "learning/tokenizador.h"

namespace torremanta {

// Counts rows of text tokens. The class column is the last column of the first row
// that has tokens; every row is classified by its token at that index. Tokens are
// compared as exact texts (case-sensitive, no trimming). A row counts only in the
// counts whose columns it has: a row too short for the class column counts nowhere,
// one too short for a variable's column counts in no count of that variable. With no
// row that has tokens every count is 0. Every count is one pass over all rows.
class Estimador {
public:
    explicit Estimador(Filas datos);

    const Filas& datos() const { return datos_; }
    // Index of the class column, -1 when no row has tokens.
    int columna_clase() const { return clase_; }

    // Rows of class c whose column k holds v.
    int ocurrencias_dos_valores(int k, const std::string& v, const std::string& c) const;
    // Rows of class c.
    int ocurrencias_valor(const std::string& c) const;
    // (ocurrencias_dos_valores(k, v, c) + 1) / (ocurrencias_valor(c) + n), as a float.
    float calcular_probabilidad_condicionada(int k, const std::string& v, const std::string& c, int n) const;
    // Unsmoothed share of rows of class c among all rows; 0 with no rows.
    float calcular_probabilidad_marginal(const std::string& c) const;
    // Rows whose column i + 1 holds v, column 0 holds the phase label e and class column
    // holds the result label r.
    int ocurrencias_tres_valores(int i, const std::string& v, const std::string& e, const std::string& r) const;
    // Rows whose column 0 holds e and class column holds r.
    int ocurrencias_dos_valores(const std::string& e, const std::string& r) const;
    // (ocurrencias_tres_valores(i, v, e, r) + 1) / (ocurrencias_dos_valores(e, r) + 5), as a float.
    float calcular_probabilidad_condicionada(int i, const std::string& v, const std::string& e, const std::string& r) const;

private:
    Filas datos_;
    int clase_ = -1;
};

// The smoothed quotient (num + 1) / (den + n) of two counts, rounded to a float.
inline float cociente_suavizado(int num, int den, int n) {
    return static_cast<float>(num + 1) / static_cast<float>(den + n);
}

}  // namespace torremanta
