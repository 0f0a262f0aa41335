#pragma once
// Position files: the 64 cells of one board as text. Eight lines, rank 8 first, each of
// eight four-character cells ("WK  ", "BP  ", "--  "), one line feed between lines and
// none after the last: 263 bytes.

#include <string>
#include <string_view>

#include "board/position.h"

namespace torremanta {

// A position file at one path. Holds only the path; no file stays open between calls.
class Edicion {
public:
    // Path of the file, used as given (no extension added).
    std::string nombre_archivo;

    // Stores the path; opens nothing.
    explicit Edicion(std::string nombre);
    virtual ~Edicion() = default;

    // Replaces the file's content with the 263-byte text of `cells` through
    // reemplazar_archivo (base/reemplazo.h), which tells what it refuses and what a failed
    // or interrupted save leaves; every cell is checked before the file is touched.
    // Throws ErrorES for a cell that is no piece code nor empty, and, with a text that
    // names the file, for any failure to write.
    virtual void salvar_posicion(const Position::Cells& cells) const;

    // Reads the board back. Lines may end in LF, CR or CRLF, and a UTF-8 byte-order mark
    // before the first line is no part of it (base/lineas.h splits them); only the first two
    // characters of each cell count, case-sensitively, and anything else reads as an
    // empty cell. Throws ErrorES when the path is not a readable regular file (a pipe is
    // refused without waiting for a writer), or when it has fewer than eight lines or
    // one of them is shorter than 30 characters.
    virtual Position::Cells cargar_posicion() const;

    // The 263-byte text of a board. Throws ErrorES for a cell without a token.
    static std::string texto_posicion(const Position::Cells& cells);
    // The board of a text in the position-file format (same rules as cargar_posicion).
    static Position::Cells leer_texto(std::string_view texto);
};

}  // namespace torremanta
