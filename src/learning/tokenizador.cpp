#include "learning/tokenizador.h"
#include "board/consola.h"

#include <ostream>

#include "board/lineas.h"

namespace torremanta {

namespace {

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

}  // namespace

bool recorrer_tokens(const std::string& nombre, ReceptorTokens& receptor) {
    LectorLineas lector(nombre);
    std::string_view linea;
    while (lector.siguiente(linea)) {
        // A blank ends the token before it, and the end of the line a last token that
        // lacks its blank; a blank just before the end opens no further token.
        const char* inicio = linea.data();
        const char* const fin = inicio + linea.size();
        for (const char* p = inicio; p != fin; ++p) {
            if (*p == ' ') {
                receptor.token(std::string_view(inicio, static_cast<std::size_t>(p - inicio)));
                inicio = p + 1;
            }
        }
        if (inicio != fin) receptor.token(std::string_view(inicio, static_cast<std::size_t>(fin - inicio)));
        receptor.fin_linea();
    }
    return lector.leido();
}

bool recorrer_tokens_avisando(const std::string& nombre, ReceptorTokens& receptor) {
    const bool leido = recorrer_tokens(nombre, receptor);
    if (!leido) consola() << NO_SE_PUDO_ABRIR << '\n';
    return leido;
}

LecturaFilas leer_filas(const std::string& nombre) {
    Acumulador acumulador;
    const bool leido = recorrer_tokens_avisando(nombre, acumulador);
    return {std::move(acumulador.filas), leido};
}

}  // namespace torremanta
