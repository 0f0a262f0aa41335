#pragma once
// The search's board: one mutable position with the record state that the move rules
// read (side to move, king-moved flags, en-passant pawn), moves made and unmade in
// place, the cells' hash and the evaluation kept up to date move by move.

#include <cstdint>
#include <vector>

#include "board/enroque.h"
#include "board/historia.h"
#include "board/position.h"
#include "engine/ataques.h"

namespace torremanta {

// An evaluation parameter vector turned into one signed term per (piece code, cell):
// Black's terms positive, White's negative, piece value included. Kings have a term
// for phases 1 and 2 (their colour's table) and one for phase 3 (the endgame table).
struct TablaEvaluacion {
    std::int32_t medio[14][64] = {};
    std::int32_t final[14][64] = {};
    int jaque = 0;

    // From the 838 parameters in vector order; std::invalid_argument for another length.
    static TablaEvaluacion compilar(const std::vector<int>& parametros);
};

// Works on any board of the twelve codes: boards without kings, with several kings of
// a side or with pawns on the end ranks follow the same rules as `Validator`.
class Tablero {
public:
    using Mascara = ataques::Mascara;

    // What a move changes besides the cells; restored whole by `deshacer`.
    struct Estado {
        std::uint64_t clave = 0;
        std::int32_t medio = 0;
        std::int32_t final = 0;
        std::int32_t al_paso = -1;
        std::int32_t turno = Position::WHITE;
        bool rey_movido[2] = {false, false};  // [0] Black, [1] White
        std::int8_t piezas = 0;               // occupied cells
        std::int8_t reinas = 0;               // queens of either colour
        std::int8_t reyes[2] = {0, 0};        // kings per side
    };

    // `ev` must outlive the board; the default evaluates every board to 0.
    Tablero();
    explicit Tablero(const TablaEvaluacion& ev);

    // The record's current position and its side to move, flags and en-passant pawn.
    void colocar(const Historia& h);
    void colocar(const Position::Cells& cells, int turno, bool rey_blanco_movido, bool rey_negro_movido,
                 int al_paso);

    // Destinations that the move rules accept for the piece of the side to move on the
    // origin, before the test of the mover's own king. Empty when the origin holds no
    // piece of the side to move.
    Mascara destinos(int origen) const;

    // Plays a move from `destinos`: the record's six steps (promotion to a queen, the
    // castling rook, the en-passant pawn, flags, side to move).
    void hacer(int origen, int destino);
    // Takes back the last move made.
    void deshacer();
    // After `hacer`: the mover's first king in index order is not attacked (true when
    // the mover has no king).
    bool legal() const {
        const int mover = 8 - e_.turno;
        const Mascara reyes = piezas_[mover | Position::KING];
        return reyes == 0 || !atacada(ataques::primera(reyes), e_.turno);
    }
    // Pieces of the side to move that alone stand between its first king and an enemy
    // bishop, rook or queen on the line through both: the only pieces whose moves can
    // uncover that king.
    Mascara clavadas() const {
        const int propio = e_.turno;
        const Mascara reyes = piezas_[propio | Position::KING];
        if (reyes == 0) return 0;
        const int k = ataques::primera(reyes);
        const int enemigo = 8 - propio;
        const Mascara reina = piezas_[enemigo | Position::QUEEN];
        Mascara candidatas = (ataques::alfil(k, 0) & (piezas_[enemigo | Position::BISHOP] | reina)) |
                             (ataques::torre(k, 0) & (piezas_[enemigo | Position::ROOK] | reina));
        const Mascara ocupadas = lado_[0] | lado_[1];
        Mascara r = 0;
        for (; candidatas; candidatas &= candidatas - 1) {
            const Mascara entre = ataques::tablas.entre[k][ataques::primera(candidatas)] & ocupadas;
            if (entre != 0 && (entre & (entre - 1)) == 0) r |= entre & lado_[propio >> 3];
        }
        return r;
    }
    // Whether a move needs the test of `legal()` at all: a move that is not a king move
    // nor en passant, by a side not in check, of a piece not in `clavadas()`, can never
    // leave the first king attacked.
    bool requiere_prueba(int origen, int destino, bool en_jaque, Mascara clavadas) const {
        const int p = celda_[origen];
        if (en_jaque || (p & 7) == Position::KING || (clavadas & ataques::bit(origen))) return true;
        return (p & 7) == Position::PAWN && celda_[destino] < 0 && ((origen ^ destino) & 7) != 0;
    }

