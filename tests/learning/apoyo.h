#pragma once
// Helpers of the learning tests: a temporary folder per test, whole-file I/O and a
// capture of the console.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace torremanta::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class CarpetaTemporal {
public:
    CarpetaTemporal() {
        static std::atomic<int> contador{0};
        const auto base = std::filesystem::temp_directory_path();
        for (;;) {
            ruta_ = base / ("torremanta_aprendizaje_" + std::to_string(::getpid()) + "_" +
                            std::to_string(contador++));
            if (std::filesystem::create_directory(ruta_)) break;
        }
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        std::filesystem::remove_all(ruta_, ec);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    // Path of a file inside the folder.
    std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }
    const std::filesystem::path& ruta() const { return ruta_; }

private:
    std::filesystem::path ruta_;
};

inline void escribir(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary);
    f << bytes;
}

inline std::string leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Everything written to std::cout while it lives.
class CapturaConsola {
public:
    CapturaConsola() : anterior_(std::cout.rdbuf(texto_.rdbuf())) {}
    ~CapturaConsola() { std::cout.rdbuf(anterior_); }
    CapturaConsola(const CapturaConsola&) = delete;
    CapturaConsola& operator=(const CapturaConsola&) = delete;
    std::string texto() const { return texto_.str(); }

private:
    std::ostringstream texto_;
    std::streambuf* anterior_;
};

}  // namespace torremanta::test
