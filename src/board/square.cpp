#include "board/square.h"

namespace torremanta {

std::string Square::toString() const {
    return "(" + std::to_string(row) + ", " + std::to_string(col) + ")";
}

}  // namespace torremanta