    // A move from `destinos` that is neither castling, en passant nor a promotion, that
    // takes no king, on a board with as many kings on each side: its effect on the
    // hash, the evaluation and legality can be read off without making it.
    bool simple(int origen, int destino) const {
        const int p = celda_[origen];
        const int capturada = celda_[destino];
        if (e_.reyes[0] != e_.reyes[1] || (capturada >= 0 && (capturada & 7) == Position::KING)) return false;
        if ((p & 7) == Position::PAWN)
            return destino >= 8 && destino < 56 && (capturada >= 0 || ((origen ^ destino) & 7) == 0);
        return (p & 7) != Position::KING ||
               (destino - origen != paso_rey(ENROQUE_CORTO) && destino - origen != paso_rey(ENROQUE_LARGO));
    }
    // For a simple move: `legal()` as it would answer after the move.
    bool legal_simple(int origen, int destino) const {
        const int p = celda_[origen];
        const int mover = p & 8;
        const int enemigo = 8 - mover;
        Mascara reyes = piezas_[mover | Position::KING];
        if ((p & 7) == Position::KING) reyes ^= ataques::bit(origen) | ataques::bit(destino);
        if (reyes == 0) return true;
        const int k = ataques::primera(reyes);
        const Mascara vivas = ~ataques::bit(destino);  // a captured piece attacks nothing
        const Mascara ocupadas = ((lado_[0] | lado_[1]) & ~ataques::bit(origen)) | ataques::bit(destino);
        const auto& tb = ataques::tablas;
        const Mascara reina = piezas_[enemigo | Position::QUEEN];
        const Mascara atacantes = (tb.caballo[k] & piezas_[enemigo | Position::KNIGHT]) |
                                  (tb.rey[k] & piezas_[enemigo | Position::KING]) |
                                  (tb.peon_atacante[enemigo >> 3][k] & piezas_[enemigo]) |
                                  (ataques::alfil(k, ocupadas) & (piezas_[enemigo | Position::BISHOP] | reina)) |
                                  (ataques::torre(k, ocupadas) & (piezas_[enemigo | Position::ROOK] | reina));
        return (atacantes & vivas) == 0;
    }
    // For a simple move: the hash of the cells after it.
    std::uint64_t clave_simple(int origen, int destino) const {
        const int p = celda_[origen];
        const int capturada = celda_[destino];
        const auto& z = ataques::tablas.clave;
        std::uint64_t k = e_.clave ^ z[p][origen] ^ z[p][destino];
        if (capturada >= 0) k ^= z[capturada][destino];
        return k;
    }
    // For a simple move: `evaluar(entradas)` as it would answer after the move.
    int evaluar_simple(int origen, int destino, int entradas) const {
        const int p = celda_[origen];
        const int capturada = celda_[destino];
        int piezas = e_.piezas, reinas = e_.reinas;
        int medio = e_.medio - ev_->medio[p][origen] + ev_->medio[p][destino];
        int final_ = e_.final - ev_->final[p][origen] + ev_->final[p][destino];
        if (capturada >= 0) {
            medio -= ev_->medio[capturada][destino];
            final_ -= ev_->final[capturada][destino];
            --piezas;
            if ((capturada & 7) == Position::QUEEN) --reinas;
        }
        return etapa_de(static_cast<std::size_t>(entradas), piezas, reinas) == ETAPA_FINAL ? final_ : medio;
    }

