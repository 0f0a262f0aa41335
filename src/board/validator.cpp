/*
 * Decides whether a move is legal by playing it on the validator's own board copy. validateMove
 * stores the squares and the record in members, validateMechanics picks a geometry test by piece
 * type, and each test that accepts ends by writing the move into m_position. The move is then
 * refused if the mover's king is attacked, which squareAttacked checks by scanning outward from
 * the king's square. JaqueMate restores a saved board before every candidate move, because each
 * accepted move changes m_position.
 */
#include "board/validator.h"

#include <cstdlib>

#include "board/enroque.h"

namespace torremanta {

const std::array<Square, 8> Validator::knight_move = {
    Square(1, 2), Square(1, -2), Square(-1, -2), Square(-1, 2),
    Square(2, 1), Square(-2, 1), Square(-2, -1), Square(2, -1),
};
const std::array<Square, 8> Validator::king_move = {
    Square(1, 1), Square(-1, 1), Square(-1, -1), Square(1, -1),
    Square(1, 0), Square(-1, 0), Square(0, 1),   Square(0, -1),
};

bool Validator::validateMove(int origen, int destino, const Historia& h) {
    if (origen == destino || !valido(origen) || !valido(destino)) return false;
    // The private tests take no arguments, so the squares and the record are passed through these
    // members.
    m_stop = destino;
    m_start = origen;
    m_history = &h;
    // The colour is noted before the move: afterwards the origin is empty, and an
    // empty cell's colour bit would read as White.
    const int pieza = m_position.tab[origen];
    // A false result can still leave the board changed: the check test runs after the piece has
    // moved, so callers that try another move start from a fresh copy, as JaqueMate does.
    const bool ok = validateMechanics() && !inCheck(color(pieza));
    m_history = nullptr;
    return ok;
}

bool Validator::validateMechanics() {
    const int p = m_position.tab[m_start];
    if (p < 0) return false;
    // Only the side to move may move; colour() gives 8 or 0, the same values turno is compared
    // against.
    if (color(p) != m_history->turno) return false;
    switch (tipo(p)) {
        // Each alternative that fails returns before touching the board, so the first one that
        // succeeds is the one applied.
        case Position::PAWN: return pawnMove() || pawnCapture() || epCapture();
        case Position::ROOK: return orthogonal();
        case Position::KNIGHT: return octagonal();
        case Position::BISHOP: return diagonal();
        case Position::QUEEN: return orthogonal() || diagonal();
        case Position::KING: return adjacent() || checkCastle();
        default: return false;
    }
}

bool Validator::pieceMove() {
    auto& b = m_position.tab;
    const int p = b[m_start];
    // Own-colour captures are refused; empty cells are excluded first because their colour bit
    // reads as White.
    if (b[m_stop] >= 0 && color(b[m_stop]) == color(p)) return false;
    b[m_stop] = p;
    b[m_start] = VACIO;
    return true;
}

bool Validator::diagonal() {
    const int dc = m_stop % 8 - m_start % 8;
    const int dr = m_stop / 8 - m_start / 8;
    if (std::abs(dc) != std::abs(dr)) return false;
    // Example: from c1 (58) to f4 (37), dc = 3 and dr = -3, so step = 1 - 8 = -7, visiting 51 and
    // 44 before stopping at 37.
    const int step = (dc > 0 ? 1 : -1) + (dr > 0 ? 8 : -8);
    for (int i = m_start + step; i != m_stop; i += step)
        if (m_position.tab[i] >= 0) return false;
    return pieceMove();
}

bool Validator::orthogonal() {
    int step;
    // A difference divisible by 8 means the same column.
    if ((m_stop - m_start) % 8 == 0) {
        step = m_stop > m_start ? 8 : -8;
    } else {
        // Example: from h8 (7) to a7 (8) the difference is 1, but the rows differ, so this
        // wrap-around is refused.
        if (m_stop / 8 != m_start / 8) return false;
        step = m_stop > m_start ? 1 : -1;
    }
    for (int i = m_start + step; i != m_stop; i += step)
        if (m_position.tab[i] >= 0) return false;
    return pieceMove();
}

bool Validator::octagonal() {
    const int dc = std::abs(m_stop % 8 - m_start % 8);
    const int dr = std::abs(m_stop / 8 - m_start / 8);
    if (!((dc == 2 && dr == 1) || (dc == 1 && dr == 2))) return false;
    return pieceMove();
}

bool Validator::adjacent() {
    const int dc = std::abs(m_stop % 8 - m_start % 8);
    const int dr = std::abs(m_stop / 8 - m_start / 8);
    if (dc > 1 || dr > 1) return false;
    return pieceMove();
}

bool Validator::pawnMove() {
    const auto& b = m_position.tab;
    const int o = m_start;
    const int d = m_stop;
    if (o % 8 != d % 8 || b[d] >= 0) return false;
    // The destination is compared first; the square in between is read only for a
    // double step from the home rank, so pawns on an end rank never index off the board.
    bool ok = false;
    if (b[o] == 8) {
        // White pawns (code 8) move towards lower indices and may double-step only from row 6
        // (rank 2) over an empty cell; black pawns (code 0) mirror this from row 1.
        ok = d == o - 8 || (d == o - 16 && o / 8 == 6 && b[o - 8] < 0);
    } else if (b[o] == 0) {
        ok = d == o + 8 || (d == o + 16 && o / 8 == 1 && b[o + 8] < 0);
    }
    return ok && pieceMove();
}

bool Validator::pawnCapture() {
    const auto& b = m_position.tab;
    const int dc = m_stop % 8 - m_start % 8;
    const int dr = m_stop / 8 - m_start / 8;
    if (std::abs(dc) != 1 || b[m_stop] < 0) return false;
    // The row must change by one towards the opponent: -1 for a White pawn, +1 otherwise.
    if (dr != (b[m_start] == 8 ? -1 : 1)) return false;
    return pieceMove();
}

bool Validator::epCapture() {
    auto& b = m_position.tab;
    const int o = m_start;
    const int d = m_stop;
    if (std::abs(d % 8 - o % 8) != 1) return false;
    const int p = b[o];
    const bool blanco = p == 8;
    // A White pawn must capture from row 3 (rank 5) to row 2; a Black one from row 4 to row 5.
    if (blanco ? !(o / 8 == 3 && d / 8 == 2) : !(o / 8 == 4 && d / 8 == 5)) return false;
    // The taken pawn stands beside the origin, in the destination's column: from e5 (28) to d6
    // (19), tomada = 24 + 3 = 27, which is d5.
    const int tomada = 8 * (o / 8) + d % 8;
    if (b[tomada] != (blanco ? 0 : 8)) return false;
    if (b[d] >= 0) return false;
    if (!m_history->habilitado_al_paso(tomada)) return false;
    b[d] = p;
    b[tomada] = VACIO;
    b[o] = VACIO;
    return true;
}

bool Validator::checkCastle() {
    auto& b = m_position.tab;
    const int rey = b[m_start];
    const int propio = color(rey);
    const int enemigo = 8 - propio;
    const int torre = propio | Position::ROOK;
    // propio >> 3 gives 1 for White (8) and 0 for Black.
    for (const Enroque& en : ENROQUES[propio >> 3]) {
        if (m_start != en.rey_desde || m_stop != en.rey_hasta) continue;
        const int paso = en.torre_desde > en.rey_desde ? 1 : -1;
        // Every cell strictly between the king and the rook must be empty.
        for (int c = en.rey_desde + paso; c != en.torre_desde; c += paso)
            if (b[c] >= 0) return false;
        if (b[en.torre_desde] != torre) return false;
        if (m_history->rey_movido(propio)) return false;
        if (squareAttacked(en.rey_desde, enemigo) || squareAttacked(en.torre_hasta, enemigo)) return false;
        b[en.rey_hasta] = rey;
        b[en.rey_desde] = VACIO;
        b[en.torre_hasta] = torre;
        b[en.torre_desde] = VACIO;
        return true;
    }
    return false;
}

bool Validator::inCheck(int colour) const {
    const int rey = colour | Position::KING;
    for (int i = 0; i < 64; ++i)
        if (m_position.tab[i] == rey) return squareAttacked(i, 8 - colour);
    return false;
}

bool Validator::squareAttacked(int square, int a) const {
    const auto& b = m_position.tab;
    const int r0 = square / 8;
    const int c0 = square % 8;
    // The row and column are range-checked before indexing, so offsets that leave the board are
    // discarded instead of wrapping into a neighbouring row.
    auto holds = [&](int r, int c, int code) {
        const Square s(r, c);
        return s.isValid() && b[8 * r + c] == code;
    };
    for (int i = 0; i < 8; ++i) {
        if (holds(r0 + knight_move[i].row, c0 + knight_move[i].col, a | Position::KNIGHT)) return true;
        if (holds(r0 + king_move[i].row, c0 + king_move[i].col, a | Position::KING)) return true;
    }
    // A white pawn attacks from the row below (towards rank 1), a black one from above.
    const int pr = a == Position::WHITE ? r0 + 1 : r0 - 1;
    // PAWN is 0, so the attacking pawn's code equals the colour value `a`.
    if (holds(pr, c0 - 1, a) || holds(pr, c0 + 1, a)) return true;
    auto slide = [&](int from, int to, int other) {
        for (int i = from; i <= to; ++i) {
            Square s(r0 + king_move[i].row, c0 + king_move[i].col);
            // Each ray passes over empty cells to the first occupied square or the edge; only that
            // first piece can attack along the ray.
            while (s.isValid() && b[8 * s.row + s.col] < 0) {
                s.row += king_move[i].row;
                s.col += king_move[i].col;
            }
            if (s.isValid()) {
                const int c = b[8 * s.row + s.col];
                if (c == (a | Position::QUEEN) || c == (a | other)) return true;
            }
        }
        return false;
    };
    // Diagonal rays are matched against a bishop or queen, orthogonal rays against a rook or
    // queen.
    return slide(0, 3, Position::BISHOP) || slide(4, 7, Position::ROOK);
}

bool Validator::JaqueMate(const Historia& h) {
    // The board is saved here because each move that validateMove accepts changes m_position.
    const Position guardada = m_position;
    const int turno = h.turno;
    if (!inCheck(turno)) return false;
    for (int o = 0; o < 64; ++o) {
        const int p = guardada.tab[o];
        if (p < 0 || color(p) != turno) continue;
        for (int d = 0; d < 64; ++d) {
            m_position.copy(guardada);
            // Every pair of cells is tried, and validateMove rejects the illegal ones; the first
            // legal move ends the search with the board restored.
            if (validateMove(o, d, h) && !inCheck(turno)) {
                m_position.copy(guardada);
                return false;
            }
        }
    }
    m_position.copy(guardada);
    return true;
}

}  // namespace torremanta
