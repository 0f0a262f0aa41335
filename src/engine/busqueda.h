#pragma once
// The machine's move choice: iterative deepening of full-width alpha-beta searches of
// 2, 4, 6, ... plies over the game record, Black maximising and White minimising the
// heuristic's score, stopped between iterations by the time budget or by a mate or
// draw value at the root.
//
// The rules of one search, which fix its value, its best move and its node count:
// - Full-width alpha-beta, fail-soft, no move ordering: moves are tried by ascending
//   origin cell, then ascending destination cell, a pawn always promoting to a queen.
// - A node at the depth limit is a leaf scored by the heuristic, with no mate or
//   stalemate test.
// - After each legal move, a position that has now occurred three times (cells only,
//   counting the record and the search path) makes the node's value the draw value,
//   judged with the initial parameters' score, and ends the node at once. Otherwise,
//   once a child has been taken, Black stops when its value >= beta and White when its
//   value <= alpha; else the child is searched with the current window. The first child
//   is always taken, later ones only when strictly better (Black greater, White
//   smaller); then Black raises alpha, White lowers beta to the node's value.
// - A node without a legal move and without a repetition: mate is +9999 for a White
//   node and -9999 for a Black one; stalemate is the draw value judged with the search's
//   own heuristic.
// - Draw value: for a Black node +9998 when the score is >= 0, else -9998; for a White
//   node the opposite. Mates and draws are not adjusted by depth.
// - The root is depth 0 with the window (-9999, 9999); `nodos` counts the root and
//   every child searched, a leaf child scored by the heuristic included (a child that
//   ends its node by repetition is not one).

#include <chrono>
#include <functional>
#include <iosfwd>

#include "board/historia.h"
#include "board/position.h"
#include "engine/heuristica.h"

namespace torremanta {

// What a search leaves of its root: its value, whether it built any child, and the
// board after the best move.
class NodoArbol {
public:
    static constexpr int VALOR_MATE = 9999;
    static constexpr int VALOR_TABLAS = 9998;

    // Depth limit in plies.
    int MAX_PROF = 0;
    // The root's board.
    Position pos;
    // The board after the best move (castling rook moved, en-passant pawn taken,
    // promoted pawn already a queen); the initial set-up when no child was taken.
    Position pos_mejorhijo;
    // The best move's origin and destination square indices (castling as the king's
    // move); -1 when no child was taken. Playing this move on `pos` gives `pos_mejorhijo`.
    int origen_mejorhijo = -1;
    int destino_mejorhijo = -1;
    // Side to move at the root: 8 White, 0 Black.
    int turn = Position::WHITE;
    // Value on the score scale (positive favours Black).
    int utilidad = 0;
    int profundidad = 0;
    // Number of nodes of the search, the root included.
    long nodos = 0;

    // No child was built: the side to move had no move, or its first legal move
    // repeated a position for the third time.
    bool es_hoja() const { return !hijo_; }

    static int maximo(int a, int b) { return a > b ? a : b; }
    static int minimo(int a, int b) { return a < b ? a : b; }

private:
    bool hijo_ = false;
    friend class MotorBusqueda;
};

// One alpha-beta search of `max_prof` plies from the record's current position with
// the window (-9999, 9999). The record and the heuristic are only read during the call.
NodoArbol buscar(const Historia& h, int max_prof, const Heuristica& heur);

// The search of one machine move. All the work happens in the constructor.
class Busqueda {
public:
    static constexpr int VALOR_MATE = NodoArbol::VALOR_MATE;
    static constexpr int VALOR_TABLAS = NodoArbol::VALOR_TABLAS;

    // Milliseconds from an arbitrary origin; never goes backwards.
    using Reloj = std::function<long()>;

    // The root of the last iteration.
    NodoArbol raiz;
    // Depth in plies of the last iteration; 0 before the first.
    int profundidad = 0;
    // Milliseconds the whole search took.
    long templeado = 0;
    // Nodes of all iterations together.
    long nodos = 0;

    // Searches `h` with `heur` for `presupuesto_ms` milliseconds of the monotonic clock:
    // the first iteration always completes, the last one may overrun the budget by its
    // whole length. Prints the two-line summary on the program's console (base/consola.h).
    Busqueda(long presupuesto_ms, const Historia& h, const Heuristica& heur);
    // The same with the clock and the stream for the summary given, for tests and
    // measurements.
    Busqueda(long presupuesto_ms, const Historia& h, const Heuristica& heur, const Reloj& reloj,
             std::ostream& consola);

    // Cells of the board after the chosen move; meaningful when `raiz.es_hoja()` is false.
    const Position::Cells& obtener_movimiento() const { return raiz.pos_mejorhijo.tab; }
    // Origin and destination square indices of that move (castling as the king's move);
    // -1 when `raiz.es_hoja()` is true.
    int obtener_origen() const { return raiz.origen_mejorhijo; }
    int obtener_destino() const { return raiz.destino_mejorhijo; }

    // The monotonic clock in milliseconds.
    static long reloj_monotono();

private:
    // Deadline on the search's clock.
    long t_fin_ = 0;
};

}  // namespace torremanta
