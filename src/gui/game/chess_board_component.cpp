/*
 * The widget paints the game's board onto an off-screen image and copies it to the screen. A press
 * picks the origin square, moves track the pointer and the hovered square, and a release hands the
 * move to the game, which may reply with the machine's move. Pieces and squares use the image
 * size, or 60 pixels when the images failed, while outlines and hovering always measure 60-pixel
 * squares.
 */
#include "gui/game/chess_board_component.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace torremanta {

namespace {
// Returns the images already loaded, so m_images, declared before partida, is filled in the
// initializer list before the game is built.
Images cargadas() {
    Images im;
    im.load();
    return im;
}

// Letters drawn for a piece whose image did not load, by piece type.
constexpr std::array<char, 6> LETRAS = {'P', 'R', 'N', 'B', 'Q', 'K'};
// Flat colours for textures that did not load.
const QColor CLARA_LISA(238, 226, 200);
const QColor OSCURA_LISA(150, 110, 80);
}  // namespace

ChessBoardComponent::ChessBoardComponent(int tipo_partida, int tipo_heuristica,
                                         std::shared_ptr<const Clasificador> ClasificadorAprendizaje,
                                         std::shared_ptr<const Clasificador> ClasificadorAdaptacion,
                                         std::shared_ptr<ArchivoAprendizaje> log_parametros,
                                         std::shared_ptr<ArchivoAdaptacion> log_oponente,
                                         std::shared_ptr<Aleatorio> azar, QWidget* parent)
    : QWidget(parent),
      m_images(cargadas()),
      partida(tipo_partida, tipo_heuristica, std::move(ClasificadorAprendizaje), std::move(ClasificadorAdaptacion),
              std::move(log_parametros), std::move(log_oponente), std::move(azar)) {
    // update() only schedules a repaint, so a machine move shows once control returns to the event
    // loop.
    partida.repintar = [this] { update(); };
}

int ChessBoardComponent::ancho() const {
    // A size of 0 or less from a failed load falls back to 60 pixels.
    return m_images.SQUARE_WIDTH > 0 ? m_images.SQUARE_WIDTH : LADO_POR_DEFECTO;
}

int ChessBoardComponent::alto() const {
    return m_images.SQUARE_HEIGHT > 0 ? m_images.SQUARE_HEIGHT : LADO_POR_DEFECTO;
}

QSize ChessBoardComponent::sizeHint() const { return {8 * ancho(), 8 * alto()}; }

void ChessBoardComponent::dibujar_pieza(QPainter& g, int codigo, int x, int y) const {
    const QImage& imagen = m_images.pieza(codigo);
    if (!imagen.isNull()) {
        g.drawImage(x, y, imagen);
        return;
    }
    const QRect celda(x, y, ancho(), alto());
    QFont letra = g.font();
    letra.setPixelSize(alto() / 2);
    letra.setBold(true);
    g.setFont(letra);
    // Bit 8 picks a white letter and the low three bits index LETRAS; for example, code 13 gives
    // 13 & 8 = 8 (white) and 13 & 7 = 5 ('K').
    g.setPen((codigo & 8) ? Qt::white : Qt::black);
    g.drawText(celda, Qt::AlignCenter, QString(QChar(LETRAS[codigo & 7])));
}

void ChessBoardComponent::doPaint(const QRect& clip) {
    const int W = ancho(), H = alto();
    // Made once, at the first paint, with the sizes of that moment.
    if (m_offImage.isNull()) m_offImage = QImage(8 * W, 8 * H, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&m_offImage);
    const Position& pos = partida.m_position;
    for (int row = 0; row < 8; ++row) {
        // The bounds are inclusive, so a row touching the clip's edge is kept; with H = 60 and
        // clip y = 100, height 20, rows 1 and 2 are redrawn.
        if (!((row + 1) * H >= clip.y() && row * H <= clip.y() + clip.height())) continue;
        for (int col = 0; col < 8; ++col) {
            if (!((col + 1) * W >= clip.x() && col * W <= clip.x() + clip.width())) continue;
            const bool clara = (row + col) % 2 == 0;
            const QImage& textura = clara ? m_images.clara() : m_images.oscura();
            if (textura.isNull())
                g.fillRect(col * W, row * H, W, H, clara ? CLARA_LISA : OSCURA_LISA);
            else
                g.drawImage(col * W, row * H, textura);
            // The dragged piece is left off its square and drawn last, at the pointer.
            if (m_squareDragging == Square(row, col)) continue;
            const int p = pos.tab[8 * row + col];
            if (p >= 0) dibujar_pieza(g, p, col * W, row * H);
        }
    }
    // Outlines go over the squares, and the dragged piece over the outlines.
    pintar_inicio_fin(g);
    if (m_squareDragging.isValid()) {
        const int p = pos.tab[8 * m_squareDragging.row + m_squareDragging.col];
        if (p >= 0) dibujar_pieza(g, p, m_xMouse - W / 2, m_yMouse - H / 2);
    }
}