    // The side to move's first king in index order is attacked (false without a king).
    bool jaque() const {
        const Mascara reyes = piezas_[e_.turno | Position::KING];
        return reyes != 0 && atacada(ataques::primera(reyes), 8 - e_.turno);
    }
    // A piece of side `atacante` (0 or 8) attacks the square, whatever stands on it.
    bool atacada(int casilla, int atacante) const;

    // The score of the position for a record of `entradas` positions (which decides
    // the opening phase), as the heuristic of `ev` gives it.
    int evaluar(int entradas) const { return evaluar_con(*ev_, entradas); }
    // The same score from scratch with other parameters.
    int evaluar_con(const TablaEvaluacion& tabla, int entradas) const;

    // Code on the cell (-1 empty).
    int pieza(int casilla) const { return celda_[casilla]; }
    // The 64 cells in index order, as codes (-1 empty).
    const std::int8_t* celdas() const { return celda_; }
    // The cells of side 0 (Black) or 1 (White), and of one piece code.
    Mascara lado(int indice) const { return lado_[indice]; }
    Mascara piezas(int codigo) const { return piezas_[codigo]; }
    // What the record would say besides the cells, with the running hash and evaluation.
    const Estado& estado() const { return e_; }
    // Side to move: 8 White, 0 Black.
    int turno() const { return e_.turno; }
    // Hash of the current cells.
    std::uint64_t clave() const { return e_.clave; }

    // The moves of `destinos` for the side to move, by ascending origin and then
    // ascending destination: the one enumeration the search, perft and the tests share.
    // Between two calls of `siguiente` the board may change, as long as it is back as it
    // was when `siguiente` is called again.
    class Recorrido {
    public:
        explicit Recorrido(const Tablero& t)
            : t_(t), en_jaque_(t.jaque()), fijas_(t.clavadas()), origenes_(t.lado_[t.e_.turno >> 3]) {}
        // The next move, with `prueba` as `requiere_prueba` gives it; false after the last.
        bool siguiente(int& origen, int& destino, bool& prueba) {
            while (destinos_ == 0) {
                if (origenes_ == 0) return false;
                origen_ = ataques::primera(origenes_);
                origenes_ &= origenes_ - 1;
                destinos_ = t_.destinos(origen_);
            }
            origen = origen_;
            destino = ataques::primera(destinos_);
            destinos_ &= destinos_ - 1;
            prueba = t_.requiere_prueba(origen, destino, en_jaque_, fijas_);
            return true;
        }
        // The side to move was in check when the enumeration began.
        bool en_jaque() const { return en_jaque_; }

    private:
        const Tablero& t_;
        const bool en_jaque_;
        const Mascara fijas_;
        Mascara origenes_;
        Mascara destinos_ = 0;
        int origen_ = -1;
    };
    Recorrido jugadas() const { return Recorrido(*this); }

    // The current cells as a `Position`.
    Position posicion() const;
    // Hash of a board's cells, as kept in `estado().clave`.
    static std::uint64_t clave_de(const Position::Cells& cells);

private:
    struct Deshacer {
        Estado e;
        std::int8_t origen, destino, pieza, capturada;
    };
    // Cells and masks of the position: `piezas_` by piece code, `lado_` by side (0 Black, 1 White).
    std::int8_t celda_[64];
    Mascara piezas_[14];
    Mascara lado_[2];
    Estado e_;
    const TablaEvaluacion* ev_;
    std::vector<Deshacer> pila_;
    int npila_ = 0;

    void quitar(int casilla, int codigo);
    void poner(int casilla, int codigo);
    void mover_celda(int desde, int hasta, int codigo);
};

}  // namespace torremanta

namespace torremanta {

// Number of move sequences of `profundidad` plies from the board's position (leaves
// of the legal move tree). The board is left as it was.
long perft(Tablero& t, int profundidad);

}  // namespace torremanta
