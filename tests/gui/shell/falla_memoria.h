#pragma once
// Memory that runs out, for one allocation: this test program replaces the global
// operator new (falla_memoria.cpp), which allocates as usual unless a FallaMemoria is in
// force.

#include <cstddef>

namespace torremanta::test {

// While it lives, the first operator new of exactly `bytes` bytes made on the thread that
// built it throws std::bad_alloc; every other allocation succeeds.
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
