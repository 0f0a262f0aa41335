/*
 * Builds the move oracle by brute force. Every square holding a piece of the side to move is
 * paired with all 64 destinations, and each pair is checked by its own Validator. `jugar` replays
 * one accepted pair through the record's move procedure.
 */
#include "support/jugadas_referencia.h"

#include "board/validator.h"

namespace torremanta::test {

std::vector<JugadaReferencia> jugadas_legales(const Historia& h) {
    std::vector<JugadaReferencia> r;
    const Position& actual = h.ultimo_pos();
    for (int o = 0; o < 64; ++o) {
        const int p = actual.tab[o];
        if (p < 0 || color(p) != h.turno) continue;
        for (int d = 0; d < 64; ++d) {
            Validator v(actual);
            if (v.validateMove(o, d, h)) r.push_back({o, d, p});
        }
    }
    return r;
}

Historia jugar(const Historia& h, const JugadaReferencia& j) {
    Validator v(h.ultimo_pos());
    // Validated again so that `v.m_position` holds the validator's board, which the move procedure
    // takes as its last argument.
    v.validateMove(j.origen, j.destino, h);
    Historia hijo(h);
    Position actual(h.ultimo_pos());
    hijo.aplicar_movimiento(actual, j.origen, j.destino, j.pieza, v.m_position);
    return hijo;
}

}  // namespace torremanta::test
