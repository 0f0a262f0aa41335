#pragma once
// Helpers of the learning tests: a temporary folder per test (from the shared test
// support) and a capture of the console.

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/carpeta_temporal.h"

namespace torremanta::test {

// Everything written to std::cout while it lives.
class CapturaConsola {
public:
    CapturaConsola() : anterior_(std::cout.rdbuf(texto_.rdbuf())) {}
    ~CapturaConsola() { std::cout.rdbuf(anterior_); }
    CapturaConsola(const CapturaConsola&) = delete;
    CapturaConsola& operator=(const CapturaConsola&) = delete;
    std::string texto() const { return texto_.str(); }
    // The same text cut at its line feeds.
    std::vector<std::string> lineas() const {
        std::vector<std::string> v;
        std::istringstream s(texto());
        for (std::string l; std::getline(s, l);) v.push_back(l);
        return v;
    }

private:
    std::ostringstream texto_;
    std::streambuf* anterior_;
};

}  // namespace torremanta::test
