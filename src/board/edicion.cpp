/*
 * Turns a board's 64 cells into the position-file text and back. salvar_posicion renders the whole
 * text with texto_posicion before handing it to reemplazar_archivo. cargar_posicion and leer_texto
 * both feed a line reader into the one parser, leer, so a file and an in-memory text follow the
 * same rules.
 */
#include "board/edicion.h"

#include <array>
#include <utility>

#include "base/consola.h"
#include "base/error_es.h"
#include "base/lineas.h"
#include "base/reemplazo.h"

namespace torremanta {

namespace {

// The two letters of each cell's token, by piece code; the token is these and two blanks.
constexpr std::array<std::pair<int, std::string_view>, 13> FICHAS = {{
    {-1, "--"},
    {0, "BP"}, {1, "BR"}, {2, "BN"}, {3, "BB"}, {4, "BQ"}, {5, "BK"},
    {8, "WP"}, {9, "WR"}, {10, "WN"}, {11, "WB"}, {12, "WQ"}, {13, "WK"},
}};

constexpr int CELDAS_POR_LINEA = 8;
// The pair of the eighth cell starts at character 28, so a line needs 30 characters.
constexpr std::size_t CARACTERES_NECESARIOS = 4 * (CELDAS_POR_LINEA - 1) + 2;
// Eight lines of eight four-character cells (32 characters each), plus seven line feeds: 256 + 7 =
// 263.
constexpr std::size_t LARGO_ARCHIVO = 8 * 32 + 7;

// Only the piece entries are searched, with the "--" pair skipped, so "--" and any unknown or
// wrong-case pair both give VACIO.
int codigo_de(char a, char b) {
    for (const auto& [codigo, letras] : FICHAS)
        if (codigo >= 0 && letras[0] == a && letras[1] == b) return codigo;
    return VACIO;
}

// The board in the lines of `lector`; `origen` names them in the error. Reads no
// further than the eighth line.
Position::Cells leer(LectorLineas& lector, const std::string& origen) {
    Position::Cells cells;
    cells.fill(VACIO);
    std::string_view linea;
    for (int fila = 0; fila < 8; ++fila) {
        const bool hay_linea = lector.siguiente(linea);
        // A false return means the text has ended, unless the reader reports that the read itself
        // failed; only that case is reported as a read error.
        if (!hay_linea && !lector.leido()) {
            throw ErrorES("Error al leer el archivo", origen, lector.causa());
        }
        if (!hay_linea || linea.size() < CARACTERES_NECESARIOS) {
            throw ErrorES("Archivo de posición incompleto", origen,
                          "la línea " + std::to_string(fila + 1) + " falta o es corta");
        }
        // Cell col's letters sit at 4*col and 4*col+1. For example, the second line's fourth cell
        // (fila 1, col 3) is cell 11, read from characters 12 and 13.
        for (int col = 0; col < CELDAS_POR_LINEA; ++col)
            cells[8 * fila + col] = codigo_de(linea[4 * col], linea[4 * col + 1]);
    }
    return cells;
}

}  // namespace

Edicion::Edicion(std::string nombre) : nombre_archivo(std::move(nombre)) {}

std::string Edicion::texto_posicion(const Position::Cells& cells) {
    std::string texto;
    texto.reserve(LARGO_ARCHIVO);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto* ficha = [&]() -> const std::string_view* {
            for (const auto& [codigo, letras] : FICHAS)
                if (codigo == cells[i]) return &letras;
            return nullptr;
        }();
        if (ficha == nullptr)
            throw ErrorES("Celda " + std::to_string(i) + " sin pieza válida: " + std::to_string(cells[i]));
        // A line feed goes before cells 8, 16, ... 56, which gives seven of them and none after
        // the last; each line still ends in its last cell's two blanks.
        if (i > 0 && i % 8 == 0) texto += '\n';
        texto += *ficha;
        texto += "  ";
    }
    return texto;
}

Position::Cells Edicion::leer_texto(std::string_view texto) {
    LectorLineas lector = LectorLineas::de_texto(texto);
    return leer(lector, "texto");
}

void Edicion::salvar_posicion(const Position::Cells& cells) const {
    reemplazar_archivo(nombre_archivo, texto_posicion(cells));
}

Position::Cells Edicion::cargar_posicion() const {
    LectorLineas lector(nombre_archivo, CARACTERES_NECESARIOS);
    if (!lector.abierto()) throw ErrorES(NO_SE_PUDO_ABRIR, nombre_archivo, lector.causa());
    return leer(lector, nombre_archivo);
}

}  // namespace torremanta
