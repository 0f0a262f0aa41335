/*
 * Serves the fuzz targets with shared helpers. A static object sends the console into a stream
 * that drops all output for the life of the process. A temporary folder, made on the first call to
 * escribir_entrada and removed by its static destructor at normal exit, holds one input file that
 * each call overwrites. fallo prints and aborts. filas_de_texto splits text into rows of tokens.
 */
#include "apoyo.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <system_error>

#include "base/consola.h"

namespace torremanta::fuzz {

namespace {

namespace fs = std::filesystem;

// Formats everything it is given and keeps nothing, so console code still runs.
class Descarte : public std::streambuf {
protected:
    // Returning not_eof(c) reports the character as taken; returning eof would put the stream in a
    // failed state.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    // Claims all n bytes were written, so the stream never sees a short write.
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct Silencio {
    Descarte descarte;
    std::ostream nula{&descarte};
    Silencio() { redirigir_consola(&nula); }
    ~Silencio() { redirigir_consola(nullptr); }
};
// Built during static initialisation, so output is silenced before any target runs.
const Silencio silencio;

// The process's own folder for its input file.
class Carpeta {
public:
    Carpeta() {
        std::error_code ec;
        std::string plantilla = (fs::temp_directory_path(ec) / "torremanta-fuzz-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why the template is a mutable string.
        if (ec || ::mkdtemp(plantilla.data()) == nullptr) fallo("no se pudo crear la carpeta temporal");
        carpeta_ = plantilla;
        archivo_ = (carpeta_ / "entrada").string();
    }
    ~Carpeta() {
        std::error_code ec;
        fs::remove_all(carpeta_, ec);
    }
    const std::string& archivo() const { return archivo_; }

private:
    fs::path carpeta_;
    std::string archivo_;
};

}  // namespace

const std::string& escribir_entrada(std::string_view bytes) {
    static const Carpeta carpeta;
    // Mode "wb" truncates the file, so the bytes of the last call replace any earlier input.
    std::FILE* f = std::fopen(carpeta.archivo().c_str(), "wb");
    if (f == nullptr) fallo("no se pudo abrir " + carpeta.archivo());
    const bool escrito = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short write, so the handle is never leaked; it is checked because
    // buffered data can fail to reach the file only at close.
    if (std::fclose(f) != 0 || !escrito) fallo("no se pudo escribir " + carpeta.archivo());
    return carpeta.archivo();
}

void fallo(const std::string& que) {
    std::fprintf(stderr, "FALLO: %s\n", que.c_str());
    std::fflush(stderr);
    std::abort();
}

std::vector<std::vector<std::string>> filas_de_texto(std::string_view texto, std::size_t max_linea) {
    if (texto.starts_with("\xEF\xBB\xBF")) texto.remove_prefix(3);
    std::vector<std::vector<std::string>> filas;
    std::vector<std::string> fila;
    std::string token;
    bool en_linea = false;  // some character of the current line has been read
    std::size_t largo = 0;  // characters of the current line
    const auto cerrar_linea = [&] {
        if (!token.empty()) fila.push_back(token);
        // largo counts characters but not line endings: with max_linea 3, "ab c" has largo 4 and
        // gives no row.
        if (largo <= max_linea) filas.push_back(fila);
        fila.clear();
        token.clear();
        en_linea = false;
        largo = 0;
    };
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            cerrar_linea();
            // A CR followed by LF is one line end. A lone CR or LF also ends a line, and an empty
            // line gives an empty row.
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else if (c == ' ') {
            // A blank pushes the token even when it is empty: "a  b" gives {"a","","b"}. At the
            // end of a line an empty token is dropped, so "a " gives {"a"}.
            fila.push_back(token);
            token.clear();
            en_linea = true;
            ++largo;
        } else {
            token += c;
            en_linea = true;
            ++largo;
        }
    }
    // A final line with no line end is closed only if it has characters, so text ending in a line
    // feed gets no extra empty row.
    if (en_linea) cerrar_linea();
    return filas;
}

}  // namespace torremanta::fuzz
