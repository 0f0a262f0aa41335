#pragma once
// A fresh, empty folder for one test, removed with everything in it when the object dies.

#include <filesystem>
#include <string>
#include <vector>

namespace torremanta::test {

class CarpetaTemporal {
public:
    CarpetaTemporal();
    ~CarpetaTemporal();
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    const std::filesystem::path& ruta() const { return ruta_; }
    // Path of `nombre` inside the folder, as text.
    std::string archivo(const std::string& nombre) const { return (ruta_ / nombre).string(); }
    // The file `nombre` of the folder, through leer_archivo and escribir_archivo below.
    std::string leer(const std::string& nombre) const;
    void escribir(const std::string& nombre, const std::string& texto) const;
    // Names of the entries of the folder, sorted.
    std::vector<std::string> contenido() const;

private:
    std::filesystem::path ruta_;
};

// Every byte of a file (binary). Throws std::runtime_error when it cannot be read.
std::string leer_archivo(const std::string& ruta);
// Creates or truncates a file holding exactly `texto`.
void escribir_archivo(const std::string& ruta, const std::string& texto);

}  // namespace torremanta::test
