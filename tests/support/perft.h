#pragma once
// Move-generation oracle: counts the leaves of the move tree, where a move is every
// (origin, destination) pair that Validator::validateMove accepts, played on the record
// with its own move procedure (promotion to a queen included).

#include <cstdint>

#include "board/historia.h"

namespace torremanta::test {

std::int64_t perft(const Historia& h, int depth);

}  // namespace torremanta::test
