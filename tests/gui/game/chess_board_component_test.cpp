// What the board paints, read back from grab(), and the board without its images.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "gui/game/chess_board_component.h"
#include "support/entorno.h"
#include "support/jugar.h"

namespace torremanta::test {
namespace {

std::unique_ptr<ChessBoardComponent> tablero(Entorno& e, int tipo_partida = 1) {
    auto b = std::make_unique<ChessBoardComponent>(tipo_partida, 1, e.aprendizaje, e.adaptacion, e.log_parametros,
                                                   e.log_oponente, e.azar);
    b->resize(b->sizeHint());
    b->show();
    return b;
}

QImage captura(ChessBoardComponent& b) { return b.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The square as the board should show it: its texture with the piece on top.
QImage casilla_esperada(const Images& im, int s, int pieza) {
    const bool clara = (s / 8 + s % 8) % 2 == 0;
    QImage r = (clara ? im.clara() : im.oscura()).convertToFormat(QImage::Format_RGB32);
    if (pieza >= 0) {
        QPainter g(&r);
        g.drawImage(0, 0, im.pieza(pieza));
    }
    return r;
}

QImage recorte(const QImage& img, int s) { return img.copy((s % 8) * 60, (s / 8) * 60, 60, 60); }

TEST(ChessBoardComponent, PaintsTexturesAndPiecesOnTheirSquares) {
    Entorno e;
    auto b = tablero(e);
    EXPECT_EQ(b->imagenes().SQUARE_WIDTH, 60);
    EXPECT_EQ(b->imagenes().SQUARE_HEIGHT, 60);
    EXPECT_EQ(b->sizeHint(), QSize(480, 480));
    const QImage img = captura(*b);
    ASSERT_EQ(img.size(), QSize(480, 480));
    // a8 light, a1 dark, h1 light, h8 dark.
    const QRgb clara = b->imagenes().clara().pixel(0, 0), oscura = b->imagenes().oscura().pixel(0, 0);
    EXPECT_EQ(img.pixel(0, 0), clara);
    EXPECT_EQ(img.pixel(0, 420), oscura);
    EXPECT_EQ(img.pixel(420, 420), clara);
    EXPECT_EQ(img.pixel(420, 0), oscura);
    for (int s = 0; s < 64; ++s)
        EXPECT_EQ(recorte(img, s), casilla_esperada(b->imagenes(), s, Position::INICIAL[s])) << s;
    // Light squares are visibly lighter than dark ones.
    EXPECT_GT(qGray(clara), qGray(oscura) + 60);
}

// The outline of a square: black two-pixel frames one pixel inside it.
void esperar_contorno(const QImage& img, int s, const char* que) {
    const int x = (s % 8) * 60, y = (s / 8) * 60;
    for (int k = 1; k <= 58; k += 19)
        for (int borde : {1, 2, 57, 58}) {
            EXPECT_EQ(img.pixel(x + borde, y + k), qRgb(0, 0, 0)) << que << " " << s << " " << borde << "," << k;
            EXPECT_EQ(img.pixel(x + k, y + borde), qRgb(0, 0, 0)) << que << " " << s << " " << k << "," << borde;
        }
    EXPECT_NE(img.pixel(x, y + 30), qRgb(0, 0, 0)) << que;
    EXPECT_NE(img.pixel(x + 3, y + 3), qRgb(0, 0, 0)) << que;
}

TEST(ChessBoardComponent, OutlinesTheLastMove) {
    Entorno e;
    auto b = tablero(e);
    const QImage antes = captura(*b);
    for (int s = 0; s < 64; ++s) EXPECT_NE(antes.pixel((s % 8) * 60 + 1, (s / 8) * 60 + 30), qRgb(0, 0, 0)) << s;
    QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(270, 390));
    QTest::mouseMove(b.get(), QPoint(270, 300));
    QTest::mouseMove(b.get(), QPoint(270, 270));
    QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(270, 270));
    ASSERT_EQ(b->partida.h.jugadas.size(), 3u);
    const QImage img = captura(*b);
    esperar_contorno(img, b->partida.ultimo_inicio, "origin");
    esperar_contorno(img, b->partida.ultimo_fin, "destination");
    EXPECT_NE(img.pixel(36 % 8 * 60 + 1, 36 / 8 * 60 + 30), qRgb(0, 0, 0));  // the user's e4 is not outlined
}

TEST(ChessBoardComponent, TheDraggedPieceFollowsTheCursor) {
    Entorno e;
    auto b = tablero(e);
    const int e2 = casilla("e2");
    QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(270, 390));
    QTest::mouseMove(b.get(), QPoint(230, 300));
    QTest::mouseMove(b.get(), QPoint(203, 251));
    const QImage img = captura(*b);
    // Its square shows only the texture (and the origin outline).
    const QImage vacia = casilla_esperada(b->imagenes(), e2, -1);
    EXPECT_EQ(recorte(img, e2).pixel(30, 30), vacia.pixel(30, 30));
    esperar_contorno(img, e2, "origin");
    // The hovered square d4 (x 180..239, y 240..299) is outlined; the piece, drawn over
    // the outlines, covers its left part, so its right edge is read.
    for (int y = 241; y <= 298; ++y)
        for (int x : {237, 238}) EXPECT_EQ(img.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
    // The piece is drawn centred on the cursor.
    const QImage& peon = b->imagenes().pieza(8);
    int opacos = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (qAlpha(peon.pixel(x, y)) == 255) {
                ++opacos;
                EXPECT_EQ(img.pixel(173 + x, 221 + y), peon.pixel(x, y) | 0xff000000u) << x << "," << y;
            }
    EXPECT_GT(opacos, 300);
    QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(270, 270));
}

