/*
 * Checks ArchivoAdaptacion, which reads a collection of games into token vectors and replays them
 * as one Position per half-move. The tests follow that path in order: piece, file, rank and square
 * helpers; splitting text into tokens; splitting a file into games; reading the player's colour
 * from tag lines; replaying single moves; and replaying whole games. Table-driven suites hold the
 * file cases and the move cases. Expected console lines are compared through CapturaConsola, which
 * is created before the call it watches. Boards are given and compared as the placement field of a
 * FEN string.
 */
#include <gtest/gtest.h>

#include "apoyo_importar.h"
#include "learning/archivo_adaptacion.h"
#include "support/fen.h"

namespace torremanta {
namespace {

using test::CarpetaTemporal;
using test::colocacion;
using test::CapturaConsola;
using test::posicion_fen;
using Tokens = std::vector<std::string>;

// A piece code is the piece type ORed with the colour. With colour 8 a knight gives 8|2 = 10,
// while colours 0 and 3 give the bare type. Lowercase letters and letters outside the English set
// give type 0.
TEST(Importar, PiezaColumnaFilaYDestino) {
    const ArchivoAdaptacion a;
    const std::pair<char, int> piezas[] = {{'K', 5}, {'Q', 4}, {'R', 1}, {'B', 3}, {'N', 2}, {'e', 0}, {'S', 0}, {'k', 0}};
    for (const auto& [letra, tipo] : piezas) {
        EXPECT_EQ(a.obtener_pieza(letra, 8), 8 | tipo) << letra;
        EXPECT_EQ(a.obtener_pieza(letra, 0), tipo) << letra;
        EXPECT_EQ(a.obtener_pieza(letra, 3), tipo) << letra;
    }
    // "Nbd2" yields 8|2 = 10, and an empty string yields only the colour, 8.
    EXPECT_EQ(a.obtener_pieza(std::string("Nbd2"), 8), 10);
    EXPECT_EQ(a.obtener_pieza(std::string(""), 8), 8);
    EXPECT_EQ(a.obtener_col('a'), 0);
    EXPECT_EQ(a.obtener_col('h'), 7);
    EXPECT_EQ(a.obtener_col('i'), -1);
    EXPECT_EQ(a.obtener_col('A'), -1);
    // Ranks count down from '8': the index is '8' minus the digit, so '8' gives 0 and '1' gives 7.
    EXPECT_EQ(a.obtener_fila('8'), 0);
    EXPECT_EQ(a.obtener_fila('1'), 7);
    EXPECT_EQ(a.obtener_fila('0'), 8);
    EXPECT_EQ(a.obtener_fila('9'), -1);
    // The destination is rank index times 8 plus file index, and check or mate signs after the
    // square are ignored. For e4, rank index 4 and file 4 give 4*8+4 = 36; f3 gives 5*8+5 = 45 and
    // h8 gives 0*8+7 = 7.
    EXPECT_EQ(a.obtener_destino("e4"), 36);
    EXPECT_EQ(a.obtener_destino("Nxf3+"), 45);
    EXPECT_EQ(a.obtener_destino("Qh8#"), 7);
    // Text without a whole square yields -1.
    EXPECT_EQ(a.obtener_destino("e"), -1);
    EXPECT_EQ(a.obtener_destino("+"), -1);
}

// Move text splits on blanks, and a move number attached to its move, as in "1.e4", becomes its
// own token "1.". The result token keeps one trailing blank.
TEST(Importar, TransformarAVector) {
    const ArchivoAdaptacion a;
    const std::pair<std::string, Tokens> casos[] = {
        {"1.e4 e5 2. Nf3 Nc6 1-0 ", {"1.", "e4", "e5", "2.", "Nf3", "Nc6", "1-0 "}},
        {"1.e4 e5 2.Nf3 Nc6 1-0 ", {"1.", "e4", "e5", "2.", "Nf3", "Nc6", "1-0 "}},
        // Two blanks are one separator; three leave an empty token.
        {"1. e4  e5 *", {"1.", "e4", "e5", "*"}},
        {"1. e4   e5 *", {"1.", "e4", "", "e5", "*"}},
        {"", {""}},
    };
    // An empty text still yields one empty token, not an empty vector.
    for (const auto& [texto, tokens] : casos) EXPECT_EQ(a.transformar_a_vector(texto), tokens) << texto;
}

// One file case: the text written to partidas.pgn, the games expected back as token vectors, and
// the console lines expected in order.
struct CasoPartidas {
    const char* nombre;
    std::string texto;
    std::vector<Tokens> partidas;
    std::vector<std::string> consola;
};

// Tokens expected for three full moves. The result carries a trailing blank in every expected
// game, even when the file has a newline right after it.
const Tokens RUY = {"1.", "e4", "e5", "2.", "Nf3", "Nc6", "3.", "Bb5", "a6", "1-0 "};

// A game ends at a blank or whitespace-only line or at a tag line, and lines may end in LF, CRLF
// or CR. A leading byte-order mark is skipped. A blank line inside a brace comment does not end
// the game. Each block of text without moves is dropped and reported with the line where it
// starts. A game with a FEN tag is reported and kept as an empty vector, so later games keep their
// numbers.
const CasoPartidas CASOS_PARTIDAS[] = {
    {"etiquetas_y_una_partida",
     "[Event \"x\"]\n[White \"Dravenk, A.\"]\n\n1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 1-0\n\n", {RUY}, {}},
    {"lineas_unidas", "1.e4 e5\n2.Nf3 Nc6 1-0\n", {{"1.", "e4", "e5", "2.", "Nf3", "Nc6", "1-0 "}}, {}},
    {"cortada_tras_numero", "1. e4 e5 2.\nNf3 Nc6 *\n", {{"1.", "e4", "e5", "2.", "Nf3", "Nc6", "* "}}, {}},
    {"dos_sin_etiquetas", "1.e4 e5 1-0\n\n1.d4 d5 0-1\n", {{"1.", "e4", "e5", "1-0 "}, {"1.", "d4", "d5", "0-1 "}}, {}},
    {"etiqueta_corta_partida", "1.e4 e5 1-0\n[Event \"y\"]\n1.d4 *", {{"1.", "e4", "e5", "1-0 "}, {"1.", "d4", "* "}}, {}},
    {"fin_entre_etiquetas", "[A \"1\"]\n\n1.e4 *\n\n[B \"2\"]\n\n\n", {{"1.", "e4", "* "}}, {}},
    {"crlf", "[A \"1\"]\r\n\r\n1.e4 e5\r\n2.Nf3 *\r\n\r\n1.d4 *\r\n",
     {{"1.", "e4", "e5", "2.", "Nf3", "* "}, {"1.", "d4", "* "}}, {}},
    {"cr", "[A \"1\"]\r\r1.e4 e5\r2.Nf3 *\r\r1.d4 *\r", {{"1.", "e4", "e5", "2.", "Nf3", "* "}, {"1.", "d4", "* "}}, {}},
    {"bom", "\xEF\xBB\xBF[A \"1\"]\n\n1.e4 *\n", {{"1.", "e4", "* "}}, {}},
    {"bom_sin_etiquetas", "\xEF\xBB\xBF" "1.e4 *\n", {{"1.", "e4", "* "}}, {}},
    {"linea_de_blancos_separa", "1.e4 *\n \t \n1.d4 *\n", {{"1.", "e4", "* "}, {"1.", "d4", "* "}}, {}},
    {"comentario_inicial",
     "{ A collection\nof games, version 2\n\nby someone (c) 1999. }\n\n[A \"1\"]\n\n1.e4 *\n",
     {{"1.", "e4", "* "}},
     {"Texto sin jugadas omitido en la línea 1 del archivo partidas.pgn",
      "Texto sin jugadas omitido en la línea 4 del archivo partidas.pgn"}},
    {"escape_y_texto_suelto", "% escape line\n\nhello world\n[A \"1\"]\n\n1.e4 *\n",
     {{"1.", "e4", "* "}},
     {"Texto sin jugadas omitido en la línea 1 del archivo partidas.pgn",
      "Texto sin jugadas omitido en la línea 3 del archivo partidas.pgn"}},
    {"escape_dentro_de_partida", "%x\n1.e4 *\n", {{"1.", "e4", "* "}}, {}},
    {"solo_resultado_es_partida", "[A \"1\"]\n\n1-0\n\n1.e4 *\n", {{"1-0 "}, {"1.", "e4", "* "}}, {}},
    // An empty line inside a brace comment does not split its game.
    {"comentario_con_linea_vacia",
     "[A \"1\"]\n\n1.e4 {a comment\n\nwith a paragraph} e5 2.Nf3 1-0\n\n[B \"2\"]\n\n1.d4 *\n",
     {{"1.", "e4", "{a", "comment", "with", "a", "paragraph}", "e5", "2.", "Nf3", "1-0 "}, {"1.", "d4", "* "}},
     {}},
    {"comentario_con_lineas_vacias_sin_etiquetas", "1.e4 {a\n\nb\n\nc} e5 1-0\n\n1.d4 *\n",
     {{"1.", "e4", "{a", "b", "c}", "e5", "1-0 "}, {"1.", "d4", "* "}}, {}},
    {"preparada_con_comentario_partido",
     "[FEN \"8/8/8/8/8/8/8/K6k w - - 0 1\"]\n\n1.Kb2 {a\n\nb} Kg1 1-0\n\n1.e4 *\n",
     {{}, {"1.", "e4", "* "}},
     {"La partida 1 del archivo partidas.pgn empieza en una posición preparada: se omite"}},
    {"posicion_preparada",
     "[FEN \"8/8/8/8/8/8/8/K6k w - - 0 1\"]\n[SetUp \"1\"]\n\n1.Kb2 *\n\n1.e4 *\n",
     {{}, {"1.", "e4", "* "}},
     {"La partida 1 del archivo partidas.pgn empieza en una posición preparada: se omite"}},
};

class PartidasColeccion : public ::testing::TestWithParam<CasoPartidas> {};

// The file goes into a fresh temporary folder, and the console is captured from just before the
// call, so only the reader's own messages are compared.
TEST_P(PartidasColeccion, LeeLasPartidasDelArchivo) {
    const auto& c = GetParam();
    CarpetaTemporal carpeta;
    carpeta.escribir("partidas.pgn", c.texto);
    const ArchivoAdaptacion a;
    CapturaConsola consola;
    // Console lines name the file as given; read from inside the folder.
    const auto actual = std::filesystem::current_path();
    std::filesystem::current_path(carpeta.ruta());
    const auto partidas = a.obtener_vector_partidas("partidas.pgn");
    // The directory is restored right after the call, so later tests do not resolve relative paths
    // inside the temporary folder.
    std::filesystem::current_path(actual);
    EXPECT_EQ(partidas, c.partidas);
    EXPECT_EQ(consola.lineas(), c.consola);
}

// Each case's nombre becomes its test name. Names must therefore stay unique and limited to
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Tabla, PartidasColeccion, ::testing::ValuesIn(CASOS_PARTIDAS),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// A missing path and a directory both give an empty result and one console line each, naming the
// path and the reason it could not be opened. The colour reader reports in the same way.
TEST(Importar, ArchivoQueFaltaOCarpeta) {
    CarpetaTemporal carpeta;
    const ArchivoAdaptacion a;
    CapturaConsola consola;
    EXPECT_TRUE(a.obtener_vector_partidas(carpeta.archivo("no.pgn")).empty());
    EXPECT_TRUE(a.obtener_vector_partidas(carpeta.ruta().string()).empty());
    EXPECT_TRUE(a.obtener_colores_partidas("[Black \"Sulvet", "[White \"Sulvet", carpeta.archivo("no.PGN")).empty());
    const std::string no = "No se pudo abrir el archivo ";
    EXPECT_EQ(consola.lineas(), (std::vector<std::string>{
                                    no + carpeta.archivo("no.pgn") + ": el archivo no existe",
                                    no + carpeta.ruta().string() + ": no es un archivo regular",
                                    no + carpeta.archivo("no.PGN") + ": el archivo no existe",
                                }));
}

// Each line that begins with one of the two 14-character prefixes adds a colour, in file order: 0
// for the black prefix and 8 for the white one. A CRLF ending does not stop a match, but a
// difference in spacing or letter case does.
TEST(Importar, ColoresPorPrefijoDeCatorceCaracteres) {
    CarpetaTemporal carpeta;
    carpeta.escribir("c.PGN",
                     "[Event \"x\"]\n"
                     "[White \"Sulvet, P.\"]\n"    // 8
                     "[Black \"Otro\"]\n"
                     "[Black \"Sulvet, P.\"]\r\n"  // 0
                     "[White \"Sulvet\"\n"         // 15 characters: passed over
                     "[White \"SulvetX\"]\n"       // 16: 8
                     "[White \"A. Sulvet\"]\n"     // not surname-first
                     "[White  \"Sulvet\"]\n"       // two blanks
                     "[white \"Sulvet, P.\"]\n");
    const ArchivoAdaptacion a;
    // Of the nine lines only three match: White "Sulvet, P." gives 8, Black "Sulvet, P." gives 0
    // and White "SulvetX" gives 8.
    EXPECT_EQ(a.obtener_colores_partidas("[Black \"Sulvet", "[White \"Sulvet", carpeta.archivo("c.PGN")),
              (std::vector<int>{8, 0, 8}));
    // Both prefixes equal: one line adds 0, then 8.
    EXPECT_EQ(a.obtener_colores_partidas("[White \"Sulvet", "[White \"Sulvet", carpeta.archivo("c.PGN")),
              (std::vector<int>{0, 8, 0, 8}));
    // Only 14-character prefixes can match.
    EXPECT_TRUE(a.obtener_colores_partidas("[Black \"Sulve", "[White \"Sulve", carpeta.archivo("c.PGN")).empty());
}

// One move case: the board placement before the move, the move text, the colour passed to
// modificar_tablero and the placement expected after it.
struct CasoJugada {
    const char* nombre;
    const char* antes;
    const char* jugada;
    int color;
    const char* despues;  // nullptr: the move is refused and the board stays as it was
};

// Colour 8 moves the uppercase pieces of the placement and colour 0 the lowercase ones, while
// colour 3 is refused. In caballo_clavado_no_cuenta only the b3 knight may reach d4, because the
// e2 knight shields its king on e1 from the rook on e7. In captura_normal_no_al_paso, exd6 onto an
// occupied d6 is an ordinary capture and leaves the d5 pawn in place.
const CasoJugada CASOS_JUGADA[] = {
    {"peon", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "e4", 8, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR"},
    {"caballo_jaque", "4k3/8/8/8/8/8/8/4K1N1", "Nf3+", 8, "4k3/8/8/8/8/5N2/8/4K3"},
    {"largo_algebraico_peon", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "e2-e4", 8, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR"},
    {"largo_algebraico_pieza", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "Ng1-f3", 8, "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R"},
    {"corto_negras", "r3k2r/8/8/8/8/8/8/4K3", "O-O", 0, "r4rk1/8/8/8/8/8/8/4K3"},
    {"largo_blancas_jaque", "3k4/8/8/8/8/8/8/R3K2R", "O-O-O+", 8, "3k4/8/8/8/8/8/8/2KR3R"},
    {"al_paso", "4k3/8/8/3pP3/8/8/8/4K3", "exd6", 8, "4k3/8/3P4/8/8/8/8/4K3"},
    {"al_paso_negras", "4k3/8/8/8/3pP3/8/8/4K3", "dxe3", 0, "4k3/8/8/8/8/4p3/8/4K3"},
    {"captura_de_peon_elige_columna", "4k3/8/8/3n4/2P1P3/8/8/4K3", "exd5", 8, "4k3/8/8/3P4/2P5/8/8/4K3"},
    {"captura_de_peon_otra_columna", "4k3/8/8/3n4/2P1P3/8/8/4K3", "cxd5", 8, "4k3/8/8/3P4/4P3/8/8/4K3"},
    {"Nbd2", "4k3/8/8/8/8/5N2/8/1N2K3", "Nbd2", 8, "4k3/8/8/8/8/5N2/3N4/4K3"},
    {"R1a3", "4k3/8/8/R7/8/8/8/R3K3", "R1a3", 8, "4k3/8/8/R7/8/R7/8/4K3"},
    {"caballo_clavado_no_cuenta", "4k3/4r3/8/8/8/1N6/4N3/4K3", "Nd4", 8, "4k3/4r3/8/8/3N4/8/4N3/4K3"},
    {"coronacion_captura_caballo", "3r3k/4P3/8/8/8/8/8/4K3", "exd8=N+", 8, "3N3k/8/8/8/8/8/8/4K3"},
    {"coronacion_dama", "7k/4P3/8/8/8/8/8/4K3", "e8=Q+", 8, "4Q2k/8/8/8/8/8/8/4K3"},
    {"coronacion_negras_torre", "4k3/8/8/8/8/8/3p4/K7", "d1=R+", 0, "4k3/8/8/8/8/8/8/K2r4"},
    {"coronacion_minuscula_deja_peon", "7k/4P3/8/8/8/8/8/4K3", "e8=q", 8, "4P2k/8/8/8/8/8/8/4K3"},
    // The file and rank scans see only legal origins.
    {"Rad1_solo_origenes_legales", "4k3/8/8/R7/8/8/8/R4RK1", "Rad1", 8, "4k3/8/8/R7/8/8/8/3R1RK1"},
    {"R1a3_solo_origenes_legales", "4k3/8/8/R7/8/8/8/R3K2R", "R1a3", 8, "4k3/8/8/R7/8/R7/8/4K2R"},
    {"pista_de_fila_y_columna", "4k3/8/8/8/Q6Q/8/8/Q3K3", "Qa4d1", 8, "4k3/8/8/8/7Q/8/8/Q2QK3"},
    // A hint that both pieces fit: of a file the first from rank 8, of a rank the last
    // from file a.
    {"pista_de_columna_de_ambas", "4k3/8/8/R7/8/8/8/R3K3", "Raa3", 8, "4k3/8/8/8/8/R7/8/R3K3"},
    {"pista_de_fila_de_ambas", "4k3/8/8/8/8/8/4K3/R6R", "R1d1", 8, "4k3/8/8/8/8/8/4K3/R2R4"},
    // A king written moving two cells castles: the rook goes with it.
    {"rey_a_g1_enroca", "4k3/8/8/8/8/8/8/4K2R", "Kg1", 8, "4k3/8/8/8/8/8/8/5RK1"},
    {"rey_e1_c1_enroca", "4k3/8/8/8/8/8/8/R3K3", "Ke1-c1", 8, "4k3/8/8/8/8/8/8/2KR4"},
    {"rey_negro_a_g8_enroca", "4k2r/8/8/8/8/8/8/4K3", "Kg8", 0, "5rk1/8/8/8/8/8/8/4K3"},
    // Refused: unresolvable text.
    {"letra_no_inglesa", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "Sf3", 8, nullptr},
    {"signo_de_anotacion", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "e4!", 8, nullptr},
    {"doble_jaque_escrito", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "e4++", 8, nullptr},
    {"vacia", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "", 8, nullptr},
    {"una_letra", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "e", 8, nullptr},
    {"fila_fuera", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "e9", 8, nullptr},
    {"columna_fuera", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "i4", 8, nullptr},
    {"fila_no_digito", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "Nfx", 8, nullptr},
    {"enroque_con_ceros", "r3k2r/8/8/8/8/8/8/R3K2R", "0-0", 8, nullptr},
    {"nulo", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "--", 8, nullptr},
    {"numero_como_jugada", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "2.", 8, nullptr},
    {"coronacion_sin_igual", "7k/4P3/8/8/8/8/8/4K3", "e8Q", 8, nullptr},
    {"coronacion_corta", "7k/4P3/8/8/8/8/8/4K3", "=Q", 8, nullptr},
    // Refused: no legal move fits.
    {"sin_caballo_que_llegue", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "Nbd2", 8, nullptr},
    {"pista_que_no_encaja", "4k3/8/8/8/8/5N2/8/4K3", "Nbd2", 8, nullptr},
    {"al_paso_sin_peon_contrario", "4k3/8/8/4P3/8/8/8/4K3", "exd6", 8, nullptr},
    {"captura_normal_no_al_paso", "4k3/8/3n4/3pP3/8/8/8/4K3", "exd6", 8, "4k3/8/3P4/3p4/8/8/8/4K3"},
    {"al_paso_sin_peon_propio", "4k3/8/8/3p4/8/8/8/4K3", "exd6", 8, nullptr},
    {"al_paso_deja_rey_en_jaque", "8/8/8/K2pP2r/8/8/8/7k", "exd6", 8, nullptr},
    {"al_paso_fila_equivocada", "4k3/8/8/8/3pP3/8/8/4K3", "exd5", 8, nullptr},
    {"enroque_bloqueado", "r3k2r/8/8/8/8/8/8/R3KB1R", "O-O", 8, nullptr},
    {"enroque_sin_rey", "r3k2r/8/8/8/8/8/8/R4K1R", "O-O", 8, nullptr},
    {"enroque_en_jaque", "4r2k/8/8/8/8/8/8/R3K2R", "O-O", 8, nullptr},
    {"coronacion_sin_peon", "7k/8/8/8/8/8/8/4K3", "e8=Q", 8, nullptr},
    {"coronacion_no_en_ultima", "7k/8/8/8/8/8/8/4K3", "e5=Q", 8, nullptr},
    {"coronacion_bloqueada", "4n2k/4P3/8/8/8/8/8/4K3", "e8=Q", 8, nullptr},
    {"rey_a_casilla_atacada", "4k3/8/8/8/8/8/3r4/4K3", "Kd1", 8, nullptr},
    {"color_equivocado", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "e4", 0, nullptr},
    {"otro_color", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "e5", 3, nullptr},
};

class Jugadas : public ::testing::TestWithParam<CasoJugada> {};

// An accepted move updates the Position passed in and returns the same placement. A refused move
// returns no value and leaves the board untouched, so a caller needs no copy to undo a failure.
TEST_P(Jugadas, ReproduceOLaRechazaSinTocarElTablero) {
    const auto& c = GetParam();
    const ArchivoAdaptacion a;
    Position t = posicion_fen(c.antes);
    const auto r = a.modificar_tablero(t, c.jugada, c.color);
    if (c.despues == nullptr) {
        EXPECT_FALSE(r.has_value());
        EXPECT_EQ(colocacion(t), c.antes);
    } else {
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(colocacion(*r), c.despues);
        EXPECT_EQ(colocacion(t), c.despues);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabla, Jugadas, ::testing::ValuesIn(CASOS_JUGADA),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// The castling and promotion helpers change the board without any legality check. On the starting
// position, short castling for colour 8 overwrites the bishop and knight between king and rook. On
// an empty board, promotion places a knight on d8 with no pawn present.
TEST(Importar, EnroquesYCoronacionSinComprobarNada) {
    const ArchivoAdaptacion a;
    Position t;
    const Position inicial;
    // Other colours leave the board as it was.
    EXPECT_EQ(a.enroque_corto("O-O", t, 3), inicial);
    EXPECT_EQ(a.enroque_largo("O-O-O", t, 3), inicial);
    EXPECT_EQ(colocacion(a.enroque_corto("O-O", t, 8)), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1RK1");
    Position v = posicion_fen("8/8/8/8/8/8/8/8");
    EXPECT_EQ(colocacion(a.coronacion("exd8=N+", v, 8)), "3N4/8/8/8/8/8/8/8");
    // Too short for its form: nothing changes, nothing is read past the end.
    Position w = posicion_fen("8/8/8/8/8/8/8/8");
    for (const char* s : {"", "=", "e", "ex", "exd"}) EXPECT_EQ(colocacion(a.coronacion(s, w, 8)), "8/8/8/8/8/8/8/8") << s;
}

// The result holds one vector per game and one board after each half-move. RUY has six half-moves,
// so it gives six boards: the first after 1.e4 and the last after 3...a6.
TEST(Importar, TablerosDeCadaMedioMovimiento) {
    const ArchivoAdaptacion a;
    const auto t = a.obtener_vector_tableros({RUY});
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(t[0].size(), 6u);
    EXPECT_EQ(colocacion(t[0][0]), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
    EXPECT_EQ(colocacion(t[0][5]), "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R");
    // A game without a result token loses its last move to it.
    const auto sin = a.obtener_vector_tableros({{"1.", "e4", "e5", "2.", "Nf3"}});
    // Three half-moves here give only two boards.
    EXPECT_EQ(sin[0].size(), 2u);
}

// A refused token ends only its own game; the boards made before it stay, and every game keeps its
// slot. Empty and result-only games give no boards and no message. Each refusal prints the token,
// the 1-based game number and the file name. Game 3 stops at a brace comment, and game 6 at "Nf3"
// written where a move number belongs.
TEST(Importar, JugadaIrresolubleTerminaSuPartidaYConservaSuLugar) {
    const ArchivoAdaptacion a;
    CapturaConsola consola;
    const auto t = a.obtener_vector_tableros(
        {{"1.", "e4", "e5", "2.", "Sf3", "Nc6", "1-0 "},
         {"1.", "d4", "d5", "1/2-1/2 "},
         {"1.", "e4", "{good}", "2.", "d4", "*"},
         {"1-0 "},
         {},
         {"1.", "e4", "e5", "Nf3", "Nc6", "*"}},
        "sulvet.pgn");
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0].size(), 2u);
    EXPECT_EQ(t[1].size(), 2u);
    EXPECT_EQ(t[2].size(), 1u);
    EXPECT_EQ(t[3].size(), 0u);
    EXPECT_EQ(t[4].size(), 0u);
    EXPECT_EQ(t[5].size(), 2u);
    // The first game keeps both boards made before the refused Sf3.
    EXPECT_EQ(colocacion(t[0][1]), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR");
    EXPECT_EQ(consola.lineas(),
              (std::vector<std::string>{
                  "Jugada no válida \"Sf3\" en la partida 1 del archivo sulvet.pgn: se descarta el resto de la partida",
                  "Jugada no válida \"{good}\" en la partida 3 del archivo sulvet.pgn: se descarta el resto de la partida",
                  "Jugada no válida \"Nf3\" en la partida 6 del archivo sulvet.pgn: se descarta el resto de la partida",
              }));
}

// A rejected token reaches the console with every byte outside printable ASCII (and the
// backslash that marks them) escaped, so a collection cannot drive the terminal.
TEST(Importar, JugadaRechazadaSinBytesDeControl) {
    // Each case pairs a refused token with its console form. Bytes below 0x20 or from 0x7f up
    // become \xNN and a backslash is doubled, while printable ASCII such as ~!{} is kept. The NUL
    // case is built with an explicit length so that the byte survives into the string.
    const struct {
        std::string token;
        std::string visto;
    } casos[] = {
        {"\x1b]0;titulo\x07", "\\x1b]0;titulo\\x07"},
        {"\x1b[2J\x1b[31mNf3", "\\x1b[2J\\x1b[31mNf3"},
        {"e4\r", "e4\\x0d"},
        {std::string("Q\0h", 3), "Q\\x00h"},
        {"N\xc3\xa9\x7f", "N\\xc3\\xa9\\x7f"},
        {"a\\x41", "a\\\\x41"},
        {"~!{}", "~!{}"},
    };
    const ArchivoAdaptacion a;
    for (const auto& caso : casos) {
        // A new capture for each case, so each check sees exactly one line.
        CapturaConsola consola;
        // The token stands where the first move belongs, so it is the one refused and the game
        // number reported is 1.
        a.obtener_vector_tableros({{"1.", caso.token, "*"}}, "sulvet.pgn");
        EXPECT_EQ(consola.lineas(), (std::vector<std::string>{"Jugada no válida \"" + caso.visto +
                                                              "\" en la partida 1 del archivo sulvet.pgn: se "
                                                              "descarta el resto de la partida"}))
            << caso.visto;
    }
}

}  // namespace
}  // namespace torremanta
