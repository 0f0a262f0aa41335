#pragma once
// Calls of this test program that a test makes fail or watches: it links its own write,
// read, pread, open, stat, lstat, fstat, fallocate, rename and access-list calls
// (simulaciones.cpp) in place of the C library's, which make the system call itself
// unless one of these objects is in force.

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace torremanta::test {

// While it lives, rename fails with `error` (EBUSY: something is mounted on the target's
// name) without renaming.
class RenombrarFalla {
public:
    explicit RenombrarFalla(int error);
    ~RenombrarFalla();
    RenombrarFalla(const RenombrarFalla&) = delete;
    RenombrarFalla& operator=(const RenombrarFalla&) = delete;
};

// While it lives, every call on the access list (getxattr, fgetxattr, fsetxattr,
// fremovexattr of system.posix_acl_access) fails with `error`, as on a file system that
// keeps no lists: ENOTSUP, or EPERM as ntfs-3g and FUSE exFAT answer.
class AtributosRechazados {
public:
    explicit AtributosRechazados(int error);
    ~AtributosRechazados();
    AtributosRechazados(const AtributosRechazados&) = delete;
    AtributosRechazados& operator=(const AtributosRechazados&) = delete;
};

// While it lives, fallocate reserves through the system only the first half of the range
// it is asked for, and then fails with ENOSPC, as a disk that fills part-way through a
// reservation does.
class ReservaParcial {
public:
    ReservaParcial();
    ~ReservaParcial();
    ReservaParcial(const ReservaParcial&) = delete;
    ReservaParcial& operator=(const ReservaParcial&) = delete;
};

// While it lives, status checks of the path `ruta` fail with `error`, as a disk or a
// network volume that fails one does: stat and lstat of that path as given to them, or,
// with `del_abierto`, only fstat of a descriptor open on that file.
class EstadoFalla {
public:
    EstadoFalla(std::string ruta, int error, bool del_abierto = false);
    ~EstadoFalla();
    EstadoFalla(const EstadoFalla&) = delete;
    EstadoFalla& operator=(const EstadoFalla&) = delete;
};

// While it lives, the first open of the path `ruta` (as given to open) runs `antes` just
// before it and `despues`, when given, just after it: another user swapping the file for
// a link between a program's checks and its open, say, or swapping it back.
class AlAbrir {
public:
    AlAbrir(std::string ruta, std::function<void()> antes, std::function<void()> despues = {});
    ~AlAbrir();
    AlAbrir(const AlAbrir&) = delete;
    AlAbrir& operator=(const AlAbrir&) = delete;
};

// While it lives, every open of the path `ruta` (as given to open) fails with `error`, as
// the system refuses to follow a link it protects.
class AperturaFalla {
public:
    AperturaFalla(std::string ruta, int error);
    ~AperturaFalla();
    AperturaFalla(const AperturaFalla&) = delete;
    AperturaFalla& operator=(const AperturaFalla&) = delete;
};

// While it lives, reads (read and pread) of the file `archivo` pass its first `tras`
// bytes, counted from the first read, and then fail with `error`; with `error` 0 they fail
// without setting errno, which is then left 0.
class LecturaFalla {
public:
    LecturaFalla(std::filesystem::path archivo, std::size_t tras, int error);
    ~LecturaFalla();
    LecturaFalla(const LecturaFalla&) = delete;
    LecturaFalla& operator=(const LecturaFalla&) = delete;
};

// One write to a file of the watched folder: the file, and what others could do with it
// at that moment.
struct Escritura {
    std::string nombre;  // the file's name within the folder
    mode_t bits;         // its permission bits
    std::string lista;   // its access list, as stored; empty: none
    off_t largo;         // its length just before the write
};

// While it lives, every write of this program to a file in `carpeta` is noted. Once
// `falla_tras` bytes have reached those files the next write stops there and fails with
// `error`, and so does every later one unless `una_vez`. With `error` 0 it fails as some
// FUSE volumes do: it writes nothing and returns 0, errno left as an earlier call set it
// (ENODATA here).
class RegistroEscrituras {
public:
    static constexpr std::size_t NUNCA = static_cast<std::size_t>(-1);
    explicit RegistroEscrituras(std::filesystem::path carpeta, std::size_t falla_tras = NUNCA, bool una_vez = true,
                                int error = EIO);
    ~RegistroEscrituras();
    RegistroEscrituras(const RegistroEscrituras&) = delete;
    RegistroEscrituras& operator=(const RegistroEscrituras&) = delete;

    const std::vector<Escritura>& escrituras() const { return escrituras_; }

    // Called by the program's write: notes the call and gives how many of its `n` bytes
    // may be written; -1 when it must fail, with errno set as it must be left.
    ssize_t anotar(int fd, std::size_t n);

private:
    std::filesystem::path carpeta_;
    std::size_t quedan_;
    bool una_vez_;
    int error_;
    bool fallado_ = false;
    std::vector<Escritura> escrituras_;
};

}  // namespace torremanta::test
