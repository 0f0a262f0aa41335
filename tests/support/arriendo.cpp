/*
 * Holds a file lease in a forked child so that a test can see how its own opens behave against
 * another process's lease. The constructor makes three pipes. The child reports on `listo` whether
 * it got the lease, waits on `fin` until the parent closes its end, and writes a byte on `soltado`
 * from its SIGIO handler each time it gives the lease up. terminar() closes `fin`, drains
 * `soltado` until the child's exit closes it, then reaps the child; the destructor runs it.
 */
#include "support/arriendo.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace torremanta::test {

namespace {

// In the holding process, for its signal handler.
int fd_arrendado = -1;
// Write end of the `soltado` pipe, set in the child before sostener so the handler can report each
// release.
int aviso_soltado = -1;

// Drops the lease and writes one byte only when the drop succeeded; errno is saved and restored so
// the interrupted code sees its own value.
void soltar(int) {
    const int error = errno;
    if (::fcntl(fd_arrendado, F_SETLEASE, F_UNLCK) == 0) {
        const char s = 's';
        [[maybe_unused]] const ssize_t n = ::write(aviso_soltado, &s, 1);
    }
    errno = error;
}

// In the holding process: takes the lease and reports on `listo` ("" when held, else
// why not), then waits until `fin` is closed by the other side.
[[noreturn]] void sostener(const std::string& ruta, int tipo, int listo, int fin) {
    struct sigaction accion {};
    accion.sa_handler = soltar;  // no SA_RESTART: the wait below is simply resumed
    ::sigemptyset(&accion.sa_mask);
    ::sigaction(SIGIO, &accion, nullptr);
    std::string fallo;
    // A write lease needs the file opened for writing, a read lease a read-only open.
    fd_arrendado = ::open(ruta.c_str(), (tipo == F_WRLCK ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd_arrendado < 0) fallo = std::string("open: ") + std::strerror(errno);
    else if (::fcntl(fd_arrendado, F_SETLEASE, tipo) != 0)
        fallo = std::string("F_SETLEASE no disponible: ") + std::strerror(errno);
    // Success is sent as one NUL byte rather than nothing, so the parent can tell it from a child
    // that died before writing.
    const std::string informe = fallo.empty() ? std::string(1, '\0') : fallo;
    [[maybe_unused]] const ssize_t n = ::write(listo, informe.data(), informe.size());
    ::close(listo);
    char c;
    // read returns 0 only at end of file, once the parent has closed fin[1]; a -1 from a SIGIO
    // interruption just loops.
    while (::read(fin, &c, 1) != 0) {
    }
    ::_exit(fallo.empty() ? 0 : 1);
}

}  // namespace

ArriendoAjeno::ArriendoAjeno(const std::string& ruta, int tipo) {
    int listo[2], fin[2], soltado[2];
    if (::pipe2(listo, O_CLOEXEC) != 0 || ::pipe2(fin, O_CLOEXEC) != 0 || ::pipe2(soltado, O_CLOEXEC) != 0) {
        fallo_ = "pipe";
        return;
    }
    pid_ = ::fork();
    // The child closes the ends it does not use; sostener never returns.
    if (pid_ == 0) {
        ::close(listo[0]);
        ::close(fin[1]);
        ::close(soltado[0]);
        aviso_soltado = soltado[1];
        sostener(ruta, tipo, listo[1], fin[0]);
    }
    ::close(listo[1]);
    ::close(fin[0]);
    ::close(soltado[1]);
    fin_ = fin[1];
    soltado_ = soltado[0];
    if (pid_ < 0) {
        fallo_ = "fork";
    } else {
        std::string informe;
        char buf[256];
        // Collects a report that may arrive in pieces, until the child closes `listo`; EINTR
        // retries and any other error stops.
        for (ssize_t n; (n = ::read(listo[0], buf, sizeof buf)) != 0;) {
            if (n > 0) informe.append(buf, static_cast<std::size_t>(n));
            else if (errno != EINTR) break;
        }
        // Exactly one NUL byte means held; an error text becomes fallo_, and an empty report
        // becomes "sin informe".
        if (informe != std::string(1, '\0')) fallo_ = informe.empty() ? "sin informe" : informe;
    }
    ::close(listo[0]);
}

ArriendoAjeno::~ArriendoAjeno() { terminar(); }

bool ArriendoAjeno::terminar() {
    // Closing `fin` ends the child's wait; only then can the drain below end, at the end of file
    // the child's exit produces.
    if (fin_ >= 0) ::close(fin_);
    fin_ = -1;
    bool soltado = false;
    if (soltado_ >= 0) {
        char c;
        for (ssize_t n; (n = ::read(soltado_, &c, 1)) != 0;) {
            if (n > 0) soltado = true;
            else if (errno != EINTR) break;
        }
        ::close(soltado_);
        soltado_ = -1;
    }
    // pid_ is -1 after a failed fork or an earlier call, and then the result is false.
    if (pid_ <= 0) return false;
    int estado = 0;
    while (::waitpid(pid_, &estado, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // True only when a release was reported and the child exited 0, which it does only after
    // taking the lease.
    return soltado && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

}  // namespace torremanta::test
