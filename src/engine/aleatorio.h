#pragma once
// The program's source of uniform random numbers: one engine shared by everything that
// draws (random parameters, the machine's choice between configurations), seedable so
// that tests and reproductions replay the same draws.

#include <cstdint>
#include <memory>
#include <random>

namespace torremanta {

// A seeded 64-bit Mersenne Twister giving numbers in [0, 1). Not thread-safe: share one
// instance per thread of play.
class Aleatorio {
public:
    // Seeded from the operating system's entropy source.
    Aleatorio();
    explicit Aleatorio(std::uint64_t semilla) : motor_(semilla) {}

    // Restarts the sequence from `semilla`.
    void sembrar(std::uint64_t semilla) { motor_.seed(semilla); }

    // Uniform in [0, 1), never 1: the top 53 bits of one 64-bit draw scaled by 2^-53.
    double uniforme() { return static_cast<double>(motor_() >> 11) * 0x1p-53; }

    // The integer part of n * u for u = uniforme(): 0 .. n-1, each equally likely.
    int indice(int n) { return indice_de(uniforme(), n); }

    // The integer part of n * u for a u in [0, 1); never n, even for the largest u.
    static int indice_de(double u, int n);

    // The process-wide source that every heuristic draws from unless it is given its own.
    static const std::shared_ptr<Aleatorio>& compartido();

private:
    std::mt19937_64 motor_;
};

}  // namespace torremanta
