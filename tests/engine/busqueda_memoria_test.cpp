// The search allocates per search, never per node: the number of allocations does not
// grow with the depth. Counted through the allocation functions that this test program
// replaces (support/asignaciones.h).

#include <gtest/gtest.h>

#include "engine/busqueda.h"
#include "support/asignaciones.h"
#include "support/corpus_busqueda.h"

namespace torremanta {
namespace {

long asignaciones_de_busqueda(const Historia& h, int profundidad, const Heuristica& heur, long* nodos) {
    const long antes = test::asignaciones();
    *nodos = buscar(h, profundidad, heur).nodos;
    return test::asignaciones() - antes;
}

TEST(BusquedaMemoria, SinAsignacionesPorNodo) {
    const Heuristica inicial(1);
    // A repetition line, so that the path and the record are both looked at.
    const Historia h = test::partida("e2e4 e7e5 g1f3 b8c6 f3g1 c6b8 g1f3");
    long n2 = 0, n4 = 0, n6 = 0;
    // The first searches build the process's tables once.
    asignaciones_de_busqueda(h, 4, inicial, &n4);
    const long a2 = asignaciones_de_busqueda(h, 2, inicial, &n2);
    const long a4 = asignaciones_de_busqueda(h, 4, inicial, &n4);
    const long a6 = asignaciones_de_busqueda(h, 6, inicial, &n6);
    EXPECT_GT(n6, 100 * n2);
    EXPECT_EQ(a4, a2);
    EXPECT_EQ(a6, a2);
    EXPECT_LT(a2, 20);
}

}  // namespace
}  // namespace torremanta
