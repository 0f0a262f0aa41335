#include "engine/aleatorio.h"

#include <algorithm>
#include <cmath>

namespace torremanta {

namespace {
std::uint64_t semilla_del_sistema() {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}
}  // namespace

Aleatorio::Aleatorio() : motor_(semilla_del_sistema()) {}

int Aleatorio::indice_de(double u, int n) {
    // n * u may round up to n for u just below 1 with large n; clamp to the last index.
    return std::min(static_cast<int>(std::floor(static_cast<double>(n) * u)), n - 1);
}

const std::shared_ptr<Aleatorio>& Aleatorio::compartido() {
    static const std::shared_ptr<Aleatorio> fuente = std::make_shared<Aleatorio>();
    return fuente;
}

}  // namespace torremanta
