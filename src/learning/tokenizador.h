#pragma once
// The blank-terminated tokenizer of both training databases ("aprendizaje.txt" and the
// opponent-style files): one row of text tokens per line.
//
// Rules: only the blank (code 32) separates; every token ends at a blank or at the end
// of its line, so a line whose last token lacks its blank gives the same tokens as with
// it. Two blanks in a row give an empty token, a blank at the start of a line an empty
// first token, and an empty line a row without tokens. Lines are split as
// board/lineas.h splits them (LF, CR or CRLF; a byte-order mark skipped).

#include <string>
#include <string_view>
#include <vector>

namespace torremanta {

using Fila = std::vector<std::string>;
using Filas = std::vector<Fila>;

// Receives the tokens of a file as it is read. The view given to `token` is valid only
// during the call. `fin_linea` closes every complete line, the last one included.
class ReceptorTokens {
public:
    virtual ~ReceptorTokens() = default;
    virtual void token(std::string_view texto) = 0;
    virtual void fin_linea() = 0;
};

// Streams the named file into `receptor` in one pass with a bounded buffer. Returns true
// when the whole file was read; false when it could not be opened or a read failed, in
// which case the lines completed before the failure have been delivered and nothing of
// a partly read line. Prints nothing.
bool recorrer_tokens(const std::string& nombre, ReceptorTokens& receptor);

// Streams the named file like `recorrer_tokens`; on failure prints the console line
// "No se pudo abrir el archivo". Both database readers report through this.
bool recorrer_tokens_avisando(const std::string& nombre, ReceptorTokens& receptor);

// The rows of a database file and whether it could be read to its end.
struct LecturaFilas {
    Filas filas;   // complete lines read, in file order (none when the file did not open)
    bool leido;    // false: could not be opened or read; the console line was printed
};

// Reads the named file into rows, printing "No se pudo abrir el archivo" on failure.
LecturaFilas leer_filas(const std::string& nombre);

}  // namespace torremanta
