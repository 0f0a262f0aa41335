// Whole training games, machine against machine at the smallest budget (one 2-ply
// iteration per move), and their records read back by the parameter classifier. These
// play hundreds of moves: CTest labels them "partidas" (ctest -L partidas / -LE partidas).
#include <gtest/gtest.h>


#include "support/entorno.h"
#include "game/partida.h"

namespace torremanta::test {
namespace {

void jugar_entrenamiento(int tipo_partida, std::uint64_t semilla) {
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    Entorno e;
    e.azar->sembrar(semilla);
    Partida p(tipo_partida, 1, e.aprendizaje, e.adaptacion, e.log_parametros, e.log_oponente, e.azar);
    p.h.generarBD = true;
    p.TIEMPO_BUSQUEDA = 0;
    p.maquina_maquina();
    ASSERT_TRUE(p.fin);
    ASSERT_EQ(p.ganan_blancas + p.ganan_negras + p.tablas, 1);
    // The random side is Black in type 3 and White in type 4; its result is recorded.
    const bool random_blancas = tipo_partida == 4;
    const std::string esperado = p.tablas                                  ? "TABLAS"
                                 : (p.ganan_blancas == random_blancas) ? "GANAN"
                                                                         : "PIERDEN";
    const auto filas = e.registros();
    ASSERT_FALSE(filas.empty());
    EXPECT_EQ(filas.size(), e.log_parametros->total.size());
    EXPECT_EQ(filas[0][0], "APERTURA");
    for (const auto& f : filas) {
        ASSERT_EQ(f.size(), 840u);
        EXPECT_TRUE(f[0] == "APERTURA" || f[0] == "MEDIO" || f[0] == "FINAL") << f[0];
        EXPECT_EQ(f.back(), esperado);
    }
    // The record made at the last phase change holds the parameters the random side
    // ended the game with.
    const auto ultimos = p.heuristica_aleatoria.parametros();
    for (int i = 0; i < 838; ++i) ASSERT_EQ(filas.back()[1 + i], std::to_string(ultimos[i])) << i;

    // The opening record is the only one of its phase: the classifier counted afresh
    // from the file gives back exactly its parameters as the most probable.
    Clasificador c(Heuristica::NUM_PARAMETROS);
    ASSERT_TRUE(c.actualizar_clasificador_aprendizaje("aprendizaje.txt"));
    const auto mas = c.configuracion_mas_probable("APERTURA", esperado);
    for (int i = 0; i < 838; ++i) ASSERT_EQ(std::to_string(mas[i]), filas[0][1 + i]) << i;

    const std::string log = e.carpeta.leer("log.pgn");
    EXPECT_TRUE(log.starts_with(PGN::texto_cabecera()));
    EXPECT_NE(log.find(p.h.jugadas.size() > 2 ? "2. " : "1. "), std::string::npos);
}

TEST(Partidas, TrainingGamesOfType3PlayToTheirEnd) {
    for (std::uint64_t s = 1; s <= 4; ++s) jugar_entrenamiento(3, s);
}
TEST(Partidas, TrainingGamesOfType4PlayToTheirEnd) {
    for (std::uint64_t s = 1; s <= 4; ++s) jugar_entrenamiento(4, s);
}

}  // namespace
}  // namespace torremanta::test
