#include "board/pgn.h"

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "board/archivo.h"
#include "board/validator.h"

namespace torremanta {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> ETIQUETAS = {{
    {"Event", "ZOZ"},
    {"Site", "KWE"},
    {"Date", "2005.02.24"},
    {"Round", "1"},
    {"White", "Barnabo Quintaval"},
    {"Black", "Maquina"},
    {"Result", "1-0"},
    {"ECO", "B22"},
    {"PlyCount", "82"},
    {"EventDate", "2005.02.24"},
}};

std::string construir_cabecera() {
    std::string t = "\n\n";
    for (const auto& [etiqueta, valor] : ETIQUETAS) {
        t += '[';
        t += etiqueta;
        t += " \"";
        t += valor;
        t += "\"]\n";
    }
    t += '\n';
    return t;
}

std::string casilla(int square) { return PGN::obtener_col(square) + PGN::obtener_fila(square); }

}  // namespace

PGN::PGN(std::string nombre) : nombre_archivo(std::move(nombre)) {}

const std::string& PGN::texto_cabecera() {
    static const std::string texto = construir_cabecera();
    return texto;
}

void PGN::cabecera() const {
    anexar_a_archivo(nombre_archivo, texto_cabecera());
}

bool PGN::captura_al_paso(const Position& b, int origen, int destino) {
    if (!Validator::valido(origen) || !Validator::valido(destino)) return false;
    const int p = b.tab[origen];
    return (p == 0 || p == 8) && std::abs(origen % 8 - destino % 8) == 1 &&
           std::abs(origen / 8 - destino / 8) == 1 && b.tab[destino] == VACIO;
}

std::string PGN::obtener_fila(int square) { return std::to_string(8 - square / 8); }

std::string PGN::obtener_col(int square) {
    static constexpr std::string_view LETRAS = "abcdefgh";
    const int c = square % 8;
    return c < 0 ? std::string() : std::string(1, LETRAS[c]);
}

void PGN::escribir_en_archivo_pgn(const Historia& h, int origen, int destino) {
    if (h.jugadas.size() < 2) throw std::invalid_argument("PGN: the record holds no move");
    if (!Validator::valido(origen) || !Validator::valido(destino))
        throw std::invalid_argument("PGN: square outside the board");

    // Opened before anything is composed, so a failed open leaves `num` as it was.
    ArchivoSalida archivo(nombre_archivo, ArchivoSalida::Modo::anexar);

    const Position antes(*h.jugadas[h.jugadas.size() - 2]);
    const int p = antes.tab[origen];
    const bool blanca = p > 6;
    std::string texto;
    if (blanca) texto = std::to_string(num++) + ".";

    const std::string sep =
        antes.tab[destino] != VACIO || captura_al_paso(antes, origen, destino) ? "x" : "-";
    if (p == 5 || p == 13) {
        if (destino % 8 == origen % 8 + 2) {
            texto += " O-O";
        } else if (origen % 8 - destino % 8 == 2) {
            texto += " O-O-O";
        } else {
            texto += " " + casilla(origen) + sep + casilla(destino);
        }
    } else {
        texto += " " + casilla(origen) + sep + casilla(destino);
        if (captura_al_paso(antes, origen, destino)) texto += "ep";
        if ((p == 0 && destino / 8 == 7) || (p == 8 && destino / 8 == 0)) texto += "=Q";
    }

    // The record already has the other side to move: its check or mate is the mover's doing.
    if (h.JaqueMate()) {
        texto += "#\n";
    } else if (h.Jaque()) {
        texto += "+";
    }
    if (p <= 5) texto += "\n";

    archivo.escribir(texto);
    archivo.cerrar();
}

}  // namespace torremanta