void ChessBoardComponent::pintar_inicio_fin(QPainter& g) const {
    g.setPen(QColor(0, 0, 0));
    g.setBrush(Qt::NoBrush);
    // QPainter's outline of a w x h rectangle covers w + 1 by h + 1 pixels, so corners
    // (a, b) and (c, d) are the rectangle (a, b, c - a, d - b).
    const auto marco = [&](int s, int desde, int hasta) {
        // For s = -1 C++ gives x = -60, y = 0, so the outline falls left of the image and nothing
        // shows.
        const int x = (s % 8) * LADO_CONTORNO, y = (s / 8) * LADO_CONTORNO;
        g.drawRect(x + desde, y + desde, hasta - desde, hasta - desde);
    };
    // The pairs 1..58 and 2..57 give a frame two pixels thick, inset one pixel in each 60-pixel
    // square.
    marco(partida.ultimo_inicio, 1, 58);
    marco(partida.ultimo_fin, 1, 58);
    marco(partida.ultimo_inicio, 2, 57);
    marco(partida.ultimo_fin, 2, 57);
}

void ChessBoardComponent::paintEvent(QPaintEvent* e) {
    doPaint(e->rect());
    QPainter pantalla(this);
    pantalla.drawImage(0, 0, m_offImage);
}

Square ChessBoardComponent::casilla_en(int x, int y, int W, int H) {
    // Division alone would truncate a point up to one square left of or above the board
    // onto the a-file or rank 8, and wrap a point right of the board into the next rank.
    if (x < 0 || y < 0 || W <= 0 || H <= 0 || x >= 8 * W || y >= 8 * H) return {};
    // For example, with 60 x 60 squares the point (130, 70) is row 1, column 2.
    return {y / H, x / W};
}

void ChessBoardComponent::mousePressEvent(QMouseEvent* e) {
    const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
    const Square s = casilla_en(x, y, ancho(), alto());
    // Cleared on every press, so the window's refresh after the release only runs when a move is
    // applied after it.
    partida.mov_valido = false;
    if (!s.isValid()) return;
    m_squareDragging = s;
    // An empty square still becomes the drag origin, so a release still tries a move from it, but
    // no outline is taken.
    if (partida.m_position.tab[8 * s.row + s.col] == VACIO) return;
    m_xMouse = x;
    m_yMouse = y;
    partida.ultimo_inicio = 8 * s.row + s.col;
    update();
}

void ChessBoardComponent::mouseMoveEvent(QMouseEvent* e) {
    const int W = ancho(), H = alto();
    const int x0 = m_xMouse, y0 = m_yMouse;
    m_xMouse = e->position().toPoint().x();
    m_yMouse = e->position().toPoint().y();
    // Repaints the piece's old and new rectangles around the pointer.
    update(x0 - W / 2, y0 - H / 2, W, H);
    update(m_xMouse - W / 2, m_yMouse - H / 2, W, H);
    // The hovered square always uses 60-pixel squares; off the board it is -1, and no outline
    // shows.
    const Square bajo = casilla_en(m_xMouse, m_yMouse, LADO_CONTORNO, LADO_CONTORNO);
    partida.ultimo_fin = bajo.isValid() ? 8 * bajo.row + bajo.col : -1;
    update();
}

void ChessBoardComponent::mouseReleaseEvent(QMouseEvent* e) {
    const Square origen = m_squareDragging;
    // Cleared before the move, so repaints during the machine's reply draw no floating piece.
    m_squareDragging.reset();
    m_xMouse = m_yMouse = -1;
    const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
    const Square suelta = casilla_en(x, y, ancho(), alto());
    // A release off the board sets stop to -1 and tries no move.
    partida.stop = suelta.isValid() ? 8 * suelta.row + suelta.col : -1;
    if (origen.isValid() && suelta.isValid())
        partida.jugar_usuario(8 * origen.row + origen.col, partida.stop);
    update();
    emit soltado();
}

}  // namespace torremanta
