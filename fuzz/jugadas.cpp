// The move rules against the search's board on any board: the same legal moves in the
// same order, the same record after each (cells, side to move, castling flags, en-passant
// pawn), the incremental hash and evaluation equal to the ones from scratch, the
// shortcuts of the search equal to making the move, and every move taken back whole.
// And the search's choice at 2 plies: the origin and destination it hands over are a
// legal move whose board is the board it chose, whatever the board holds.
//
// Input: a flags byte (bit 0 White to move, bit 1 White's king moved, bit 2 Black's
// king moved, bit 3 start from the initial set-up instead of an empty board), the
// en-passant square (byte % 65 - 1), the number of placements, then per placement a
// cell byte (% 64) and a code byte (% 13: empty or one of the twelve codes); every byte
// after them picks the next move of a walk of up to eight moves through the game.

#include <random>
#include <utility>

#include "apoyo.h"
#include "board/historia.h"
#include "engine/busqueda.h"
#include "engine/tablero.h"
#include "support/jugadas_referencia.h"

using namespace torremanta;

namespace {

constexpr int CODIGOS[] = {VACIO, 0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13};
constexpr std::size_t PASOS_MAXIMOS = 8;

struct Lectura {
    const std::uint8_t* datos;
    std::size_t n;
    std::size_t i = 0;
    bool queda() const { return i < n; }
    std::uint8_t byte() { return i < n ? datos[i++] : 0; }
};

const TablaEvaluacion& tabla_prueba() {
    static const TablaEvaluacion t = [] {
        std::mt19937 rng(7);
        std::vector<int> p(838);
        for (int& v : p) v = static_cast<int>(rng() % 2001) - 1000;
        return TablaEvaluacion::compilar(p);
    }();
    return t;
}

// Where a comparison stands, put into words only when it fails.
struct Donde {
    std::size_t paso = 0;
    int origen = -1;  // the move made, if any
    int destino = -1;
    const char* estado = "";

