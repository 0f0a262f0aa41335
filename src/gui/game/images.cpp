/*
 * Loads the board's fourteen pictures in one pass: archivos() fixes the paths' order, and load()
 * fills each member by position, so both tables must keep the same order.
 */
#include "gui/game/images.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "base/consola.h"

namespace torremanta {

const std::array<const char*, 14>& Images::archivos() {
    static const std::array<const char*, 14> nombres = {
        "src/images/marble011.jpg", "src/images/marble022.jpg",
        "src/images/BPawn.gif",     "src/images/BRook.gif",    "src/images/BKnight.gif",
        "src/images/BBishop.gif",   "src/images/BQueen.gif",   "src/images/BKing.gif",
        "src/images/WPawn.gif",     "src/images/WRook.gif",    "src/images/WKnight.gif",
        "src/images/WBishop.gif",   "src/images/WQueen.gif",   "src/images/WKing.gif",
    };
    return nombres;
}

void Images::load() {
    // Slots 0 and 1 take the textures, 2..7 the black pieces, 8..13 the white ones, index for
    // index with archivos().
    std::array<QImage*, 14> destinos = {&m_bSquare, &m_wSquare};
    for (int i = 0; i < 6; ++i) {
        destinos[2 + i] = &m_bPiece[i];
        destinos[8 + i] = &m_wPiece[i];
    }
    try {
        for (std::size_t i = 0; i < destinos.size(); ++i) {
            // Qt reports a missing or unreadable file as an empty image, not an error.
            QImage imagen(QString::fromUtf8(archivos()[i]));
            if (imagen.isNull()) throw std::runtime_error(std::string("No se pudo cargar la imagen ") + archivos()[i]);
            *destinos[i] = std::move(imagen);
        }
        // Reached only when all fourteen images were read, so a failed load keeps the size 0 x 0.
        SQUARE_WIDTH = m_bSquare.width();
        SQUARE_HEIGHT = m_bSquare.height();
    } catch (const std::exception& e) {
        consola() << e.what() << '\n';
    }
}

}  // namespace torremanta
