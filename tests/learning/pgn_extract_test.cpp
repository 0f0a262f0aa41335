// The import checked against an independent implementation of the notation: pgn-extract
// rewrites collections into the accepted dialect and prints every position of every game.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "apoyo_importar.h"
#include "learning/archivo_adaptacion.h"

namespace torremanta {
namespace {

using test::CarpetaTemporal;
using test::colocacion;
using test::CapturaConsola;

std::string buscar(std::initializer_list<const char*> rutas) {
    for (const char* r : rutas)
        if (std::filesystem::exists(r)) return r;
    return "";
}

std::string pgn_extract() { return buscar({"/usr/games/pgn-extract", "/usr/bin/pgn-extract", "/usr/local/bin/pgn-extract"}); }
std::string eco_pgn() { return buscar({"/usr/share/pgn-extract/eco.pgn", "/usr/share/games/pgn-extract/eco.pgn"}); }

std::string entre_comillas(const std::string& s) { return "'" + s + "'"; }

// Runs pgn-extract quietly with the arguments; its diagnostics go to a file in the folder.
void ejecutar(const CarpetaTemporal& c, const std::string& argumentos) {
    const std::string orden = entre_comillas(pgn_extract()) + " -s " + argumentos + " 2>" +
                              entre_comillas(c.archivo("pgn-extract.log"));
    ASSERT_EQ(std::system(orden.c_str()), 0) << orden;
}

// Piece placements of every position per game from pgn-extract's EPD output, the
// initial position of each game dropped so that entry k follows half-move k + 1.
std::vector<std::vector<std::string>> posiciones_epd(const std::string& ruta) {
    std::vector<std::vector<std::string>> juegos;
    std::ifstream f(ruta);
    bool nuevo = true;
    for (std::string l; std::getline(f, l);) {
        if (l.empty()) {
            nuevo = true;
            continue;
        }
        const std::string colocacion_epd = l.substr(0, l.find(' '));
        if (nuevo) {
            juegos.emplace_back();
            nuevo = false;
            continue;
        }
        juegos.back().push_back(colocacion_epd);
    }
    return juegos;
}

// Normalises `fuente` into the dialect, replays it and compares every board with
// pgn-extract's positions. Returns the number of boards compared.
std::size_t comparar_con_pgn_extract(const CarpetaTemporal& c, const std::string& fuente) {
    ejecutar(c, "-C -N -V -o " + entre_comillas(c.archivo("normal.pgn")) + " " + entre_comillas(fuente));
    ejecutar(c, "-Wepd -o " + entre_comillas(c.archivo("normal.epd")) + " " + entre_comillas(c.archivo("normal.pgn")));
    const auto esperados = posiciones_epd(c.archivo("normal.epd"));
    const ArchivoAdaptacion a;
    CapturaConsola consola;
    const auto partidas = a.obtener_vector_partidas(c.archivo("normal.pgn"));
    const auto tableros = a.obtener_vector_tableros(partidas, "normal.pgn");
    EXPECT_EQ(consola.texto(), "");
    EXPECT_EQ(tableros.size(), esperados.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < std::min(tableros.size(), esperados.size()); ++i) {
        EXPECT_EQ(tableros[i].size(), esperados[i].size()) << "game " << i + 1;
        for (std::size_t k = 0; k < std::min(tableros[i].size(), esperados[i].size()); ++k, ++n)
            if (colocacion(tableros[i][k]) != esperados[i][k]) {
                ADD_FAILURE() << "game " << i + 1 << " board " << k << ": " << colocacion(tableros[i][k])
                              << " expected " << esperados[i][k];
                return n;
            }
    }
    return n;
}

#define REQUIERE_PGN_EXTRACT()                                                   \
    if (pgn_extract().empty() || eco_pgn().empty()) GTEST_SKIP() << "pgn-extract is not installed"

TEST(PgnExtract, CadaTableroDeEcoCoincide) {
    REQUIERE_PGN_EXTRACT();
    CarpetaTemporal c;
    EXPECT_GT(comparar_con_pgn_extract(c, eco_pgn()), 10000u);
}

// Games written to reach what the openings of eco.pgn hardly show: en passant for both
// sides, promotions to every piece with and without capture, file and rank
// disambiguation, a pinned piece that makes a move unambiguous, castling both ways,
// check and mate signs. They come with comments, NAGs and variations, which
// pgn-extract strips before the replay.
const char* const PARTIDAS_PROPIAS = R"([Event "al paso y enroques"]
[White "A"]
[Black "B"]
[Result "*"]

1. e4 Nf6 2. e5 d5 {al paso} 3. exd6 cxd6 4. Nf3 g6 5. Bc4 Bg7 6. O-O O-O 7. d4 Nc6 8. Nc3 a5 9. a4 h5 10. h4 *

[Event "coronaciones"]
[White "A"]
[Black "B"]
[Result "*"]

1. h4 a5 2. h5 a4 3. b4 axb3 4. h6 bxc2 5. hxg7 cxd1=Q+ 6. Kxd1 Rxa2 7. gxh8=Q Rxa1 8. Qxg8 *

[Event "subcoronacion"]
[White "A"]
[Black "B"]
[Result "*"]

1. e4 d5 2. exd5 c6 3. dxc6 Qb6 4. cxb7 Qxb2 5. bxa8=N Qxa1 6. Nb6 axb6 *

[Event "desambiguacion"]
[White "A"]
[Black "B"]
[Result "*"]

1. a4 h5 2. Ra3 Rh6 3. h4 a5 4. Rah3 Rha6 5. R3h2 R6a7 6. d4 $1 d5 7. Nf3 (7. c4 dxc4) 7... Nf6 8. Nbd2 Nbd7 9. e3 e6 10. Bd3 Bd6 *

[Event "clavada"]
[White "A"]
[Black "B"]
[Result "*"]

1. d4 e5 2. dxe5 Bb4+ 3. Nc3 Nc6 4. e4 Nge7 5. Ne2 O-O 6. Be3 d6 7. Qd2 Be6 8. O-O-O Qd7 *

[Event "mate"]
[White "A"]
[Black "B"]
[Result "0-1"]

1. f3 e5 2. g4 Qh4# 0-1
)";

TEST(PgnExtract, PartidasPropiasCoinciden) {
    REQUIERE_PGN_EXTRACT();
    CarpetaTemporal c;
    c.escribir("propias.pgn", PARTIDAS_PROPIAS);
    // Half-moves of the six games.
    EXPECT_EQ(comparar_con_pgn_extract(c, c.archivo("propias.pgn")), 19u + 15u + 12u + 20u + 16u + 4u);
}

TEST(PgnExtract, EcoSinNormalizar) {
    REQUIERE_PGN_EXTRACT();
    CarpetaTemporal c;
    ejecutar(c, "-C -N -V -o " + entre_comillas(c.archivo("normal.pgn")) + " " + entre_comillas(eco_pgn()));
    const ArchivoAdaptacion a;
    CapturaConsola consola;
    const auto crudas = a.obtener_vector_tableros(a.obtener_vector_partidas(eco_pgn()), "eco.pgn");
    std::vector<std::vector<Position>> normales;
    {
        CapturaConsola silencio;
        normales = a.obtener_vector_tableros(a.obtener_vector_partidas(c.archivo("normal.pgn")), "normal.pgn");
    }
    // The leading comment, which holds an empty line, is passed over as two blocks and
    // takes no place; every game keeps its place, so the boards pair game by game.
    ASSERT_EQ(crudas.size(), normales.size());
    std::size_t rechazadas = 0;
    for (const auto& l : consola.lineas())
        if (l.rfind("Jugada no válida", 0) == 0) ++rechazadas;
    std::size_t distintas = 0;
    for (std::size_t i = 0; i < crudas.size(); ++i)
        if (crudas[i] != normales[i]) ++distintas;
    EXPECT_EQ(distintas, rechazadas);
    const auto l = consola.lineas();
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[0], "Texto sin jugadas omitido en la línea 1 del archivo " + eco_pgn());
    EXPECT_EQ(l[1], "Texto sin jugadas omitido en la línea 10 del archivo " + eco_pgn());
    EXPECT_EQ(l.size(), 2 + rechazadas);
}

}  // namespace
}  // namespace torremanta
