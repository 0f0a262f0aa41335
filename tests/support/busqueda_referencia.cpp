/*
 * Runs the reference alpha-beta search: each NodoArbol constructor searches its subtree by
 * building child nodes recursively. The window (alfa, beta) is passed down by value, and one node
 * counter is shared by reference. buscar builds one root and copies its fields into a Resultado.
 * profundizar calls buscar at growing even depths and sums their node counts.
 */
#include "support/busqueda_referencia.h"

#include "board/validator.h"

namespace torremanta::test::referencia {

namespace {
// Built once on first use; it scores repetition draws apart from the search heuristic.
const Heuristica& heuristica_inicial() {
    static const Heuristica inicial(1);
    return inicial;
}
}  // namespace

// E.g. a White node with e = 5 gets -9998, and with e = -3 gets +9998; a Black node gets the
// opposite sign.
int NodoArbol::valor_tablas(int turn, int e) {
    const int favorable = turn == Position::BLACK ? VALOR_TABLAS : -VALOR_TABLAS;
    return e >= 0 ? favorable : -favorable;
}

NodoArbol::NodoArbol(int prof, int max_prof, const Historia& r, int alfa, int beta, const Heuristica& heur,
                     long& nodos)
    : MAX_PROF(max_prof),
      pos(r.ultimo_pos()),
      pos_mejorhijo(),
      turn(r.turno),
      utilidad(r.turno == Position::BLACK ? -10001 : 10001),
      profundidad(prof),
      h(r) {
    // Counted before any child, so the root is included in the total.
    ++nodos;
    // The node's own board, restored at the end whatever the loop did.
    const Position propia(pos);

    // Leaf: no move generation, so no mate or stalemate test at this depth.
    if (profundidad >= MAX_PROF) {
        utilidad = heur.evaluar(h);
        return;
    }

    bool tomado = false;
    bool repeticion = false;
    bool fin = false;
    for (int i = 0; i < 64 && !fin; ++i) {
        const int p = pos.tab[i];
        // Ascending origin, then ascending destination, fixes the move order the fast search must
        // match.
        if (p == VACIO || color(p) != h.turno) continue;
        for (int j = 0; j < 64; ++j) {
            // A fresh Validator per pair; its m_position is passed to aplicar_movimiento as the
            // board after the move.
            Validator v(pos);
            if (!v.validateMove(i, j, h)) continue;
            const Position guardada(pos);
            const Historia guardado(h);
            h.aplicar_movimiento(pos, i, j, p, v.m_position);

            // Stopping here leaves pos_mejorhijo and the move squares at the best earlier child.
            if (h.TablasRepeticion()) {
                utilidad = valor_tablas(turn, heuristica_inicial().evaluar(h));
                repeticion = true;
                fin = true;
                break;
            }
            // Values beyond the start values (many queens) must not stop a node before
            // its first child: the cut-off applies once a child has been taken.
            if (tomado && (turn == Position::BLACK ? utilidad >= beta : utilidad <= alfa)) {
                fin = true;
                break;
            }

            // Each child replaces the previous one in `hijo`; only the last stays alive, and
            // es_hoja() only needs to know that one was built.
            hijo = std::make_unique<NodoArbol>(profundidad + 1, MAX_PROF, h, alfa, beta, heur, nodos);
            const bool mejor = turn == Position::BLACK ? hijo->utilidad > utilidad : hijo->utilidad < utilidad;
            if (!tomado || mejor) {
                utilidad = hijo->utilidad;
                pos_mejorhijo = hijo->pos;
                origen_mejorhijo = i;
                destino_mejorhijo = j;
                tomado = true;
            }
            // The node's best value so far narrows the window that later siblings' cut-off test
            // and children see.
            if (turn == Position::BLACK) {
                alfa = maximo(alfa, utilidad);
            } else {
                beta = minimo(beta, utilidad);
            }

            // Undoes the move so the next pair is tried from the node's own board and record.
            pos = guardada;
            h = Historia(guardado);
        }
    }

    // The break paths skip the restore above, so the board is reset here.
    pos = propia;
    if (hijo || repeticion) return;
    // No legal move: a White node in check gets +9999, which is good for Black, the maximiser.
    if (h.Jaque()) {
        utilidad = turn == Position::WHITE ? VALOR_MATE : -VALOR_MATE;
    } else {
        utilidad = valor_tablas(turn, heur.evaluar(h));
    }
}

Resultado buscar(const Historia& h, int max_prof, const Heuristica& heur) {
    long nodos = 0;
    const NodoArbol raiz(0, max_prof, h, -NodoArbol::VALOR_MATE, NodoArbol::VALOR_MATE, heur, nodos);
    return {raiz.utilidad, raiz.pos_mejorhijo, raiz.es_hoja(), nodos, max_prof, raiz.origen_mejorhijo,
            raiz.destino_mejorhijo};
}

Resultado profundizar(const Historia& h, const Heuristica& heur, const std::function<bool()>& seguir) {
    long total = 0;
    int profundidad = 0;
    for (;;) {
        // Depths 2, 4, 6, ...; each iteration searches from scratch.
        profundidad += 2;
        Resultado r = buscar(h, profundidad, heur);
        total += r.nodos;
        const int u = r.utilidad;
        const bool final = u == NodoArbol::VALOR_MATE || u == -NodoArbol::VALOR_MATE ||
                           u == NodoArbol::VALOR_TABLAS || u == -NodoArbol::VALOR_TABLAS;
        // seguir() is asked only after an iteration that found no mate or draw.
        if (final || !seguir()) {
            r.nodos = total;
            return r;
        }
    }
}

}  // namespace torremanta::test::referencia
