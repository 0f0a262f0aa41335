#include "base/lineas.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "base/consola.h"
#include "base/error_es.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torremanta {

namespace {

constexpr std::size_t TAM_INICIAL = 1 << 16;
constexpr char MARCA_ORDEN[] = "\xEF\xBB\xBF";

}  // namespace

LectorLineas::Fichero::~Fichero() {
    if (fd_ >= 0) ::close(fd_);
}

LectorLineas::LectorLineas(const std::string& ruta, std::size_t max_linea, bool compartido)
    : fichero_(abrir_lectura(ruta, compartido, &causa_)), max_linea_(max_linea) {
    if (fichero_.get() < 0) return;
    abierto_ = true;
    buf_.resize(TAM_INICIAL);
    rellenar();
    // The first read fills the buffer unless the file is shorter, so a mark is whole here.
    saltar_marca();
}

LectorLineas LectorLineas::de_texto(std::string_view texto) {
    LectorLineas lector;
    lector.abierto_ = true;
    lector.buf_.assign(texto.begin(), texto.end());
    lector.fin_ = texto.size();
    lector.agotado_ = true;
    lector.saltar_marca();
    return lector;
}

void LectorLineas::saltar_marca() {
    if (fin_ >= 3 && std::memcmp(buf_.data(), MARCA_ORDEN, 3) == 0) pos_ = 3;
}

void LectorLineas::rellenar() {
    if (pos_ > 0) {
        std::memmove(buf_.data(), buf_.data() + pos_, fin_ - pos_);
        fin_ -= pos_;
        pos_ = 0;
    }
    if (fin_ == buf_.size()) buf_.resize(2 * buf_.size());
    // The buffer is filled unless the file ends first or a read fails, so that a read
    // that stops short is the end.
    while (fin_ < buf_.size()) {
        const ssize_t n = ::read(fichero_.get(), buf_.data() + fin_, buf_.size() - fin_);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            agotado_ = true;
            error_ = n < 0;
            if (error_) causa_ = errno;
            return;
        }
        fin_ += static_cast<std::size_t>(n);
    }
}

bool LectorLineas::siguiente(std::string_view& linea) {
    if (!abierto_) return false;
    std::size_t k = pos_;  // no line end before k
    for (;;) {
        if (tras_cr_ && pos_ < fin_) {
            // The LF of a CRLF whose CR ended the previous read.
            tras_cr_ = false;
            if (buf_[pos_] == '\n') k = ++pos_;
        }
        if (!tras_cr_) {
            const char* const datos = buf_.data();
            k = fin_de_linea(k);
            if (k < fin_) {
                cortada_ = saltado_ || k - pos_ > max_linea_;
                saltado_ = false;
                linea = std::string_view(datos + pos_, std::min(k - pos_, max_linea_));
                pos_ = k + 1;
                if (datos[k] == '\r') {
                    if (pos_ < fin_) {
                        if (datos[pos_] == '\n') ++pos_;
                    } else {
                        tras_cr_ = true;
                    }
                }
                ++numero_;
                return true;
            }
        }
        if (agotado_) {
            if (pos_ == fin_ || error_) return false;
            cortada_ = saltado_ || fin_ - pos_ > max_linea_;
            saltado_ = false;
            linea = std::string_view(buf_.data() + pos_, std::min(fin_ - pos_, max_linea_));
            pos_ = fin_;
            ++numero_;
            return true;
        }
        // Past the cap, the bytes scanned so far (no line end among them) are dropped
        // before the next read, so the buffer never grows for a long line.
        if (k - pos_ > max_linea_) {
            k = fin_ = pos_ + max_linea_;
            saltado_ = true;
        }
        k -= pos_;
        rellenar();
    }
}

std::size_t LectorLineas::fin_de_linea(std::size_t k) const {
    const char* const datos = buf_.data();
#if defined(__SSE2__)
    // Sixteen bytes at a time: a line is usually found in one or two steps, and a long
    // one at the speed of a memory scan.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; fin_ - k >= 16; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + k));
        const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (m != 0) return k + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(m)));
    }
#endif
    while (k < fin_ && datos[k] != '\n' && datos[k] != '\r') ++k;
    return k;
}

bool linea_vacia(std::string_view linea) {
    return linea.find_first_not_of(" \t") == std::string_view::npos;
}

bool leido_o_avisado(const LectorLineas& lector, const std::string& ruta, int* causa) {
    const bool leido = lector.leido();
    const int error = lector.causa();
    if (!leido) consola() << fallo_visible(ErrorES(NO_SE_PUDO_ABRIR, ruta, error)) << '\n';
    if (causa != nullptr) *causa = error;
    return leido;
}

}  // namespace torremanta
