#pragma once
// The blank-terminated tokenizer of both training databases ("aprendizaje.txt" and the
// opponent-style files): one row of text tokens per line.
//
// Rules: only the blank (code 32) separates; every token ends at a blank or at the end
// of its line, so a line whose last token lacks its blank gives the same tokens as with
// it. Two blanks in a row give an empty token, a blank at the start of a line an empty
// first token, and an empty line a row without tokens. Lines are split as
// base/lineas.h splits them (LF, CR or CRLF; a byte-order mark skipped).

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/lineas.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torremanta {

using Fila = std::vector<std::string>;
using Filas = std::vector<Fila>;

namespace detalle {

// The `n` bytes at `p` (at most 8), byte b at bits 8b, zeros above.
inline std::uint64_t palabra(const char* p, std::size_t n) {
    std::uint64_t w = 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (n > 0) std::memcpy(&w, p, n);
    } else {
        for (std::size_t b = 0; b < n; ++b) w |= std::uint64_t{static_cast<unsigned char>(p[b])} << (8 * b);
    }
    return w;
}

// Bit b set when byte b of the 64 bytes at `p` is a blank, eight bytes at a time: a
// byte's high bit marks a blank (exactly: no carry crosses into the next byte), then a
// multiplication gathers the eight high bits.
inline std::uint64_t blancos_64_palabras(const char* p) {
    constexpr std::uint64_t SIETE = 0x7F7F7F7F7F7F7F7Full;
    std::uint64_t m = 0;
    for (int k = 0; k < 8; ++k) {
        const std::uint64_t x = palabra(p + 8 * k, 8) ^ 0x2020202020202020ull;
        const std::uint64_t altos = ~(((x & SIETE) + SIETE) | x | SIETE);
        m |= (((altos >> 7) * 0x0102040810204080ull) >> 56) << (8 * k);
    }
    return m;
}

// The same mask sixteen bytes per instruction where the processor has them.
inline std::uint64_t blancos_64(const char* p) {
#if defined(__SSE2__)
    const __m128i blanco = _mm_set1_epi8(' ');
    std::uint64_t m = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        m |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blanco))))
             << (16 * k);
    }
    return m;
#else
    return blancos_64_palabras(p);
#endif
}

// The low `n` bytes of a word set (all of them from eight on).
constexpr std::uint64_t mascara_bytes(std::size_t n) {
    return n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
}

// The next of a fixed sequence of odd 64-bit multipliers (splitmix64), for look-up
// tables that try multipliers until their texts fall in distinct slots.
inline std::uint64_t multiplicador_impar(std::uint64_t& estado) {
    estado += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = estado;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) | 1;
}

}  // namespace detalle

// Bytes that may be read from the start of any token view given by cortar_linea, the
// token's own included; those after the token hold unspecified values.
inline constexpr std::size_t LECTURA_SEGURA = 16;

// Calls `token(texto)` for every token of one line, in order. A view is valid only during
// its call: the tokens of the line's last bytes are shown from a zero-padded copy, so that
// LECTURA_SEGURA bytes can be read from the start of every view. Blanks are found 64
// bytes at a time, so that the loop over the tokens of a block ends once per block and
// not at every few bytes. The end of a line whose last token lacks its blank stands for
// one more blank. Always inlined, so that the caller's counters stay in registers.
template <class F>
[[gnu::always_inline]] inline void cortar_linea(std::string_view linea, F&& token) {
    constexpr std::size_t BLOQUE = 64;
    const char* const datos = linea.data();
    const std::size_t n = linea.size();
    std::size_t inicio = 0;  // of the next token
    std::size_t base = 0;
    // In place, while a whole block and the bytes that may be read past it lie in the line.
    for (; base + BLOQUE + LECTURA_SEGURA <= n; base += BLOQUE) {
        for (std::uint64_t m = detalle::blancos_64(datos + base); m != 0; m &= m - 1) {
            const std::size_t fin = base + static_cast<std::size_t>(std::countr_zero(m));
            token(std::string_view(datos + inicio, fin - inicio));
            inicio = fin + 1;
        }
    }
    // The last bytes, fewer than BLOQUE + LECTURA_SEGURA, from a copy. A token begun before
    // the copy is shown in place: at least LECTURA_SEGURA bytes of the line follow its start.
    alignas(16) char resto[2 * BLOQUE] = {};
    const std::size_t quedan = n - base;
    if (quedan > 0) std::memcpy(resto, datos + base, quedan);
    const bool cierre = n > 0 && datos[n - 1] != ' ';
    for (std::size_t mitad = 0; mitad < 2 * BLOQUE && mitad <= quedan; mitad += BLOQUE) {
        std::uint64_t m = detalle::blancos_64(resto + mitad);
        if (cierre && quedan >= mitad && quedan - mitad < BLOQUE) m |= std::uint64_t{1} << (quedan - mitad);
        for (; m != 0; m &= m - 1) {
            const std::size_t fin = base + mitad + static_cast<std::size_t>(std::countr_zero(m));
            const char* const p = inicio < base ? datos + inicio : resto + (inicio - base);
            token(std::string_view(p, fin - inicio));
            inicio = fin + 1;
        }
    }
}

// The longest line either database reader takes: a few times the longest record its
// writers make. A longer line cannot be a record; it is read to its end without being
// kept and counts as no line at all, so a file of one endless line costs no memory.
// A parameter record is 840 tokens of at most eleven characters, each with its blank:
// about 10 KB.
inline constexpr std::size_t MAX_LINEA_APRENDIZAJE = 64 * 1024;
// An opponent-style record is five tokens of at most nine characters: about 40 bytes.
inline constexpr std::size_t MAX_LINEA_ADAPTACION = 256;

// Calls `linea(texto)` for every line of the named file in one pass with a bounded
// buffer (the view is valid during the call), passing over lines longer than
// `max_linea`. Only a regular file is read, under a shared lock (base/archivo.h), so an
// append by another program is seen whole or not at all; any other name (a folder, a
// pipe, a device) is read as one that is no regular file. Returns true when the whole
// file was read; false when it could not be opened or a read failed, after printing the
// console line "No se pudo abrir el archivo <nombre>: <cause>" (the path as texto_visible
// shows it), and with `causa` (when given) holding why (LectorLineas::causa): the lines
// completed before the failure have been delivered, nothing of a partly read one. Both
// database readers report through this.
template <class F>
bool recorrer_lineas_avisando(const std::string& nombre, std::size_t max_linea, F&& linea, int* causa = nullptr) {
    LectorLineas lector(nombre, max_linea, true);
    std::string_view texto;
    while (lector.siguiente(texto)) {
        if (!lector.cortada()) linea(texto);
    }
    return leido_o_avisado(lector, nombre, causa);
}

// The rows of a database file and whether it could be read to its end.
struct LecturaFilas {
    Filas filas;   // complete lines read, in file order (none when the file did not open)
    bool leido;    // false: could not be opened or read; the console line was printed
};

// Reads the named file into rows as recorrer_lineas_avisando reads it (lines longer than
// `max_linea` give no row), printing "No se pudo abrir el archivo <nombre>: <cause>" on
// failure.
LecturaFilas leer_filas(const std::string& nombre, std::size_t max_linea);

}  // namespace torremanta
