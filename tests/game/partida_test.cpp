// The game controller without a window: texts, the move between two boards, applying
// moves, the end of a game and the machine's turn with its adaptation.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/entorno.h"
#include "board/validator.h"
#include "game/partida.h"
#include "support/fen.h"
#include "support/jugar.h"

namespace torremanta::test {
namespace {

std::unique_ptr<Partida> nueva(Entorno& e, int tipo_partida, int tipo_heuristica) {
    return std::make_unique<Partida>(tipo_partida, tipo_heuristica, e.aprendizaje, e.adaptacion, e.log_parametros,
                                     e.log_oponente, e.azar);
}

int cuenta(const std::vector<std::string>& lineas, const std::string& l) {
    return static_cast<int>(std::count(lineas.begin(), lineas.end(), l));
}

TEST(Partida, StartsWithTheTwoLinesTheThreeHeuristicsAndTheLogHeader) {
    Entorno e;
    auto p = nueva(e, 2, 3);
    EXPECT_EQ(e.consola->lineas(),
              (std::vector<std::string>{"TIPO PARTIDA: Máquina - Usuario", "TIPO HEURISTICA: Aprendida"}));
    ASSERT_EQ(p->h.jugadas.size(), 1u);
    EXPECT_EQ(p->h.ultimo_pos(), Position());
    EXPECT_EQ(p->heuristica_fija.parametros(), Heuristica::obtener_vector_parametros_originales());
    EXPECT_EQ(p->heuristica_aprendida.parametros(), e.aprendizaje->configuracion_mas_probable("APERTURA", "GANAN"));
    EXPECT_EQ(p->heuristica_aleatoria.parametros().size(), 838u);
    EXPECT_EQ(e.carpeta.leer("log.pgn"), PGN::texto_cabecera());
    EXPECT_FALSE(p->arbol);
    EXPECT_EQ(p->fase_actual(), "");
}

TEST(Partida, TextsOfTheTypesAndPhases) {
    Entorno e;
    auto p = nueva(e, 1, 1);
    const std::vector<std::pair<int, std::string>> partidas = {
        {1, "Usuario - Máquina"},
        {2, "Máquina - Usuario"},
        {3, "Generando partida para BD: Heuristica Fija - Heuristica Aleatoria"},
        {4, "Generando partida para BD: Heuristica Aleatoria - Heuristica Fija"},
        {0, "ERROR"},
        {5, "ERROR"}};
    for (const auto& [t, texto] : partidas) {
        p->tipo_partida = t;
        EXPECT_EQ(p->texto_tipo_partida(), texto) << t;
    }
    const std::vector<std::pair<int, std::string>> heuristicas = {
        {1, "Inicial"}, {2, "Aleatoria"}, {3, "Aprendida"}, {0, "ERROR"}, {4, "ERROR"}};
    for (const auto& [t, texto] : heuristicas) {
        p->tipo_heuristica = t;
        EXPECT_EQ(p->texto_tipo_heuristica(), texto) << t;
    }
    const std::vector<std::pair<int, std::string>> fases = {{0, ""}, {1, "APERTURA"}, {2, "MEDIO"}, {3, "FINAL"}, {4, ""}};
    for (const auto& [f, texto] : fases) {
        p->etapa = f;
        EXPECT_EQ(p->fase_actual(), texto) << f;
    }
}

// The move between two boards, as the machine's move is recovered from the search.
TEST(Partida, OriginAndDestinationOfTheMoveBetweenTwoBoards) {
    struct Caso {
        const char* nombre;
        const char* antes;  // FEN piece placement and side to move
        const char* desde;
        const char* hasta;
        int inicio;
        int fin;
    };
    const Caso casos[] = {
        {"white short castling", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1", "g1", 60, 62},
        {"white long castling", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1", "c1", 60, 58},
        {"black short castling", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8", "g8", 4, 6},
        {"black long castling", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8", "c8", 4, 2},
        {"white e5xd6 en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5", "d6", 28, 19},
        {"white e5xf6 en passant", "4k3/8/8/4Pp2/8/8/8/4K3 w - f6", "e5", "f6", 28, 21},
        {"black d4xe3 en passant", "4k3/8/8/8/3pP3/8/8/4K3 b - e3", "d4", "e3", 35, 44},
        {"black e4xd3 en passant", "4k3/8/8/8/3Pp3/8/8/4K3 b - d3", "e4", "d3", 36, 43},
        {"white promotion", "4k3/P7/8/8/8/8/8/4K3 w - -", "a7", "a8", 8, 0},
        {"black promotion with capture", "4k3/8/8/8/8/8/p7/1R2K3 b - -", "a2", "b1", 48, 57},
        {"quiet knight move", "4k3/8/8/8/8/8/8/4K1N1 w - -", "g1", "f3", 62, 45},
        {"capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - -", "e4", "d5", 36, 27},
        {"king step beside its start", "4k3/8/8/8/8/8/8/4K3 w - -", "e1", "f1", 60, 61},
    };
    for (const auto& c : casos) {
        Historia h = historia_fen(c.antes);
        const Position::Cells antes = h.ultimo_tablero();
        ASSERT_TRUE(jugar(h, c.desde, c.hasta)) << c.nombre;
        const Position::Cells despues = h.ultimo_tablero();
        EXPECT_EQ(Partida::cuadrado_inicio(antes, despues), c.inicio) << c.nombre;
        EXPECT_EQ(Partida::cuadrado_fin(antes, despues), c.fin) << c.nombre;
    }
    const Position::Cells inicial = Position::INICIAL;
    EXPECT_EQ(Partida::cuadrado_inicio(inicial, inicial), -1);
    EXPECT_EQ(Partida::cuadrado_fin(inicial, inicial), -1);
}

TEST(Partida, AMovePromotesChangesPhaseOnceAndGoesToTheLog) {
    Entorno e;
    auto p = nueva(e, 1, 1);
    poner_fen(*p, "4k3/P7/8/8/8/8/8/4K3 w - -");
    e.limpiar_consola();
    Validator v(p->m_position);
    ASSERT_TRUE(v.validateMove(8, 0, p->h));
    p->acciones_jugada(8, 0, 8, v.m_position);
    EXPECT_EQ(p->m_position.tab[0], 12);
    EXPECT_EQ(p->h.ultimo_tablero()[0], 12);
    EXPECT_EQ(p->h.turno, Position::BLACK);
    EXPECT_EQ(p->ultimo_inicio, 8);
    EXPECT_TRUE(p->mov_valido);
    EXPECT_EQ(p->etapa, 1);
    EXPECT_EQ(p->etapa_ant, 1);
    EXPECT_EQ(e.consola->lineas(), std::vector<std::string>{"ETAPA: 1"});
    ASSERT_EQ(e.log_parametros->total.size(), 1u);
    EXPECT_EQ(e.log_parametros->total[0][0], "APERTURA");
    EXPECT_NE(e.carpeta.leer("log.pgn").find("1. a7-a8=Q+"), std::string::npos) << e.carpeta.leer("log.pgn");
    // The same phase again adds no record.
    Validator w(p->m_position);
    ASSERT_TRUE(w.validateMove(4, 13, p->h));
    p->acciones_jugada(4, 13, 5, w.m_position);
    EXPECT_EQ(e.log_parametros->total.size(), 1u);
}

TEST(Partida, ATrainingGameDrawsNewRandomParametersBeforeEachPhaseRecord) {
    Entorno e;
    auto p = nueva(e, 3, 2);
    p->h.generarBD = true;
    const auto antes = p->heuristica_aleatoria.parametros();
    Validator v(p->m_position);
    ASSERT_TRUE(v.validateMove(52, 36, p->h));
    p->acciones_jugada(52, 36, 8, v.m_position);
    ASSERT_EQ(e.log_parametros->total.size(), 1u);
    const auto despues = p->heuristica_aleatoria.parametros();
    EXPECT_NE(despues, antes);
    std::vector<std::string> esperado{"APERTURA"};
    for (int x : despues) esperado.push_back(std::to_string(x));
    EXPECT_EQ(e.log_parametros->total[0], esperado);
}

TEST(Partida, TheResultLabelDependsOnTheLoggedSide) {
    struct Caso {
        int tipo_partida;
        int codigo;
        const char* etiqueta;
        bool blancas, negras, tablas;
    };
    const Caso casos[] = {
        {1, 1, "GANAN", false, true, false},   {1, 2, "PIERDEN", true, false, false},
        {2, 1, "PIERDEN", false, true, false}, {2, 2, "GANAN", true, false, false},
        {3, 2, "PIERDEN", true, false, false}, {3, 1, "GANAN", false, true, false},
        {4, 1, "PIERDEN", false, true, false}, {4, 3, "TABLAS", false, false, true},
        {1, 3, "TABLAS", false, false, true},
    };
    for (const auto& c : casos) {
        Entorno e;
        auto p = nueva(e, c.tipo_partida, 1);
        ASSERT_TRUE(jugar(p->h, p->m_position, "e2", "e4"));
        e.log_parametros->generar_linea(p->heuristica_fija, 1);
        p->fin_partida(c.codigo);
        EXPECT_TRUE(p->fin);
        EXPECT_EQ(p->ganan_blancas, c.blancas);
        EXPECT_EQ(p->ganan_negras, c.negras);
        EXPECT_EQ(p->tablas, c.tablas);
        const auto filas = e.registros();
        ASSERT_EQ(filas.size(), 1u) << c.tipo_partida << " " << c.codigo;
        EXPECT_EQ(filas[0].size(), 840u);
        EXPECT_EQ(filas[0].back(), c.etiqueta);
    }
}

// A game ends once: a later end (a resignation after a mate) labels and writes nothing.
TEST(Partida, ASecondEndWritesNothing) {
    Entorno e;
    auto p = nueva(e, 1, 1);
    e.log_parametros->generar_linea(p->heuristica_fija, 1);
    p->fin_partida(Partida::PIERDEN_NEGRAS);
    const std::string escrito = e.carpeta.leer("aprendizaje.txt");
    p->fin_partida(Partida::PIERDEN_BLANCAS);
    p->fin_partida(Partida::TABLAS);
    EXPECT_EQ(e.carpeta.leer("aprendizaje.txt"), escrito);
    EXPECT_TRUE(p->ganan_blancas);
    EXPECT_FALSE(p->ganan_negras);
    EXPECT_FALSE(p->tablas);
    EXPECT_EQ(e.log_parametros->total[0].size(), 840u);
}

// Ended before any learning record: nothing to write, the file is not touched.
TEST(Partida, AnEndBeforeAnyRecordWritesNothing) {
    Entorno e;
    auto p = nueva(e, 1, 3);
    p->fin_partida(Partida::PIERDEN_BLANCAS);
    EXPECT_TRUE(p->fin);
    EXPECT_TRUE(p->ganan_negras);
    EXPECT_FALSE(e.existe("aprendizaje.txt"));
    e.carpeta.escribir("aprendizaje.txt", "previo\n");
    auto q = nueva(e, 1, 3);
    q->fin_partida(Partida::TABLAS);
    EXPECT_EQ(e.carpeta.leer("aprendizaje.txt"), "previo\n");
}

TEST(Partida, UnwritableFilesArePrintedAndPlayGoesOn) {
    Entorno e;
    std::filesystem::create_directory("log.pgn");
    std::filesystem::create_directory("aprendizaje.txt");
    auto p = nueva(e, 1, 1);
    EXPECT_TRUE(p->jugar_usuario(52, 36));
    EXPECT_EQ(p->h.jugadas.size(), 3u);
    p->fin_partida(Partida::TABLAS);
    EXPECT_TRUE(p->tablas);
    const auto l = e.consola->lineas();
    EXPECT_EQ(cuenta(l, "Error al escribir en el archivo de LOG"), 2);
    EXPECT_EQ(cuenta(l, "Error al escribir en el archivo de parametros"), 1);
}

TEST(Partida, TheMachineFindingNoMoveDrawsAndPrintsTablas) {
    Entorno e;
    auto p = nueva(e, 1, 1);
    // Black to move, stalemated.
    poner_fen(*p, "k7/2Q5/1K6/8/8/8/8/8 b - -");
    e.log_parametros->generar_linea(p->heuristica_fija, 1);
    p->ultimo_inicio = 5;
    p->jugar_maquina();
    EXPECT_TRUE(p->fin);
    EXPECT_TRUE(p->tablas);
    EXPECT_EQ(p->ultimo_inicio, 5);
    EXPECT_EQ(cuenta(e.consola->lineas(), "TABLAS"), 1);
    EXPECT_EQ(p->h.jugadas.size(), 1u);
}

TEST(Partida, TheMachineMatesSilently) {
    Entorno e;
    auto p = nueva(e, 2, 1);
    // White (the machine) mates with Ra1-a8 along the open file.
    poner_fen(*p, "6k1/5ppp/8/8/8/8/8/R5K1 w - -");
    p->jugar_maquina();
    EXPECT_TRUE(p->fin);
    EXPECT_TRUE(p->ganan_blancas);
    EXPECT_EQ(p->ultimo_inicio, 56);
    EXPECT_EQ(p->ultimo_fin, 0);
    EXPECT_EQ(cuenta(e.consola->lineas(), "PIERDEN LAS NEGRAS"), 0);
    EXPECT_EQ(e.registros().back().back(), "GANAN");
}

// With the machine as White and the learned heuristic, its first two moves are not
// adapted; once the user's first move is known every machine move is.
TEST(Partida, TheMachineAsWhiteAdaptsFromItsThirdMove) {
    Entorno e;
    auto p = nueva(e, 2, 3);
    const auto adaptadas = [&] {
        int n = 0;
        for (const auto& l : e.consola->lineas())
            n += l == "Minimizando la probabilidad de perder" || l == "Maximizando la probabilidad de ganar" ||
                 l == "Aleatorio: Maximizando la probabilidad de ganar" ||
                 l == "Aleatorio: Minimizando la probabilidad de perder";
        return n;
    };
    p->jugar_maquina();
    ASSERT_EQ(p->h.jugadas.size(), 2u);
    const int desde = p->m_position.tab[11] == 0 ? 11 : 12;  // d7 or e7 still home
    ASSERT_TRUE(p->jugar_usuario(desde, desde + 16));
    EXPECT_EQ(p->h.jugadas.size(), 4u);
    EXPECT_EQ(adaptadas(), 0);
    EXPECT_EQ(p->primer_movimiento, -1);
    const std::string estilo = p->obtener_estrategia_contrincante();
    EXPECT_EQ(p->primer_movimiento, desde == 11 ? 7 : 8);  // "d5" or "e5"
    EXPECT_FALSE(p->ganar || p->no_perder || p->mixto_ganar || p->mixto_no_perder);
    p->jugar_maquina();
    EXPECT_EQ(adaptadas(), 1);
    EXPECT_EQ(p->ganar + p->no_perder + p->mixto_ganar + p->mixto_no_perder, 1);
    EXPECT_TRUE(estilo == "ATACANTE" || estilo == "DEFENSIVO" || estilo == "MIXTO") << estilo;
}

}  // namespace
}  // namespace torremanta::test
