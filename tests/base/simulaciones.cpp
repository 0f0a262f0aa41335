#include "simulaciones.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <optional>
#include <utility>

namespace torremanta::test {
namespace {
// 0 means rename goes through to the system.
int error_renombrar = 0;
int error_atributos = 0;
bool reserva_parcial = false;
RegistroEscrituras* registro = nullptr;

struct FalloDeEstado {
    std::string ruta;
    int error;
    bool del_abierto;
};
// Empty when no status failure is set.
std::optional<FalloDeEstado> fallo_estado;

struct Apertura {
    std::string ruta;
    std::function<void()> antes;
    std::function<void()> despues;
};
// Kept only until the first matching open takes the hooks.
std::optional<Apertura> apertura;

struct FalloDeApertura {
    std::string ruta;
    int error;
};
std::optional<FalloDeApertura> fallo_apertura;

struct FalloDeLectura {
    std::filesystem::path archivo;
    std::size_t quedan;
    int error;
};
// quedan is the number of bytes still allowed through before reads of archivo fail.
std::optional<FalloDeLectura> fallo_lectura;

// The file that `fd` is open on.
std::filesystem::path ruta_de(int fd) {
    std::error_code ec;
    // On error ec is set and an empty path comes back, which never equals a canonical path kept by
    // a test object.
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
}

constexpr const char* ATRIBUTO_ACL = "system.posix_acl_access";

// Only the POSIX access-list attribute is refused; every other attribute name passes through.
bool rechazado(const char* nombre) { return error_atributos != 0 && std::strcmp(nombre, ATRIBUTO_ACL) == 0; }
}  // namespace

RenombrarFalla::RenombrarFalla(int error) { error_renombrar = error; }
RenombrarFalla::~RenombrarFalla() { error_renombrar = 0; }

AtributosRechazados::AtributosRechazados(int error) { error_atributos = error; }
AtributosRechazados::~AtributosRechazados() { error_atributos = 0; }

ReservaParcial::ReservaParcial() { reserva_parcial = true; }
ReservaParcial::~ReservaParcial() { reserva_parcial = false; }

EstadoFalla::EstadoFalla(std::string ruta, int error, bool del_abierto) {
    // fstat is matched against a descriptor's /proc path, which is canonical, so the path is
    // resolved here; canonical throws if the file does not yet exist.
    if (del_abierto) ruta = std::filesystem::canonical(ruta).string();
    fallo_estado = FalloDeEstado{std::move(ruta), error, del_abierto};
}
EstadoFalla::~EstadoFalla() { fallo_estado.reset(); }

AlAbrir::AlAbrir(std::string ruta, std::function<void()> antes, std::function<void()> despues) {
    apertura = Apertura{std::move(ruta), std::move(antes), std::move(despues)};
}
AlAbrir::~AlAbrir() { apertura.reset(); }

AperturaFalla::AperturaFalla(std::string ruta, int error) { fallo_apertura = FalloDeApertura{std::move(ruta), error}; }
AperturaFalla::~AperturaFalla() { fallo_apertura.reset(); }

LecturaFalla::LecturaFalla(std::filesystem::path archivo, std::size_t tras, int error) {
    // Made canonical because lectura_permitida compares it with a /proc path, so the file must
    // exist when the object is built.
    fallo_lectura = FalloDeLectura{std::filesystem::canonical(archivo), tras, error};
}
LecturaFalla::~LecturaFalla() { fallo_lectura.reset(); }

RegistroEscrituras::RegistroEscrituras(std::filesystem::path carpeta, std::size_t falla_tras, bool una_vez,
                                       int error)
    : carpeta_(std::filesystem::canonical(carpeta)), quedan_(falla_tras), una_vez_(una_vez), error_(error) {
    registro = this;
}

RegistroEscrituras::~RegistroEscrituras() { registro = nullptr; }

ssize_t RegistroEscrituras::anotar(int fd, std::size_t n) {
    const std::filesystem::path ruta = ruta_de(fd);
    // Writes outside the folder are neither noted nor counted against falla_tras.
    if (ruta.parent_path() != carpeta_) return static_cast<ssize_t>(n);
    // Starts with a 256-byte buffer for the list; if fstat fails, bits stays 0 and largo stays -1.
    Escritura e{ruta.filename().string(), 0, std::string(256, '\0'), -1};
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        e.bits = st.st_mode & 07777;
        e.largo = st.st_size;
    }
    // Makes the system call directly, so an AtributosRechazados in force does not hide the list
    // here; with no list, or a list longer than 256 bytes, the result is not positive and lista
    // ends empty.
    const long largo = ::syscall(SYS_fgetxattr, fd, ATRIBUTO_ACL, e.lista.data(), e.lista.size());
    e.lista.resize(largo > 0 ? static_cast<std::size_t>(largo) : 0);
    escrituras_.push_back(std::move(e));
    // With error_ 0 it returns 0 bytes and leaves errno at ENODATA; otherwise it returns -1 with
    // errno set to error_.
    const auto falla = [&]() -> ssize_t {
        fallado_ = true;
        if (error_ == 0) {
            errno = ENODATA;
            return 0;
        }
        errno = error_;
        return -1;
    };
    // After a failure, a one-time registry passes later writes whole; otherwise each later write
    // also fails.
    if (fallado_ && !una_vez_) return falla();
    if (quedan_ == NUNCA || fallado_) return static_cast<ssize_t>(n);
    if (quedan_ == 0) return falla();
    // With falla_tras 100 and writes of 60, the first passes 60 and leaves 40, the second passes
    // 40 and leaves 0, and the third fails.
    const std::size_t pasan = std::min(n, quedan_);
    quedan_ -= pasan;
    return static_cast<ssize_t>(pasan);
}

