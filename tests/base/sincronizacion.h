#pragma once
// The disk syncs of this test program, watched: it links its own fsync
// (sincronizacion.cpp) in place of the C library's, which makes the system call itself
// unless a RegistroSincronizaciones is in force.

#include <string>
#include <vector>

namespace torremanta::test {

// One fsync: what was synced, and what the watched file held at that moment.
struct Sincronizacion {
    std::string ruta;       // the path of the descriptor synced
    std::string contenido;  // the watched file's bytes, or "(ninguno)" when it is missing
};

// While it lives, every fsync of this program is noted; the call numbered `falla` (from
// 1) fails with EIO instead of syncing, and 0 makes none fail.
class RegistroSincronizaciones {
public:
    explicit RegistroSincronizaciones(std::string vigilado, int falla = 0);
    ~RegistroSincronizaciones();
    RegistroSincronizaciones(const RegistroSincronizaciones&) = delete;
    RegistroSincronizaciones& operator=(const RegistroSincronizaciones&) = delete;

    const std::vector<Sincronizacion>& llamadas() const { return llamadas_; }

    // Called by the program's fsync: notes the call; false when it must fail.
    bool anotar(int fd);

private:
    std::string vigilado_;
    int falla_;
    std::vector<Sincronizacion> llamadas_;
};

}  // namespace torremanta::test
