// Replays a corpus through a fuzz target's entry point without libFuzzer: every file
// named, and every file inside every folder named (sorted by path), is fed to
// LLVMFuzzerTestOneInput once. A broken rule aborts the run.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> archivos;
    for (int i = 1; i < argc; ++i) {
        const fs::path ruta(argv[i]);
        if (fs::is_directory(ruta)) {
            for (const auto& e : fs::recursive_directory_iterator(ruta))
                if (e.is_regular_file()) archivos.push_back(e.path());
        } else {
            archivos.push_back(ruta);
        }
    }
    std::sort(archivos.begin(), archivos.end());
    if (archivos.empty()) {
        std::fprintf(stderr, "Sin entradas\n");
        return 1;
    }
    for (const fs::path& a : archivos) {
        std::ifstream f(a, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (!f.eof() && f.fail()) {
            std::fprintf(stderr, "No se pudo leer %s\n", a.c_str());
            return 1;
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu entradas\n", archivos.size());
    return 0;
}
