#pragma once
// A limit on the size of the files this process writes, for as long as the object lives:
// a write that would pass it stops short at the limit and the next one fails, as on a
// full disk (the signal that would end the process is ignored meanwhile).

#include <sys/resource.h>

#include <csignal>

namespace torremanta::test {

class LimiteDeTamano {
public:
    explicit LimiteDeTamano(rlim_t bytes) {
        anterior_senal_ = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &anterior_) != 0) return;
        rlimit nuevo = anterior_;
        nuevo.rlim_cur = bytes;
        puesto_ = ::setrlimit(RLIMIT_FSIZE, &nuevo) == 0;
    }
    ~LimiteDeTamano() {
        if (puesto_) ::setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, anterior_senal_);
    }
    LimiteDeTamano(const LimiteDeTamano&) = delete;
    LimiteDeTamano& operator=(const LimiteDeTamano&) = delete;
    // Whether the limit could be set.
    bool puesto() const { return puesto_; }

private:
    rlimit anterior_{};
    void (*anterior_senal_)(int) = SIG_DFL;
    bool puesto_ = false;
};

}  // namespace torremanta::test
