#include "engine/busqueda.h"
#include "base/consola.h"

#include <cstring>
#include <ostream>
#include <vector>

#include "engine/tablero.h"

namespace torremanta {

using ataques::Mascara;

namespace {

// A draw counts as a win of 9998 for the node's side when the evaluation is level or
// favours Black, and as a loss otherwise; the rule is the same for both colours.
int valor_tablas(int turn, int e) {
    const int v = e >= 0 ? NodoArbol::VALOR_TABLAS : -NodoArbol::VALOR_TABLAS;
    return turn == Position::BLACK ? v : -v;
}

// Repetition draws are valued with the initial parameters, whatever the search plays with.
const TablaEvaluacion& tabla_inicial() {
    static const TablaEvaluacion t = TablaEvaluacion::compilar(Heuristica::obtener_vector_parametros_originales());
    return t;
}

}  // namespace

// One fixed-depth search over one board made and unmade in place. Nodes are counted one
// per position the search reaches: the root and every child it scores or searches,
// whether or not the move was made on the board to do so.
class MotorBusqueda {
public:
    MotorBusqueda(const Historia& h, const Heuristica& heur)
        : ev_(TablaEvaluacion::compilar(heur.parametros())), t_(ev_), h_(h), entradas_(static_cast<int>(h.jugadas.size())) {
        // The record's positions, for the repetition test: their hashes, and a filter
        // that rules most positions out with one bit.
        claves_.reserve(h.jugadas.size());
        for (const auto& p : h.jugadas) {
            const std::uint64_t k = Tablero::clave_de(p->tab);
            claves_.push_back(k);
            filtro_[(k >> 6) & (BITS_FILTRO / 64 - 1)] |= Mascara{1} << (k & 63);
        }
    }

    NodoArbol buscar(int max_prof) {
        max_prof_ = max_prof;
        t_.colocar(h_);
        camino_.assign(static_cast<std::size_t>(max_prof) + 2, Paso{});
        nodos_ = 0;
        mejor_origen_ = mejor_destino_ = -1;
        NodoArbol r;
        r.MAX_PROF = max_prof;
        r.pos = h_.ultimo_pos();
        r.turn = h_.turno;
        r.profundidad = 0;
        r.utilidad = nodo(0, -NodoArbol::VALOR_MATE, NodoArbol::VALOR_MATE);
        r.nodos = nodos_;
        r.hijo_ = construido_raiz_;
        if (mejor_origen_ >= 0) {
            t_.hacer(mejor_origen_, mejor_destino_);
            r.pos_mejorhijo = t_.posicion();
            t_.deshacer();
            r.origen_mejorhijo = mejor_origen_;
            r.destino_mejorhijo = mejor_destino_;
        }
        return r;
    }

private:
    static constexpr int BITS_FILTRO = 8192;

    struct Paso {
        std::uint64_t clave = 0;
        // Ply of the last capture or pawn move on the path up to here (0: none).
        int irreversible = 0;
        std::int8_t celdas[64] = {};
    };

    TablaEvaluacion ev_;
    Tablero t_;
    const Historia& h_;
    const int entradas_;
    std::vector<std::uint64_t> claves_;
    Mascara filtro_[BITS_FILTRO / 64] = {};
    std::vector<Paso> camino_;
    int max_prof_ = 0;
    long nodos_ = 0;
    bool construido_raiz_ = false;
    int mejor_origen_ = -1;
    int mejor_destino_ = -1;

    // Records the position just reached at ply `ply` on the path and tells whether it
    // has now occurred three times in the record and the path together (cells only).
    bool repeticion(int ply, bool irreversible) {
        Paso& paso = camino_[ply];
        const std::uint64_t k = t_.clave();
        paso.clave = k;
        paso.irreversible = irreversible ? ply : camino_[ply - 1].irreversible;
        std::memcpy(paso.celdas, t_.celdas(), sizeof paso.celdas);
        int veces = 1;
        // A capture or a pawn move can never be undone, so no position of the path before
        // the last one matches; the record's own positions are always looked at.
        for (int q = paso.irreversible > 0 ? paso.irreversible : 1; q < ply; ++q)
            if (camino_[q].clave == k && std::memcmp(camino_[q].celdas, t_.celdas(), 64) == 0) ++veces;
        if (filtro_[(k >> 6) & (BITS_FILTRO / 64 - 1)] & (Mascara{1} << (k & 63))) {
            for (std::size_t i = 0; i < claves_.size() && veces <= 2; ++i)
                if (claves_[i] == k && iguales(h_.jugadas[i]->tab)) ++veces;
        }
        return veces > 2;
    }

    // False when the position of hash `k` at ply `ply` certainly makes no repetition:
    // no position it could equal has the same hash.
    bool quizas_repetida(std::uint64_t k, int ply, bool irreversible) const {
        if (!irreversible)
            for (int q = camino_[ply - 1].irreversible > 0 ? camino_[ply - 1].irreversible : 1; q < ply; ++q)
                if (camino_[q].clave == k) return true;
        return (filtro_[(k >> 6) & (BITS_FILTRO / 64 - 1)] & (Mascara{1} << (k & 63))) != 0;
    }

