#pragma once
// A lease (fcntl F_SETLEASE) on a file held by another process that gives it up when the
// kernel asks for it, as file servers and sync tools do: an open that conflicts with the
// lease sends the holder the break signal (SIGIO) and, unless non-blocking, waits until
// the lease is given up.

#include <sys/types.h>

#include <string>

namespace torremanta::test {

class ArriendoAjeno {
public:
    // Starts a process that opens `ruta` and takes a lease of `tipo` on it: F_RDLCK (the
    // file opened for reading; writers conflict) or F_WRLCK (opened for reading and
    // writing; every other open conflicts, and no other may be open when it is taken).
    // Returns once the lease is held or could not be taken.
    ArriendoAjeno(const std::string& ruta, int tipo);
    // Ends the process, as terminar() does, when still running.
    ~ArriendoAjeno();
    ArriendoAjeno(const ArriendoAjeno&) = delete;
    ArriendoAjeno& operator=(const ArriendoAjeno&) = delete;

    // Empty while the lease is held; otherwise why it could not be taken.
    const std::string& fallo() const { return fallo_; }
    // Tells the process to end, waits for it, and says whether it gave the lease up on a
    // break signal before that and ended normally.
    bool terminar();

private:
    pid_t pid_ = -1;
    int fin_ = -1;      // closed by this side to tell the process to end
    int soltado_ = -1;  // a byte from the process for each lease given up
    std::string fallo_;
};

}  // namespace torremanta::test
