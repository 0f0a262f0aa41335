#pragma once
// The board the user plays on: paints the game's board double-buffered from the
// textures and piece images, outlines the last move, lets the user drag a piece and, on
// release, hands the move to the game (which lets the machine reply).

#include <QImage>
#include <QWidget>

#include "board/square.h"
#include "gui/game/images.h"
#include "game/partida.h"

namespace torremanta {

class ChessBoardComponent : public QWidget {
    Q_OBJECT

    // Loaded before the game is made, so an image failure is printed before the game's
    // own lines.
    Images m_images;

public:
    // Square size used when the images did not load (the textures' normal size).
    static constexpr int LADO_POR_DEFECTO = 60;
    // Size of the square the outlines and the hovered square are measured with.
    static constexpr int LADO_CONTORNO = 60;

    // The game this board shows and drives.
    Partida partida;

    // Makes the game (see Partida's constructor), loads the images and takes 8 x 8
    // squares as its preferred size. Painting, presses and releases use the dark
    // texture's size, or 60 x 60 when the images failed to load.
    ChessBoardComponent(int tipo_partida, int tipo_heuristica,
                        std::shared_ptr<const Clasificador> ClasificadorAprendizaje,
                        std::shared_ptr<const Clasificador> ClasificadorAdaptacion,
                        std::shared_ptr<ArchivoAprendizaje> log_parametros,
                        std::shared_ptr<ArchivoAdaptacion> log_oponente,
                        std::shared_ptr<Aleatorio> azar = Aleatorio::compartido(), QWidget* parent = nullptr);

    // The machine's move (Partida::jugar_maquina), then a repaint.
    void jugar_maquina() { partida.jugar_maquina(); }

    const Images& imagenes() const { return m_images; }
    // Square width and height in pixels as painting and the mouse use them.
    int ancho() const;
    int alto() const;
    // The square under the point (x, y) of a board of W x H squares; no square (-1, -1)
    // for a point outside the 8 x 8 squares, on any side.
    static Square casilla_en(int x, int y, int W, int H);

    QSize sizeHint() const override;

signals:
    // Emitted at the very end of every mouse release, after the move and the machine's
    // reply have been handled: the game window refreshes its panel from here.
    void soltado();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Draws the squares meeting `clip`, the outlines and the dragged piece on the
    // off-screen image.
    void doPaint(const QRect& clip);
    // The two black outlines of ultimo_inicio and ultimo_fin on the off-screen image.
    void pintar_inicio_fin(class QPainter& g) const;
    void dibujar_pieza(QPainter& g, int codigo, int x, int y) const;

    QImage m_offImage;
    Square m_squareDragging;
    int m_xMouse = -1;
    int m_yMouse = -1;
};

}  // namespace torremanta
