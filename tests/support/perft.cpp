#include "support/perft.h"

#include "board/validator.h"

namespace torremanta::test {

std::int64_t perft(const Historia& h, int depth) {
    if (depth == 0) return 1;
    std::int64_t n = 0;
    const Position& actual = h.ultimo_pos();
    for (int o = 0; o < 64; ++o) {
        const int p = actual.tab[o];
        if (p < 0 || color(p) != h.turno) continue;
        for (int d = 0; d < 64; ++d) {
            Validator v(actual);
            if (!v.validateMove(o, d, h)) continue;
            if (depth == 1) {
                ++n;
                continue;
            }
            Historia hijo(h);
            Position pos(actual);
            hijo.aplicar_movimiento(pos, o, d, p, v.m_position);
            n += perft(hijo, depth - 1);
        }
    }
    return n;
}

}  // namespace torremanta::test
