#pragma once
// A file system without advisory locks, played by this test program: it links its own
// flock and write (sin_bloqueos.cpp) in place of the C library's, which make the system
// call itself unless a SinBloqueos or an EscrituraAdelantada is in force.

#include <functional>
#include <string>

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

// While it lives, the next append to the file at `ruta` is overtaken: its first write
// puts only `parcial` bytes (none when 0, and then that write is the next one), and its
// next write runs `entre` (another program's append, say) and fails with ENOSPC, as on a
// full disk. Writes made from `entre` are not touched.
class EscrituraAdelantada {
public:
    EscrituraAdelantada(std::string ruta, std::size_t parcial, std::function<void()> entre);
    ~EscrituraAdelantada();
    EscrituraAdelantada(const EscrituraAdelantada&) = delete;
    EscrituraAdelantada& operator=(const EscrituraAdelantada&) = delete;
};

}  // namespace torremanta::test
