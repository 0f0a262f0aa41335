/*
 * Tests the board measures of ArchivoAdaptacion: which side of the board the two kings stand on,
 * how many pieces a side has pushed forward, how many pawns stand in a window in front of the
 * opposing king, a label for the first move, and the stage of the game. Boards come from FEN piece
 * placements through posicion_fen, and colour 8 stands for White while any other value stands for
 * Black. A parameterised table covers the three board measures on the same board. Further tests
 * sweep a pawn over every cell of the window, check the 0 to 63 cell range, and classify first
 * moves and game stages.
 */
#include <gtest/gtest.h>

#include "learning/archivo_adaptacion.h"
#include "support/fen.h"

namespace torremanta {
namespace {

using test::posicion_fen;

// Only the placement field of a FEN; posicion_fen is given placements alone throughout these
// tests.
const char* const INICIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// One row of the table. color is 8 for White and anything else for Black. reyes, avanzadas and
// peones are the values expected from the three measures. The rows show that the piece count stops
// at 4, that the pawn count stops at 3, and that pawns never count as advanced.
struct CasoRasgos {
    const char* nombre;
    const char* fen;
    int color;
    const char* reyes;
    int avanzadas;
    int peones;
};

// Each row measures one board for one side with all three board features.
const CasoRasgos CASOS_RASGOS[] = {
    {"inicial_blancas", INICIAL, 8, "iguales", 0, 0},
    {"inicial_negras", INICIAL, 0, "iguales", 0, 0},
    {"tras_e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", 8, "iguales", 0, 1},
    {"enroque_opuesto", "2kr3r/8/8/8/8/8/8/5RK1", 8, "opuestos", 0, 0},
    {"caballo_h4_torre_a4", "4k3/8/8/8/R6N/8/8/4K3", 8, "iguales", 2, 0},
    {"pieza_en_a3_no_cuenta", "4k3/8/8/8/8/B7/8/4K3", 8, "iguales", 0, 0},
    {"peones_blancos_nunca", "4k3/8/8/PPPPPPPP/8/8/8/4K3", 8, "iguales", 0, 3},
    {"alfil_negro_h5", "4k3/8/8/7b/8/8/8/4K3", 0, "iguales", 1, 0},
    {"caballo_negro_a6_no", "4k3/8/n7/8/8/8/8/4K3", 0, "iguales", 0, 0},
    // The king counts as advanced too.
    {"cinco_avanzadas_dan_4", "4k3/8/8/1K6/RNBQ4/8/8/8", 8, "opuestos", 4, 0},
    {"cuatro_peones_dan_3", "4k3/3PPP2/4P3/8/8/8/8/4K3", 8, "iguales", 0, 3},
    // Black king on a8: the window wraps, h7 (cell 15) is examined.
    {"ventana_envuelve_a8", "k7/7P/8/8/8/8/8/4K3", 8, "opuestos", 0, 1},
    // White king on h1: a3 (cell 40) is examined for Black.
    {"ventana_envuelve_h1", "4k3/8/8/8/8/p7/8/7K", 0, "iguales", 0, 1},
    // No black king: column -1, cells 6-8, 14-16, 22-24 and 30-32.
    {"sin_rey_contrario", "8/6P1/P7/8/P7/8/8/4K3", 8, "opuestos", 0, 3},
    {"sin_reyes_a_d", "8/8/8/8/8/8/8/8", 8, "iguales", 0, 0},
    {"rey_blanco_solo_e_h", "8/8/8/8/8/8/8/6K1", 8, "opuestos", 0, 0},
    // Any colour other than 8 is Black.
    {"otro_color_es_negras", "4k3/8/8/7b/8/8/8/4K3", 3, "iguales", 1, 0},
};

// Empty fixture that only carries CasoRasgos into TEST_P.
class Rasgos : public ::testing::TestWithParam<CasoRasgos> {};

// The rows imply the kings' label: iguales when both kings stand in the same half (files a-d or
// e-h), with a missing king taken as a-d. So g1 against a missing black king gives opuestos.
TEST_P(Rasgos, MideLosTresRasgosDelTablero) {
    const auto& c = GetParam();
    const ArchivoAdaptacion a;
    const Position p = posicion_fen(c.fen);
    const Position antes = p;
    EXPECT_EQ(a.situacion_reyes(p), c.reyes);
    EXPECT_EQ(a.num_piezas_en_tercera_fila_o_mas(p, c.color), c.avanzadas);
    EXPECT_EQ(a.peones_columnas_rey_contrario(p, c.color), c.peones);
    // The measures take the position by const reference and must leave it as it was.
    EXPECT_EQ(p, antes);
}

// Each row's nombre becomes the test name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Tabla, Rasgos, ::testing::ValuesIn(CASOS_RASGOS),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// Cells run from a8 = 0 to h1 = 63 along each rank. For a black king on a8 (cell 0), White's
// window is 8k-1..8k+1 for k = 1..4, so the cell left of the a-file wraps to the h-file (7, 15,
// ...). For White's king on h1 (63), Black's window is 63-8k-1..63-8k+1, and the cell right of the
// h-file wraps to a-file cell 56.
TEST(Rasgos, VentanaDePeonesExaminaLasDoceCasillasDeLaRegla) {
    // One pawn at a time on every cell: counted exactly on the twelve cells listed.
    const ArchivoAdaptacion a;
    struct Caso {
        const char* reyes;
        int color;
        std::vector<int> casillas;
    } casos[] = {
        {"k7/8/8/8/8/8/8/8", 8, {7, 8, 9, 15, 16, 17, 23, 24, 25, 31, 32, 33}},
        {"8/8/8/8/8/8/8/7K", 0, {54, 55, 56, 46, 47, 48, 38, 39, 40, 30, 31, 32}},
        {"8/8/8/8/8/8/8/8", 8, {6, 7, 8, 14, 15, 16, 22, 23, 24, 30, 31, 32}},
    };
    for (const auto& c : casos) {
        const Position base = posicion_fen(c.reyes);
        for (int s = 0; s < 64; ++s) {
            // Cells that hold a king are skipped, so only empty cells get the pawn.
            if (base.tab[s] != VACIO) continue;
            Position p = base;
            p.tab[s] = c.color == 8 ? 8 : 0;
            // With a single pawn the count is 0 or 1, so the cap of 3 never hides a cell outside
            // the window.
            const bool esperado = std::find(c.casillas.begin(), c.casillas.end(), s) != c.casillas.end();
            EXPECT_EQ(a.peones_columnas_rey_contrario(p, c.color), esperado ? 1 : 0) << c.reyes << " cell " << s;
        }
    }
}

// The bounds of the 64-cell board: -1 and 64 fall just outside.
TEST(Rasgos, Valido) {
    const ArchivoAdaptacion a;
    EXPECT_FALSE(a.valido(-1));
    EXPECT_TRUE(a.valido(0));
    EXPECT_TRUE(a.valido(63));
    EXPECT_FALSE(a.valido(64));
}

// Boards of a game given as the placements after each half-move.
std::vector<Position> tableros(std::initializer_list<const char*> fens) {
    // Entry 0 is the board after White's first move and entry 1 the board after Black's first
    // move.
    std::vector<Position> v;
    for (const char* f : fens) v.push_back(posicion_fen(f));
    return v;
}

TEST(PrimerMovimiento, DestinoDeLaPrimeraJugadaSinImportarLaPieza) {
    const ArchivoAdaptacion a;
    struct Caso {
        const char* blancas;  // board after White's first move
        const char* negras;   // board after Black's first move
        const char* valor_blancas;
        const char* valor_negras;
    } casos[] = {
        {"rnbqkbnr/pppppppp/8/8/2P5/8/PP1PPPPP/RNBQKBNR", "rnbqkbnr/pp1ppppp/8/2p5/2P5/8/PP1PPPPP/RNBQKBNR", "c4", "c5"},
        {"rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR", "rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR", "d4", "d5"},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", "e4", "e5"},
        {"rnbqkbnr/pppppppp/8/8/5P2/8/PPPPP1PP/RNBQKBNR", "rnbqkbnr/ppppp1pp/8/5p2/5P2/8/PPPPP1PP/RNBQKBNR", "f4", "f5"},
        {"rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R", "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R", "Cf3", "Cf6"},
        // 1. f3 f6: the destination decides, not the piece.
        {"rnbqkbnr/pppppppp/8/8/8/5P2/PPPPP1PP/RNBQKBNR", "rnbqkbnr/ppppp1pp/5p2/8/8/5P2/PPPPP1PP/RNBQKBNR", "Cf3", "Cf6"},
        {"rnbqkbnr/pppppppp/8/8/8/2N5/PPPPPPPP/R1BQKBNR", "r1bqkbnr/pppppppp/2n5/8/8/2N5/PPPPPPPP/R1BQKBNR", "otro_b", "otro_n"},
        {"rnbqkbnr/pppppppp/8/8/1P6/8/P1PPPPPP/RNBQKBNR", "rnbqkbnr/p1pppppp/8/1p6/1P6/8/P1PPPPPP/RNBQKBNR", "otro_b", "otro_n"},
        {"rnbqkbnr/pppppppp/8/8/8/6P1/PPPPPP1P/RNBQKBNR", "rnbqkbnr/pppppp1p/6p1/8/8/6P1/PPPPPP1P/RNBQKBNR", "otro_b", "otro_n"},
    };
    // Colour 8 reads the first board and colour 0 the second. Only destinations c, d, e and f on
    // the fourth rank, or f3/f6 (written Cf3/Cf6), get their own label; any other move gives
    // otro_b or otro_n.
    for (const auto& c : casos) {
        const auto t = tableros({c.blancas, c.negras});
        EXPECT_EQ(a.obtener_primer_movimiento(t, 8), c.valor_blancas) << c.blancas;
        EXPECT_EQ(a.obtener_primer_movimiento(t, 0), c.valor_negras) << c.negras;
    }
    // 1. e4 Nf6 and 1. d4 d5 for Black.
    EXPECT_EQ(a.obtener_primer_movimiento(tableros({"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR",
                                                     "rnbqkb1r/pppppppp/5n2/8/4P3/8/PPPP1PPP/RNBQKBNR"}), 0),
              "Cf6");
}

// Black's label needs the second board, so a game with one board gives White's move and an empty
// text for Black.
TEST(PrimerMovimiento, SinElTableroNecesarioDaTextoVacio) {
    const ArchivoAdaptacion a;
    const auto uno = tableros({"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR"});
    EXPECT_EQ(a.obtener_primer_movimiento({}, 8), "");
    EXPECT_EQ(a.obtener_primer_movimiento({}, 0), "");
    EXPECT_EQ(a.obtener_primer_movimiento(uno, 8), "e4");
    EXPECT_EQ(a.obtener_primer_movimiento(uno, 0), "");
}

// Stage 1 holds while n is 9 or less, whatever the board. After that, the rows give 2 only when a
// queen is on the board and at least 11 pieces (kings and pawns included) remain. For example, 10
// pieces with a queen, or 11 pieces without one, give 3.
TEST(EtapaJuego, AperturaHastaElIndice9YDespuesPiezasYDamas) {
    const ArchivoAdaptacion a;
    struct Caso {
        const char* fen;
        int n;
        int etapa;
    } casos[] = {
        {"8/8/8/8/8/8/8/8", 9, 1},
        {"4k3/8/8/8/8/8/8/4K3", 0, 1},
        {INICIAL, 10, 2},
        {"rnb1kbnr/8/8/8/8/8/8/4K3", 10, 3},    // 8 pieces, no queen
        {"rnbqkbnr/8/8/8/8/8/8/2B1K3", 10, 3},  // 10 pieces with a queen
        {"rnbqkbnr/8/8/8/8/8/8/1NB1K3", 10, 2}, // 11 pieces with a queen
        {"rnb1kbnr/p7/8/8/8/8/8/1NB1K3", 10, 3}, // 11 pieces without a queen
        {"4k3/8/8/8/8/8/8/4K2Q", 57, 3},
    };
    for (const auto& c : casos) EXPECT_EQ(a.etapa_juego(posicion_fen(c.fen), c.n), c.etapa) << c.fen << " " << c.n;
}

}  // namespace
}  // namespace torremanta
