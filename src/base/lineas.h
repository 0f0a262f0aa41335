#pragma once
// Reading text line by line, whatever its line ends. Every reader of text files (position
// files, the databases, master-game collections) goes through here, so all of them split
// lines by the same rule.

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/archivo.h"

namespace torremanta {

// Reads a file line by line in one pass, holding one 64 KB buffer (larger only while a
// single line does not fit in it). LF, CR and CRLF each end a line and are not part of
// it; a UTF-8 byte-order mark at the start of the file is skipped; a last line without
// a line end is still a line. Prints nothing of its own; with `compartido`, on a file
// system that keeps no advisory locks, abrir_lectura prints its console line that the
// file is read without a lock.
class LectorLineas {
public:
    static constexpr std::size_t SIN_LIMITE = static_cast<std::size_t>(-1);

    // With `max_linea`, a longer line is delivered cut to its first `max_linea` bytes and
    // the rest of it is skipped as it is read, so memory stays bounded whatever the file;
    // `cortada` tells such a line apart. Only a regular file is read, under a shared lock
    // with `compartido` (abrir_lectura, archivo.h); a path refused there is read as one
    // that could not be opened.
    explicit LectorLineas(const std::string& ruta, std::size_t max_linea = SIN_LIMITE, bool compartido = false);
    // The lines of a text held in memory, by the same rules as a file's (a copy is kept).
    static LectorLineas de_texto(std::string_view texto);

    // The next line without its line end, valid until the next call. False after the
    // last line, and at once when the file could not be opened or a read failed: the
    // lines completed before the failure are delivered, a partly read one is not.
    bool siguiente(std::string_view& linea);
    // Whether the line last returned was longer than `max_linea` and so cut.
    bool cortada() const { return cortada_; }
    // Number (from 1) of the line last returned.
    std::size_t numero() const { return numero_; }
    // Whether the file was opened (a text always is).
    bool abierto() const { return abierto_; }
    // Once `siguiente` has returned false: whether the file was opened and read to its end.
    bool leido() const { return abierto_ && agotado_ && !error_; }
    // Once `siguiente` has returned false: why the file could not be opened or read to its
    // end, as a system error number or NO_ES_REGULAR (base/error_es.h), never 0 then (EIO
    // where the system named no cause); 0 when it was.
    int causa() const { return leido() ? 0 : causa_ != 0 ? causa_ : EIO; }

private:
    // The descriptor read, closed with the reader.
    class Fichero {
    public:
        explicit Fichero(int fd = -1) : fd_(fd) {}
        Fichero(Fichero&& otro) noexcept : fd_(std::exchange(otro.fd_, -1)) {}
        Fichero& operator=(Fichero&& otro) noexcept {
            std::swap(fd_, otro.fd_);
            return *this;
        }
        ~Fichero();
        int get() const { return fd_; }

    private:
        int fd_;
    };
    LectorLineas() = default;
    // Moves the unfinished line to the front of the buffer and reads after it.
    void rellenar();
    // Steps over a byte-order mark at the start of the buffer.
    void saltar_marca();
    // Position of the first LF or CR at or after k, or fin_ when there is none.
    std::size_t fin_de_linea(std::size_t k) const;

    int causa_ = 0;  // set while fichero_ is opened, so declared before it
    Fichero fichero_;
    std::vector<char> buf_;
    std::size_t pos_ = 0;  // start of the next line
    std::size_t fin_ = 0;  // end of the bytes read
    std::size_t numero_ = 0;
    std::size_t max_linea_ = SIN_LIMITE;
    bool abierto_ = false;
    bool tras_cr_ = false;  // a line ended at a CR that was the last byte read
    bool agotado_ = false;  // nothing more to read: end of file or failure
    bool error_ = false;
    bool cortada_ = false;
    bool saltado_ = false;  // bytes of the current line were dropped past the cap
};

// Once `lector` is done (its last `siguiente` returned false): whether it read the file
// at `ruta` to its end (LectorLineas::leido). When not, prints the console line "No se
// pudo abrir el archivo <ruta>: <cause>" (the path through texto_visible, base/consola.h)
// and puts why in `causa`, when given (LectorLineas::causa; 0 when the file was read).
bool leido_o_avisado(const LectorLineas& lector, const std::string& ruta, int* causa = nullptr);

// Nothing but blanks and tabs (or nothing at all).
bool linea_vacia(std::string_view linea);

}  // namespace torremanta
