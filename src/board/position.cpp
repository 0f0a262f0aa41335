/*
 * Builds a board from a span of cell codes, refusing spans shorter than 64, and prints a board's
 * codes to the console, eight per row.
 */
#include "board/position.h"
#include "base/consola.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace torremanta {

Position::Position(std::span<const std::int32_t> cells) {
    if (cells.size() < tab.size()) {
        throw std::invalid_argument("Position: a board needs 64 cells");
    }
    std::copy_n(cells.begin(), tab.size(), tab.begin());
}

void Position::imprimir_tablero() const {
    std::string text;
    for (std::size_t i = 0; i < tab.size(); ++i) {
        // Empty cells print as a dash, so row widths vary with the codes present.
        text += tab[i] < 0 ? std::string("-") : std::to_string(tab[i]);
        if ((i + 1) % 8 == 0) text += '\n';
    }
    text += "---------------------------\n";
    consola() << text;
}

}  // namespace torremanta
