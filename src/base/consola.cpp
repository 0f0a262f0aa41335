#include "base/consola.h"

#include <iostream>

namespace torremanta {

namespace {
std::ostream* destino_actual = nullptr;
}

std::ostream& consola() { return destino_actual != nullptr ? *destino_actual : std::cout; }

std::ostream* redirigir_consola(std::ostream* destino) {
    std::ostream* anterior = destino_actual;
    destino_actual = destino;
    return anterior;
}

}  // namespace torremanta
