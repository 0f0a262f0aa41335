#pragma once
// The straightforward game-tree search, kept as the oracle of the fast one. It follows
// the rules written in engine/busqueda.h, spelled out here step by step; the fast search
// must reproduce it exactly, value for value, board for board and node for node:
// - Black maximises, White minimises the heuristic's score. Full-width alpha-beta,
//   fail-soft, no move ordering: moves are tried by ascending origin cell, then
//   ascending destination cell (0..63 each), promotion always to a queen.
// - A node at depth >= the limit is a leaf scored by the heuristic; no mate or
//   stalemate test there.
// - Per legal move: play it on a copy of the node's record; if the new position has
//   occurred three times (cells only, the whole record including the search path) the
//   node's value becomes the draw value for e = the score by a heuristic with the
//   initial parameters, and the node stops at once, keeping the best earlier board;
//   else, once a child has been taken, Black stops when value >= beta and White when
//   value <= alfa; else the child is searched with the current (alfa, beta). The first
//   child searched is always taken; later ones only when strictly better (Black >,
//   White <). Then Black raises alfa to its value, White lowers beta to its value.
// - No child and no repetition: checkmate is +9999 for a White node, -9999 for a Black
//   one; stalemate is the draw value for e = the search heuristic's score.
// - Draw value: +9998 for a Black node when e >= 0, else -9998; -9998 for a White node
//   when e >= 0, else +9998. Mates and draws are not adjusted by depth.
// - A node's board is the record's last position; a node whose side has no piece keeps
//   that board (it is never replaced by the initial set-up).
// - The root is depth 0 with the window (-9999, 9999). `nodos` counts every node built,
//   the root included. `mejor` is the board after the best root move (the initial
//   set-up when no child was taken), `origen` and `destino` that move's squares (-1
//   when no child was taken); `hoja` is true when the root built no child.
// - Iterative deepening searches 2, 4, 6, ... plies from scratch; it stops after an
//   iteration whose root value is +-9999 or +-9998, or when `seguir()` answers false
//   (asked only between iterations, never before the first).

#include <functional>
#include <memory>

#include "board/historia.h"
#include "board/position.h"
#include "engine/heuristica.h"

namespace torremanta::test::referencia {

// One node of the game tree: its constructor searches the whole subtree below it.
class NodoArbol {
public:
    static constexpr int VALOR_MATE = 9999;
    static constexpr int VALOR_TABLAS = 9998;

    int MAX_PROF;
    // The node's board (the record's last position) once the search is done.
    Position pos;
    // The board after the best move; the initial set-up while no child has been taken.
    Position pos_mejorhijo;
    // The (origin, destination) pair whose validated move gave `pos_mejorhijo`; -1 while
    // no child has been taken.
    int origen_mejorhijo = -1;
    int destino_mejorhijo = -1;
    int turn;
    int utilidad;
    int profundidad;
    // The last child built; none when the node built no child.
    std::unique_ptr<NodoArbol> hijo;
    // The node's own copy of the record.
    Historia h;

    // Searches the subtree of `r`'s current position; `r` is not changed and `heur` is
    // used only during the call. Adds the nodes built (this one included) to `nodos`.
    NodoArbol(int profundidad, int max_prof, const Historia& r, int alfa, int beta, const Heuristica& heur,
              long& nodos);

    static int maximo(int a, int b) { return a > b ? a : b; }
    static int minimo(int a, int b) { return a < b ? a : b; }
    // No child was built.
    bool es_hoja() const { return !hijo; }

    // The draw value of a node whose side to move is `turn` for the evaluation e.
    static int valor_tablas(int turn, int e);
};

struct Resultado {
    int utilidad;
    Position mejor;
    bool hoja;
    long nodos;
    // Depth of the (last) iteration.
    int profundidad;
    int origen;
    int destino;
};

// One search of `max_prof` plies from the record's current position.
Resultado buscar(const Historia& h, int max_prof, const Heuristica& heur);

// Iterative deepening 2, 4, 6, ...; `nodos` is the total over all iterations, the other
// fields those of the last iteration.
Resultado profundizar(const Historia& h, const Heuristica& heur, const std::function<bool()>& seguir);

}  // namespace torremanta::test::referencia
