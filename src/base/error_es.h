#pragma once
// The one failure type for input and output: a file that cannot be opened, read,
// written or closed. Callers catch it where a file is used, print their own Spanish
// console line and go on.

#include <stdexcept>
#include <string>

namespace torremanta {

class ErrorES : public std::runtime_error {
public:
    explicit ErrorES(const std::string& que) : std::runtime_error(que) {}
};

}  // namespace torremanta
