#pragma once
// Opponent-style database: the records of "adaptacion.txt" and the per-master files,
// the four style features of a player's position, the import of master games and the
// generation of the per-master files. The class holds no state.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/position.h"

namespace torremanta {

class ArchivoAdaptacion {
public:
    // The name is accepted and not used: every operation names its own file.
    explicit ArchivoAdaptacion(const std::string& nombre = "adaptacion.txt");

    // --- Database -------------------------------------------------------------------
    // Rows of blank-terminated tokens, one row per line of the named file (the shared
    // tokenizer of learning/tokenizador.h). A file that cannot be opened or read prints
    // "No se pudo abrir el archivo" and gives the lines read before the failure.
    std::vector<std::vector<std::string>> leer_fichero(const std::string& nombre) const;

    // --- Style features -------------------------------------------------------------
    // Measurements of one player's position. A colour other than 8 counts as Black.

    // "iguales" when both kings stand on files a-d or both on files e-h, else
    // "opuestos". A missing king counts as standing on files a-d.
    std::string situacion_reyes(const Position& tablero) const;
    // The player's pieces other than pawns (the king included) on the player's fourth
    // rank or beyond, capped at 4.
    int num_piezas_en_tercera_fila_o_mas(const Position& tablero, int color) const;
    // The player's pawns on the three files around the enemy king, on the enemy's second
    // to fifth ranks, capped at 3. The neighbouring files are index offsets, so they wrap
    // across the a and h files; a missing enemy king counts as column -1.
    int peones_columnas_rey_contrario(const Position& tablero, int color) const;
    // 0 <= casilla <= 63.
    bool valido(int casilla) const;
    // First-move value ("c4" ... "otro_b" for White, "c5" ... "otro_n" for Black) named by
    // the destination cell of the player's first move: board 0 for colour 8, board 1
    // otherwise. A list without that board gives the empty text.
    std::string obtener_primer_movimiento(const std::vector<Position>& tableros, int color) const;
    // Phase of board n of a replayed game (the position after half-move n + 1): 1 up to
    // n = 9, then 2 with more than 10 pieces and a queen, else 3.
    int etapa_juego(const Position& tablero, int n) const;

    // --- Master-game import ---------------------------------------------------------
    // Master-game files in a restricted portable game notation. Lines end with LF, CR or
    // CRLF; a leading UTF-8 byte-order mark is skipped; lines of blanks and tabs count as
    // empty. A file that cannot be read prints "No se pudo abrir el archivo" and gives
    // what was gathered before the failure.

    // Piece code named by a move's piece letter K, Q, R, B or N; any other character
    // (a file letter) names the pawn.
    int obtener_pieza(char letra, int color) const;
    // The same for the text's first character; an empty text names the pawn.
    int obtener_pieza(const std::string& texto, int color) const;
    // "a".."h" give 0..7; any other character -1.
    int obtener_col(char letra) const;
    // Row of a rank digit: 8 minus its value ("8" gives 0, "1" gives 7).
    int obtener_fila(char digito) const;
    // Destination index from the move's last two characters, a final "+" or "#" aside.
    // Characters out of range give a meaningless index; a text too short gives -1.
    int obtener_destino(const std::string& jugada) const;
    // Sets the four cells of castling for colour 8 or 0 on `tablero` and returns it; any
    // other colour leaves it unchanged. Nothing is tested.
    Position& enroque_largo(const std::string& jugada, Position& tablero, int color) const;
    Position& enroque_corto(const std::string& jugada, Position& tablero, int color) const;
    // Makes the promotion written in `jugada` (e8=Q, exd8=N+) on `tablero` and returns it:
    // the pawn's cell on the seventh (second) rank is emptied and the destination gets
    // the piece of the letter after "=", a pawn for a letter other than K, Q, R, B, N.
    // Nothing is tested; a text too short for its form leaves the board unchanged.
    Position& coronacion(const std::string& jugada, Position& tablero, int color) const;
    // Tokens of one game's move text, ending at blanks and after the point of a move
    // number written against its move ("1.e4" gives "1.", "e4"). Two blanks count as one.
    std::vector<std::string> transformar_a_vector(const std::string& texto) const;
    // Games of a master-game file in file order, each its list of move-text tokens, the
    // last one the result. Tag lines and empty lines separate games, but an empty line
    // inside a brace comment does not end its game. A game with a "[FEN " tag keeps its
    // place with no tokens; a block holding no move text (a comment, "%" lines, stray
    // text) is no game. Each such case prints one console line.
    std::vector<std::vector<std::string>> obtener_vector_partidas(const std::string& nombre) const;
    // Plays one move (as written in the accepted dialect) for `color` (8 or 0) on
    // `tablero` and returns a copy of the board after it. A move that matches no legal
    // move of that side gives nothing and leaves the board as it was.
    std::optional<Position> modificar_tablero(Position& tablero, const std::string& jugada, int color) const;
    // Per game, the boards after each of its half-moves, replayed from the initial
    // set-up; every third token (the move numbers) and the last (the result) are not
    // played. A token that cannot be played ends its game with the boards so far and
    // prints one console line naming the token, the game number and `archivo`.
    std::vector<std::vector<Position>> obtener_vector_tableros(
        const std::vector<std::vector<std::string>>& partidas, const std::string& archivo = "") const;
    // One colour per line of the file longer than 15 characters whose first 14 equal a
    // prefix: 0 for `negro`, then 8 for `blanco`.
    std::vector<int> obtener_colores_partidas(
        const std::string& negro, const std::string& blanco, const std::string& nombre) const;

    // --- Per-master file generation -------------------------------------------------
    // Replays the three master collections of `carpeta` and writes, created or truncated
    // every run, "adaptaciondravenkmoltrevo.txt" (ATACANTE), "adaptacionsulvet.txt"
    // (DEFENSIVO) and "adaptacionobrantel.txt" (MIXTO): one record per position after a
    // master's own move in the opening and middle game. Progress goes to the console.
    // False when an input could not be read or an output could not be written.
    bool generar_BD_entrenamento_clasificador_oponente(const std::filesystem::path& carpeta = ".") const;
};

}  // namespace torremanta
