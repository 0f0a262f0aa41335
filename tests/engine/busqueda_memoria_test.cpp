// The search allocates per search, never per node: the number of allocations does not
// grow with the depth. Counted by replacing the global allocation functions of this
// test program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/busqueda.h"
#include "support/corpus_busqueda.h"

namespace {
std::atomic<long> asignaciones{0};
}  // namespace

void* operator new(std::size_t n) {
    asignaciones.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
// The replacement pair is malloc/free; GCC cannot tell that this delete is the one
// that matches this new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace torremanta {
namespace {

long asignaciones_de_busqueda(const Historia& h, int profundidad, const Heuristica& heur, long* nodos) {
    const long antes = asignaciones.load();
    *nodos = buscar(h, profundidad, heur).nodos;
    return asignaciones.load() - antes;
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
