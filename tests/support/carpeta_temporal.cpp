/*
 * Makes a uniquely named folder under the system temporary directory and removes it, with its
 * contents, on destruction. File access inside it goes through leer_archivo and escribir_archivo,
 * which read or write whole files in binary mode.
 */
#include "support/carpeta_temporal.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace torremanta::test {

CarpetaTemporal::CarpetaTemporal() {
    std::random_device azar;
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name already exists, so a clash draws two new
    // numbers; after 100 clashes construction throws.
    for (int intento = 0; intento < 100; ++intento) {
        auto ruta = base / ("torremanta-test-" + std::to_string(azar()) + std::to_string(azar()));
        if (std::filesystem::create_directory(ruta)) {
            ruta_ = ruta;
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made");
}

CarpetaTemporal::~CarpetaTemporal() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(ruta_, ec);
}

std::string CarpetaTemporal::leer(const std::string& nombre) const { return leer_archivo(archivo(nombre)); }

void CarpetaTemporal::escribir(const std::string& nombre, const std::string& texto) const {
    escribir_archivo(archivo(nombre), texto);
}

std::vector<std::string> CarpetaTemporal::contenido() const {
    std::vector<std::string> nombres;
    for (const auto& e : std::filesystem::directory_iterator(ruta_)) nombres.push_back(e.path().filename().string());
    // directory_iterator order is unspecified; sorting makes the list comparable.
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

std::string leer_archivo(const std::string& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + ruta);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void escribir_archivo(const std::string& ruta, const std::string& texto) {
    std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
    out << texto;
    // Closing before the check makes a failure to flush count as a failed write.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + ruta);
}

}  // namespace torremanta::test
