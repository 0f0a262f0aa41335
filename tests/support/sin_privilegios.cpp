#include "support/sin_privilegios.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace torremanta::test {

namespace {

// Runs `paso` in a child process, first `preparar` there; 255 from the child means that
// `preparar` failed.
int en_hijo(const std::function<bool()>& preparar, const std::function<int()>& paso) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (!preparar()) ::_exit(255);
        // Nothing may leave the child but its status: an exception would run the rest of
        // the test program there, and its clean-up, a second time.
        int resultado = 254;
        try {
            resultado = paso();
        } catch (...) {
        }
        ::_exit(resultado);
    }
    int estado = 0;
    if (::waitpid(pid, &estado, 0) != pid || !WIFEXITED(estado) || WEXITSTATUS(estado) == 255) return -1;
    return WEXITSTATUS(estado);
}

}  // namespace

int como_usuario_sin_privilegios(const std::function<int()>& paso, const std::vector<gid_t>& grupos) {
    return en_hijo(
        [&] {
            constexpr uid_t NADIE = 65534;
            return ::geteuid() != 0 ||
                   (::setgroups(grupos.size(), grupos.data()) == 0 && ::setgid(NADIE) == 0 && ::setuid(NADIE) == 0);
        },
        paso);
}

int en_proceso_aparte(const std::function<int()>& paso) {
    return en_hijo([] { return true; }, paso);
}

bool alcanzable_sin_privilegios(const std::filesystem::path& carpeta) {
    return como_usuario_sin_privilegios([&] { return ::access(carpeta.c_str(), W_OK | X_OK) == 0 ? 0 : 1; }) == 0;
}

}  // namespace torremanta::test
