#include "base/archivo.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/consola.h"
#include "base/descriptor.h"
#include "base/error_es.h"

namespace torremanta {

namespace {
const char* modo_c(ArchivoSalida::Modo modo) {
    switch (modo) {
        case ArchivoSalida::Modo::anexar: return "ab";
        case ArchivoSalida::Modo::exclusivo: return "wbx";
    }
    return "ab";
}
}  // namespace

ArchivoSalida::ArchivoSalida(const std::string& ruta, Modo modo) : ruta_(ruta) {
    f_ = std::fopen(ruta_.c_str(), modo_c(modo));
    if (f_ == nullptr) throw ErrorES(NO_SE_PUDO_ABRIR, ruta_, errno);
}

ArchivoSalida::~ArchivoSalida() {
    if (f_ != nullptr) std::fclose(f_);
}

void ArchivoSalida::escribir(std::string_view texto) {
    if (f_ == nullptr) throw ErrorES("Archivo ya cerrado: " + ruta_);
    if (std::fwrite(texto.data(), 1, texto.size(), f_) != texto.size())
        throw ErrorES("Error al escribir en el archivo", ruta_, errno);
}

void ArchivoSalida::cerrar() {
    if (f_ == nullptr) return;
    std::FILE* f = f_;
    f_ = nullptr;
    // fclose flushes; a buffered write that fails only shows up here.
    const bool vaciado = std::fflush(f) == 0;
    const int error = errno;
    const bool cerrado = std::fclose(f) == 0;
    if (!vaciado || !cerrado) throw ErrorES("Error al cerrar el archivo", ruta_, vaciado ? errno : error);
}

void anexar_a_archivo(const std::string& ruta, std::string_view texto) {
    ArchivoSalida a(ruta, ArchivoSalida::Modo::anexar);
    a.escribir(texto);
    a.cerrar();
}

bool escribir_todo(int fd, std::string_view texto, std::size_t& hecho) {
    hecho = 0;
    while (hecho < texto.size()) {
        const ssize_t n = ::write(fd, texto.data() + hecho, texto.size() - hecho);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            // Nothing written and no error (some FUSE volumes): errno would be stale.
            errno = EIO;
            return false;
        }
        hecho += static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

// Why `fd` is not open on a regular file: NO_ES_REGULAR, or the cause of a status check
// that failed; 0 when it is.
int no_regular(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    return S_ISREG(st.st_mode) ? 0 : NO_ES_REGULAR;
}

}  // namespace

int abrir_regular(const std::string& ruta, int banderas, int& causa) {
    const auto fallo = [&](int error) {
        causa = error;
        return -1;
    };
    // Without blocking, so that a pipe or a device is refused at once instead of waiting
    // for its other end.
    const int fd = ::open(ruta.c_str(), banderas | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd >= 0) {
        Descriptor abierto(fd);
        if (const int causa_no = no_regular(fd); causa_no != 0) return fallo(causa_no);
        const int estado = ::fcntl(fd, F_GETFL);
        if (estado < 0 || ::fcntl(fd, F_SETFL, estado & ~O_NONBLOCK) != 0) return fallo(errno);
        return abierto.soltar();
    }
    if (errno != EWOULDBLOCK) return fallo(errno);
    // On a regular file that another program holds a lease on (file servers and sync
    // tools take them), the non-blocking open fails at once, having asked the holder to
    // give the lease up. A blocking open waits for that, but must reach this very file:
    // the path is pinned to its inode without opening it (no lease breaks for that),
    // checked, and reopened through /proc, so that a pipe put in its place meanwhile can
    // never be waited on. Without /proc the file is reported as not opened.
    Descriptor fijado(::open(ruta.c_str(), O_PATH | O_CLOEXEC | (banderas & O_NOFOLLOW)));
    if (fijado.get() < 0) return fallo(errno);
    if (const int causa_no = no_regular(fijado.get()); causa_no != 0) return fallo(causa_no);
    const std::string mismo = "/proc/self/fd/" + std::to_string(fijado.get());
    int reabierto;
    do {
        // The /proc entry is itself a link, which O_NOFOLLOW would refuse.
        reabierto = ::open(mismo.c_str(), (banderas & ~(O_CREAT | O_EXCL | O_NOFOLLOW)) | O_CLOEXEC);
    } while (reabierto < 0 && errno == EINTR);
    return reabierto >= 0 ? reabierto : fallo(errno);
}

bool recortar(int fd, off_t largo) {
    while (::ftruncate(fd, largo) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

namespace {

// abrir_regular for writing: the descriptor, or ErrorES naming `ruta`, the user's name for
// the file at `archivo`.
int abrir_para_escribir(const std::string& archivo, int banderas, const std::string& ruta) {
    int causa = 0;
    const int fd = abrir_regular(archivo, banderas, causa);
    if (fd < 0) throw ErrorES(NO_SE_PUDO_ABRIR, ruta, causa);
    return fd;
}

enum class Bloqueo { tomado, sin_bloqueos, fallido };

// Takes the advisory lock `modo` (LOCK_SH or LOCK_EX) on `fd`, opened on `ruta`. On a file
// system that keeps no such locks the reader and the writer alike go on without it, and
// a console line says so.
Bloqueo bloquear(int fd, int modo, const std::string& ruta) {
    while (::flock(fd, modo) != 0) {
        if (errno == EINTR) continue;
        if (errno != ENOLCK && errno != EOPNOTSUPP && errno != ENOSYS) return Bloqueo::fallido;
        consola() << "El sistema de archivos no admite bloqueos: "
                  << (modo == LOCK_EX ? "se anexa a " : "se lee ") << texto_visible(ruta) << " sin bloqueo\n";
        return Bloqueo::sin_bloqueos;
    }
    return Bloqueo::tomado;
}

}  // namespace

void anexar_entero(const std::string& ruta, std::string_view texto, bool completar_linea) {
    // Read access only to look at the last byte.
    const int acceso = completar_linea ? O_RDWR : O_WRONLY;
    // Only a regular file can be cut back after a failed write.
    Descriptor fd(abrir_para_escribir(ruta, acceso | O_APPEND | O_CREAT, ruta));
    const Bloqueo bloqueo = bloquear(fd.get(), LOCK_EX, ruta);
    if (bloqueo == Bloqueo::fallido) throw ErrorES("No se pudo bloquear el archivo", ruta, errno);
    // A second descriptor on the same open file keeps the lock while the first is closed,
    // so a failure that only close reports (a network file system flushes there) is
    // still undone under the lock.
    Descriptor guarda(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
    if (guarda.get() < 0) throw ErrorES("Error al escribir en el archivo", ruta, errno);

    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw ErrorES("Error al leer el archivo", ruta, errno);
    const off_t antes = st.st_size;  // under the lock no other writer through here can change it

    std::string con_salto;
    if (completar_linea && antes > 0) {
        char ultimo = '\n';
        if (::pread(fd.get(), &ultimo, 1, antes - 1) != 1) throw ErrorES("Error al leer el archivo", ruta, errno);
        if (ultimo != '\n' && ultimo != '\r') {
            con_salto.reserve(texto.size() + 1);
            con_salto += '\n';
            con_salto += texto;
            texto = con_salto;
        }
    }

    std::size_t hecho = 0;
    const bool escrito = escribir_todo(fd.get(), texto, hecho);
    if (escrito && fd.cerrar()) return;  // `guarda` closes last and releases the lock
    const int error = errno;
    // Without the lock another program may have appended since `antes`: the file is cut
    // back only while it still ends where this append's own bytes end, so that no byte
    // of theirs is erased.
    bool recortable = bloqueo == Bloqueo::tomado;
    if (!recortable) {
        struct stat ahora {};
        recortable = ::fstat(guarda.get(), &ahora) == 0 && ahora.st_size == antes + static_cast<off_t>(hecho);
    }
    const bool recortado = recortable && recortar(guarda.get(), antes);
    throw ErrorES("Error al escribir en el archivo", ruta,
                  causa(error) + (recortado ? "" : "; no se pudo devolver a su largo anterior"));
}

int abrir_lectura(const std::string& ruta, bool compartido, int* causa) {
    int error = 0;
    Descriptor fd(abrir_regular(ruta, O_RDONLY, error));
    if (fd.get() >= 0 && compartido && bloquear(fd.get(), LOCK_SH, ruta) == Bloqueo::fallido) error = errno;
    if (error != 0) {
        if (causa != nullptr) *causa = error;
        return -1;
    }
    return fd.soltar();
}

void preparar_proceso() {
    struct sigaction accion {};
    accion.sa_handler = SIG_IGN;
    ::sigemptyset(&accion.sa_mask);
    ::sigaction(SIGXFSZ, &accion, nullptr);
}

}  // namespace torremanta
