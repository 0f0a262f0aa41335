#pragma once
// The four style features of a player's position, and the game phase of a replayed
// master game. A colour other than 8 counts as Black.

#include <string>
#include <vector>

#include "board/position.h"

namespace torremanta::estilo {

// "iguales" when both kings stand on files a-d or both on files e-h, else "opuestos".
// A missing king counts as standing on files a-d.
std::string situacion_reyes(const Position& tablero);
// The player's pieces other than pawns (the king included) on the player's fourth rank
// or beyond, capped at 4.
int num_piezas_en_tercera_fila_o_mas(const Position& tablero, int color);
// The player's pawns on the three files around the enemy king, on the enemy's second to
// fifth ranks, capped at 3. The neighbouring files are index offsets, so they wrap
// across the a and h files; a missing enemy king counts as column -1.
int peones_columnas_rey_contrario(const Position& tablero, int color);
// First-move value ("c4" ... "otro_b" for White, "c5" ... "otro_n" for Black) named by
// the destination cell of the player's first move: board 0 for colour 8, board 1
// otherwise. A list without that board gives the empty text.
std::string obtener_primer_movimiento(const std::vector<Position>& tableros, int color);
// Phase of board n of a replayed game (the position after half-move n + 1): 1 up to
// n = 9, then 2 with more than 10 pieces and a queen, else 3.
int etapa_juego(const Position& tablero, int n);

}  // namespace torremanta::estilo
