/*
 * Tests the PGN move log: a fixed header, then one entry per half-move in long notation, with
 * marks for captures, en passant, queen promotion, castling, check and mate. Partida keeps a
 * record and a displayed board in step, plays each move on both, and hands the log a fresh copy of
 * the record along with the two cells. The log's num holds the next move number for that log
 * object. Files are appended to, so several logs can share one path. Failures to open or write
 * surface as ErrorES.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/error_es.h"
#include "board/pgn.h"
#include "support/carpeta_temporal.h"
#include "support/fen.h"
#include "support/jugar.h"

namespace torremanta {
namespace {

// The exact header text: two blank lines, ten tags with fixed values, then one blank line; its
// length is checked as 176.
const std::string CABECERA =
    "\n\n"
    "[Event \"ZOZ\"]\n"
    "[Site \"KWE\"]\n"
    "[Date \"2005.02.24\"]\n"
    "[Round \"1\"]\n"
    "[White \"Barnabo Quintaval\"]\n"
    "[Black \"Maquina\"]\n"
    "[Result \"1-0\"]\n"
    "[ECO \"B22\"]\n"
    "[PlyCount \"82\"]\n"
    "[EventDate \"2005.02.24\"]\n"
    "\n";

// A game in progress: the record and the displayed board, moves played the way the
// game controller plays them, each one logged from a copy of the record.
struct Partida {
    Historia h;
    Position tablero;

    // Defaults to the starting position; the displayed board starts as a copy of the record's last
    // board.
    explicit Partida(const std::string& fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -")
        : h(test::historia_fen(fen)), tablero(h.ultimo_pos()) {}

    // The record and board move first. The log then gets a copy of the record after the move,
    // together with the two cells converted from their names.
    void jugar(PGN& log, const std::string& desde, const std::string& hasta) {
        ASSERT_TRUE(test::jugar(h, tablero, desde, hasta)) << desde << hasta;
        log.escribir_en_archivo_pgn(Historia(h), test::casilla(desde), test::casilla(hasta));
    }
};

// A new log starts at move number 1, and cabecera writes the header alone, with no move.
TEST(PGN, HeaderIs176CharactersAndOpensAnEmptyLog) {
    test::CarpetaTemporal dir;
    PGN log(dir.archivo("log.pgn"));
    EXPECT_EQ(log.num, 1);
    log.cabecera();
    EXPECT_EQ(CABECERA.size(), 176u);
    EXPECT_EQ(test::leer_archivo(log.nombre_archivo), CABECERA);
}

struct Ejemplo {
    std::vector<std::pair<std::string, std::string>> jugadas;
    std::string esperado;
};

// A White half-move writes its number and the move with no newline. A Black half-move writes a
// space, its move and a newline. Mate by White ends the line, while mate by Black adds a further
// blank line.
TEST(PGN, WorkedGamesByteForByte) {
    const std::vector<Ejemplo> ejemplos = {
        {{{"e2", "e4"}, {"e7", "e5"}, {"f1", "c4"}, {"b8", "c6"}, {"d1", "h5"}, {"g8", "f6"}, {"h5", "f7"}},
         "1. e2-e4 e7-e5\n2. f1-c4 b8-c6\n3. d1-h5 g8-f6\n4. h5xf7#\n"},
        {{{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}}, "1. f2-f3 e7-e5\n2. g2-g4 d8-h4#\n\n"},
    };
    for (const auto& e : ejemplos) {
        test::CarpetaTemporal dir;
        PGN log(dir.archivo("log.pgn"));
        Partida p;
        log.cabecera();
        for (const auto& [o, d] : e.jugadas) p.jugar(log, o, d);
        EXPECT_EQ(test::leer_archivo(log.nombre_archivo), CABECERA + e.esperado);
    }
}

// Two log objects append to one file and each keeps its own number. After f3, e5, g4 and the Black
// mate the first log is at 3, and after one White move the second is at 2. The number advances on
// each White half-move.
TEST(PGN, NextGameFollowsWithoutResultAndRestartsNumbering) {
    test::CarpetaTemporal dir;
    const std::string ruta = dir.archivo("log.pgn");
    PGN primera(ruta);
    Partida a;
    primera.cabecera();
    for (auto [o, d] : std::vector<std::pair<const char*, const char*>>{{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}})
        a.jugar(primera, o, d);
    // A second game window on the same file, interleaved with a move left in the first.
    PGN segunda(ruta);
    Partida b;
    segunda.cabecera();
    b.jugar(segunda, "e2", "e4");
    EXPECT_EQ(test::leer_archivo(ruta),
              CABECERA + "1. f2-f3 e7-e5\n2. g2-g4 d8-h4#\n\n" + CABECERA + "1. e2-e4");
    EXPECT_EQ(primera.num, 3);
    EXPECT_EQ(segunda.num, 2);
}

struct Caso {
    const char* nombre;
    const char* fen;
    const char* desde;
    const char* hasta;
    const char* esperado;
};

// Each case logs one half-move without a header. A king moving two columns writes O-O or O-O-O,
// and a castling rook that gives check still marks +. A pawn landing diagonally on an empty cell
// gets ep, and a pawn reaching the last rank writes =Q.
TEST(PGN, MarksOfOneHalfMove) {
    const Caso casos[] = {
        {"white castles short", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1", "g1", "1. O-O"},
        {"black castles long", "r3k3/8/8/8/8/8/8/4K3 b q -", "e8", "c8", " O-O-O\n"},
        {"castling rook gives check", "5k2/8/8/8/8/8/8/4K2R w K -", "e1", "g1", "1. O-O+"},
        {"king steps one column", "4k3/8/8/8/8/8/8/4K3 w - -", "e1", "f1", "1. e1-f1"},
        {"king captures", "4k3/8/8/8/8/8/8/4Kn2 w - -", "e1", "f1", "1. e1xf1"},
        {"white en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5", "d6", "1. e5xd6ep"},
        {"black en passant", "4k3/8/8/8/3Pp3/8/8/4K3 b - d3", "e4", "d3", " e4xd3ep\n"},
        {"pawn capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - -", "e4", "d5", "1. e4xd5"},
        {"capture, promotion, check", "3r1k2/4P3/8/8/8/8/8/4K3 w - -", "e7", "d8", "1. e7xd8=Q+"},
        {"black promotes with check", "4k3/8/8/8/8/8/p7/4K3 b - -", "a2", "a1", " a2-a1=Q+\n"},
        {"black checks", "7k/8/8/8/8/8/r7/6K1 b - -", "a2", "a1", " a2-a1+\n"},
        {"black mates on the back rank", "7k/8/8/8/8/8/r4PPP/6K1 b - -", "a2", "a1", " a2-a1#\n\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        test::CarpetaTemporal dir;
        PGN log(dir.archivo("log.pgn"));
        Partida p(c.fen);
        p.jugar(log, c.desde, c.hasta);
        EXPECT_EQ(test::leer_archivo(log.nombre_archivo), c.esperado);
    }
}

// Rows are named from 8 at cell 0 down to 1 at cell 63, and columns from a; a negative cell gives
// an empty column name. captura_al_paso needs a pawn moving diagonally to an empty cell one row
// on, and is false for a cell past 63.
TEST(PGN, SquareNamesAndEnPassantShape) {
    EXPECT_EQ(PGN::obtener_fila(0), "8");
    EXPECT_EQ(PGN::obtener_fila(63), "1");
    EXPECT_EQ(PGN::obtener_col(0), "a");
    EXPECT_EQ(PGN::obtener_col(60), "e");
    EXPECT_EQ(PGN::obtener_col(-3), "");
    Position b = test::posicion_fen("4k3/8/8/3pP3/8/8/8/4K3");
    EXPECT_TRUE(PGN::captura_al_paso(b, 28, 19));   // e5 to an empty d6
    EXPECT_FALSE(PGN::captura_al_paso(b, 28, 20));  // straight ahead
    EXPECT_FALSE(PGN::captura_al_paso(b, 60, 51));  // a king, not a pawn
    EXPECT_FALSE(PGN::captura_al_paso(b, 28, 27));  // same row
    EXPECT_FALSE(PGN::captura_al_paso(b, 28, 64));
}

// Two bad paths are tried: one in a missing folder, and the folder itself. Each throws ErrorES on
// both writes, leaves num at 1 and creates no folder. The e2-e4 logged beforehand gives the
// failing logs a real move to write.
TEST(PGN, FailedOpenChangesNothing) {
    test::CarpetaTemporal dir;
    Partida p;
    PGN buena(dir.archivo("log.pgn"));
    p.jugar(buena, "e2", "e4");
    for (const std::string& ruta : {dir.archivo("no-such-folder/log.pgn"), dir.ruta().string()}) {
        PGN log(ruta);
        EXPECT_THROW(log.cabecera(), ErrorES);
        EXPECT_THROW(log.escribir_en_archivo_pgn(Historia(p.h), 52, 36), ErrorES);
        EXPECT_EQ(log.num, 1);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.archivo("no-such-folder")));
}

// A file that opens but takes no bytes: the lost text is reported, never passed off as
// written. The White half-move has already taken its number.
TEST(PGN, FailedWriteIsReported) {
    // /dev/full opens but refuses every write; where it does not exist, the test is skipped.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    Partida p;
    ASSERT_TRUE(test::jugar(p.h, p.tablero, "e2", "e4"));
    PGN log("/dev/full");
    EXPECT_THROW(log.cabecera(), ErrorES);
    EXPECT_THROW(log.escribir_en_archivo_pgn(Historia(p.h), 52, 36), ErrorES);
    // The failed White write still advanced the number from 1 to 2.
    EXPECT_EQ(log.num, 2);
}

}  // namespace
}  // namespace torremanta
