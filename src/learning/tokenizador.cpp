#include "learning/tokenizador.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <memory>

namespace torremanta {

namespace {

struct CerrarFichero {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

class Acumulador : public ReceptorTokens {
public:
    Filas filas;
    void token(std::string_view texto) override { actual_.emplace_back(texto); }
    void fin_linea() override {
        filas.push_back(std::move(actual_));
        actual_.clear();
    }

private:
    Fila actual_;
};

// Bytes that end a token: the blank, LF and CR.
constexpr std::array<bool, 256> ESPECIAL = [] {
    std::array<bool, 256> t{};
    t[' '] = t['\n'] = t['\r'] = true;
    return t;
}();

// Splits the bytes it is fed into tokens and lines; the bytes may arrive in pieces of
// any size, so a token, a CRLF pair or the byte-order mark may straddle two pieces.
class Cortador {
public:
    explicit Cortador(ReceptorTokens& receptor) : receptor_(receptor) {}

    void alimentar(const char* datos, std::size_t n) {
        if (!cabeza_decidida_) {
            // The first three bytes decide whether the file starts with a byte-order mark.
            while (n > 0 && cabeza_.size() < 3) {
                cabeza_ += *datos++;
                --n;
            }
            if (cabeza_.size() < 3) return;
            decidir_cabeza();
        }
        cortar(datos, n);
    }

    void terminar() {
        if (!cabeza_decidida_) decidir_cabeza();
        if (en_linea_) {
            if (!pendiente_.empty()) emitir(nullptr, 0);
            receptor_.fin_linea();
            en_linea_ = false;
        }
    }

private:
    void decidir_cabeza() {
        cabeza_decidida_ = true;
        if (cabeza_ != "\xEF\xBB\xBF") cortar(cabeza_.data(), cabeza_.size());
        cabeza_.clear();
    }

    void cortar(const char* datos, std::size_t n) {
        std::size_t inicio = 0;  // start of the current token's bytes within `datos`
        std::size_t i = 0;
        while (i < n) {
            // Run of ordinary bytes up to the next blank or line end.
            std::size_t j = i;
            while (j < n && !ESPECIAL[static_cast<unsigned char>(datos[j])]) ++j;
            if (j > i) {
                en_linea_ = true;
                tras_cr_ = false;
            }
            if (j == n) break;
            const char c = datos[j];
            if (c == ' ') {
                emitir(datos + inicio, j - inicio);
                en_linea_ = true;
                tras_cr_ = false;
            } else if (c == '\n' && tras_cr_) {
                tras_cr_ = false;  // second half of a CRLF
            } else {
                if (j > inicio || !pendiente_.empty()) emitir(datos + inicio, j - inicio);
                receptor_.fin_linea();
                en_linea_ = false;
                tras_cr_ = (c == '\r');
            }
            inicio = j + 1;
            i = j + 1;
        }
        pendiente_.append(datos + inicio, n - inicio);
    }

    void emitir(const char* datos, std::size_t n) {
        if (pendiente_.empty()) {
            receptor_.token(std::string_view(datos, n));
        } else {
            pendiente_.append(datos, n);
            receptor_.token(pendiente_);
            pendiente_.clear();
        }
    }

    ReceptorTokens& receptor_;
    std::string pendiente_;  // start of a token cut by the end of the previous piece
    std::string cabeza_;     // the file's first bytes until the byte-order mark is decided
    bool cabeza_decidida_ = false;
    bool en_linea_ = false;  // the current line has at least one character
    bool tras_cr_ = false;   // the previous byte was a CR ending a line
};

}  // namespace

bool recorrer_tokens(const std::string& nombre, ReceptorTokens& receptor) {
    std::unique_ptr<std::FILE, CerrarFichero> f(std::fopen(nombre.c_str(), "rb"));
    if (!f) return false;
    Cortador cortador(receptor);
    constexpr std::size_t TAM = 1 << 16;
    std::unique_ptr<char[]> buf(new char[TAM]);
    for (;;) {
        const std::size_t n = std::fread(buf.get(), 1, TAM, f.get());
        if (n > 0) cortador.alimentar(buf.get(), n);
        if (n < TAM) {
            if (std::ferror(f.get())) return false;
            break;
        }
    }
    cortador.terminar();
    return true;
}

bool recorrer_tokens_avisando(const std::string& nombre, ReceptorTokens& receptor) {
    const bool leido = recorrer_tokens(nombre, receptor);
    if (!leido) std::cout << "No se pudo abrir el archivo\n";
    return leido;
}

LecturaFilas leer_filas(const std::string& nombre) {
    Acumulador acumulador;
    const bool leido = recorrer_tokens_avisando(nombre, acumulador);
    return {std::move(acumulador.filas), leido};
}

}  // namespace torremanta
