#pragma once
// The machine's evaluation: 838 integer parameters (five piece values, the check
// penalty and thirteen square tables) turned into a score, positive when it favours
// Black. Also the random draws around the initial values, the parameter domains and
// the loading of a learned configuration.

#include <array>
#include <memory>
#include <vector>

#include "board/historia.h"
#include "board/position.h"
#include "engine/aleatorio.h"

namespace torremanta {

namespace detalle {
using Tabla = std::array<int, 64>;

// The same table seen from the other side: ranks in reverse order, files in place.
constexpr Tabla invertir_filas(const Tabla& t) {
    Tabla r{};
    for (int fila = 0; fila < 8; ++fila)
        for (int col = 0; col < 8; ++col) r[8 * fila + col] = t[8 * (7 - fila) + col];
    return r;
}
}  // namespace detalle

// One parameter set and the score it gives. Copies are independent, except that they
// draw from the same random source. The heuristic keeps nothing of the records it
// evaluates beyond a shared hold on the last evaluated board.
class Heuristica {
public:
    using Tabla = detalle::Tabla;

    // Number of parameters and where the square tables start in the vector.
    static constexpr int NUM_PARAMETROS = 838;
    static constexpr int NUM_TABLAS = 13;
    static constexpr int INICIO_TABLAS = 6;
    static constexpr int CELDAS_TABLA = 64;
    static_assert(INICIO_TABLAS + NUM_TABLAS * CELDAS_TABLA == NUM_PARAMETROS);

    // Where a piece finds its terms in the vector, for the heuristic and the fast board
    // alike: the index of the piece value of each piece type (PAWN..KING; a king has
    // none), the square table of each piece code (-1 for the codes that never occur),
    // the kings' endgame table and the index of the check penalty.
    static constexpr int SIN_VALOR = -1;
    static constexpr std::array<int, Position::NUM> VALOR_DE_TIPO = {0, 3, 1, 2, 4, SIN_VALOR};
    static constexpr std::array<int, 16> TABLA_DE_CODIGO = {
        6, 9, 7, 8, 10, 11, -1, -1,  // Black: pawn, rook, knight, bishop, queen, king
        0, 3, 1, 2, 4,  5,  -1, -1,  // White
    };
    static constexpr int TABLA_KING_FIN = 12;
    static constexpr int INDICE_JAQUE = 5;

    // Relative steps of the random draws.
    static constexpr float VARIACION_PIEZAS1 = 0.2f;
    static constexpr float VARIACION_PIEZAS2 = 0.4f;
    static constexpr float VARIACION_POSICION1 = 1.0f;
    static constexpr float VARIACION_POSICION2 = 2.0f;

    static constexpr int PEON_ORIG = 100;
    static constexpr int CABALLO_ORIG = 300;
    static constexpr int ALFIL_ORIG = 300;
    static constexpr int TORRE_ORIG = 500;
    static constexpr int REINA_ORIG = 900;
    static constexpr int JAQUE_ORIG = 30;

