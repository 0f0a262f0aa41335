#include "base/reemplazo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <random>
#include <system_error>

#include "base/consola.h"
#include "base/descriptor.h"
#include "base/error_es.h"

namespace torremanta {

namespace {

namespace fs = std::filesystem;

// What replacing `ruta` writes: the path itself, or the regular file a link at the path
// names (the rename must not put a file in place of the user's link), with that file's
// status as the checks saw it; or why the path is refused, as a system error number or
// NO_ES_REGULAR.
struct Destino {
    fs::path archivo;
    bool existe = false;
    struct stat estado {};  // when it exists
    int rechazo = 0;
};

Destino destino_de(const std::string& ruta) {
    const auto rechazado = [](int causa) {
        Destino d;
        d.rechazo = causa;
        return d;
    };
    Destino d;
    d.archivo = ruta;
    if (d.archivo.filename().empty()) return rechazado(NO_ES_REGULAR);
    // Only a name that is not there makes a new file: any other failure (no permission to
    // search the folder, a name too long, a disk error) is the save's cause.
    if (::lstat(ruta.c_str(), &d.estado) != 0) return errno == ENOENT ? d : rechazado(errno);
    if (S_ISLNK(d.estado.st_mode)) {
        // A link to nothing, or a loop of links, names no file to replace.
        const auto sin_archivo = [](int error) { return error == ENOENT || error == ELOOP ? NO_ES_REGULAR : error; };
        // The link is followed only as the system would follow it for an open, which may
        // refuse (another user's link in a sticky folder that everyone may write, under
        // fs.protected_symlinks); the file is then reached by its own path, and must be
        // the one the system reached.
        Descriptor seguido(::open(ruta.c_str(), O_PATH | O_CLOEXEC));
        struct stat alcanzado {};
        if (seguido.get() < 0) return rechazado(sin_archivo(errno));
        if (::fstat(seguido.get(), &alcanzado) != 0) return rechazado(errno);
        std::error_code ec;
        d.archivo = fs::canonical(ruta, ec);
        if (ec) return rechazado(sin_archivo(ec.value()));
        if (::stat(d.archivo.c_str(), &d.estado) != 0) return rechazado(errno);
        if (d.estado.st_dev != alcanzado.st_dev || d.estado.st_ino != alcanzado.st_ino)
            return rechazado(SUSTITUIDO);
    }
    if (!S_ISREG(d.estado.st_mode)) return rechazado(NO_ES_REGULAR);
    // The rename needs only the folder's permission: a file that its owner keeps from
    // being written would be replaced all the same.
    if (::faccessat(AT_FDCWD, d.archivo.c_str(), W_OK, AT_EACCESS) != 0) return rechazado(errno);
    d.existe = true;
    return d;
}

ErrorES rechazo(const std::string& ruta, int causa) { return ErrorES("No se puede escribir en el archivo", ruta, causa); }

// A hidden name beside `destino` ending in ".<numero>.tmp", and no longer than
// `largo_maximo` bytes however long the target's name is (cut where no UTF-8 character
// is split).
fs::path nombre_temporal(const fs::path& destino, unsigned numero, std::size_t largo_maximo) {
    const std::string sufijo = "." + std::to_string(numero) + ".tmp";
    std::string nombre = destino.filename().string();
    const std::size_t cabe = largo_maximo > sufijo.size() + 1 ? largo_maximo - sufijo.size() - 1 : 0;
    if (nombre.size() > cabe) {
        std::size_t corte = cabe;
        while (corte > 0 && (static_cast<unsigned char>(nombre[corte]) & 0xC0) == 0x80) --corte;
        nombre.resize(corte);
    }
    return destino.parent_path() / ("." + nombre + sufijo);
}

// The failure of a replacement that got as far as the new text: the file holds it, but
// it is not known to be on disk.
ErrorES sin_asegurar(const std::string& ruta, int error) {
    return ErrorES("El archivo", ruta,
                   "ya tiene el contenido nuevo, pero no se pudo asegurar en el disco (" + causa(error) + ")");
}

// What a failed save leaves of the file.
enum class Queda {
    nada,         // there was no file, and there is none
    como_estaba,  // its old text, whole
    devuelto,     // its old text put back, not known to be on disk
    a_medio,      // maybe torn
};

// What a failed write says after its cause: what it left of the file.
std::string tras_fallo(int error, Queda queda) {
    switch (queda) {
        case Queda::nada: break;
        case Queda::como_estaba: return causa(error) + "; el archivo sigue como estaba";
        case Queda::devuelto:
            return causa(error) + "; el archivo vuelve a tener su texto anterior, pero pudo no quedar en el disco";
        case Queda::a_medio: return causa(error) + "; el archivo pudo quedar a medio escribir";
    }
    return causa(error);
}

// Puts on disk the entries of `carpeta`, so that a rename in it outlives a crash. A
// folder that cannot be opened for reading (write and search permission only) is synced
// with its whole file system through `fd`, a file in it. A file system that has nothing
// to sync for a folder answers EINVAL.
bool sincronizar_carpeta(const fs::path& carpeta, int fd) {
    Descriptor d(::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.get() < 0) return ::syncfs(fd) == 0;
    return ::fsync(d.get()) == 0 || errno == EINVAL;
}

// The access list of a file, as the kernel stores it in the extended attribute
// system.posix_acl_access.
constexpr const char* ATRIBUTO_ACL = "system.posix_acl_access";

struct ListaAcceso {
    bool legible = true;  // false: the file has one that could not be read
    std::string bytes;    // empty: the file has none beyond its permission bits
};

// The access list that `leer(buffer, size)` (getxattr or fgetxattr of that attribute)
// gives. A file system that keeps no lists answers "not supported", or "not permitted"
// (ntfs-3g, FUSE exFAT): the file has none.
template <typename Leer>
ListaAcceso lista_de(Leer leer) {
    ListaAcceso acl;
    for (int intento = 0; intento < 4; ++intento) {
        const ssize_t largo = leer(nullptr, 0);
        if (largo < 0) {
            acl.legible = errno == ENODATA || errno == ENOTSUP || errno == EPERM;
            return acl;
        }
        acl.bytes.resize(static_cast<std::size_t>(largo));
        const ssize_t leido = leer(acl.bytes.data(), acl.bytes.size());
        if (leido >= 0) {
            acl.bytes.resize(static_cast<std::size_t>(leido));
            return acl;
        }
        if (errno != ERANGE) break;  // ERANGE: the list grew meanwhile
    }
    acl.legible = false;
    acl.bytes.clear();
    return acl;
}

ListaAcceso lista_de(const fs::path& archivo) {
    return lista_de([&](void* b, std::size_t n) { return ::getxattr(archivo.c_str(), ATRIBUTO_ACL, b, n); });
}

ListaAcceso lista_de(int fd) {
    return lista_de([&](void* b, std::size_t n) { return ::fgetxattr(fd, ATRIBUTO_ACL, b, n); });
}

// Gives the temporary `fd`, before any text is in it, the owner, group and access list of
// the file it is to replace; false when it cannot have that list. The owner comes
// first, since a change of owner clears the set-user-ID and set-group-ID bits; the list
// before the bits, which come once the text is written (a write by a user clears those
// bits too). A list that the folder gave the temporary, where the file has none, is
// removed: until then it is open to its owner only (created 0600, the list's mask
// follows), so nobody the folder's list names can open it meanwhile.
bool tomar_dueno_y_lista(int fd, const struct stat& anterior, const ListaAcceso& acl) {
    // An owner or group that cannot be given shows in misma_identidad; a file system
    // that has no owners (FAT) reports the same for both files.
    (void)::fchown(fd, anterior.st_uid, anterior.st_gid);
    if (!acl.bytes.empty()) return ::fsetxattr(fd, ATRIBUTO_ACL, acl.bytes.data(), acl.bytes.size(), 0) == 0;
    const ListaAcceso heredada = lista_de(fd);
    if (!heredada.legible) return false;
    return heredada.bytes.empty() || ::fremovexattr(fd, ATRIBUTO_ACL) == 0;
}

// Whether the temporary `fd` now is what the file was: owner, group, bits and access
// list, as the temporary reads them. Bits that the kernel drops (set-group-ID for a
// group the user is not in) or an owner not given mean it is not.
bool misma_identidad(int fd, const struct stat& anterior, const ListaAcceso& acl) {
    struct stat ahora {};
    if (::fstat(fd, &ahora) != 0 || ahora.st_uid != anterior.st_uid || ahora.st_gid != anterior.st_gid ||
        (ahora.st_mode & 07777) != (anterior.st_mode & 07777))
        return false;
    const ListaAcceso propia = lista_de(fd);
    return propia.legible && propia.bytes == acl.bytes;
}

// The first `largo` bytes of the file `fd` into `texto`, fewer when the file ends before;
// false, with errno set, when a read fails.
bool leer_principio(int fd, std::size_t largo, std::string& texto) {
    texto.resize(largo);
    std::size_t leido = 0;
    while (leido < largo) {
        const ssize_t n = ::pread(fd, texto.data() + leido, largo - leido, static_cast<off_t>(leido));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        leido += static_cast<std::size_t>(n);
    }
    texto.resize(leido);
    return true;
}

// Writes `texto` over the file the checks found at `destino`, so that it stays the same
// file for every name and every user. The bytes the new text covers are read first where
// the user may read the file: a write that fails part-way puts them back.
void escribir_en_su_sitio(const Destino& destino, const std::string& ruta, std::string_view texto) {
    // The name may have been swapped, since the checks, for a link or another file (in a
    // folder that others may write): the open follows no link, and only the very file
    // that was checked is written.
    const auto sustituido = [&] {
        return ErrorES("No se puede escribir en el archivo", ruta, causa(SUSTITUIDO) + "; no se ha escrito nada");
    };
    const std::string archivo = destino.archivo.string();
    int causa_apertura = 0;
    int abierto = abrir_regular(archivo, O_RDWR | O_NOFOLLOW, causa_apertura);
    // A file the user may write but not read is written without its old bytes.
    if (abierto < 0 && causa_apertura == EACCES)
        abierto = abrir_regular(archivo, O_WRONLY | O_NOFOLLOW, causa_apertura);
    if (abierto < 0 && (causa_apertura == ELOOP || causa_apertura == NO_ES_REGULAR)) throw sustituido();
    if (abierto < 0) throw ErrorES(NO_SE_PUDO_ABRIR, ruta, causa_apertura);
    Descriptor fd(abierto);
    struct stat antes {};
    if (::fstat(fd.get(), &antes) != 0)
        throw ErrorES("Error al leer el archivo", ruta, tras_fallo(errno, Queda::como_estaba));
    if (antes.st_dev != destino.estado.st_dev || antes.st_ino != destino.estado.st_ino) throw sustituido();
    const bool legible = (::fcntl(fd.get(), F_GETFL) & O_ACCMODE) == O_RDWR;
    // Only the old bytes that the new text covers can ever need putting back, so a save
    // over a file of any size costs what its own text costs. A file the user may read is
    // written only once they are held.
    std::string viejo;
    if (legible) {
        int error = 0;
        try {
            const std::size_t cubierto = std::min(static_cast<std::size_t>(antes.st_size), texto.size());
            if (!leer_principio(fd.get(), cubierto, viejo)) error = errno;
        } catch (const std::bad_alloc&) {
            error = ENOMEM;
        }
        if (error != 0) throw ErrorES("Error al leer el archivo", ruta, tras_fallo(error, Queda::como_estaba));
    }
    // A write by a user without the right to keep them clears the set-user-ID and
    // set-group-ID bits; the file's owner may put them back.
    const auto devolver_bits = [&] {
        struct stat ahora {};
        if (::fstat(fd.get(), &ahora) == 0 && (ahora.st_mode & 07777) != (antes.st_mode & 07777))
            (void)::fchmod(fd.get(), antes.st_mode & 07777);
    };
    const auto largo = static_cast<off_t>(texto.size());
    // The space is reserved without changing the length, so that a crash before the text
    // is there leaves the old text as it was, not followed by zeros. A file system that
    // cannot reserve space goes on without.
    int reservado = 0;
    while (largo > 0 && (reservado = ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, largo)) != 0 && errno == EINTR) {
    }
    if (reservado != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
        const int error = errno;
        (void)recortar(fd.get(), antes.st_size);  // frees what a reservation cut short took
        throw ErrorES("Error al escribir en el archivo", ruta, tras_fallo(error, Queda::como_estaba));
    }
    std::size_t hecho = 0;
    bool escrito = escribir_todo(fd.get(), texto, hecho);
    if (escrito && !recortar(fd.get(), largo)) escrito = false;
    if (!escrito) {
        const int error = errno;
        // Only the bytes written over need putting back (a file past the size limit keeps
        // its tail untouched, and could not take it again); then the old length, which
        // also frees the space reserved past it.
        Queda queda = hecho == 0 ? Queda::como_estaba : Queda::a_medio;
        if (hecho > 0 && legible) {
            std::size_t devuelto = 0;
            const std::string_view cambiado = std::string_view(viejo).substr(0, hecho);
            if (::lseek(fd.get(), 0, SEEK_SET) == 0 && escribir_todo(fd.get(), cambiado, devuelto))
                queda = Queda::como_estaba;
        }
        struct stat ahora {};
        if (!recortar(fd.get(), antes.st_size) && !(::fstat(fd.get(), &ahora) == 0 && ahora.st_size == antes.st_size))
            queda = Queda::a_medio;
        if (queda == Queda::como_estaba && hecho > 0 && ::fsync(fd.get()) != 0) queda = Queda::devuelto;
        devolver_bits();
        throw ErrorES("Error al escribir en el archivo", ruta, tras_fallo(error, queda));
    }
    devolver_bits();
    const bool sincronizado = ::fsync(fd.get()) == 0;
    const int error = errno;
    if (!fd.cerrar() || !sincronizado) throw sin_asegurar(ruta, sincronizado ? errno : error);
}

void reemplazar(const std::string& ruta, std::string_view texto) {
    const Destino destino = destino_de(ruta);
    if (destino.rechazo != 0) throw rechazo(ruta, destino.rechazo);
    const fs::path carpeta = destino.archivo.has_parent_path() ? destino.archivo.parent_path() : fs::path(".");
    const bool existia = destino.existe;
    const struct stat& anterior = destino.estado;
    // A rename would leave the other names with the old text.
    if (existia && anterior.st_nlink > 1) return escribir_en_su_sitio(destino, ruta, texto);
    const ListaAcceso acl = existia ? lista_de(destino.archivo) : ListaAcceso{};
    if (!acl.legible) return escribir_en_su_sitio(destino, ruta, texto);
    // Some file systems (FAT) report a limit in bytes of six times the 255 characters they
    // take.
    const long limite = ::pathconf(carpeta.c_str(), _PC_NAME_MAX);
    const std::size_t largo_maximo = limite > 0 && limite < 255 ? static_cast<std::size_t>(limite) : 255;

    std::random_device azar;
    for (int intento = 0; intento < 16; ++intento) {
        const fs::path temporal = nombre_temporal(destino.archivo, azar(), largo_maximo);
        // Replacing a file, the temporary is open to its owner only until it takes the
        // file's bits: the new text is never readable by more users than the old one.
        Descriptor fd(::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existia ? 0600 : 0666));
        if (fd.get() < 0) {
            if (errno == EEXIST) continue;  // another file of that name: try another
            // A folder that takes no new file may still hold a file the user may write.
            if (existia) return escribir_en_su_sitio(destino, ruta, texto);
            throw ErrorES("No se pudo crear el archivo", ruta, errno);
        }
        const auto quitar = [&] {
            fd.cerrar();
            ::unlink(temporal.c_str());
        };
        // The file is written in place where the temporary cannot be what the file is.
        const auto en_su_sitio = [&] {
            quitar();
            escribir_en_su_sitio(destino, ruta, texto);
        };
        if (existia && !tomar_dueno_y_lista(fd.get(), anterior, acl)) return en_su_sitio();
        // Failures name the user's file, not the temporary, which is gone by then.
        const auto fallo = [&](const char* que) {
            const int error = errno;
            quitar();
            return ErrorES(que, ruta, tras_fallo(error, existia ? Queda::como_estaba : Queda::nada));
        };
        std::size_t hecho = 0;
        if (!escribir_todo(fd.get(), texto, hecho)) throw fallo("Error al escribir en el archivo");
        if (existia) {
            (void)::fchmod(fd.get(), anterior.st_mode & 07777);
            if (!misma_identidad(fd.get(), anterior, acl)) return en_su_sitio();
        }
        // The data reaches the disk before the rename can: a file system that writes the
        // rename first would otherwise bring the file back empty after a crash.
        if (::fsync(fd.get()) != 0) throw fallo("Error al escribir en el archivo");
        if (::rename(temporal.c_str(), destino.archivo.c_str()) != 0) {
            // A file mounted onto the name (containers hand single files so), or a name
            // that is itself a mount point, cannot be renamed over, but can be written.
            if (existia && (errno == EBUSY || errno == EXDEV)) return en_su_sitio();
            throw fallo("No se pudo reemplazar el archivo");
        }
        const bool sincronizada = sincronizar_carpeta(carpeta, fd.get());
        const int error = errno;
        if (!fd.cerrar() || !sincronizada) throw sin_asegurar(ruta, sincronizada ? errno : error);
        return;
    }
    throw ErrorES("No se pudo crear un archivo temporal junto a", ruta, "todos los nombres probados ya existen");
}

}  // namespace

int rechazo_de_reemplazo(const std::string& ruta) { return destino_de(ruta).rechazo; }

void reemplazar_archivo(const std::string& ruta, std::string_view texto) {
    try {
        reemplazar(ruta, texto);
    } catch (const std::bad_alloc&) {
        // The program goes on, and says why this save failed.
        throw ErrorES("No se puede escribir en el archivo", ruta, ENOMEM);
    }
}

}  // namespace torremanta
