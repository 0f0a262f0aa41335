/*
 * Replaces this program's flock and write so that tests can make locking fail or make an append to
 * one file stop short. The two RAII classes set file-scope state when built and reset it when
 * destroyed, and the extern "C" functions check that state on each call before making the raw
 * system call.
 */
#include "sin_bloqueos.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace torremanta::test {
namespace {
// A non-zero value is the errno that every flock gets; 0 lets the call through.
int error_de_flock = 0;

// activo arms the trap, ruta names the file, parcial is the byte budget of the first write, and
// entre runs just before the failing write.
struct Adelanto {
    bool activo = false;
    std::string ruta;
    std::size_t parcial = 0;
    std::function<void()> entre;
};
Adelanto adelanto;

// Whether `fd` is open on the file at `ruta`.
bool mismo_archivo(int fd, const std::string& ruta) {
    // Compares device and inode, so any descriptor open on the same file matches, whatever path
    // opened it.
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::stat(ruta.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
}  // namespace

SinBloqueos::SinBloqueos(int error) { error_de_flock = error; }
SinBloqueos::~SinBloqueos() { error_de_flock = 0; }

EscrituraAdelantada::EscrituraAdelantada(std::string ruta, std::size_t parcial, std::function<void()> entre) {
    // Only one trap is armed at a time; a second object replaces the first.
    adelanto = {true, std::move(ruta), parcial, std::move(entre)};
}
EscrituraAdelantada::~EscrituraAdelantada() { adelanto = {}; }

}  // namespace torremanta::test

// Defined in the program, so it is the flock that every call of the program reaches.
extern "C" int flock(int fd, int operacion) noexcept {
    if (torremanta::test::error_de_flock != 0) {
        errno = torremanta::test::error_de_flock;
        return -1;
    }
    // Goes through syscall because calling flock here would reach this same function again.
    return static_cast<int>(::syscall(SYS_flock, fd, operacion));
}

// Likewise the program's write.
extern "C" ssize_t write(int fd, const void* datos, size_t n) {
    using torremanta::test::adelanto;
    if (adelanto.activo && torremanta::test::mismo_archivo(fd, adelanto.ruta)) {
        if (adelanto.parcial > 0) {
            // For example, parcial 10 with n 100 writes 10 bytes and reports 10.
            const size_t parte = adelanto.parcial < n ? adelanto.parcial : n;
            adelanto.parcial = 0;
            return ::syscall(SYS_write, fd, datos, parte);
        }
        // Disarmed before entre runs, so the writes made inside entre go straight to the system
        // call.
        adelanto.activo = false;
        if (adelanto.entre) adelanto.entre();
        errno = ENOSPC;
        return -1;
    }
    return ::syscall(SYS_write, fd, datos, n);
}
