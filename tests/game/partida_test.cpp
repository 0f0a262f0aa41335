// The game controller without a window: texts, the move between two boards, applying
// moves, the end of a game and the machine's turn with its adaptation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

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

// A database line: the phase, candidate `j` of every parameter's domain, the result.
std::string registro_candidato(const char* fase, std::size_t j, const char* resultado) {
    static const auto dominios = Heuristica::generar_vector_valores_parametros();
    std::string linea = std::string(fase) + ' ';
    for (const auto& d : dominios) linea += std::to_string(d.at(j)) + ' ';
    return linea + resultado + " \n";
}

// A parameter classifier whose six configurations (most probable for winning, least
// probable for losing, in each phase) all differ from each other and from the most
// probable for losing and the least probable for winning, which are candidate 0. In
// each phase one won game holds candidate `gana`, and four lost games hold every
// candidate but `falta`, which is then the least probable for losing.
std::shared_ptr<const Clasificador> aprendizaje_por_fase(const std::string& archivo) {
    struct Fase {
        const char* nombre;
        std::size_t gana, falta;
    };
    const Fase fases[] = {{"APERTURA", 1, 3}, {"MEDIO", 2, 1}, {"FINAL", 3, 2}};
    std::string texto;
    for (const Fase& f : fases) {
        texto += registro_candidato(f.nombre, f.gana, "GANAN");
        for (std::size_t j = 0; j < 5; ++j)
            if (j != f.falta) texto += registro_candidato(f.nombre, j, "PIERDEN");
    }
    escribir_archivo(archivo, texto);
    auto c = std::make_shared<Clasificador>(Heuristica::NUM_PARAMETROS);
    c->actualizar_clasificador_aprendizaje(archivo);
    return c;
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
    // Each line names the file and why; the game keeps the records' failure.
    EXPECT_EQ(cuenta(l, "Error al escribir en el archivo de LOG log.pgn: no es un archivo regular"), 2);
    EXPECT_EQ(cuenta(l, "Error al escribir en el archivo de parametros aprendizaje.txt: no es un archivo regular"), 1);
    EXPECT_TRUE(p->registros_no_escritos);
    EXPECT_EQ(p->fallo_registros, "aprendizaje.txt: no es un archivo regular");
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

// Black's king walks h7-h8 and back while White's rook does a1-a2 and back; with Black to
// move on h8, Kh7 is the machine's only move, and it would make that board stand for the
// third time. The search counts that as a draw and so gives no move: the machine's turn
// ends the game as a draw, as when it has no move at all. (A move the search did return
// could never repeat a position for the third time; the same test after the move only
// backs that up.)
TEST(Partida, TheMachineWhoseOnlyMoveRepeatsAPositionForTheThirdTimeDraws) {
    Entorno e;
    auto p = nueva(e, 1, 1);
    poner_fen(*p, "8/5K1k/8/8/8/8/8/R7 w - -");
    for (const auto& [desde, hasta] : std::vector<std::pair<const char*, const char*>>{
             {"a1", "a2"}, {"h7", "h8"}, {"a2", "a1"}, {"h8", "h7"}, {"a1", "a2"}, {"h7", "h8"}, {"a2", "a1"}})
        ASSERT_TRUE(jugar(p->h, desde, hasta)) << desde << "-" << hasta;
    ASSERT_FALSE(p->h.TablasRepeticion());
    p->m_position = p->h.ultimo_pos();
    e.log_parametros->generar_linea(p->heuristica_fija, 1);
    p->jugar_maquina();
    EXPECT_TRUE(p->fin);
    EXPECT_TRUE(p->tablas);
    EXPECT_EQ(cuenta(e.consola->lineas(), "TABLAS"), 1);
    EXPECT_EQ(p->h.jugadas.size(), 8u);
    EXPECT_EQ(e.registros().back().back(), "TABLAS");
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

// The adaptation to each style of the user, in each phase: the console line, the one
// strategy flag set, and the learned heuristic loaded with the classifier's configuration
// of the phase (most probable for winning, or least probable for losing). A style outside
// the three words changes nothing.
TEST(Partida, TheAdaptationFollowsTheUsersStyle) {
    Entorno e;
    const auto aprendizaje = aprendizaje_por_fase("aprendizaje_por_fase.txt");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    using Bandera = bool Partida::*;
    struct Caso {
        const char* estilo;
        std::shared_ptr<const Clasificador> clasificador;
        bool sorteo_bajo;  // the one draw against a mixed style falls below one half
        const char* linea;  // nullptr: nothing printed, nothing changed
        Bandera bandera;
        bool mas_probable;
    };
    const Caso casos[] = {
        {"ATACANTE", estilo_fijo(0.9f, 0.1f, 0.1f), true, "Minimizando la probabilidad de perder", &Partida::no_perder,
         false},
        {"DEFENSIVO", estilo_fijo(0.1f, 0.9f, 0.1f), false, "Maximizando la probabilidad de ganar", &Partida::ganar,
         true},
        {"MIXTO", estilo_fijo(0.1f, 0.1f, 0.9f), true, "Aleatorio: Maximizando la probabilidad de ganar",
         &Partida::mixto_ganar, true},
        {"MIXTO", estilo_fijo(0.1f, 0.1f, 0.9f), false, "Aleatorio: Minimizando la probabilidad de perder",
         &Partida::mixto_no_perder, false},
        {"ERROR", estilo_fijo(nan, nan, nan), true, nullptr, nullptr, false},
    };
    const Bandera banderas[] = {&Partida::no_perder, &Partida::ganar, &Partida::mixto_ganar, &Partida::mixto_no_perder};
    for (const Caso& c : casos) {
        Partida p(1, 3, aprendizaje, c.clasificador, e.log_parametros, e.log_oponente, e.azar);
        ASSERT_TRUE(jugar(p.h, p.m_position, "e2", "e4"));
        ASSERT_EQ(p.obtener_estrategia_contrincante(), c.estilo);
        for (int etapa = 1; etapa <= 3; ++etapa) {
            SCOPED_TRACE(std::string(c.estilo) + " " + (c.linea ? c.linea : "") + " etapa " + std::to_string(etapa));
            p.etapa = etapa;
            const std::string fase = p.fase_actual();
            for (Bandera b : banderas) p.*b = true;
            const auto antes = p.heuristica_aprendida.parametros();
            e.azar->sembrar(semilla_con_sorteo(c.sorteo_bajo));
            e.limpiar_consola();
            p.obtener_heuristica_adaptacion();
            if (c.linea == nullptr) {
                EXPECT_EQ(e.consola->texto(), "");
                for (Bandera b : banderas) EXPECT_TRUE(p.*b);
                EXPECT_EQ(p.heuristica_aprendida.parametros(), antes);
                continue;
            }
            EXPECT_EQ(e.consola->lineas(), std::vector<std::string>{c.linea});
            for (Bandera b : banderas) EXPECT_EQ(p.*b, b == c.bandera);
            EXPECT_EQ(p.heuristica_aprendida.parametros(),
                      c.mas_probable ? aprendizaje->configuracion_mas_probable(fase, "GANAN")
                                     : aprendizaje->configuracion_menos_probable(fase, "PIERDEN"));
        }
    }
    // Each choice above shows: a phase's two configurations differ from each other, from
    // those of the other phases and from candidate 0 everywhere, which the questions with
    // the other result label give.
    const std::vector<int> cero = aprendizaje->configuracion_mas_probable("APERTURA", "PIERDEN");
    const char* fases[] = {"APERTURA", "MEDIO", "FINAL"};
    for (const char* f : fases) {
        const auto mas = aprendizaje->configuracion_mas_probable(f, "GANAN");
        const auto menos = aprendizaje->configuracion_menos_probable(f, "PIERDEN");
        EXPECT_NE(mas, menos) << f;
        EXPECT_NE(mas, cero) << f;
        EXPECT_NE(menos, cero) << f;
        EXPECT_EQ(aprendizaje->configuracion_menos_probable(f, "GANAN"), cero) << f;
        for (const char* g : fases) {
            if (g == f) continue;
            EXPECT_NE(mas, aprendizaje->configuracion_mas_probable(g, "GANAN")) << f << " " << g;
            EXPECT_NE(menos, aprendizaje->configuracion_menos_probable(g, "PIERDEN")) << f << " " << g;
        }
    }
}

// The style is asked with the first-move class, the kings' wings, the advanced pieces
// and the pawns near the enemy king, in this order. The classifier here answers
// "ATACANTE" for exactly the board's four values and "DEFENSIVO" for any other.
TEST(Partida, TheStyleIsAskedWithTheFourFeaturesInOrder) {
    Entorno e;
    // After 1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ng5 the user with White has: first move e4
    // (class 2), both kings on the king's wing (0), two pieces advanced (Bb5, Ng5; the
    // king on e1 is not), one pawn beside the black king (e4).
    const std::array<int, 4> rasgos = {2, 0, 2, 1};
    auto detector = std::make_shared<Clasificador>(4);
    const std::size_t estados[] = {12, 2, 5, 4};
    for (std::size_t k = 0; k < 4; ++k)
        for (std::size_t s = 0; s < estados[k]; ++s)
            detector->variables[k].tabla.push_back({s == static_cast<std::size_t>(rasgos[k]) ? 1.0f : 0.01f, 0.5f, 0.1f});
    ASSERT_EQ(detector->clasificar(2, 0, 1, 2), "DEFENSIVO");
    Partida p(1, 1, e.aprendizaje, detector, e.log_parametros, e.log_oponente, e.azar);
    for (const auto& [desde, hasta] : std::vector<std::pair<const char*, const char*>>{
             {"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "b5"}, {"a7", "a6"}, {"f3", "g5"}})
        ASSERT_TRUE(jugar(p.h, p.m_position, desde, hasta)) << desde << hasta;
    EXPECT_EQ(p.obtener_estrategia_contrincante(), "ATACANTE");
    EXPECT_EQ(p.primer_movimiento, 2);
}

// In a training game the fixed heuristic searches for White in type 3 and for Black in
// type 4, the random one for the other side: the machine's move and value are those of a
// search with that heuristic.
TEST(Partida, ATrainingGameSearchesEachSideWithItsHeuristic) {
    struct Caso {
        int tipo_partida;
        bool negras;  // Black to move, after 1.e4
        bool fija;
    };
    const Caso casos[] = {{3, false, true}, {3, true, false}, {4, true, true}, {4, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE("tipo " + std::to_string(c.tipo_partida) + (c.negras ? " negras" : " blancas"));
        Entorno e;
        auto p = nueva(e, c.tipo_partida, 1);
        p->h.generarBD = true;
        if (c.negras) {
            ASSERT_TRUE(jugar(p->h, p->m_position, "e2", "e4"));
        }
        // The budget 0 searches two plies, as these do.
        const NodoArbol con_fija = buscar(p->h, 2, p->heuristica_fija);
        const NodoArbol con_aleatoria = buscar(p->h, 2, p->heuristica_aleatoria);
        ASSERT_NE(con_fija.utilidad, con_aleatoria.utilidad);
        const NodoArbol& esperado = c.fija ? con_fija : con_aleatoria;
        p->jugar_maquina();
        ASSERT_TRUE(p->arbol);
        EXPECT_EQ(p->arbol->raiz.utilidad, esperado.utilidad);
        EXPECT_EQ(p->h.ultimo_tablero(), esperado.pos_mejorhijo.tab);
    }
}

// In a game against the user a phase record holds the parameters of the heuristic of the
// game's type, as they are: no new random parameters are drawn (only training games do).
TEST(Partida, AUserGameRecordsTheHeuristicItPlaysWithAndDrawsNothing) {
    const std::pair<int, Heuristica Partida::*> casos[] = {
        {1, &Partida::heuristica_fija}, {2, &Partida::heuristica_aleatoria}, {3, &Partida::heuristica_aprendida}};
    for (const auto& [tipo_heuristica, usada] : casos) {
        SCOPED_TRACE("heuristica " + std::to_string(tipo_heuristica));
        Entorno e;
        auto p = nueva(e, 1, tipo_heuristica);
        const auto fija = p->heuristica_fija.parametros();
        const auto aleatoria = p->heuristica_aleatoria.parametros();
        const auto aprendida = p->heuristica_aprendida.parametros();
        ASSERT_NE(fija, aleatoria);
        ASSERT_NE(fija, aprendida);
        ASSERT_NE(aleatoria, aprendida);
        std::vector<std::string> esperado{"APERTURA"};
        for (int x : ((*p).*usada).parametros()) esperado.push_back(std::to_string(x));
        Validator v(p->m_position);
        ASSERT_TRUE(v.validateMove(52, 36, p->h));
        p->acciones_jugada(52, 36, 8, v.m_position);
        ASSERT_EQ(e.log_parametros->total.size(), 1u);
        EXPECT_EQ(e.log_parametros->total[0], esperado);
        EXPECT_EQ(p->heuristica_fija.parametros(), fija);
        EXPECT_EQ(p->heuristica_aleatoria.parametros(), aleatoria);
        EXPECT_EQ(p->heuristica_aprendida.parametros(), aprendida);
    }
}

}  // namespace
}  // namespace torremanta::test
