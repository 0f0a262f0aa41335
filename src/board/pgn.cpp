/*
 * Writes one game's log: a header of fixed tag pairs, then each half-move appended as it is
 * played. escribir_en_archivo_pgn reads the moving piece and any capture from the next-to-last
 * record entry, and check or mate from the record as it stands. It must therefore be called after
 * the move has been applied to the record.
 */
#include "board/pgn.h"

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "base/archivo.h"
#include "board/enroque.h"
#include "board/square.h"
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
    // The two leading line feeds separate this header from whatever the file already holds.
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

// The log's mark of a castling king's move, by wing.
constexpr std::string_view MARCA_ENROQUE[] = {" O-O", " O-O-O"};

}  // namespace

PGN::PGN(std::string nombre) : nombre_archivo(std::move(nombre)) {}

const std::string& PGN::texto_cabecera() {
    // A function-local static, built once on the first call and shared afterwards.
    static const std::string texto = construir_cabecera();
    return texto;
}

void PGN::cabecera() const {
    anexar_a_archivo(nombre_archivo, texto_cabecera());
}

bool PGN::captura_al_paso(const Position& b, int origen, int destino) {
    if (!Validator::valido(origen) || !Validator::valido(destino)) return false;
    const int p = b.tab[origen];
    // A pawn moving diagonally onto an empty cell can only be taking en passant. Colour, direction
    // and the record's al_paso are not checked.
    return (p == 0 || p == 8) && std::abs(origen % 8 - destino % 8) == 1 &&
           std::abs(origen / 8 - destino / 8) == 1 && b.tab[destino] == VACIO;
}

std::string PGN::obtener_fila(int square) { return std::to_string(8 - square / 8); }

std::string PGN::obtener_col(int square) {
    // The C++ remainder keeps the dividend's sign, so a negative square gives a negative column,
    // e.g. -3 % 8 = -3.
    const int c = square % 8;
    return c < 0 ? std::string() : std::string(1, letra_columna(c));
}

void PGN::escribir_en_archivo_pgn(const Historia& h, int origen, int destino) {
    if (h.jugadas.size() < 2) throw std::invalid_argument("PGN: the record holds no move");
    if (!Validator::valido(origen) || !Validator::valido(destino))
        throw std::invalid_argument("PGN: square outside the board");

    // Opened before anything is composed, so a failed open leaves `num` as it was.
    ArchivoSalida archivo(nombre_archivo, ArchivoSalida::Modo::anexar);

    const Position antes(*h.jugadas[h.jugadas.size() - 2]);
    const int p = antes.tab[origen];
    // White codes are 8 to 13. Only a White move opens a numbered line and advances num.
    const bool blanca = p > 6;
    std::string texto;
    if (blanca) texto = std::to_string(num++) + ".";

    const std::string sep =
        antes.tab[destino] != VACIO || captura_al_paso(antes, origen, destino) ? "x" : "-";
    const std::string jugada = " " + nombre_casilla(origen) + sep + nombre_casilla(destino);
    if (es_pieza(p) && tipo(p) == Position::KING) {
        // A king moving two columns castles.
        const int paso = destino % 8 - origen % 8;
        if (paso == paso_rey(ENROQUE_CORTO)) {
            texto += MARCA_ENROQUE[ENROQUE_CORTO];
        } else if (paso == paso_rey(ENROQUE_LARGO)) {
            texto += MARCA_ENROQUE[ENROQUE_LARGO];
        } else {
            texto += jugada;
        }
    } else {
        texto += jugada;
        if (captura_al_paso(antes, origen, destino)) texto += "ep";
        if ((p == 0 && destino / 8 == 7) || (p == 8 && destino / 8 == 0)) texto += "=Q";
    }

    // The record already has the other side to move: its check or mate is the mover's doing.
    if (h.JaqueMate()) {
        texto += "#\n";
    } else if (h.Jaque()) {
        texto += "+";
    }
    // Black codes are 0 to 5, and Black's move ends the line of the full move.
    if (p <= 5) texto += "\n";

    archivo.escribir(texto);
    archivo.cerrar();
}

}  // namespace torremanta
