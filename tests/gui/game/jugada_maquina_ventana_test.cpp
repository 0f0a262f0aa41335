// The machine's reply on a loaded board with two black kings, played through the game
// window like a user: its a7-a6 is logged and outlined as a7-a6, not as Black's long
// castling that the boards alone would read.
#include <gtest/gtest.h>

#include <QTest>

#include "board/edicion.h"
#include "gui/game/frame_tablero.h"
#include "support/entorno.h"
#include "support/jugar.h"

namespace torremanta::test {
namespace {

QPoint centro(const std::string& nombre) {
    const int s = casilla(nombre);
    return {(s % 8) * 60 + 30, (s / 8) * 60 + 30};
}

// Whether square `nombre` carries the black two-pixel outline one pixel inside it.
bool marcada(const QImage& img, const std::string& nombre) {
    const int s = casilla(nombre), x = (s % 8) * 60, y = (s / 8) * 60;
    for (int borde : {1, 2, 57, 58})
        if (img.pixel(x + borde, y + 30) != qRgb(0, 0, 0) || img.pixel(x + 30, y + borde) != qRgb(0, 0, 0))
            return false;
    return true;
}

TEST(JugadaMaquinaVentana, OnALoadedBoardWithTwoBlackKingsTheReplyA7A6IsLoggedAndOutlinedAsA7A6) {
    Entorno e;
    // As "Cargar posicion" opens it: the user with White, the loaded board on the board.
    FrameTablero w(1, 1, e.aprendizaje, e.adaptacion, e.log_parametros, e.log_oponente, nullptr, e.azar);
    e.carpeta.escribir("dos_reyes_negros.txt", Edicion::texto_posicion(posicion_fen("2k1k3/p7/8/P7/8/8/8/4K3").tab));
    w.board->partida.m_position.tab = Edicion(e.carpeta.archivo("dos_reyes_negros.txt")).cargar_posicion();
    w.board->partida.reloj = reloj_de_una_iteracion();
    w.resize(850, 570);
    w.show();

    QTest::mousePress(w.board, Qt::LeftButton, {}, centro("e1"));
    QTest::mouseMove(w.board, centro("f1"));
    QTest::mouseRelease(w.board, Qt::LeftButton, {}, centro("f1"));

    const Partida& p = w.board->partida;
    ASSERT_EQ(p.h.jugadas.size(), 3u);
    EXPECT_EQ(p.m_position, posicion_fen("2k1k3/8/p7/P7/8/8/8/5K2"));
    EXPECT_FALSE(p.h.rey_negro_movido);
    EXPECT_EQ(p.ultimo_inicio, casilla("a7"));
    EXPECT_EQ(p.ultimo_fin, casilla("a6"));
    EXPECT_EQ(e.carpeta.leer("log.pgn"), PGN::texto_cabecera() + "1. e1-f1 a7-a6\n");
    const QImage img = w.board->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(marcada(img, "a7"));
    EXPECT_TRUE(marcada(img, "a6"));
    EXPECT_FALSE(marcada(img, "e8"));
    EXPECT_FALSE(marcada(img, "c8"));
}

}  // namespace
}  // namespace torremanta::test