// How many of the `n` bytes a read of `fd` may give: all of them, unless a LecturaFalla
// watches its file; -1 when the read must fail, with errno set as it must be left.
ssize_t lectura_permitida(int fd, std::size_t n) {
    // With tras 10 and reads of 8, the first passes 8, the second gets 2, and the third fails.
    if (!fallo_lectura || ruta_de(fd) != fallo_lectura->archivo) return static_cast<ssize_t>(n);
    if (fallo_lectura->quedan == 0) {
        errno = fallo_lectura->error;
        return -1;
    }
    const std::size_t pasan = std::min(n, fallo_lectura->quedan);
    fallo_lectura->quedan -= pasan;
    return static_cast<ssize_t>(pasan);
}

// Whether a status check of `ruta`, a path as given or (`del_abierto`) the file a
// descriptor is open on, must fail; errno is then set.
bool estado_falla(const std::string& ruta, bool del_abierto) {
    // The kind of check and the exact path string must both match the one that was set.
    if (!fallo_estado || fallo_estado->del_abierto != del_abierto || fallo_estado->ruta != ruta) return false;
    errno = fallo_estado->error;
    return true;
}

}  // namespace torremanta::test

// Defined in the program, so they are the calls that every call of the program reaches.
extern "C" {

ssize_t write(int fd, const void* datos, size_t n) {
    using torremanta::test::registro;
    if (registro != nullptr) {
        const ssize_t pasan = registro->anotar(fd, n);
        // A refusal of 0 or -1 is returned without writing; a write of zero bytes still goes to
        // the system.
        if (pasan <= 0 && n > 0) return pasan;
        // A partial allowance shortens the write, so the caller sees a short write.
        n = static_cast<size_t>(pasan);
    }
    return ::syscall(SYS_write, fd, datos, n);
}

ssize_t read(int fd, void* datos, size_t n) {
    const ssize_t pasan = torremanta::test::lectura_permitida(fd, n);
    // lectura_permitida has already set errno.
    if (pasan < 0) return -1;
    return ::syscall(SYS_read, fd, datos, static_cast<size_t>(pasan));
}

ssize_t pread(int fd, void* datos, size_t n, off_t desde) {
    const ssize_t pasan = torremanta::test::lectura_permitida(fd, n);
    if (pasan < 0) return -1;
    return ::syscall(SYS_pread64, fd, datos, static_cast<size_t>(pasan), desde);
}

int open(const char* ruta, int banderas, ...) {
    mode_t modo = 0;
    // The mode argument is read only when these flags require one. O_TMPFILE spans more than one
    // bit, so the whole mask is compared.
    if ((banderas & O_CREAT) != 0 || (banderas & O_TMPFILE) == O_TMPFILE) {
        va_list argumentos;
        va_start(argumentos, banderas);
        modo = static_cast<mode_t>(va_arg(argumentos, int));
        va_end(argumentos);
    }
    using torremanta::test::fallo_apertura;
    if (fallo_apertura && fallo_apertura->ruta == ruta) {
        errno = fallo_apertura->error;
        return -1;
    }
    using torremanta::test::apertura;
    if (apertura && apertura->ruta == ruta) {
        // Once only, and not for the opens that the steps themselves make.
        const torremanta::test::Apertura pasos = std::move(*apertura);
        apertura.reset();
        pasos.antes();
        // apertura was reset above, so opens made inside antes or despues take the plain path
        // below.
        const int fd = static_cast<int>(::syscall(SYS_openat, AT_FDCWD, ruta, banderas, modo));
        // Saved so that despues cannot change the errno the caller sees from this open.
        const int error = errno;
        if (pasos.despues) pasos.despues();
        errno = error;
        return fd;
    }
    return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, ruta, banderas, modo));
}

