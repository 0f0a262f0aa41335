#pragma once
// The allocations of a test program, watched: a program that compiles asignaciones.cpp
// replaces the global operator new and delete with ones that allocate as usual (malloc
// and free), count every operator new, and let a test make one of them fail. Not part of
// the shared support library: linked into the programs that ask for it, so that no other
// program loses the sanitizer's own allocator checks.

#include <cstddef>

namespace torremanta::test {

// How many times operator new has been called in this program so far.
long asignaciones();

// While it lives, the first operator new of exactly `bytes` bytes made on the thread that
// built it throws std::bad_alloc: memory that ran out. Every other allocation succeeds.
class FallaMemoria {
public:
    explicit FallaMemoria(std::size_t bytes);
    ~FallaMemoria();
    FallaMemoria(const FallaMemoria&) = delete;
    FallaMemoria& operator=(const FallaMemoria&) = delete;
    // Whether that allocation was made, and failed.
    bool fallada() const;
};

}  // namespace torremanta::test
