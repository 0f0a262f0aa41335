/*
 * Counts the leaves recursively from the reference move list, building each child record by
 * replaying the move.
 */
#include "support/perft.h"

#include "support/jugadas_referencia.h"

namespace torremanta::test {

std::int64_t perft(const Historia& h, int depth) {
    if (depth == 0) return 1;
    const std::vector<JugadaReferencia> jugadas = jugadas_legales(h);
    // At depth 1 the size of the list is the count, which saves one replay per move.
    if (depth == 1) return static_cast<std::int64_t>(jugadas.size());
    std::int64_t n = 0;
    for (const JugadaReferencia& j : jugadas) n += perft(jugar(h, j), depth - 1);
    return n;
}

}  // namespace torremanta::test