int stat(const char* ruta, struct stat* st) noexcept {
    if (torremanta::test::estado_falla(ruta, false)) return -1;
    return static_cast<int>(::syscall(SYS_newfstatat, AT_FDCWD, ruta, st, 0));
}

int lstat(const char* ruta, struct stat* st) noexcept {
    if (torremanta::test::estado_falla(ruta, false)) return -1;
    return static_cast<int>(::syscall(SYS_newfstatat, AT_FDCWD, ruta, st, AT_SYMLINK_NOFOLLOW));
}

int fstat(int fd, struct stat* st) noexcept {
    // The descriptor's path is looked up through /proc only while a status failure is set.
    if (torremanta::test::fallo_estado && torremanta::test::estado_falla(torremanta::test::ruta_de(fd), true))
        return -1;
    return static_cast<int>(::syscall(SYS_fstat, fd, st));
}

int fallocate(int fd, int modo, off_t desde, off_t largo) {
    if (torremanta::test::reserva_parcial) {
        (void)::syscall(SYS_fallocate, fd, modo, desde, largo / 2);
        errno = ENOSPC;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fallocate, fd, modo, desde, largo));
}

int rename(const char* viejo, const char* nuevo) {
    if (torremanta::test::error_renombrar != 0) {
        errno = torremanta::test::error_renombrar;
        return -1;
    }
    // renameat2 with flags 0, relative to the working directory, behaves like a plain rename.
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, viejo, AT_FDCWD, nuevo, 0));
}

ssize_t getxattr(const char* ruta, const char* nombre, void* valor, size_t n) {
    if (torremanta::test::rechazado(nombre)) {
        errno = torremanta::test::error_atributos;
        return -1;
    }
    return ::syscall(SYS_getxattr, ruta, nombre, valor, n);
}

ssize_t fgetxattr(int fd, const char* nombre, void* valor, size_t n) {
    if (torremanta::test::rechazado(nombre)) {
        errno = torremanta::test::error_atributos;
        return -1;
    }
    return ::syscall(SYS_fgetxattr, fd, nombre, valor, n);
}

int fsetxattr(int fd, const char* nombre, const void* valor, size_t n, int banderas) {
    if (torremanta::test::rechazado(nombre)) {
        errno = torremanta::test::error_atributos;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsetxattr, fd, nombre, valor, n, banderas));
}

int fremovexattr(int fd, const char* nombre) {
    if (torremanta::test::rechazado(nombre)) {
        errno = torremanta::test::error_atributos;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fremovexattr, fd, nombre));
}

}  // extern "C"
