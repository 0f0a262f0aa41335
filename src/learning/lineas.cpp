/*
 * Reads a file whole, then hands out its lines as views into that text, each call to
 * Lineas::siguiente moving one shared position forward and counting the line.
 */
#include "learning/lineas.h"

#include <cstdio>
#include <memory>

namespace torremanta {

bool leer_texto(const std::string& ruta, std::string& texto) {
    texto.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(ruta.c_str(), "rb"), &std::fclose);
    if (!f) return false;
    char bloque[1 << 16];
    std::size_t n;
    while ((n = std::fread(bloque, 1, sizeof bloque, f.get())) > 0) texto.append(bloque, n);
    // A folder opens on some systems and only fails on the first read.
    return !std::ferror(f.get());
}

Lineas::Lineas(std::string_view texto) : texto_(texto) {
    if (texto_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

bool Lineas::siguiente(std::string_view& linea) {
    if (pos_ >= texto_.size()) return false;
    const std::size_t fin = texto_.find_first_of("\r\n", pos_);
    if (fin == std::string_view::npos) {
        linea = texto_.substr(pos_);
        pos_ = texto_.size();
    } else {
        linea = texto_.substr(pos_, fin - pos_);
        pos_ = fin + 1;
        // A CR directly followed by LF ends one line, not two: for "a\r\nb" the end is found at 1,
        // pos_ goes to 2 and then past the LF to 3.
        if (texto_[fin] == '\r' && pos_ < texto_.size() && texto_[pos_] == '\n') ++pos_;
    }
    ++numero_;
    return true;
}

bool linea_vacia(std::string_view linea) {
    return linea.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace torremanta
