#pragma once
// Writing a file byte for byte (binary mode, so a line feed stays one line feed on
// every platform), with every step checked.

#include <cstdio>
#include <string>
#include <string_view>

namespace torremanta {

// One open output file. Open, write and close each throw ErrorES on failure; a file
// still open when the object dies is closed without a check (the failure that got
// it there is already on its way).
class ArchivoSalida {
public:
    enum class Modo {
        anexar,     // append, creating the file when missing
        truncar,    // create or truncate
        exclusivo,  // create; fails when the path already exists
    };

    ArchivoSalida(const std::string& ruta, Modo modo);
    ~ArchivoSalida();
    ArchivoSalida(const ArchivoSalida&) = delete;
    ArchivoSalida& operator=(const ArchivoSalida&) = delete;

    // Writes every byte of `texto`.
    void escribir(std::string_view texto);
    // Flushes and closes; a failure here means the text may not have reached the file.
    void cerrar();

    const std::string& ruta() const { return ruta_; }

private:
    std::string ruta_;
    std::FILE* f_ = nullptr;
};

// Appends `texto` to the file at `ruta` in one open/write/close.
void anexar_a_archivo(const std::string& ruta, std::string_view texto);

}  // namespace torremanta
