#pragma once
// Reading text files line by line, whatever their line ends.

#include <cstddef>
#include <string>
#include <string_view>

namespace torremanta {

// Every byte of the file at `ruta`. False when it cannot be opened or read to its end;
// `texto` then holds the bytes read before the failure.
bool leer_texto(const std::string& ruta, std::string& texto);

// The lines of a text. LF, CR and CRLF each end a line; a UTF-8 byte-order mark at the
// start is skipped; a last line without a line end still counts. Views point into the
// text given, which must outlive the reader.
class Lineas {
public:
    explicit Lineas(std::string_view texto);
    // The next line without its line end; false after the last line.
    bool siguiente(std::string_view& linea);
    // Number (from 1) of the line last returned.
    std::size_t numero() const { return numero_; }

private:
    std::string_view texto_;
    std::size_t pos_ = 0;
    std::size_t numero_ = 0;
};

// Nothing but blanks and tabs (or nothing at all).
bool linea_vacia(std::string_view linea);

}  // namespace torremanta
