#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "apoyo.h"
#include "learning/archivo_adaptacion.h"
#include "support/limite_tamano.h"
#include "support/sin_privilegios.h"

namespace torremanta {
namespace {

using test::CarpetaTemporal;
using test::CapturaConsola;

const char* const SALIDAS[] = {"adaptaciondravenkmoltrevo.txt", "adaptacionsulvet.txt", "adaptacionobrantel.txt"};
const char* const COLECCIONES[] = {"dravenkmoltrevo", "sulvet", "obrantel"};
const std::string EXITO = "Base de datos del clasificador de estrategia de oponente generada con éxito";
const std::string FALLO = "No se pudo generar la base de datos del clasificador de estrategia de oponente";

// Writes one collection: the same text as the move file and as the tag file.
void coleccion(const CarpetaTemporal& c, const std::string& nombre, const std::string& texto) {
    c.escribir(nombre + ".pgn", texto);
    c.escribir(nombre + ".PGN", texto);
}

// The console of a run whose collections were all read, giving n1, n2 and n3 games; a
// collection without games says so after its count.
std::vector<std::string> consola_esperada(int n1, int n2, int n3, const std::string& cierre) {
    std::vector<std::string> v = {"",
                                  "Generando base de datos del clasificador de estrategia de oponente ...",
                                  "Procesando archivo dravenkmoltrevo.pgn ... ",
                                  "Procesando archivo sulvet.pgn ... ",
                                  "Procesando archivo obrantel.pgn ... "};
    const std::pair<const char*, int> cuentas[] = {{"DRAVENK & MOLTREVO", n1}, {"SULVET", n2}, {"OBRANTEL", n3}};
    for (std::size_t k = 0; k < 3; ++k) {
        v.push_back(std::string("PARTIDAS CARGADAS ") + cuentas[k].first + ": " + std::to_string(cuentas[k].second));
        if (cuentas[k].second == 0)
            v.push_back(std::string("El archivo ") + COLECCIONES[k] + ".pgn no tiene ninguna partida");
    }
    v.push_back("Generando base de datos: adaptacion.txt ...");
    v.push_back(cierre);
    return v;
}

TEST(Generar, EjemploDeDravenkConBlancas) {
    CarpetaTemporal c;
    coleccion(c, "dravenkmoltrevo",
              "[Event \"x\"]\n[White \"Dravenk, A.\"]\n[Black \"Moltrevo, B.\"]\n\n1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 1-0\n\n");
    coleccion(c, "sulvet", "");
    coleccion(c, "obrantel", "");
    CapturaConsola consola;
    // Collections that yield no game leave their files empty, and the run is no success.
    EXPECT_FALSE(ArchivoAdaptacion().generar_BD_entrenamento_clasificador_oponente(c.ruta()));
    EXPECT_EQ(c.leer("adaptaciondravenkmoltrevo.txt"),
              "e4 iguales 0 1 ATACANTE \ne4 iguales 0 1 ATACANTE \ne4 iguales 1 1 ATACANTE \n");
    EXPECT_EQ(c.leer("adaptacionsulvet.txt"), "");
    EXPECT_EQ(c.leer("adaptacionobrantel.txt"), "");
    EXPECT_EQ(consola.lineas(), consola_esperada(1, 0, 0, FALLO));
}

// One collection per master, the masters with both colours; the expected records were
// worked out by hand from the boards.
TEST(Generar, TresMaestros) {
    CarpetaTemporal c;
    coleccion(c, "dravenkmoltrevo",
              "[White \"Dravenk, A.\"]\n[Black \"Moltrevo, B.\"]\n\n1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 1-0\n\n"
              "[White \"Moltrevo, B.\"]\n[Black \"Dravenk, A.\"]\n\n1.e4 Nf6 2.e5 Nd5 0-1\n");
    coleccion(c, "sulvet", "[White \"Otro, X.\"]\n[Black \"Sulvet, P.\"]\n\n1.d4 d5 2.c4 e6 1/2-1/2\n");
    // Game 1: one half-move with Obrantel as Black gives no record but keeps its place.
    // Game 2: the queens leave at half-move 8, so board 10 is endgame and is passed over.
    coleccion(c, "obrantel",
              "[White \"Otro, X.\"]\n[Black \"Obrantel, M.\"]\n\n1.e4 1-0\n\n"
              "[White \"Obrantel, M.\"]\n[Black \"Otro, X.\"]\n\n"
              "1.d4 e5 2.dxe5 d6 3.exd6 Qxd6 4.Qxd6 cxd6 5.Nf3 Nf6 6.Nc3 Nc6 *\n");
    c.escribir("adaptacion.txt", "e4 iguales 0 1 ATACANTE \n");
    CapturaConsola consola;
    EXPECT_TRUE(ArchivoAdaptacion().generar_BD_entrenamento_clasificador_oponente(c.ruta()));
    EXPECT_EQ(c.leer("adaptaciondravenkmoltrevo.txt"),
              "e4 iguales 0 1 ATACANTE \ne4 iguales 0 1 ATACANTE \ne4 iguales 1 1 ATACANTE \n"
              "Cf6 iguales 0 0 ATACANTE \nCf6 iguales 1 0 ATACANTE \n");
    EXPECT_EQ(c.leer("adaptacionsulvet.txt"), "d5 iguales 0 1 DEFENSIVO \nd5 iguales 0 1 DEFENSIVO \n");
    EXPECT_EQ(c.leer("adaptacionobrantel.txt"),
              "d4 iguales 0 1 MIXTO \nd4 iguales 0 1 MIXTO \nd4 iguales 0 1 MIXTO \nd4 iguales 1 0 MIXTO \n"
              "d4 iguales 0 0 MIXTO \n");
    EXPECT_EQ(c.leer("adaptacion.txt"), "e4 iguales 0 1 ATACANTE \n");
    EXPECT_EQ(consola.lineas(), consola_esperada(2, 1, 2, EXITO));
}

struct CasoRegistros {
    const char* nombre;
    const char* maestro;  // the master's player tag
    const char* jugadas;
    const char* registros;
};

// Which boards of one Sulvet game become records: the phase is judged board by board,
// from index 10 on.
const CasoRegistros CASOS_REGISTROS[] = {
    // Queens off at half-move 8: boards 10 to 14 are endgame, a pawn queens at board 16.
    {"vuelve_a_medio_juego_al_coronar", "[White \"Sulvet, P.\"]",
     "1.d4 e5 2.dxe5 d6 3.exd6 Qxd6 4.Qxd6 cxd6 5.h4 Nf6 6.h5 Nc6 7.h6 a6 8.hxg7 a5 9.gxh8=Q a4 1-0",
     "d4 iguales 0 1 DEFENSIVO \nd4 iguales 0 1 DEFENSIVO \nd4 iguales 0 1 DEFENSIVO \n"
     "d4 iguales 1 0 DEFENSIVO \nd4 iguales 0 0 DEFENSIVO \nd4 iguales 1 0 DEFENSIVO \n"},
    // Without queens, board 9 (the tenth half-move) is still opening, board 11 is not.
    {"indice_9_aun_apertura", "[Black \"Sulvet, P.\"]",
     "1.d4 e5 2.dxe5 d6 3.exd6 Qxd6 4.Qxd6 cxd6 5.Nf3 Nf6 6.Nc3 Nc6 0-1",
     "e5 iguales 0 1 DEFENSIVO \ne5 iguales 0 0 DEFENSIVO \ne5 iguales 0 0 DEFENSIVO \n"
     "e5 iguales 0 0 DEFENSIVO \ne5 iguales 0 0 DEFENSIVO \n"},
};

class Registros : public ::testing::TestWithParam<CasoRegistros> {};

TEST_P(Registros, TablerosQueDanRegistro) {
    const auto& r = GetParam();
    CarpetaTemporal c;
    coleccion(c, "dravenkmoltrevo", "");
    coleccion(c, "sulvet", std::string(r.maestro) + "\n\n" + r.jugadas + "\n");
    coleccion(c, "obrantel", "");
    CapturaConsola consola;
    // The other two collections yield no game: no success, though Sulvet's are written.
    EXPECT_FALSE(ArchivoAdaptacion().generar_BD_entrenamento_clasificador_oponente(c.ruta()));
    EXPECT_EQ(c.leer("adaptacionsulvet.txt"), r.registros);
    EXPECT_EQ(consola.lineas(), consola_esperada(0, 1, 0, FALLO));
}

INSTANTIATE_TEST_SUITE_P(Tabla, Registros, ::testing::ValuesIn(CASOS_REGISTROS),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// Games in the notation of real collections, outside the accepted dialect: each is cut
// where the dialect ends (one console line), keeps its place, and the master's colour
// stays with the right game. The records of every game were worked out by hand.
const char* const SULVET_SUCIO = R"({ A collection of 2001.

With an empty line inside. }

% escape line

[White "Sulvet, P."]
[Black "X"]

1. e4 {best by test} e5 2. Nf3 Nc6 1-0

[White "X"]
[Black "Sulvet, P."]

1. d4 d5 (1... Nf6 2. c4) 2. c4 e6 0-1

[White "Sulvet, P."]
[Black "X"]

1. c4 $1 e5 2. Nc3 1-0

[White "X"]
[Black "Sulvet, P."]
[FEN "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"]
[SetUp "1"]

1... e5 2. Nf3 0-1

[White "Sulvet, P."]
[Black "X"]

1. e4 e5 2. Nf3 Nf6 3. Bc4 Bc5 4. 0-0 0-0 1-0

[White "X"]
[Black "Sulvet, P."]

1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 0-1

[White "Sulvet, P."]
[Black "X"]

1. e4 1... e5 2. Nf3 1-0
)";

TEST(Generar, PartidasSuciasConservanSuLugarYSuColor) {
    CarpetaTemporal c;
    // Collection 1 in CRLF with a byte-order mark, collection 2 dirty, collection 3 the
    // raw eco.pgn of pgn-extract when installed (no player tags: its games get no colour).
    coleccion(c, "dravenkmoltrevo",
              "\xEF\xBB\xBF[White \"Dravenk, A.\"]\r\n[Black \"Moltrevo, B.\"]\r\n \t\r\n1.e4 e5 2.Nf3 Nc6\r\n3.Bb5 a6 1-0\r\n");
    coleccion(c, "sulvet", SULVET_SUCIO);
    std::string eco;
    for (const char* r : {"/usr/share/pgn-extract/eco.pgn", "/usr/share/games/pgn-extract/eco.pgn"})
        if (std::filesystem::exists(r)) eco = test::leer_archivo(r);
    coleccion(c, "obrantel", eco);
    const auto antes = c.contenido();
    CapturaConsola consola;
    // Collection 3 yields no game, or games without colours: the run is no success.
    EXPECT_FALSE(ArchivoAdaptacion().generar_BD_entrenamento_clasificador_oponente(c.ruta()));
    EXPECT_EQ(c.leer("adaptaciondravenkmoltrevo.txt"),
              "e4 iguales 0 1 ATACANTE \ne4 iguales 0 1 ATACANTE \ne4 iguales 1 1 ATACANTE \n");
    EXPECT_EQ(c.leer("adaptacionsulvet.txt"),
              "e4 iguales 0 1 DEFENSIVO \n"                          // 1: cut at the comment
              "d5 iguales 0 1 DEFENSIVO \n"                          // 2: cut at the variation
              "c4 iguales 0 0 DEFENSIVO \n"                          // 3: cut at the NAG
                                                                     // 4: set-up position, no board
              "e4 iguales 0 1 DEFENSIVO \ne4 iguales 0 1 DEFENSIVO \n"
              "e4 iguales 1 1 DEFENSIVO \n"                          // 5: cut at 0-0
              "e5 iguales 0 1 DEFENSIVO \ne5 iguales 0 1 DEFENSIVO \n"
              "e5 iguales 0 1 DEFENSIVO \n"                          // 6: clean, Sulvet as Black
              "e4 iguales 0 1 DEFENSIVO \n");                        // 7: cut at 1...
    EXPECT_EQ(c.leer("adaptacionobrantel.txt"), "");
    auto esperada = consola_esperada(1, 7, eco.empty() ? 0 : 2014, FALLO);
    const std::vector<std::string> sulvet = {
        "Texto sin jugadas omitido en la línea 1 del archivo sulvet.pgn",
        "Texto sin jugadas omitido en la línea 3 del archivo sulvet.pgn",
        "Texto sin jugadas omitido en la línea 5 del archivo sulvet.pgn",
        "La partida 4 del archivo sulvet.pgn empieza en una posición preparada: se omite",
        "Jugada no válida \"{best\" en la partida 1 del archivo sulvet.pgn: se descarta el resto de la partida",
        "Jugada no válida \"(1.\" en la partida 2 del archivo sulvet.pgn: se descarta el resto de la partida",
        "Jugada no válida \"$1\" en la partida 3 del archivo sulvet.pgn: se descarta el resto de la partida",
        "Jugada no válida \"0-0\" en la partida 5 del archivo sulvet.pgn: se descarta el resto de la partida",
        "Jugada no válida \"1.\" en la partida 7 del archivo sulvet.pgn: se descarta el resto de la partida",
    };
    esperada.insert(esperada.begin() + 4, sulvet.begin(), sulvet.end());
    auto despues_de = [&](const std::string& linea) {
        return std::find(esperada.begin(), esperada.end(), linea) + 1;
    };
    if (!eco.empty()) {
        esperada.insert(despues_de("Procesando archivo obrantel.pgn ... "),
                        {"Texto sin jugadas omitido en la línea 1 del archivo obrantel.pgn",
                         "Texto sin jugadas omitido en la línea 10 del archivo obrantel.pgn"});
        esperada.insert(despues_de("PARTIDAS CARGADAS OBRANTEL: 2014"),
                        "Partidas y colores no coinciden: 2014 partidas en obrantel.pgn, 0 colores en obrantel.PGN");
    }
    EXPECT_EQ(consola.lineas(), esperada);
    // Nothing is written but the three outputs.
    auto esperado = antes;
    esperado.insert(esperado.end(), std::begin(SALIDAS), std::end(SALIDAS));
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(c.contenido(), esperado);
}

// Each collection file that cannot be read says so, naming it and why, and the caller
// gets those lines as the reason.
TEST(Generar, SinNingunArchivoDeEntrada) {
    CarpetaTemporal c;
    CapturaConsola consola;
    std::string motivo;
    EXPECT_FALSE(ArchivoAdaptacion().generar_BD_entrenamento_clasificador_oponente(c.ruta(), &motivo));
    const auto no = [&](const std::string& nombre) {
        return "No se pudo abrir el archivo " + c.archivo(nombre) + ": el archivo no existe";
    };
    EXPECT_EQ(motivo, no("dravenkmoltrevo.PGN") + "\n" + no("sulvet.PGN") + "\n" + no("obrantel.PGN") + "\n" +
                          no("dravenkmoltrevo.pgn") + "\n" + no("sulvet.pgn") + "\n" + no("obrantel.pgn") + "\n");
    EXPECT_EQ(consola.lineas(), (std::vector<std::string>{
                                    "",
                                    "Generando base de datos del clasificador de estrategia de oponente ...",
                                    no("dravenkmoltrevo.PGN"), no("sulvet.PGN"), no("obrantel.PGN"),
                                    "Procesando archivo dravenkmoltrevo.pgn ... ", no("dravenkmoltrevo.pgn"),
                                    "Procesando archivo sulvet.pgn ... ", no("sulvet.pgn"),
                                    "Procesando archivo obrantel.pgn ... ", no("obrantel.pgn"),
                                    "PARTIDAS CARGADAS DRAVENK & MOLTREVO: 0",
                                    "PARTIDAS CARGADAS SULVET: 0",
                                    "PARTIDAS CARGADAS OBRANTEL: 0",
                                    "Generando base de datos: adaptacion.txt ...",
                                    FALLO,
                                }));
    for (const char* s : SALIDAS) EXPECT_EQ(c.leer(s), "") << s;
    EXPECT_EQ(c.contenido(), (std::vector<std::string>{SALIDAS[0], SALIDAS[2], SALIDAS[1]}));
}

// A collection whose name is a pipe or a folder is read as a missing file: the run goes
// on at once (a pipe would otherwise wait for a writer) and the other collections are
// still read.
TEST(Generar, ColeccionesQueNoSonArchivosSeLeenComoAusentes) {
    CarpetaTemporal c;
    for (const char* n : COLECCIONES) coleccion(c, n, "");
    for (const char* n : {"sulvet.pgn", "obrantel.PGN", "dravenkmoltrevo.pgn"}) std::filesystem::remove(c.archivo(n));
    ASSERT_EQ(::mkfifo(c.archivo("sulvet.pgn").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(c.archivo("obrantel.PGN").c_str(), 0600), 0);
    std::filesystem::create_directory(c.archivo("dravenkmoltrevo.pgn"));
    CapturaConsola consola;
    EXPECT_FALSE(ArchivoAdaptacion().generar_BD_entrenamento_clasificador_oponente(c.ruta()));
    const auto no = [&](const std::string& nombre) {
        return "No se pudo abrir el archivo " + c.archivo(nombre) + ": no es un archivo regular";
    };
    EXPECT_EQ(consola.lineas(), (std::vector<std::string>{
                                    "",
                                    "Generando base de datos del clasificador de estrategia de oponente ...",
                                    no("obrantel.PGN"),
                                    "Procesando archivo dravenkmoltrevo.pgn ... ", no("dravenkmoltrevo.pgn"),
                                    "Procesando archivo sulvet.pgn ... ", no("sulvet.pgn"),
                                    "Procesando archivo obrantel.pgn ... ",
                                    "PARTIDAS CARGADAS DRAVENK & MOLTREVO: 0",
                                    "PARTIDAS CARGADAS SULVET: 0",
                                    "PARTIDAS CARGADAS OBRANTEL: 0",
                                    "Generando base de datos: adaptacion.txt ...",
                                    FALLO,
                                }));
}

// Earlier outputs unlike anything the generator writes, one per collection, so that a
// byte lost, added or swapped between files shows.
const char* const VIEJAS[] = {"e4 iguales 0 1 ATACANTE \nc4 opuestos 2 0 ATACANTE \n",
                              "d5 iguales 1 0 DEFENSIVO \r\nviejo sin salto", "\xEF\xBB\xBFviejo\n\n"};

void salidas_viejas(const CarpetaTemporal& c) {
    for (std::size_t k = 0; k < std::size(SALIDAS); ++k) c.escribir(SALIDAS[k], VIEJAS[k]);
}

// A collection without games writes no record and keeps its earlier output whole.
TEST(Generar, ColeccionesSinPartidasConservanSuSalida) {
    CarpetaTemporal c;
    for (const char* n : COLECCIONES) coleccion(c, n, "");
    salidas_viejas(c);
    const auto antes = c.contenido();
    CapturaConsola consola;
    EXPECT_FALSE(ArchivoAdaptacion().generar_BD_entrenamento_clasificador_oponente(c.ruta()));
    for (std::size_t k = 0; k < std::size(SALIDAS); ++k) EXPECT_EQ(c.leer(SALIDAS[k]), VIEJAS[k]) << SALIDAS[k];
    EXPECT_EQ(c.contenido(), antes);
    EXPECT_EQ(consola.lineas(), consola_esperada(0, 0, 0, FALLO));
}

// Colours pair with games by place, so a collection whose colours and games differ in
// number gives no record at all (a colour would slide onto the wrong game), keeps its
// earlier output byte for byte, warns on the console, and the run fails; a collection
// that pairs is still written whole.
TEST(Generar, PartidasYColoresQueNoCoincidenNoDanRegistros) {
    CarpetaTemporal c;
    coleccion(c, "dravenkmoltrevo", "[White \"Dravenk, A.\"]\n\n1.e4 e5 1-0\n");
    // Two games, Sulvet named only in the second, as Black: that colour would have been
    // taken for the first game's.
    c.escribir("sulvet.pgn", "1.e4 e5 1-0\n\n1.d4 d5 0-1\n");
    c.escribir("sulvet.PGN", "[White \"Otro, X.\"]\n[White \"Otro, X.\"]\n[Black \"Sulvet, P.\"]\n");
    // One game, two colours.
    c.escribir("obrantel.pgn", "1.c4 *\n");
    c.escribir("obrantel.PGN", "[White \"Obrantel, M.\"]\n[Black \"Obrantel, M.\"]\n");
    salidas_viejas(c);
    const auto antes = c.contenido();
    CapturaConsola consola;
    EXPECT_FALSE(ArchivoAdaptacion().generar_BD_entrenamento_clasificador_oponente(c.ruta()));
    EXPECT_EQ(c.leer("adaptaciondravenkmoltrevo.txt"), "e4 iguales 0 1 ATACANTE \n");
    EXPECT_EQ(c.leer("adaptacionsulvet.txt"), VIEJAS[1]);
    EXPECT_EQ(c.leer("adaptacionobrantel.txt"), VIEJAS[2]);
    EXPECT_EQ(c.contenido(), antes);
    // Each warning follows the count of its collection.
    auto esperada = consola_esperada(1, 2, 1, FALLO);
    esperada.insert(esperada.begin() + 7,
                    "Partidas y colores no coinciden: 2 partidas en sulvet.pgn, 1 colores en sulvet.PGN");
    esperada.insert(esperada.begin() + 9,
                    "Partidas y colores no coinciden: 1 partidas en obrantel.pgn, 2 colores en obrantel.PGN");
    EXPECT_EQ(consola.lineas(), esperada);
}

// Collections whose one game gives one record each (25 or 26 bytes).
void colecciones_de_una_partida(const CarpetaTemporal& c) {
    for (const char* n : COLECCIONES)
        coleccion(c, n, "[White \"Sulvet, P.\"]\n[White \"Dravenk, A.\"]\n[White \"Obrantel, M.\"]\n\n1.e4 *\n");
}

// The console lines of a failed run from the outputs' turn on, but the last (which must
// be FALLO): what the run said of its outputs. Empty when the run did not get there.
std::vector<std::string> lineas_de_las_salidas(const std::vector<std::string>& l) {
    const auto turno = std::find(l.begin(), l.end(), "Generando base de datos: adaptacion.txt ...");
    if (turno == l.end() || l.back() != FALLO) return {};
    return {turno + 1, l.end() - 1};
}

// The lines as the reason a run hands its caller.
std::string motivo_de(const std::vector<std::string>& lineas) {
    std::string m;
    for (const std::string& l : lineas) m += l + '\n';
    return m;
}

// Runs the generation in the folder, whose collections all give records but where an
// output cannot be opened or written: the run fails and ends with FALLO. Gives the
// console lines it printed about its outputs, which are also the reason it hands over.
std::vector<std::string> generar_sin_poder_escribir(const CarpetaTemporal& c) {
    CapturaConsola consola;
    std::string motivo;
    EXPECT_FALSE(ArchivoAdaptacion().generar_BD_entrenamento_clasificador_oponente(c.ruta(), &motivo));
    const auto salidas = lineas_de_las_salidas(consola.lineas());
    EXPECT_FALSE(salidas.empty()) << "the run must fail at its outputs and end with its failure line";
    EXPECT_EQ(motivo, motivo_de(salidas));
    return salidas;
}

// An output name that is no regular file is never opened (a pipe would wait for a
// reader) and fails the run before anything is written: the outputs before and after
// it keep their old text, a missing one is not created, and the name stays what it was.
// The run names that output, says why, and that nothing was written.
TEST(Generar, SalidaQueNoEsArchivoNoTocaNada) {
    namespace fs = std::filesystem;
    const std::function<void(const fs::path&)> CASOS[] = {
        [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
        [](const fs::path& p) { fs::create_directory(p); },
        [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
        [](const fs::path& p) { fs::create_symlink("no_existe.txt", p); },
    };
    for (std::size_t caso = 0; caso < std::size(CASOS); ++caso) {
        SCOPED_TRACE(caso);
        CarpetaTemporal c;
        colecciones_de_una_partida(c);
        c.escribir(SALIDAS[0], VIEJAS[0]);
        ASSERT_NO_FATAL_FAILURE(CASOS[caso](c.ruta() / SALIDAS[1]));
        const auto antes = c.contenido();
        const fs::file_status tipo = fs::symlink_status(c.ruta() / SALIDAS[1]);
        EXPECT_EQ(generar_sin_poder_escribir(c),
                  (std::vector<std::string>{
                      "No se pudo abrir el archivo " + c.archivo(SALIDAS[1]) + ": no es un archivo regular",
                      "No se había escrito ningún archivo"}));
        EXPECT_EQ(c.leer(SALIDAS[0]), VIEJAS[0]);
        EXPECT_EQ(c.contenido(), antes);
        EXPECT_EQ(fs::symlink_status(c.ruta() / SALIDAS[1]).type(), tipo.type());
    }
}

// An output that the user may not write fails the run before any output is touched,
// though the folder would take the renames; the run says which and why.
TEST(Generar, SalidaDeSoloLecturaNoTocaNada) {
    namespace fs = std::filesystem;
    CarpetaTemporal c;
    fs::permissions(c.ruta(), fs::perms::all);
    SALTAR_SI_NADIE_ALCANZA(c.ruta());
    colecciones_de_una_partida(c);
    c.escribir(SALIDAS[0], VIEJAS[0]);
    c.escribir(SALIDAS[1], VIEJAS[1]);
    // Only the second output is refused, whoever runs the tests.
    fs::permissions(c.ruta() / SALIDAS[0], fs::perms(0666));
    fs::permissions(c.ruta() / SALIDAS[1], fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto antes = c.contenido();
    const std::vector<std::string> esperadas = {
        "No se pudo abrir el archivo " + c.archivo(SALIDAS[1]) + ": sin permiso", "No se había escrito ningún archivo"};
    const int estado = test::como_usuario_sin_privilegios([&] {
        CapturaConsola consola;
        std::string motivo;
        if (ArchivoAdaptacion().generar_BD_entrenamento_clasificador_oponente(c.ruta(), &motivo)) return 1;
        if (lineas_de_las_salidas(consola.lineas()) != esperadas) return 2;
        return motivo == motivo_de(esperadas) ? 0 : 3;
    });
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(c.leer(SALIDAS[0]), VIEJAS[0]);
    EXPECT_EQ(c.leer(SALIDAS[1]), VIEJAS[1]);
    EXPECT_EQ(c.contenido(), antes);
}

// A write that fails halfway (a size limit, as on a full disk) leaves that output's
// earlier text, and the outputs after it, as they were; those written before are whole.
// The run names that output with the cause, and the one already written.
TEST(Generar, SalidaQueNoSePuedeEscribirConservaLaAnterior) {
    CarpetaTemporal c;
    colecciones_de_una_partida(c);
    // Sulvet's collection gives two records, more than the limit lets through.
    coleccion(c, "sulvet", "[White \"Sulvet, P.\"]\n\n1.e4 e5 2.d4 *\n");
    salidas_viejas(c);
    const auto antes = c.contenido();
    {
        test::LimiteDeTamano limite(40);
        ASSERT_TRUE(limite.puesto());
        const auto lineas = generar_sin_poder_escribir(c);
        ASSERT_EQ(lineas.size(), 2u);
        // The failure's own words are those of base/reemplazo.h; the file and cause close them.
        EXPECT_NE(lineas[0].find(c.archivo(SALIDAS[1]) + ": el archivo es demasiado grande"), std::string::npos)
            << lineas[0];
        EXPECT_EQ(lineas[1], "Ya se habían escrito: adaptaciondravenkmoltrevo.txt");
    }
    EXPECT_EQ(c.leer("adaptaciondravenkmoltrevo.txt"), "e4 iguales 0 1 ATACANTE \n");
    EXPECT_EQ(c.leer("adaptacionsulvet.txt"), VIEJAS[1]);
    EXPECT_EQ(c.leer("adaptacionobrantel.txt"), VIEJAS[2]);
    // No temporary file is left behind.
    EXPECT_EQ(c.contenido(), antes);
}

}  // namespace
}  // namespace torremanta
