#pragma once
// The pictures of the board: the two square textures and the twelve piece images, read
// from "src/images/" under the working folder, and the square size they give.

#include <array>

#include <QImage>

namespace torremanta {

class Images {
public:
    // Square size in pixels, the dark texture's; 0 until a complete load.
    int SQUARE_WIDTH = 0;
    int SQUARE_HEIGHT = 0;

    // Nothing loaded: every image empty, the square size 0 x 0.
    Images() = default;
    virtual ~Images() = default;

    // Loads the dark texture, the light texture, the six black pieces (pawn first) and
    // the six white pieces, in that order, then takes the square size from the dark
    // texture. The first file that cannot be read (Qt gives an empty image) ends the
    // load: one console line names it, the images read so far stay, the rest stay empty
    // and the square size stays 0 x 0.
    virtual void load();

    // The image of piece code c (0..5 black, 8..13 white); empty when not loaded.
    const QImage& pieza(int c) const { return (c & 8) ? m_wPiece[c & 7] : m_bPiece[c & 7]; }
    // Dark and light square textures; empty when not loaded.
    const QImage& oscura() const { return m_bSquare; }
    const QImage& clara() const { return m_wSquare; }

    // File names of the fourteen images, in load order.
    static const std::array<const char*, 14>& archivos();

private:
    QImage m_bSquare;
    QImage m_wSquare;
    std::array<QImage, 6> m_bPiece;
    std::array<QImage, 6> m_wPiece;
};

}  // namespace torremanta