    bool iguales(const Position::Cells& cells) const {
        for (int c = 0; c < 64; ++c)
            if (cells[c] != t_.pieza(c)) return false;
        return true;
    }

    int nodo(int d, int alfa, int beta) {
        ++nodos_;
        if (d >= max_prof_) return t_.evaluar(entradas_ + d);
        const int turn = t_.turno();
        const bool negro = turn == Position::BLACK;
        int utilidad = negro ? -10001 : 10001;
        bool construido = false;
        const bool hijo_hoja = d + 1 >= max_prof_;
        // The first child is always taken; later ones only when strictly better, so of
        // equal values the move met first keeps its place.
        auto tomar = [&](int v, int o, int dest) {
            if (!construido || (negro ? v > utilidad : v < utilidad)) {
                utilidad = v;
                if (d == 0) {
                    mejor_origen_ = o;
                    mejor_destino_ = dest;
                }
            }
            construido = true;
            if (negro)
                alfa = NodoArbol::maximo(alfa, utilidad);
            else
                beta = NodoArbol::minimo(beta, utilidad);
        };
        int o, dest;
        bool prueba;
        auto jugadas = t_.jugadas();
        while (jugadas.siguiente(o, dest, prueba)) {
            const bool irreversible = (t_.pieza(o) & 7) == Position::PAWN || t_.pieza(dest) >= 0;
            // A leaf child reached by a simple move is scored without making the move,
            // unless its hash matches a position it might repeat.
            if (hijo_hoja && t_.simple(o, dest)) {
                if (prueba && !t_.legal_simple(o, dest)) continue;
                if (!quizas_repetida(t_.clave_simple(o, dest), d + 1, irreversible)) {
                    if (construido && (negro ? utilidad >= beta : utilidad <= alfa)) {
                        if (d == 0) construido_raiz_ = true;
                        return utilidad;
                    }
                    ++nodos_;
                    tomar(t_.evaluar_simple(o, dest, entradas_ + d + 1), o, dest);
                    continue;
                }
            }
            t_.hacer(o, dest);
            if (prueba && !t_.legal()) {
                t_.deshacer();
                continue;
            }
            // The repetition exit overrides whatever the earlier children gave, and is
            // tested even when the cut-off below would end the node.
            if (repeticion(d + 1, irreversible)) {
                const int e = t_.evaluar_con(tabla_inicial(), entradas_ + d + 1);
                t_.deshacer();
                if (d == 0) construido_raiz_ = construido;
                return valor_tablas(turn, e);
            }
            // Cut-off only once a child has been taken: values beyond the start values
            // (many queens) must not leave a node without its first child.
            if (construido && (negro ? utilidad >= beta : utilidad <= alfa)) {
                t_.deshacer();
                if (d == 0) construido_raiz_ = true;
                return utilidad;
            }
            int v;
            if (hijo_hoja) {
                ++nodos_;
                v = t_.evaluar(entradas_ + d + 1);
            } else {
                v = nodo(d + 1, alfa, beta);
            }
            tomar(v, o, dest);
            t_.deshacer();
        }
        if (d == 0) construido_raiz_ = construido;
        if (construido) return utilidad;
        // No legal move: mate when in check, else stalemate valued by the heuristic the
        // search plays with.
        if (jugadas.en_jaque()) return negro ? -NodoArbol::VALOR_MATE : NodoArbol::VALOR_MATE;
        return valor_tablas(turn, t_.evaluar(entradas_ + d));
    }
};

NodoArbol buscar(const Historia& h, int max_prof, const Heuristica& heur) {
    MotorBusqueda motor(h, heur);
    return motor.buscar(max_prof);
}

long Busqueda::reloj_monotono() {
    using namespace std::chrono;
    return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

Busqueda::Busqueda(long presupuesto_ms, const Historia& h, const Heuristica& heur)
    : Busqueda(presupuesto_ms, h, heur, reloj_monotono, consola()) {}

Busqueda::Busqueda(long presupuesto_ms, const Historia& h, const Heuristica& heur, const Reloj& reloj,
                   std::ostream& consola) {
    MotorBusqueda motor(h, heur);
    const long inicio = reloj();
    t_fin_ = reloj() + presupuesto_ms;
    // The deadline is looked at only between iterations; each iteration starts afresh
    // with the full window.
    for (;;) {
        profundidad += 2;
        raiz = motor.buscar(profundidad);
        nodos += raiz.nodos;
        const int u = raiz.utilidad;
        if (u == VALOR_MATE || u == -VALOR_MATE || u == VALOR_TABLAS || u == -VALOR_TABLAS) break;
        if (!(t_fin_ > reloj())) break;
    }
    templeado = reloj() - inicio;
    consola << "-------------------------------------------\n"
            << "PROFUNDIDAD: " << profundidad << " TIEMPO EMPLEADO: " << templeado << " ms" << std::endl;
}

}  // namespace torremanta