    // Initial square tables, indexed by cell: rank 8 on the first row, file a first.
    static constexpr Tabla POS_WP_ORIG = {
          0,   0,   0,   0,   0,   0,   0,   0,
          5,  10,  15,  20,  20,  15,  10,   5,
          4,   8,  12,  16,  16,  12,   8,   4,
          3,   6,   9,  12,  12,   9,   6,   3,
          2,   4,   6,   8,   8,   6,   4,   2,
          1,   2,   3, -10, -10,   3,   2,   1,
          0,   0,   0, -40, -40,   0,   0,   0,
          0,   0,   0,   0,   0,   0,   0,   0,
    };
    static constexpr Tabla POS_WN_ORIG = {
        -10, -10, -10, -10, -10, -10, -10, -10,
        -10,   0,   0,   0,   0,   0,   0, -10,
        -10,   0,   5,   5,   5,   5,   0, -10,
        -10,   0,   5,  10,  10,   5,   0, -10,
        -10,   0,   5,  10,  10,   5,   0, -10,
        -10,   0,   5,   5,   5,   5,   0, -10,
        -10,   0,   0,   0,   0,   0,   0, -10,
        -10, -30, -10, -10, -10, -10, -30, -10,
    };
    static constexpr Tabla POS_WB_ORIG = {
        -10, -10, -10, -10, -10, -10, -10, -10,
        -10,   0,   0,   0,   0,   0,   0, -10,
        -10,   0,   5,   5,   5,   5,   0, -10,
        -10,   0,   5,  10,  10,   5,   0, -10,
        -10,   0,   5,  10,  10,   5,   0, -10,
        -10,   0,   5,   5,   5,   5,   0, -10,
        -10,   0,   0,   0,   0,   0,   0, -10,
        -10, -10, -20, -10, -10, -20, -10, -10,
    };
    static constexpr Tabla POS_WR_ORIG = {
         10,  10,  10,  10,  10,  10,  10,  10,
         15,  15,  15,  15,  15,  15,  15,  15,
          0,   0,   0,   0,   0,   0,   0,   0,
          0,   0,   0,   0,   0,   0,   0,   0,
          0,   0,   0,   0,   0,   0,   0,   0,
          0,   0,   0,  10,  10,   0,   0,   0,
          0,   0,   0,  10,  10,   0,   0,   0,
          0,   0,   0,  10,  10,   0,   0,   0,
    };
    static constexpr Tabla POS_WQ_ORIG = {
         10,  10,  10,  10,  10,  10,  10,  10,
         15,  15,  15,  15,  15,  15,  15,  15,
          0,   0,   0,   0,   0,   0,   0,   0,
          5,   5,   0,   0,   0,   0,   5,   5,
          5,   5,   0,   0,   0,   0,   5,   5,
          0,   0,   0,   0,   0,   0,   0,   0,
          0,   0,   0,   0,   0,   0,   0,   0,
          0,   0,   0,   0,   0,   0,   0,   0,
    };
    static constexpr Tabla POS_WK_ORIG = {
        -40, -40, -40, -40, -40, -40, -40, -40,
        -40, -40, -40, -40, -40, -40, -40, -40,
        -40, -40, -40, -40, -40, -40, -40, -40,
        -40, -40, -40, -40, -40, -40, -40, -40,
        -40, -40, -40, -40, -40, -40, -40, -40,
        -40, -40, -40, -40, -40, -40, -40, -40,
        -20, -20, -20, -20, -20, -20, -20, -20,
          0,  20,  40, -20,   0, -20,  40,  20,
    };
    // Each black table is the white one of the same piece seen from Black's side.
    static constexpr Tabla POS_BP_ORIG = detalle::invertir_filas(POS_WP_ORIG);
    static constexpr Tabla POS_BN_ORIG = detalle::invertir_filas(POS_WN_ORIG);
    static constexpr Tabla POS_BB_ORIG = detalle::invertir_filas(POS_WB_ORIG);
    static constexpr Tabla POS_BR_ORIG = detalle::invertir_filas(POS_WR_ORIG);
    static constexpr Tabla POS_BQ_ORIG = detalle::invertir_filas(POS_WQ_ORIG);
    static constexpr Tabla POS_BK_ORIG = detalle::invertir_filas(POS_WK_ORIG);
    // Either king in the endgame: 10 for every step from the edge along a rank or a file.
    static constexpr Tabla POS_KING_FIN_ORIG = {
          0,  10,  20,  30,  30,  20,  10,   0,
         10,  20,  30,  40,  40,  30,  20,  10,
         20,  30,  40,  50,  50,  40,  30,  20,
         30,  40,  50,  60,  60,  50,  40,  30,
         30,  40,  50,  60,  60,  50,  40,  30,
         20,  30,  40,  50,  50,  40,  30,  20,
         10,  20,  30,  40,  40,  30,  20,  10,
          0,  10,  20,  30,  30,  20,  10,   0,
    };

