#include "sin_bloqueos.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace torremanta::test {
namespace {
int error_de_flock = 0;
}  // namespace

SinBloqueos::SinBloqueos(int error) { error_de_flock = error; }
SinBloqueos::~SinBloqueos() { error_de_flock = 0; }

}  // namespace torremanta::test

// Defined in the program, so it is the flock that every call of the program reaches.
extern "C" int flock(int fd, int operacion) noexcept {
    if (torremanta::test::error_de_flock != 0) {
        errno = torremanta::test::error_de_flock;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_flock, fd, operacion));
}
