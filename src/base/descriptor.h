#pragma once
// What the files of src/base that reach the system share: a descriptor that closes
// itself, checked writes and cuts, and the open of regular files only. Used by the
// reader, the append and the save; nothing outside src/base includes it.

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace torremanta {

// A descriptor closed when it goes out of scope, its result unchecked.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes it now; false when close reports a failure.
    bool cerrar() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    // Hands the descriptor over without closing it.
    int soltar() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Writes `texto` to `fd`, counting in `hecho` the bytes that reached it; false when a
// write fails, with errno set (EIO for a write that wrote nothing and reported no
// error). A short write is followed by a failing one (full disk, size limit), so the
// loop stops at that one.
bool escribir_todo(int fd, std::string_view texto, std::size_t& hecho);

// `ruta` opened with `banderas` (and O_CLOEXEC) when it names a regular file, links
// followed unless `banderas` holds O_NOFOLLOW; -1 otherwise, with `causa` the system's
// error number (ELOOP for a link refused so; the cause of a failed status check of the
// file opened) or NO_ES_REGULAR.
int abrir_regular(const std::string& ruta, int banderas, int& causa);

// Cuts the file `fd` to `largo` bytes; false when the cut fails.
bool recortar(int fd, off_t largo);

}  // namespace torremanta
