#pragma once
// The game log: a fixed header at the start of every game, then one full move per line
// in the program's long algebraic form ("1. e2-e4 e7-e5", " O-O", "e5xd6ep", "=Q",
// "+", "#"). Every write opens the file for appending, writes once and closes, so
// several games may share one file; their lines interleave in the order played.

#include <string>

#include "board/historia.h"
#include "board/position.h"

namespace torremanta {

// Log writer for one game: its move numbers start at 1 and are never reset.
class PGN {
public:
    // Path of the log file.
    std::string nombre_archivo;
    // Number of the next full move; advanced by every White half-move written.
    int num = 1;

    // Stores the path; opens nothing.
    explicit PGN(std::string nombre);

    // Appends the 176-character header (tag pairs, then an empty line).
    // Throws ErrorES when the file cannot be opened, written or closed.
    void cabecera() const;

    // Appends the half-move from `origen` to `destino`. `h` holds at least two positions,
    // the next-to-last being the board before the move and the last the board after
    // it, and `h.turno` is already the side that moves next. Piece, capture and en
    // passant are read from the board before the move, check and mate from `h`.
    // Throws ErrorES on a failed open (the file and `num` are then unchanged), write
    // or close; std::invalid_argument when `h` or the squares cannot describe a move.
    void escribir_en_archivo_pgn(const Historia& h, int origen, int destino);

    // A pawn of either colour steps one row and one column onto an empty cell of `b`.
    static bool captura_al_paso(const Position& b, int origen, int destino);
    // Rank digit of a square: "8" for row 0 to "1" for row 7.
    static std::string obtener_fila(int square);
    // File letter "a".."h" of a square; empty for a negative index.
    static std::string obtener_col(int square);

    // The header text written by cabecera.
    static const std::string& texto_cabecera();
};

}  // namespace torremanta
