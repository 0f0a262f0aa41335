#pragma once
// A capture of the program's console for tests.

#include <sstream>
#include <string>
#include <vector>

#include "base/consola.h"

namespace torremanta::test {

// Everything written to the program's console while it lives.
class CapturaConsola {
public:
    CapturaConsola() : redirigida_(texto_) {}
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
    ConsolaRedirigida redirigida_;
};

}  // namespace torremanta::test
