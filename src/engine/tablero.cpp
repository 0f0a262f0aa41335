/*
 * Implements the mutable search board: a parameter vector is compiled into one signed term per
 * piece code and cell, a position is placed, pseudo-legal destinations are produced per origin,
 * and moves are made and unmade with an undo stack. `poner` and `quitar` keep cells, masks, hash,
 * both phase sums and piece counts in step, and `hacer` builds every change from them. `deshacer`
 * moves only cells and masks back and then restores the whole `Estado` saved by `hacer`, so moves
 * must be taken back in reverse order. `perft` counts leaves with the shared enumeration and skips
 * the legality test where `requiere_prueba` says it cannot fail.
 */
#include "engine/tablero.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "board/enroque.h"
#include "engine/heuristica.h"

namespace torremanta {

using ataques::bit;
using ataques::Mascara;
using ataques::primera;
using ataques::tablas;

TablaEvaluacion TablaEvaluacion::compilar(const std::vector<int>& p) {
    using H = Heuristica;
    if (p.size() != H::NUM_PARAMETROS) throw std::invalid_argument("TablaEvaluacion: 838 parameters expected");
    TablaEvaluacion t;
    t.jaque = p[H::INDICE_JAQUE];
    const int* cuadros = p.data() + H::INICIO_TABLAS;
    for (int codigo = 0; codigo < 14; ++codigo) {
        if (!es_pieza(codigo)) continue;
        const int indice_valor = H::VALOR_DE_TIPO[tipo(codigo)];
        // A type whose value index is `SIN_VALOR` adds no value, so only its cell term counts.
        const int valor = indice_valor == H::SIN_VALOR ? 0 : p[indice_valor];
        const int* propia = cuadros + H::CELDAS_TABLA * H::TABLA_DE_CODIGO[codigo];
        const int* fin = cuadros + H::CELDAS_TABLA * H::TABLA_KING_FIN;
        // White's terms are negative and Black's positive: a value of 100 and a cell term of 5
        // give -105 for a White code and +105 for a Black one.
        const int signo = color(codigo) == Position::WHITE ? -1 : 1;
        const bool rey = tipo(codigo) == Position::KING;
        for (int c = 0; c < 64; ++c) {
            t.medio[codigo][c] = signo * (valor + propia[c]);
            // Only kings change between phases, taking the endgame king table; every other code
            // reuses its middle term.
            t.final[codigo][c] = rey ? signo * fin[c] : t.medio[codigo][c];
        }
    }
    return t;
}

namespace {

// The cells between the king and the rook of each castling, which must be empty.
constexpr auto ENTRE_REY_Y_TORRE = [] {
    std::array<std::array<Mascara, 2>, 2> r{};
    for (int s = 0; s < 2; ++s)
        for (int ala = 0; ala < 2; ++ala) {
            const Enroque& en = ENROQUES[s][ala];
            // The walk runs from the king toward the rook, excluding both: with the king on 4 and
            // the rook on 7, paso is 1 and cells 5 and 6 are set.
            const int paso = en.torre_desde > en.rey_desde ? 1 : -1;
            for (int c = en.rey_desde + paso; c != en.torre_desde; c += paso) r[s][ala] |= Mascara{1} << c;
        }
    return r;
}();

// All terms and `jaque` stay 0, so a board built on this table always evaluates to 0; one static
// instance outlives every board.
const TablaEvaluacion& tabla_nula() {
    static const TablaEvaluacion nula;
    return nula;
}
}  // namespace

Tablero::Tablero() : Tablero(tabla_nula()) {}

Tablero::Tablero(const TablaEvaluacion& ev) : ev_(&ev) {
    // The attack and hash tables must exist before any move generation or hashing below.
    ataques::iniciar();
    // Pre-sized undo stack; `hacer` doubles it when full.
    pila_.resize(64);
    colocar(Position::INICIAL, Position::WHITE, false, false, -1);
}

void Tablero::colocar(const Historia& h) {
    colocar(h.ultimo_tablero(), h.turno, h.rey_blanco_movido, h.rey_negro_movido, h.al_paso);
}

void Tablero::colocar(const Position::Cells& cells, int turno, bool rey_blanco_movido, bool rey_negro_movido,
                      int al_paso) {
    // Masks and `Estado` are cleared first because `poner` XORs and adds into them: leftovers
    // would corrupt the hash, the sums and the counts.
    for (auto& m : piezas_) m = 0;
    lado_[0] = lado_[1] = 0;
    e_ = Estado{};
    e_.turno = turno;
    e_.al_paso = al_paso;
    // Index 0 is Black and 1 White, matching a colour code shifted right by 3.
    e_.rey_movido[0] = rey_negro_movido;
    e_.rey_movido[1] = rey_blanco_movido;
    // Placing empties the undo stack, so moves made before it cannot be taken back.
    npila_ = 0;
    for (int c = 0; c < 64; ++c) {
        celda_[c] = -1;
        if (cells[c] >= 0) poner(c, cells[c]);
    }
}

Position Tablero::posicion() const {
    Position p;
    for (int c = 0; c < 64; ++c) p.tab[c] = celda_[c];
    return p;
}

std::uint64_t Tablero::clave_de(const Position::Cells& cells) {
    // Static, so it builds the tables itself before reading the keys.
    ataques::iniciar();
    std::uint64_t k = 0;
    for (int c = 0; c < 64; ++c)
        if (cells[c] >= 0) k ^= tablas.clave[cells[c]][c];
    return k;
}

// The code must be the one on the cell: every mask and key is toggled by XOR, and the sums and
// counts are undone by subtraction.
inline void Tablero::quitar(int casilla, int codigo) {
    const Mascara b = bit(casilla);
    celda_[casilla] = -1;
    piezas_[codigo] ^= b;
    // codigo >> 3 is the side index: 8 (White) gives 1, 0 (Black) gives 0.
    lado_[codigo >> 3] ^= b;
    e_.clave ^= tablas.clave[codigo][casilla];
    e_.medio -= ev_->medio[codigo][casilla];
    e_.final -= ev_->final[codigo][casilla];
    --e_.piezas;
    if ((codigo & 7) == Position::QUEEN) --e_.reinas;
    if ((codigo & 7) == Position::KING) --e_.reyes[codigo >> 3];
}

inline void Tablero::poner(int casilla, int codigo) {
    const Mascara b = bit(casilla);
    celda_[casilla] = static_cast<std::int8_t>(codigo);
    piezas_[codigo] ^= b;
    lado_[codigo >> 3] ^= b;
    e_.clave ^= tablas.clave[codigo][casilla];
    e_.medio += ev_->medio[codigo][casilla];
    e_.final += ev_->final[codigo][casilla];
    ++e_.piezas;
    if ((codigo & 7) == Position::QUEEN) ++e_.reinas;
    if ((codigo & 7) == Position::KING) ++e_.reyes[codigo >> 3];
}

// Cells and masks only: `deshacer` restores the rest of the state in one copy.
inline void Tablero::mover_celda(int desde, int hasta, int codigo) {
    const Mascara b = bit(desde) | bit(hasta);
    celda_[desde] = -1;
    celda_[hasta] = static_cast<std::int8_t>(codigo);
    piezas_[codigo] ^= b;
    lado_[codigo >> 3] ^= b;
}

bool Tablero::atacada(int s, int a) const {
    const Mascara ocupadas = lado_[0] | lado_[1];
    // Looks outward from the square: a piece attacks it when the same kind of piece standing on
    // the square would reach that piece.
    if (tablas.caballo[s] & piezas_[a | Position::KNIGHT]) return true;
    if (tablas.rey[s] & piezas_[a | Position::KING]) return true;
    // A side's pawn code is the side value itself, so piezas_[a] holds that side's pawns.
    if (tablas.peon_atacante[a >> 3][s] & piezas_[a]) return true;
    const Mascara reina = piezas_[a | Position::QUEEN];
    if (ataques::alfil(s, ocupadas) & (piezas_[a | Position::BISHOP] | reina)) return true;
    return (ataques::torre(s, ocupadas) & (piezas_[a | Position::ROOK] | reina)) != 0;
}

Mascara Tablero::destinos(int o) const {
    const int p = celda_[o];
    // Both `p & 8` and `turno` are 0 or 8, so this rejects empty cells and pieces of the side not
    // to move.
    if (p < 0 || (p & 8) != e_.turno) return 0;
    const int propio = p & 8;
    const Mascara mios = lado_[propio >> 3];
    const Mascara ocupadas = lado_[0] | lado_[1];
    switch (p & 7) {
        case Position::PAWN: {
            Mascara t = 0;
            const int fila = o >> 3;
            // White pawns move toward lower indices and double-step from row 6; Black pawns move
            // up and double-step from row 1.
            if (propio == Position::WHITE) {
                // A pawn on its own back rank steps one square; one on the last rank has no step.
                if (o >= 8 && celda_[o - 8] < 0) {
                    t |= bit(o - 8);
                    if (fila == 6 && celda_[o - 16] < 0) t |= bit(o - 16);
                }
                t |= tablas.peon_ataca[1][o] & lado_[0];
                const int ap = e_.al_paso;
                // al_paso holds the cell of a pawn that just double-stepped: a White pawn on 27
                // next to a Black pawn on 28 gets 28 - 8 = 20.
                if (fila == 3 && ap >= 0 && (ap >> 3) == 3 && std::abs((ap & 7) - (o & 7)) == 1 &&
                    celda_[ap] == Position::BLACK && celda_[ap - 8] < 0)
                    t |= bit(ap - 8);
            } else {
                if (o < 56 && celda_[o + 8] < 0) {
                    t |= bit(o + 8);
                    if (fila == 1 && celda_[o + 16] < 0) t |= bit(o + 16);
                }
                t |= tablas.peon_ataca[0][o] & lado_[1];
                const int ap = e_.al_paso;
                if (fila == 4 && ap >= 0 && (ap >> 3) == 4 && std::abs((ap & 7) - (o & 7)) == 1 &&
                    celda_[ap] == Position::WHITE && celda_[ap + 8] < 0)
                    t |= bit(ap + 8);
            }
            return t;
        }
        case Position::KNIGHT: return tablas.caballo[o] & ~mios;
        case Position::BISHOP: return ataques::alfil(o, ocupadas) & ~mios;
        case Position::ROOK: return ataques::torre(o, ocupadas) & ~mios;
        case Position::QUEEN: return (ataques::alfil(o, ocupadas) | ataques::torre(o, ocupadas)) & ~mios;
        default: {
            Mascara t = tablas.rey[o] & ~mios;
            // Castling asks only the king-moved flag and the own rook in the corner; the
            // king's square and the one it crosses must not be attacked, the landing
            // square is left to the final test.
            const int s = propio >> 3;
            // Castling is looked at only with the king on its start cell; both wings are then
            // tried.
            if (o == ENROQUES[s][0].rey_desde && !e_.rey_movido[s]) {
                const int enemigo = 8 - propio;
                const int torre = propio | Position::ROOK;
                for (int ala = 0; ala < 2; ++ala) {
                    const Enroque& en = ENROQUES[s][ala];
                    if ((ocupadas & ENTRE_REY_Y_TORRE[s][ala]) == 0 && celda_[en.torre_desde] == torre &&
                        !atacada(o, enemigo) && !atacada(en.torre_hasta, enemigo))
                        t |= bit(en.rey_hasta);
                }
            }
            return t;
        }
    }
}

void Tablero::hacer(int o, int d) {
    // The reference `u` is taken after any resize, so growing never leaves it dangling.
    if (npila_ == static_cast<int>(pila_.size())) pila_.resize(pila_.size() * 2);
    Deshacer& u = pila_[npila_++];
    const int p = celda_[o];
    const int capturada = celda_[d];
    // The whole state is saved before `quitar` and `poner` change it, so `deshacer` restores hash,
    // sums, counts and flags in one copy.
    u.e = e_;
    u.origen = static_cast<std::int8_t>(o);
    u.destino = static_cast<std::int8_t>(d);
    u.pieza = static_cast<std::int8_t>(p);
    u.capturada = static_cast<std::int8_t>(capturada);
    quitar(o, p);
    if (capturada >= 0) quitar(d, capturada);
    int llega = p;
    if ((p & 7) == Position::PAWN) {
        // A White pawn (code 8) reaching row 0 or a Black pawn (code 0) reaching row 7 always
        // becomes a queen.
        if ((p == 8 && d < 8) || (p == 0 && d >= 56)) {
            llega = p | Position::QUEEN;
        } else if (capturada < 0 && ((o ^ d) & 7) != 0) {
            const int tomada = (o & ~7) | (d & 7);
            quitar(tomada, celda_[tomada]);
        }
        // A double step records its landing cell, which `destinos` reads as the en-passant pawn.
        e_.al_paso = std::abs(o - d) == 16 ? d : -1;
    } else {
        e_.al_paso = -1;
        if ((p & 7) == Position::KING) {
            e_.rey_movido[p >> 3] = true;
            // A king move of castling distance moves the rook too, through `quitar` and `poner` so
            // hash and sums follow.
            if (d - o == paso_rey(ENROQUE_CORTO) || d - o == paso_rey(ENROQUE_LARGO)) {
                const Enroque& en = enroque(p & 8, d > o ? ENROQUE_CORTO : ENROQUE_LARGO);
                const int torre = (p & 8) | Position::ROOK;
                quitar(en.torre_desde, torre);
                poner(en.torre_hasta, torre);
            }
        }
    }
    poner(d, llega);
    // 8 - turno swaps 8 and 0.
    e_.turno = 8 - e_.turno;
}

void Tablero::deshacer() {
    const Deshacer& u = pila_[--npila_];
    const int o = u.origen, d = u.destino, p = u.pieza, capturada = u.capturada;
    // After `hacer`, the destination holds `llega`, which differs from the mover's code only on
    // promotion.
    const int llega = celda_[d];
    if (llega != p) {
        // Promotion: the queen goes, the pawn comes back.
        const Mascara b = bit(d);
        celda_[d] = -1;
        piezas_[llega] ^= b;
        lado_[llega >> 3] ^= b;
        celda_[o] = static_cast<std::int8_t>(p);
        piezas_[p] ^= bit(o);
        lado_[p >> 3] ^= bit(o);
    } else {
        // Only cells and masks move here; hash and sums come back with the copy of `e_` at the
        // end.
        mover_celda(d, o, p);
    }
    if (capturada >= 0) {
        celda_[d] = static_cast<std::int8_t>(capturada);
        piezas_[capturada] ^= bit(d);
        lado_[capturada >> 3] ^= bit(d);
    } else if ((p & 7) == Position::PAWN && ((o ^ d) & 7) != 0) {
        const int tomada = (o & ~7) | (d & 7);
        const int peon = 8 - (p & 8);
        celda_[tomada] = static_cast<std::int8_t>(peon);
        piezas_[peon] ^= bit(tomada);
        lado_[peon >> 3] ^= bit(tomada);
    } else if ((p & 7) == Position::KING && (d - o == paso_rey(ENROQUE_CORTO) || d - o == paso_rey(ENROQUE_LARGO))) {
        const Enroque& en = enroque(p & 8, d > o ? ENROQUE_CORTO : ENROQUE_LARGO);
        mover_celda(en.torre_hasta, en.torre_desde, (p & 8) | Position::ROOK);
    }
    // Restoring `e_` last resets hash, sums, counts, flags, en-passant cell and side to move,
    // which is why the cell steps above leave them alone.
    e_ = u.e;
}

int Tablero::evaluar_con(const TablaEvaluacion& t, int entradas) const {
    // The phase depends on the record's length and on the piece and queen counts.
    const bool fase_final = etapa_de(static_cast<std::size_t>(entradas), e_.piezas, e_.reinas) == ETAPA_FINAL;
    int v = 0;
    // The board's own table uses the running sums; any other table is summed from scratch over
    // occupied cells, lowest bit first.
    if (&t == ev_) {
        v = fase_final ? e_.final : e_.medio;
    } else {
        for (Mascara m = lado_[0] | lado_[1]; m; m &= m - 1) {
            const int c = primera(m);
            v += fase_final ? t.final[celda_[c]][c] : t.medio[celda_[c]][c];
        }
    }
    // Both kings are charged when the side to move is in check: only a difference in
    // the number of kings leaves a net term.
    if (e_.reyes[0] != e_.reyes[1] && t.jaque != 0 && jaque()) v += t.jaque * (e_.reyes[1] - e_.reyes[0]);
    return v;
}

}  // namespace torremanta

namespace torremanta {

long perft(Tablero& t, int profundidad) {
    // Depth 0 counts the position itself.
    if (profundidad == 0) return 1;
    long n = 0;
    int o, d;
    bool prueba;
    for (auto jugadas = t.jugadas(); jugadas.siguiente(o, d, prueba);) {
        // At the last ply a move needing no test is counted without being made.
        if (profundidad == 1 && !prueba) {
            ++n;
            continue;
        }
        t.hacer(o, d);
        // A move needing the test counts only when `legal()` holds after it; `deshacer` always
        // follows `hacer`, so the board comes back unchanged.
        if (!prueba || t.legal()) n += perft(t, profundidad - 1);
        t.deshacer();
    }
    return n;
}

}  // namespace torremanta
