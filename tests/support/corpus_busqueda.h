#pragma once
// Game records for testing and measuring the search: positions with the histories that
// lead to them (repetition lines, castling, en passant, promotions, the end of the
// opening phase at 10 entries) and odd boards from position files.

#include <string>
#include <vector>

#include "board/historia.h"

namespace torremanta::test {

struct CasoBusqueda {
    std::string nombre;
    Historia h;
};

// The record of the FEN's position followed by the moves, in coordinates ("e2e4 e7e5";
// castling is the king's move). Throws std::invalid_argument for an illegal move.
Historia partida(const std::string& fen, const std::string& jugadas);
// The same from the initial set-up.
Historia partida(const std::string& jugadas);

// A record whose last position is the board of a position file in tests/data/tableros,
// after the initial set-up, with the given side to move and both kings free to castle.
Historia partida_archivo(const std::string& archivo, int turno);

// Designed cases followed by seeded random games: at least 50 records.
std::vector<CasoBusqueda> corpus_busqueda();

// Twenty fixed records for the speed measurements.
std::vector<CasoBusqueda> suite_rendimiento();

}  // namespace torremanta::test
