/*
 * Notes every fsync of the program while a RegistroSincronizaciones lives, recording the synced
 * descriptor's path and the watched file's bytes, and fails the chosen call with EIO instead of
 * syncing.
 */
#include "sincronizacion.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace torremanta::test {
namespace {
RegistroSincronizaciones* registro = nullptr;
}  // namespace

RegistroSincronizaciones::RegistroSincronizaciones(std::string vigilado, int falla)
    : vigilado_(std::move(vigilado)), falla_(falla) {
    registro = this;
}

RegistroSincronizaciones::~RegistroSincronizaciones() { registro = nullptr; }

bool RegistroSincronizaciones::anotar(int fd) {
    std::error_code ec;
    Sincronizacion s;
    s.ruta = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
    std::ifstream f(vigilado_, std::ios::binary);
    // Read before the sync runs, so it shows what the file held at that moment.
    s.contenido = f ? std::string(std::istreambuf_iterator<char>(f), {}) : "(ninguno)";
    llamadas_.push_back(std::move(s));
    // Counted after the push, so falla 2 fails the second call, and falla 0 never matches.
    return static_cast<int>(llamadas_.size()) != falla_;
}

}  // namespace torremanta::test

// Defined in the program, so it is the fsync that every call of the program reaches.
extern "C" int fsync(int fd) {
    if (torremanta::test::registro != nullptr && !torremanta::test::registro->anotar(fd)) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
