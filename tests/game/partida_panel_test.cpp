// What the game tells its window's panel and buttons: the heuristic in play and its
// score, the advantage line, and who loses when the side to move resigns.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/partida.h"
#include "support/entorno.h"

namespace torremanta::test {
namespace {

// The heuristic the machine plays with and the learning records log is the one whose
// score the panel shows; a type outside 1..3 plays the learned one and shows 0.
TEST(PartidaPanel, TheHeuristicInPlayAndItsScoreByHeuristicType) {
    Entorno e;
    Partida p(1, 1, e.aprendizaje, e.adaptacion, e.log_parametros, e.log_oponente, e.azar);
    poner_fen(p, "4k3/8/8/8/8/8/8/Q3K3 w - -");
    struct Fila {
        int tipo_heuristica;
        const Heuristica* en_juego;
        bool puntua;
    };
    const Fila filas[] = {{1, &p.heuristica_fija, true},      {2, &p.heuristica_aleatoria, true},
                          {3, &p.heuristica_aprendida, true}, {0, &p.heuristica_aprendida, false},
                          {4, &p.heuristica_aprendida, false}};
    for (const auto& f : filas) {
        p.tipo_heuristica = f.tipo_heuristica;
        EXPECT_EQ(&p.heuristica_en_juego(), f.en_juego) << f.tipo_heuristica;
        const int esperada = f.en_juego->evaluar(p.h);
        ASSERT_NE(esperada, 0) << "a score of 0 would not tell the rows apart";
        EXPECT_EQ(p.utilidad_actual(), f.puntua ? esperada : 0) << f.tipo_heuristica;
    }
}

// Positive scores favour Black; a level score counts for the user in both colours.
TEST(PartidaPanel, TheAdvantageLineByGameTypeAndScore) {
    Entorno e;
    Partida p(1, 1, e.aprendizaje, e.adaptacion, e.log_parametros, e.log_oponente, e.azar);
    struct Fila {
        int tipo_partida;
        int utilidad;
        std::optional<std::string> linea;
    };
    const Fila filas[] = {
        {1, -40, "Ventaja: USUARIO"},    {1, 0, "Ventaja: USUARIO"},    {1, 1, "Ventaja: TORREMANTA"},
        {2, -1, "Ventaja: TORREMANTA"},  {2, 0, "Ventaja: USUARIO"},    {2, 40, "Ventaja: USUARIO"},
        {3, 40, std::nullopt},           {4, -40, std::nullopt},        {0, 0, std::nullopt},
    };
    for (const auto& f : filas) {
        p.tipo_partida = f.tipo_partida;
        EXPECT_EQ(p.texto_ventaja(f.utilidad), f.linea) << f.tipo_partida << " " << f.utilidad;
    }
}

// The side to move resigns and loses, whichever colour the user has.
TEST(PartidaPanel, ResigningLosesForTheSideToMove) {
    struct Fila {
        int tipo_partida;
        int turno;
        bool ganan_blancas;
        bool ganan_negras;
    };
    const Fila filas[] = {{1, Position::WHITE, false, true},
                          {1, Position::BLACK, true, false},
                          {2, Position::BLACK, true, false},
                          {2, Position::WHITE, false, true}};
    for (const auto& f : filas) {
        Entorno e;
        Partida p(f.tipo_partida, 1, e.aprendizaje, e.adaptacion, e.log_parametros, e.log_oponente, e.azar);
        p.h.turno = f.turno;
        p.abandonar();
        EXPECT_TRUE(p.fin);
        EXPECT_EQ(p.ganan_blancas, f.ganan_blancas) << f.tipo_partida << " " << f.turno;
        EXPECT_EQ(p.ganan_negras, f.ganan_negras) << f.tipo_partida << " " << f.turno;
        EXPECT_FALSE(p.tablas);
    }
}

}  // namespace
}  // namespace torremanta::test
