#include "nombre_maximo.h"

#include <fcntl.h>
#include <unistd.h>

namespace torremanta::test {
namespace {
long simulado = 0;
}  // namespace

NombreMaximo::NombreMaximo(long bytes) { simulado = bytes; }
NombreMaximo::~NombreMaximo() { simulado = 0; }

}  // namespace torremanta::test

// Defined in the program, so it is the pathconf that every call of the program reaches.
// Otherwise it asks the file system through fpathconf, on a descriptor that only names
// the path (a folder that may not be read is still asked).
extern "C" long pathconf(const char* ruta, int nombre) {
    if (nombre == _PC_NAME_MAX && torremanta::test::simulado > 0) return torremanta::test::simulado;
    const int fd = ::open(ruta, O_PATH | O_CLOEXEC);
    if (fd < 0) return -1;
    const long valor = ::fpathconf(fd, nombre);
    ::close(fd);
    return valor;
}
