#pragma once
// Master-game files in a restricted portable game notation: reading their games and
// colours, and replaying their moves. Lines end with LF, CR or CRLF; a leading UTF-8
// byte-order mark is skipped; lines of blanks and tabs count as empty. A file that
// cannot be read prints "No se pudo abrir el archivo <ruta>: <cause>" (the path as
// texto_visible shows it) and gives what was gathered before the failure.

#include <optional>
#include <string>
#include <vector>

#include "board/position.h"

namespace torremanta::importacion {

// Piece code named by a move's piece letter K, Q, R, B or N; any other character (a
// file letter) names the pawn. A colour other than 8 counts as Black.
int obtener_pieza(char letra, int color);
// The same for the text's first character; an empty text names the pawn.
int obtener_pieza(const std::string& texto, int color);
// "a".."h" give 0..7; any other character -1.
int obtener_col(char letra);
// Row of a digit: 8 minus its value ("8" gives 0, "1" gives 7); -1 for a non-digit.
int obtener_fila(char digito);
// Destination index from the move's last two characters, a final "+" or "#" aside.
// Characters out of range give a meaningless index; a text too short gives -1.
int obtener_destino(const std::string& jugada);
// Sets the four cells of castling for colour 8 or 0 on `tablero` and returns it; any
// other colour leaves it unchanged. Nothing is tested.
Position& enroque_largo(const std::string& jugada, Position& tablero, int color);
Position& enroque_corto(const std::string& jugada, Position& tablero, int color);
// Makes the promotion written in `jugada` (e8=Q, exd8=N+) on `tablero` and returns it:
// the pawn's cell on the seventh (second) rank is emptied and the destination gets the
// piece of the letter after "=", a pawn for a letter other than K, Q, R, B, N. Nothing
// is tested; a text too short for its form leaves the board unchanged.
Position& coronacion(const std::string& jugada, Position& tablero, int color);
// Tokens of one game's move text, ending at blanks and after the point of a move number
// written against its move ("1.e4" gives "1.", "e4"). Two blanks count as one.
std::vector<std::string> transformar_a_vector(const std::string& texto);
// Games of a master-game file in file order, each its list of move-text tokens, the last
// one the result. Tag lines and empty lines separate games, but an empty line inside a
// brace comment does not end its game. A game with a "[FEN " tag keeps its place with no
// tokens; a block holding no move text (a comment, "%" lines, stray text) is no game.
// Each such case prints one console line.
std::vector<std::vector<std::string>> obtener_vector_partidas(const std::string& nombre);
// Plays one move (as written in the accepted dialect) for `color` (8 or 0) on `tablero`
// and returns a copy of the board after it. A move that matches no legal move of that
// side gives nothing and leaves the board as it was.
std::optional<Position> modificar_tablero(Position& tablero, const std::string& jugada, int color);
// Per game, the boards after each of its half-moves, replayed from the initial set-up;
// every third token (the move numbers) and the last (the result) are not played. A token
// that cannot be played ends its game with the boards so far and prints one console line
// naming the token, the game number and `archivo`.
std::vector<std::vector<Position>> obtener_vector_tableros(const std::vector<std::vector<std::string>>& partidas,
                                                           const std::string& archivo = "");
// One colour per line of the file longer than 15 characters whose first 14 equal a
// prefix: 0 for `negro`, then 8 for `blanco`.
std::vector<int> obtener_colores_partidas(const std::string& negro, const std::string& blanco,
                                          const std::string& nombre);

// Games of the file at `ruta` as obtener_vector_partidas reads them; console lines about
// its games name the file `nombre`. False when the file could not be read (the console
// line naming `ruta` and the cause is printed, `causa` when given holds why as
// LectorLineas::causa gives it, and the games read before the failure are kept);
// anything but a regular file (a pipe, a folder, a device) is read as a file that could
// not be opened, without waiting.
bool leer_partidas(const std::string& ruta, const std::string& nombre,
                   std::vector<std::vector<std::string>>& partidas, int* causa = nullptr);
// Colours as obtener_colores_partidas reads them; false when the file could not be read
// or is not a regular file, as for leer_partidas.
bool leer_colores(const std::string& negro, const std::string& blanco, const std::string& ruta,
                  std::vector<int>& colores, int* causa = nullptr);

}  // namespace torremanta::importacion