TEST(ChessBoardComponent, APressMoveAndReleaseOnTheEdges) {
    Entorno e;
    auto b = tablero(e);
    b->resize(495, 484);
    // (479, 479) is h1; (485, 100) is beside the board.
    QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(479, 479));
    EXPECT_EQ(b->partida.ultimo_inicio, 63);
    QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(479, 479));
    b->partida.ultimo_inicio = -1;
    QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(485, 100));
    EXPECT_EQ(b->partida.ultimo_inicio, -1);
    EXPECT_FALSE(b->partida.mov_valido);
    QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(485, 100));
    EXPECT_EQ(b->partida.h.jugadas.size(), 1u);
}

// A point outside the 8 x 8 squares, on any side, is no square: a piece dropped there
// plays nothing (were it taken to the nearest file or rank, each of these would be
// legal), and while it is dragged there no square is outlined.
TEST(ChessBoardComponent, APieceDroppedOutsideTheSquaresPlaysNothing) {
    struct Caso {
        const char* que;
        const char* fen;
        QPoint desde, hasta;
    };
    const char* inicial = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    const Caso casos[] = {
        {"pawn a2, 20 px left of a3", inicial, {30, 390}, {-20, 330}},
        {"knight b1, 20 px left of a3", inicial, {90, 450}, {-20, 330}},
        {"rook a1, 20 px above a8", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", {30, 450}, {30, -20}},
        {"rook a2, 20 px right of h2", "4k3/8/8/8/8/8/R7/4K3 w - - 0 1", {30, 390}, {500, 390}},
        {"rook a7, 20 px below a1", "4k3/R7/8/8/8/8/8/4K3 w - - 0 1", {30, 90}, {30, 500}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Entorno e;
        auto b = tablero(e);
        b->resize(495, 484);
        poner_fen(b->partida, c.fen);
        const std::string log = e.carpeta.leer("log.pgn");
        e.limpiar_consola();
        QTest::mousePress(b.get(), Qt::LeftButton, {}, c.desde);
        QTest::mouseMove(b.get(), c.hasta);
        EXPECT_EQ(b->partida.ultimo_fin, -1);
        QTest::mouseRelease(b.get(), Qt::LeftButton, {}, c.hasta);
        EXPECT_EQ(b->partida.h.jugadas.size(), 1u);
        EXPECT_FALSE(b->partida.mov_valido);
        EXPECT_EQ(e.carpeta.leer("log.pgn"), log);
        EXPECT_EQ(e.consola->texto(), "");
    }
}

// A dark texture of 50 pixels makes 50-pixel squares for painting and the mouse, but the
// square under a dragged piece is found and outlined on the 60-pixel grid.
TEST(ChessBoardComponent, TheDragOutlineKeepsTheSixtyPixelGrid) {
    Entorno e;
    QImage oscura(50, 50, QImage::Format_RGB32);
    oscura.fill(QColor(150, 110, 80));
    ASSERT_TRUE(oscura.save(QString::fromUtf8(Images::archivos()[0])));
    auto b = tablero(e);
    ASSERT_EQ(b->ancho(), 50);
    ASSERT_EQ(b->alto(), 50);
    QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(225, 325));  // e2 on 50-pixel squares
    ASSERT_EQ(b->partida.ultimo_inicio, casilla("e2"));
    QTest::mouseMove(b.get(), QPoint(160, 290));
    QTest::mouseMove(b.get(), QPoint(130, 250));
    // (130, 250) lies on c4 of the 60-pixel grid (c3 of the 50-pixel one).
    EXPECT_EQ(b->partida.ultimo_fin, casilla("c4"));
    const QImage img = captura(*b);
    // c4's outline at x 120..179, y 240..299; the piece (x 105..154) hides its left part.
    for (int y = 241; y <= 298; ++y)
        for (int x : {177, 178}) EXPECT_EQ(img.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
    for (int x = 160; x <= 178; ++x)
        for (int y : {241, 242, 297, 298}) EXPECT_EQ(img.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
    QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(225, 325));
    EXPECT_EQ(b->partida.h.jugadas.size(), 1u);
}

// Images that fail to load: the load stops at the first, prints one line and leaves the
// square size 0; the board still plays on 60-pixel squares.
TEST(ChessBoardComponent, ALoadStopsAtTheFirstMissingImage) {
    Entorno e;
    std::filesystem::remove("src/images/BKnight.gif");
    Images im;
    EXPECT_EQ(im.SQUARE_WIDTH, 0);
    im.load();
    EXPECT_EQ(e.consola->lineas(), std::vector<std::string>{"No se pudo cargar la imagen src/images/BKnight.gif"});
    EXPECT_EQ(im.SQUARE_WIDTH, 0);
    EXPECT_EQ(im.SQUARE_HEIGHT, 0);
    EXPECT_FALSE(im.oscura().isNull());
    EXPECT_FALSE(im.clara().isNull());
    EXPECT_FALSE(im.pieza(0).isNull());
    EXPECT_FALSE(im.pieza(1).isNull());
    for (int c : {2, 3, 4, 5, 8, 9, 10, 11, 12, 13}) EXPECT_TRUE(im.pieza(c).isNull()) << c;
}

TEST(ChessBoardComponent, WithoutImagesTheBoardPaintsFlatSquaresAndLettersAndStillPlays) {
    Entorno e;
    std::filesystem::remove("src/images/marble011.jpg");
    auto b = tablero(e);
    EXPECT_EQ(e.consola->lineas(), (std::vector<std::string>{"No se pudo cargar la imagen src/images/marble011.jpg",
                                                             "TIPO PARTIDA: Usuario - Máquina",
                                                             "TIPO HEURISTICA: Inicial"}));
    EXPECT_EQ(b->imagenes().SQUARE_WIDTH, 0);
    EXPECT_EQ(b->sizeHint(), QSize(480, 480));
    const QImage img = captura(*b);
    EXPECT_GT(qGray(img.pixel(1, 1)), qGray(img.pixel(1, 421)) + 40);  // a8 light, a1 dark
    EXPECT_EQ(img.pixel(1, 1), img.pixel(59, 59));                       // flat
    // A letter stands for a missing piece: the square is not flat any more.
    const QImage rey = recorte(img, casilla("e1"));
    bool marcado = false;
    for (int y = 0; y < 60 && !marcado; ++y)
        for (int x = 0; x < 60 && !marcado; ++x) marcado = rey.pixel(x, y) != rey.pixel(1, 1);
    EXPECT_TRUE(marcado);
    QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(270, 390));
    QTest::mouseMove(b.get(), QPoint(270, 270));
    QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(270, 270));
    EXPECT_EQ(b->partida.h.jugadas.size(), 3u);
    captura(*b);
}

}  // namespace
}  // namespace torremanta::test
