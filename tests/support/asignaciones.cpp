#include "support/asignaciones.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace torremanta::test {
namespace {
std::atomic<long> numero{0};
std::atomic<std::size_t> tamano_que_falla{0};  // 0: none
std::atomic<bool> fallo_hecho{false};
pthread_t hilo_que_falla;
}  // namespace

long asignaciones() { return numero.load(); }

FallaMemoria::FallaMemoria(std::size_t bytes) {
    hilo_que_falla = ::pthread_self();
    fallo_hecho = false;
    tamano_que_falla = bytes;
}

FallaMemoria::~FallaMemoria() { tamano_que_falla = 0; }

bool FallaMemoria::fallada() const { return fallo_hecho; }

}  // namespace torremanta::test

namespace {

void* asignar(std::size_t n) {
    using namespace torremanta::test;
    numero.fetch_add(1, std::memory_order_relaxed);
    if (n == tamano_que_falla && ::pthread_equal(::pthread_self(), hilo_que_falla) != 0) {
        tamano_que_falla = 0;
        fallo_hecho = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}

void* asignar_sin_excepcion(std::size_t n) noexcept {
    try {
        return asignar(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

// Every form but the aligned ones, which keep their own pair: memory taken by one form and
// given back by another (Qt mixes the nothrow new with the plain delete) must meet the
// same malloc and free.
void* operator new(std::size_t n) { return asignar(n); }
void* operator new[](std::size_t n) { return asignar(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return asignar_sin_excepcion(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return asignar_sin_excepcion(n); }
// GCC cannot tell that these deletes are the ones that match these news.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
