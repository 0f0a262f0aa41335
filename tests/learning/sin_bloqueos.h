#pragma once
// A file system without advisory locks, played by this test program: it links its own
// flock (sin_bloqueos.cpp) in place of the C library's, which makes the system call
// itself unless a SinBloqueos is in force.

namespace torremanta::test {

// While it lives, every flock of this program fails with `error` (ENOLCK, EOPNOTSUPP,
// ... as a file system without locks answers; or any other failure).
class SinBloqueos {
public:
    explicit SinBloqueos(int error);
    ~SinBloqueos();
    SinBloqueos(const SinBloqueos&) = delete;
    SinBloqueos& operator=(const SinBloqueos&) = delete;
};

}  // namespace torremanta::test
