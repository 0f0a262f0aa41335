#pragma once
// Helpers for the master-game tests: a temporary folder, console capture, and boards
// written as FEN piece placements.

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "board/position.h"
#include "apoyo.h"

namespace torremanta::test {

// A temporary folder with the few file helpers these tests use.
class Carpeta : public CarpetaTemporal {
public:
    std::string archivo(const std::string& nombre) const { return *this / nombre; }
    void escribir(const std::string& nombre, const std::string& texto) const {
        test::escribir(archivo(nombre), texto);
    }
    std::string leer(const std::string& nombre) const { return test::leer(archivo(nombre)); }
    // Names of the entries of the folder, sorted.
    std::vector<std::string> contenido() const {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(ruta())) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
};

// The console captured while it lives, also as lines.
class Consola : public CapturaConsola {
public:
    std::vector<std::string> lineas() const {
        std::vector<std::string> v;
        std::istringstream s(texto());
        for (std::string l; std::getline(s, l);) v.push_back(l);
        return v;
    }
};

// FEN piece placement of a board ("rnbqkbnr/pppppppp/8/...").
inline std::string colocacion(const Position& p) {
    static const char letras[] = "prnbqk??PRNBQK";
    std::string s;
    for (int fila = 0; fila < 8; ++fila) {
        int vacias = 0;
        for (int col = 0; col < 8; ++col) {
            const int c = p.tab[8 * fila + col];
            if (c < 0) { ++vacias; continue; }
            if (vacias) s += static_cast<char>('0' + vacias);
            vacias = 0;
            s += letras[c];
        }
        if (vacias) s += static_cast<char>('0' + vacias);
        if (fila < 7) s += '/';
    }
    return s;
}

}  // namespace torremanta::test
