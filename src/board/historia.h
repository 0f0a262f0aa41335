#pragma once
// The record of one game: every position from the start, side to move, castling
// (king-moved) flags and the en-passant pawn.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "board/position.h"

namespace torremanta {

// Game phases.
inline constexpr int ETAPA_APERTURA = 1;
inline constexpr int ETAPA_MEDIO_JUEGO = 2;
inline constexpr int ETAPA_FINAL = 3;
// A record of at most this many positions (the start included) is in the opening.
inline constexpr std::size_t ENTRADAS_APERTURA = 10;

// The phase once the opening is over: the middle game while more than ten pieces (kings
// and pawns included) and at least one queen stand on the board, else the endgame.
constexpr int etapa_tras_apertura(int piezas, int reinas) {
    return piezas > 10 && reinas >= 1 ? ETAPA_MEDIO_JUEGO : ETAPA_FINAL;
}
// The same, counted on the cells.
int etapa_tras_apertura(const Position::Cells& cells);
// The phase of a record of `entradas` positions whose current board holds `piezas`
// pieces and `reinas` queens.
constexpr int etapa_de(std::size_t entradas, int piezas, int reinas) {
    return entradas <= ENTRADAS_APERTURA ? ETAPA_APERTURA : etapa_tras_apertura(piezas, reinas);
}

class Historia {
public:
    bool rey_blanco_movido = false;
    bool rey_negro_movido = false;
    // Every position of the game, entry 0 the start. Entries are never changed once
    // recorded, so copies of a record share them.
    std::vector<std::shared_ptr<const Position>> jugadas;
    // Square of the pawn that has just advanced two squares, else -1.
    int al_paso = -1;
    // Side to move: 8 White, 0 Black.
    int turno = Position::WHITE;
    // Set while training games are played; never copied.
    bool generarBD = false;

    Historia() = default;
    // Shares the recorded positions; later appends to either record do not show in
    // the other. `generarBD` starts false.
    Historia(const Historia& otra);
    Historia& operator=(const Historia&) = delete;
    Historia(Historia&&) = default;
    Historia& operator=(Historia&&) = default;

    // Appends a copy of `pos` to `jugadas`.
    void agregar(const Position& pos) { jugadas.push_back(std::make_shared<const Position>(pos)); }

    // First-move class 0..11 of that side's first move (entry 1 for White, entry 2 for
    // any other colour). Needs two entries for White and three for Black (throws
    // std::out_of_range otherwise).
    int obtener_primer_movimiento(int colour) const;
    // Game phase: 1 opening (10 entries or fewer), 2 middle game (more than 10 pieces
    // and a queen on the current position), 3 endgame.
    int etapa_juego() const;
    // rey_negro_movido for colour 0, rey_blanco_movido for any other colour.
    bool rey_movido(int colour) const { return colour == Position::BLACK ? rey_negro_movido : rey_blanco_movido; }
    // The square is the en-passant pawn's (never true for a negative square).
    bool habilitado_al_paso(int square) const { return al_paso >= 0 && square == al_paso; }
    // The side to move is in check on the current position.
    bool Jaque() const;
    // 13 sets rey_blanco_movido, 5 sets rey_negro_movido; any other code does nothing.
    void deshabilitar_enroque(int pieza);
    // al_paso becomes the destination for a two-row pawn advance, else -1.
    void habilitar_al_paso(int pieza, int origen, int destino);
    void cambiar_turno_jugada() { turno = 8 - turno; }
    // For a pawn reaching its last rank: the current position with the origin emptied
    // and a queen of the pawn's colour on the destination; otherwise none (squares
    // outside the board included).
    std::optional<Position> promocion_peon(int pieza, int origen, int destino) const;
    // The current position has occurred at least three times (cells only).
    bool TablasRepeticion() const;
    // The side to move is in check and has no move out of it.
    bool JaqueMate() const;
    // Cells of the current position.
    const Position::Cells& ultimo_tablero() const { return jugadas.back()->tab; }
    // The current position itself.
    const Position& ultimo_pos() const { return *jugadas.back(); }

    // Plays a move on the record; the one procedure every caller uses. `actual` is the
    // caller's current board, `despues` the board after the move (a validator's working
    // board, or the board the search returned) and `pieza` the moving piece's code.
    // Afterwards `actual` equals the new last entry (promotion to a queen included).
    void aplicar_movimiento(Position& actual, int origen, int destino, int pieza, const Position& despues);
};

}  // namespace torremanta
