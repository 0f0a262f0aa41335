#pragma once
// Naive Bayes classifier over discrete variables whose states are words: one
// conditional probability table per variable, counted afresh from a text database
// with add-one smoothing. The program uses two: the opponent-style classifier
// (4 variables, class = style) and the parameter classifier (838 variables, class =
// phase label and result label).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "learning/estimador.h"
#include "learning/tabla_probabilidad.h"

namespace torremanta {

// Opponent styles in column order.
inline constexpr std::array<std::string_view, 3> ESTILOS = {"ATACANTE", "DEFENSIVO", "MIXTO"};

class Clasificador {
public:
    // One table per variable, in variable order.
    std::vector<TablaProbabilidad> variables;
    // An estimator over rows held in memory. Both builds count while they read and keep
    // no rows, so that memory does not grow with the database: they leave this empty.
    std::shared_ptr<const Estimador> estim;
    int num_variables;
    // Rows the last build counted for a class (a style, or a phase and result pair); a
    // build that counted none learned nothing and left uniform tables. 0 before a build.
    std::int64_t registros = 0;
    // Why the last build could not read its file to the end: a system error number or
    // NO_ES_REGULAR (base/error_es.h), as LectorLineas::causa gives it; 0 when it could,
    // and before a build.
    int causa_lectura = 0;

    // `n` empty tables.
    explicit Clasificador(int n);

    // Style of the three scores: "MIXTO" when it is at least both others, else
    // "ATACANTE" when it is at least both others, else "DEFENSIVO" likewise, else
    // (a score is not a number) "ERROR".
    static std::string max(float atacante, float defensivo, float mixto);

    // Builds the four opponent-style tables from the named database (first-move value,
    // kings' wings, advanced pieces, pawns near the enemy king: 12, 2, 5 and 4 rows of
    // three cells, columns in the order of ESTILOS), replacing any earlier tables,
    // counted in one streaming pass. Returns whether the file could be read (when not,
    // causa_lectura says why); a missing or empty file gives uniform tables (1/n in every
    // cell).
    bool actualizar_clasificador_situacion_oponente(const std::string& nombre);

    // The four opponent-style tables of a database without records (1/n in every cell),
    // as after a build from an empty file, without reading anything.
    void tablas_uniformes_situacion_oponente();

    // Style of a player from the row indices of the four features. Each style's score
    // is the product of its four cells, multiplied left to right in float.
    // Throws std::out_of_range for an index outside its table.
    std::string clasificar(int primer_movimiento, int reyes, int adelantadas, int peones) const;

    // Builds the parameter tables from the named learning database, counted in one
    // streaming pass: table i (for each of the first 838 variables) gets a row per
    // candidate of parameter i's domain, ascending, and the nine columns of
    // TablaProbabilidad::obtener_col. Replaces any earlier tables. Returns whether the
    // file could be read (when not, causa_lectura says why); a missing or empty file
    // gives 0.2 in every cell.
    bool actualizar_clasificador_aprendizaje(const std::string& nombre);

    // The parameter tables of a database without records (0.2 in every cell), as after a
    // build from an empty file, without reading anything.
    void tablas_uniformes_aprendizaje();

    // Per parameter, in vector order, the candidate of highest probability given the
    // phase label and the result label (ties to the smaller candidate).
    std::vector<int> configuracion_mas_probable(const std::string& etapa, const std::string& resultado) const;
    // Likewise the candidate of lowest probability.
    std::vector<int> configuracion_menos_probable(const std::string& etapa, const std::string& resultado) const;

    // States of the opponent-style variables in row order.
    static const std::vector<std::vector<std::string>>& estados_oponente();
};

}  // namespace torremanta
