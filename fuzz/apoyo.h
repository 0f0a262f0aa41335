#pragma once
// What the fuzz targets share. Each target is one libFuzzer entry point,
// LLVMFuzzerTestOneInput, that reads its input through one of the program's readers and
// checks what must hold for any input; a broken rule stops the process (abort), which
// libFuzzer and the corpus replay both report as a failure. Linking this file also
// points the program's console at a stream that discards everything.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torremanta::fuzz {

// The input as text.
inline std::string_view texto(const std::uint8_t* datos, std::size_t n) {
    return {reinterpret_cast<const char*>(datos), n};
}

// Writes the bytes to this process's input file (one per process, in a fresh folder
// under the temporary folder, removed at exit) and returns its path.
const std::string& escribir_entrada(std::string_view bytes);

// Prints what broke to standard error and aborts.
[[noreturn]] void fallo(const std::string& que);
// Aborts naming `que` unless `cierto`; the text is only built on failure.
inline void exigir(bool cierto, std::string_view que) {
    if (!cierto) fallo(std::string(que));
}
template <class Texto>
    requires std::invocable<Texto>
void exigir(bool cierto, Texto&& que) {
    if (!cierto) fallo(que());
}

// The rows of a database text by the tokenizer's rules (learning/tokenizador.h), in the
// plainest form: lines end at LF, CR or CRLF, a UTF-8 byte-order mark at the start is
// skipped, tokens end at a blank or at the end of their line; a line of more than
// `max_linea` characters gives no row.
std::vector<std::vector<std::string>> filas_de_texto(std::string_view texto, std::size_t max_linea);

}  // namespace torremanta::fuzz
