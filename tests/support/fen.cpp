/*
 * Turns a FEN string into a board and a record with one entry. The placement field is read rank by
 * rank from a8, which is index 0. The side, castling and en-passant fields then set the record's
 * flags. Fields missing from the string keep white to move, no castling right and no en passant.
 */
#include "support/fen.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

#include "board/square.h"

namespace torremanta::test {

namespace {
int codigo(char c) {
    const std::string letras = "prnbqk";
    // Case is folded for the lookup, and the letter's case then picks the colour: 'N' becomes
    // WHITE | KNIGHT and 'p' becomes BLACK | PAWN.
    const auto t = letras.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (t == std::string::npos) throw std::invalid_argument(std::string("FEN: bad piece ") + c);
    const int tipos[] = {Position::PAWN, Position::ROOK, Position::KNIGHT,
                         Position::BISHOP, Position::QUEEN, Position::KING};
    return (std::isupper(static_cast<unsigned char>(c)) ? Position::WHITE : Position::BLACK) | tipos[t];
}
}  // namespace

Position posicion_fen(const std::string& fen) {
    Position p;
    // Every cell starts empty, so a digit only has to move the column on.
    p.tab.fill(VACIO);
    int row = 0;
    int col = 0;
    for (char c : fen.substr(0, fen.find(' '))) {
        if (c == '/') {
            ++row;
            col = 0;
        } else if (c >= '1' && c <= '8') {
            col += c - '0';
        } else {
            // Only piece letters are checked against the board's bounds; digits and slashes just
            // move the cursor.
            if (row > 7 || col > 7) throw std::invalid_argument("FEN: too many cells");
            p.tab[8 * row + col++] = codigo(c);
        }
    }
    return p;
}

Historia historia_fen(const std::string& fen) {
    std::istringstream in(fen);
    std::string placement, side = "w", castling = "-", ep = "-";
    in >> placement >> side >> castling >> ep;
    Historia h;
    h.agregar(posicion_fen(placement));
    // Any second field other than "b" means white to move.
    h.turno = side == "b" ? Position::BLACK : Position::WHITE;
    h.rey_blanco_movido = castling.find_first_of("KQ") == std::string::npos;
    h.rey_negro_movido = castling.find_first_of("kq") == std::string::npos;
    if (ep != "-") {
        // With a8 as 0, "e3" is 44, on row 5, and becomes 44 - 8 = 36, the pawn on e4; "d6" is 19
        // and becomes 27, the pawn on d5.
        const int objetivo = casilla_de_nombre(ep);
        if (objetivo < 0) throw std::invalid_argument("FEN: bad en-passant square");
        // The target on rank 3 was passed by a white pawn now on rank 4, one row below;
        // on rank 6 by a black pawn now on rank 5, one row above.
        h.al_paso = objetivo + (objetivo / 8 == 5 ? -8 : 8);
    }
    return h;
}

}  // namespace torremanta::test