    // The thirteen initial tables in vector order (POS_WP first, POS_KING_FIN last).
    static constexpr std::array<const Tabla*, NUM_TABLAS> TABLAS_ORIG = {
        &POS_WP_ORIG, &POS_WN_ORIG, &POS_WB_ORIG, &POS_WR_ORIG, &POS_WQ_ORIG,
        &POS_WK_ORIG, &POS_BP_ORIG, &POS_BN_ORIG, &POS_BB_ORIG, &POS_BR_ORIG,
        &POS_BQ_ORIG, &POS_BK_ORIG, &POS_KING_FIN_ORIG,
    };

    // The parameters, read and set directly by other classes. A filled table holds 64
    // values; a heuristic of a type other than 1, 2 or 3 keeps 0 and empty tables.
    int PEON = 0;
    int CABALLO = 0;
    int ALFIL = 0;
    int TORRE = 0;
    int REINA = 0;
    int JAQUE = 0;
    std::vector<int> POS_WP, POS_WN, POS_WB, POS_WR, POS_WQ, POS_WK;
    std::vector<int> POS_BP, POS_BN, POS_BB, POS_BR, POS_BQ, POS_BK;
    std::vector<int> POS_KING_FIN;

    // Type 1: the initial parameters; 2: a random draw; 3: the learned configuration
    // `valores` (838 values in vector order, else std::invalid_argument); any other
    // type: no parameters. Draws come from Aleatorio::compartido().
    explicit Heuristica(int tipo, const std::vector<int>& valores = {});
    // The same, drawing from `azar` (which must not be null).
    Heuristica(int tipo, const std::vector<int>& valores, std::shared_ptr<Aleatorio> azar);

    // Score of the record's current position: Black's sum minus White's sum. The phase
    // and the check of the record are read during the call; afterwards the heuristic
    // keeps only a shared hold on the evaluated board (for material()).
    int obtener_utilidad(const Historia& historia);
    // The same score without remembering anything: what the search calls on a shared,
    // unchanging heuristic.
    int evaluar(const Historia& historia) const;
    // Score of the last evaluated board with the phase and check it was evaluated with;
    // 0 before the first evaluation.
    int material() const;

    // The 838 initial values in vector order, whatever this heuristic's parameters are.
    static std::vector<int> obtener_vector_parametros_originales();
    // Sets the initial parameters (only on a heuristic with empty tables).
    void inicializar_parametros();
    // Draws all 838 parameters anew, each among the five values of its domain.
    void generar_parametros_aleatorios();
    // The five candidate values of every parameter, ascending, the initial value third.
    static std::vector<std::vector<int>> generar_vector_valores_parametros();
    // One random candidate for a piece value or the check penalty whose initial value is v.
    int generar_valor_pieza(int v);
    // One random candidate for a square value whose initial value is v.
    int generar_valor_posicion(int v);
    // Takes the 838 values as the parameters, unchanged. Throws std::invalid_argument,
    // leaving the heuristic as it was, when the list does not hold exactly 838 values.
    void cargar_datos_heuristica_aprendida(const std::vector<int>& valores);

    // The current parameters in vector order (838 values when the tables are filled).
    std::vector<int> parametros() const;

    // The five domain values of parameter n (0..837) with initial value v, ascending.
    static std::array<int, 5> dominio(int n, int v);

    // The table lists in vector order.
    std::array<std::vector<int>*, NUM_TABLAS> tablas();
    std::array<const std::vector<int>*, NUM_TABLAS> tablas() const;

private:
    // Score of `cells` for the given phase and check of the side to move.
    int puntuar(const Position::Cells& cells, int etapa, bool jaque) const;

    std::shared_ptr<Aleatorio> azar_;
    // The last evaluated board and what the record said about it.
    std::shared_ptr<const Position> tab_;
    int etapa_ = 1;
    bool jaque_ = false;
};

}  // namespace torremanta
