// The machine's move as the search played it: the origin and destination the search
// hands over are the move the two boards show on every legal position, and they stand
// where the boards alone mislead (a board with two kings of a colour).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "board/edicion.h"
#include "board/square.h"
#include "engine/busqueda.h"
#include "game/partida.h"
#include "support/corpus_busqueda.h"
#include "support/entorno.h"
#include "support/fen.h"
#include "support/jugadas_referencia.h"
#include "support/jugar.h"

namespace torremanta::test {
namespace {

int reyes(const Position::Cells& c, int color) {
    int n = 0;
    for (int p : c) n += p == (color | Position::KING);
    return n;
}

bool un_rey_por_bando(const Position::Cells& c) {
    return reyes(c, Position::WHITE) == 1 && reyes(c, Position::BLACK) == 1;
}

// Every position of seeded random walks from starts that lead to castling on both wings,
// double steps and en passant, and promotions with and without capture.
const std::vector<Historia>& paseos() {
    static const std::vector<Historia> todos = [] {
        const char* const inicios[] = {
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
            "r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R w KQkq -",
            "r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R b KQkq -",
            "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - -",
            "1n2k3/P6P/8/8/8/8/p6p/1N2K3 w - -",
        };
        std::vector<Historia> r;
        unsigned semilla = 1;
        for (const char* fen : inicios)
            for (int paseo = 0; paseo < 8; ++paseo) {
                std::mt19937 rng(semilla++);
                Historia h = historia_fen(fen);
                for (int paso = 0; paso < 50; ++paso) {
                    const auto jugadas = jugadas_legales(h);
                    if (jugadas.empty() || h.TablasRepeticion()) break;
                    r.push_back(h);
                    h = jugar(h, jugadas[rng() % jugadas.size()]);
                }
            }
        return r;
    }();
    return todos;
}

// Every legal move of the walks' positions reads back from the two boards as itself:
// what the machine's move was taken from until the search handed it over.
TEST(JugadaMaquina, EveryLegalMoveReadsBackFromTheTwoBoards) {
    int enroques = 0, al_paso = 0, coronaciones = 0, jugadas = 0;
    for (const Historia& h : paseos()) {
        const Position::Cells& antes = h.ultimo_tablero();
        for (const auto& j : jugadas_legales(h)) {
            const Position::Cells despues = jugar(h, j).ultimo_tablero();
            ++jugadas;
            const int tipo_pieza = j.pieza & 7;
            enroques += tipo_pieza == Position::KING && std::abs(j.destino % 8 - j.origen % 8) == 2;
            al_paso += tipo_pieza == Position::PAWN && j.origen % 8 != j.destino % 8 && antes[j.destino] == VACIO;
            coronaciones += tipo_pieza == Position::PAWN && (j.destino / 8 == 0 || j.destino / 8 == 7);
            ASSERT_EQ(Partida::cuadrado_inicio(antes, despues), j.origen) << j.origen << "-" << j.destino;
            ASSERT_EQ(Partida::cuadrado_fin(antes, despues), j.destino) << j.origen << "-" << j.destino;
        }
    }
    EXPECT_GT(jugadas, 10000);
    EXPECT_GE(enroques, 20);
    EXPECT_GE(al_paso, 5);
    EXPECT_GE(coronaciones, 20);
}

// The search's move against the boards: on every legal position of the search corpus
// and of the walks, the origin and destination the search hands over are those that
// cuadrado_inicio and cuadrado_fin read from the board before and the board it chose,
// and playing them gives that board.
TEST(JugadaMaquina, TheSearchsMoveIsTheMoveTheBoardsShow) {
    const Heuristica inicial(1);
    std::vector<std::pair<std::string, const Historia*>> casos;
    const auto corpus = corpus_busqueda();
    for (const auto& c : corpus)
        if (un_rey_por_bando(c.h.ultimo_tablero())) casos.emplace_back(c.nombre, &c.h);
    for (const Historia& h : paseos()) casos.emplace_back("walk", &h);
    int buscadas = 0;
    for (const auto& [nombre, h] : casos) {
        for (int profundidad : {2, 4}) {
            if (profundidad == 4 && nombre == "walk") continue;
            const NodoArbol r = buscar(*h, profundidad, inicial);
            if (r.es_hoja()) {
                EXPECT_EQ(r.origen_mejorhijo, -1) << nombre;
                EXPECT_EQ(r.destino_mejorhijo, -1) << nombre;
                continue;
            }
            ++buscadas;
            const Position::Cells& antes = h->ultimo_tablero();
            const Position::Cells& despues = r.pos_mejorhijo.tab;
            EXPECT_EQ(r.origen_mejorhijo, Partida::cuadrado_inicio(antes, despues)) << nombre << " " << profundidad;
            EXPECT_EQ(r.destino_mejorhijo, Partida::cuadrado_fin(antes, despues)) << nombre << " " << profundidad;
            Historia jugada = *h;
            Position tablero = h->ultimo_pos();
            ASSERT_TRUE(jugar(jugada, tablero, nombre_casilla(r.origen_mejorhijo), nombre_casilla(r.destino_mejorhijo)))
                << nombre;
            EXPECT_EQ(jugada.ultimo_tablero(), despues) << nombre;
        }
    }
    EXPECT_GT(buscadas, 1000);
}

// The fault the search's move mends: White has kings on e1 and c1, and the machine's
// a2-a3 leaves both where they stand, which the boards alone read as e1-c1 (long
// castling). The board is loaded from a position file as the program loads one.
TEST(JugadaMaquina, OnABoardWithTwoWhiteKingsTheMachinesA2A3IsPlayedAsA2A3) {
    Entorno e;
    Partida p(2, 1, e.aprendizaje, e.adaptacion, e.log_parametros, e.log_oponente, e.azar);
    p.reloj = reloj_de_una_iteracion();
    e.carpeta.escribir("dos_reyes_blancos.txt",
                       Edicion::texto_posicion(posicion_fen("4k3/8/8/8/p7/8/P7/2K1K3").tab));
    p.m_position.tab = Edicion(e.carpeta.archivo("dos_reyes_blancos.txt")).cargar_posicion();
    const Position::Cells antes = p.m_position.tab;

    p.jugar_maquina();

    ASSERT_TRUE(p.arbol);
    EXPECT_EQ(p.arbol->obtener_origen(), casilla("a2"));
    EXPECT_EQ(p.arbol->obtener_destino(), casilla("a3"));
    EXPECT_EQ(Partida::cuadrado_inicio(antes, p.m_position.tab), casilla("e1")) << "the boards alone mislead";
    EXPECT_EQ(Partida::cuadrado_fin(antes, p.m_position.tab), casilla("c1"));

    EXPECT_EQ(p.m_position, posicion_fen("4k3/8/8/8/p7/P7/8/2K1K3"));
    EXPECT_EQ(p.h.ultimo_pos(), p.m_position);
    EXPECT_EQ(p.h.turno, Position::BLACK);
    EXPECT_FALSE(p.h.rey_blanco_movido);
    EXPECT_EQ(p.ultimo_inicio, casilla("a2"));
    EXPECT_EQ(p.ultimo_fin, casilla("a3"));
    EXPECT_EQ(e.carpeta.leer("log.pgn"), PGN::texto_cabecera() + "1. a2-a3");
}

}  // namespace
}  // namespace torremanta::test