    Donde con(int o, int d) const { return {paso, o, d, estado}; }
    void exigir(bool cierto, const char* que) const {
        if (cierto) return;
        std::string texto = "paso " + std::to_string(paso);
        if (origen >= 0) texto += " jugada " + std::to_string(origen) + "-" + std::to_string(destino);
        fuzz::fallo(texto + estado + ": " + que);
    }
};

void comparar_estado(const Tablero& t, const Historia& h, const Donde& donde) {
    const Position::Cells& cells = h.ultimo_tablero();
    bool celdas = true;
    for (int c = 0; c < 64; ++c) celdas = celdas && t.pieza(c) == cells[c];
    donde.exigir(celdas, "celdas");
    donde.exigir(t.turno() == h.turno, "turno");
    donde.exigir(t.estado().al_paso == h.al_paso, "al paso");
    donde.exigir(t.estado().rey_movido[1] == h.rey_blanco_movido && t.estado().rey_movido[0] == h.rey_negro_movido,
                 "reyes movidos");
    donde.exigir(t.clave() == Tablero::clave_de(cells), "clave");
    donde.exigir(t.jaque() == h.Jaque(), "jaque");
    static const TablaEvaluacion copia = tabla_prueba();  // another address: evaluated from scratch
    for (int entradas : {5, 11}) donde.exigir(t.evaluar(entradas) == t.evaluar_con(copia, entradas), "evaluacion");
}

// The search's move at 2 plies is one of the legal moves `ref` (in the same order as
// `hijos`), handed over as its squares, and its board is that move's board.
void comparar_busqueda(const Historia& h, const std::vector<test::JugadaReferencia>& ref,
                       const std::vector<Historia>& hijos, const Donde& donde) {
    static const Heuristica inicial(1);
    const NodoArbol r = buscar(h, 2, inicial);
    donde.exigir(r.es_hoja() == (r.origen_mejorhijo < 0 && r.destino_mejorhijo < 0), "busqueda: hoja sin jugada");
    if (r.es_hoja()) return;
    std::size_t k = 0;
    while (k < ref.size() && !(ref[k].origen == r.origen_mejorhijo && ref[k].destino == r.destino_mejorhijo)) ++k;
    const Donde aqui = donde.con(r.origen_mejorhijo, r.destino_mejorhijo);
    aqui.exigir(k < ref.size(), "busqueda: jugada no legal");
    aqui.exigir(hijos[k].ultimo_tablero() == r.pos_mejorhijo.tab, "busqueda: otro tablero que su jugada");
}

// Every legal move of the search's board, each made, compared and taken back.
std::vector<std::pair<int, int>> jugadas_rapidas(Tablero& t, const Donde& donde) {
    std::vector<std::pair<int, int>> r;
    int o, d;
    bool prueba;
    for (auto jugadas = t.jugadas(); jugadas.siguiente(o, d, prueba);) {
        const Donde aqui = donde.con(o, d);
        const bool simple = t.simple(o, d);
        const bool legal_simple = simple && t.legal_simple(o, d);
        const std::uint64_t clave_simple = simple ? t.clave_simple(o, d) : 0;
        const int eval_simple[] = {simple ? t.evaluar_simple(o, d, 5) : 0, simple ? t.evaluar_simple(o, d, 11) : 0};
        t.hacer(o, d);
        const bool ok = t.legal();
        aqui.exigir(prueba || ok, "ilegal sin requerir prueba");
        if (simple) {
            aqui.exigir(legal_simple == ok, "legal_simple");
            aqui.exigir(clave_simple == t.clave(), "clave_simple");
            aqui.exigir(eval_simple[0] == t.evaluar(5) && eval_simple[1] == t.evaluar(11), "evaluar_simple");
        }
        if (ok) r.emplace_back(o, d);
        t.deshacer();
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    Lectura in{datos, n};
    const std::uint8_t banderas = in.byte();
    Position::Cells cells = Position::INICIAL;
    if (!(banderas & 8)) cells.fill(VACIO);
    const int al_paso = in.byte() % 65 - 1;
    for (int k = in.byte() % 65; k > 0; --k) {
        const int celda = in.byte() % 64;
        cells[static_cast<std::size_t>(celda)] = CODIGOS[in.byte() % 13];
    }
    Historia h;
    h.agregar(Position(cells));
    h.turno = banderas & 1 ? Position::WHITE : Position::BLACK;
    h.rey_blanco_movido = (banderas & 2) != 0;
    h.rey_negro_movido = (banderas & 4) != 0;
    h.al_paso = al_paso;

    Tablero t(tabla_prueba());
    t.colocar(h);
    for (std::size_t paso = 0;; ++paso) {
        const Donde donde{paso};
        comparar_estado(t, h, donde);
        const auto ref = test::jugadas_legales(h);
        const auto rap = jugadas_rapidas(t, donde);
        comparar_estado(t, h, {paso, -1, -1, " (deshecho)"});
        donde.exigir(rap.size() == ref.size(), "otro numero de jugadas");
        std::vector<Historia> hijos;
        for (std::size_t k = 0; k < ref.size(); ++k) {
            const auto& j = ref[k];
            const Donde aqui = donde.con(j.origen, j.destino);
            aqui.exigir(rap[k] == std::make_pair(j.origen, j.destino), "otra jugada en ese lugar");
            hijos.push_back(test::jugar(h, j));
            t.hacer(j.origen, j.destino);
            comparar_estado(t, hijos.back(), aqui);
            t.deshacer();
        }
        donde.exigir(h.JaqueMate() == (ref.empty() && h.Jaque()), "mate");
        comparar_busqueda(h, ref, hijos, donde);
        if (ref.empty() || !in.queda() || paso == PASOS_MAXIMOS) break;
        const std::size_t k = in.byte() % ref.size();
        t.hacer(ref[k].origen, ref[k].destino);
        h = std::move(hijos[k]);
    }
    return 0;
}
