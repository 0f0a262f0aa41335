#include "learning/conteo_aprendizaje.h"

#include <algorithm>
#include <cstdint>

#include "learning/estimador.h"
#include "learning/tokenizador.h"

namespace torremanta {

namespace {

constexpr int NUM_PARES = 9;

template <std::size_t N>
int indice_etiqueta(const std::array<std::string_view, N>& etiquetas, std::string_view texto) {
    for (std::size_t k = 0; k < N; ++k) {
        if (texto == etiquetas[k]) return static_cast<int>(k);
    }
    return -1;
}

// Counts the rows exactly as the Estimador does, line by line as the tokens arrive.
// The pair of a row is known only at its class column, usually its last token, so the
// candidate matched in each parameter column is held until the line ends.
class ContadorAprendizaje : public ReceptorTokens {
public:
    explicit ContadorAprendizaje(const std::vector<std::vector<int>>& dominios)
        : num_parametros_(static_cast<int>(dominios.size())),
          textos_(dominios.size()),
          candidato_(dominios.size(), -1) {
        for (std::size_t i = 0; i < dominios.size(); ++i) {
            for (int valor : dominios[i]) {
                textos_[i].push_back(std::to_string(valor));
                if (textos_[i].back().size() > MAX_CLAVE) claves_validas_ = false;
            }
            filas_ = std::max(filas_, dominios[i].size());
        }
        num_.assign(dominios.size() * filas_ * NUM_PARES, 0);
        if (filas_ > MAX_CANDIDATOS_CLAVE) claves_validas_ = false;
        Claves vacias;
        vacias.fill(CLAVE_NINGUNA);
        claves_.assign(dominios.size(), vacias);
        for (std::size_t i = 0; i < dominios.size() && claves_validas_; ++i) {
            for (std::size_t j = 0; j < textos_[i].size(); ++j) claves_[i][j] = clave(textos_[i][j]);
        }
    }

    void token(std::string_view texto) override {
        const int k = columna_++;
        if (k == 0) etapa_ = indice_etiqueta(ETIQUETAS_ETAPA, texto);
        // Until the class column is known (first row with tokens) it is the last token.
        if (clase_ < 0 || k == clase_) resultado_ = indice_etiqueta(ETIQUETAS_RESULTADO, texto);
        if (k >= 1 && k <= num_parametros_) {
            const std::size_t i = static_cast<std::size_t>(k - 1);
            int encontrado = -1;
            if (claves_validas_) {
                if (texto.size() <= MAX_CLAVE) {
                    const std::uint64_t c = clave(texto);
                    const Claves& claves = claves_[i];
                    // Downwards, so that the lowest equal candidate is the one kept.
                    for (int j = MAX_CANDIDATOS_CLAVE - 1; j >= 0; --j) {
                        encontrado = claves[static_cast<std::size_t>(j)] == c ? j : encontrado;
                    }
                }
            } else {
                const std::vector<std::string>& textos = textos_[i];
                for (std::size_t j = 0; j < textos.size(); ++j) {
                    if (texto == textos[j]) {
                        encontrado = static_cast<int>(j);
                        break;
                    }
                }
            }
            candidato_[i] = encontrado;
        }
    }

    void fin_linea() override {
        const int longitud = columna_;
        if (longitud > 0 && clase_ < 0) clase_ = longitud - 1;
        if (longitud > 0 && longitud > clase_ && etapa_ >= 0 && resultado_ >= 0) {
            const std::size_t par = static_cast<std::size_t>(etapa_ * 3 + resultado_);
            ++den_[par];
            // Parameter i needs column i + 1.
            const int hasta = std::min(num_parametros_, longitud - 1);
            for (int i = 0; i < hasta; ++i) {
                const int j = candidato_[static_cast<std::size_t>(i)];
                if (j >= 0) ++num_[(static_cast<std::size_t>(i) * filas_ + static_cast<std::size_t>(j)) * NUM_PARES + par];
            }
        }
        columna_ = 0;
        etapa_ = -1;
        resultado_ = -1;
    }

    void llenar(std::vector<TablaProbabilidad>& tablas) const {
        tablas.assign(textos_.size(), TablaProbabilidad{});
        for (std::size_t i = 0; i < textos_.size(); ++i) {
            const std::vector<std::string>& textos = textos_[i];
            for (std::size_t j = 0; j < textos.size(); ++j) {
                // A candidate written like an earlier one matches the same tokens.
                std::size_t origen = j;
                for (std::size_t a = 0; a < j; ++a) {
                    if (textos[a] == textos[j]) {
                        origen = a;
                        break;
                    }
                }
                std::vector<float> fila(NUM_PARES);
                for (std::size_t par = 0; par < NUM_PARES; ++par) {
                    const int numerador = num_[(i * filas_ + origen) * NUM_PARES + par];
                    fila[par] = cociente_suavizado(numerador, den_[par], NUM_CANDIDATOS);
                }
                tablas[i].tabla.push_back(std::move(fila));
            }
        }
    }

private:
    // A text of up to seven bytes packed with its length into one integer, so that two
    // such texts are equal exactly when their keys are.
    static constexpr std::size_t MAX_CLAVE = 7;
    static constexpr int MAX_CANDIDATOS_CLAVE = 8;
    using Claves = std::array<std::uint64_t, MAX_CANDIDATOS_CLAVE>;
    static constexpr std::uint64_t CLAVE_NINGUNA = ~std::uint64_t{0};  // length byte 0xFF: no text
    static std::uint64_t clave(std::string_view texto) {
        std::uint64_t k = static_cast<std::uint64_t>(texto.size()) << 56;
        for (std::size_t b = 0; b < texto.size(); ++b) {
            k |= static_cast<std::uint64_t>(static_cast<unsigned char>(texto[b])) << (8 * b);
        }
        return k;
    }

    int num_parametros_;
    std::vector<std::vector<std::string>> textos_;  // decimal texts of the candidates
    std::size_t filas_ = 0;                         // candidates of the largest domain
    std::vector<Claves> claves_;                    // per parameter, the keys of its candidates
    bool claves_validas_ = true;                    // every candidate text fits a key
    int clase_ = -1;
    int columna_ = 0;     // index of the next token of the current line
    int etapa_ = -1;      // phase label index of the current line's column 0
    int resultado_ = -1;  // result label index of the current line's class column
    std::vector<int> candidato_;         // per parameter: candidate matched in this line
    std::vector<std::int32_t> num_;       // [parameter][candidate][pair]
    std::array<std::int32_t, NUM_PARES> den_{};
};

}  // namespace

bool construir_tablas_aprendizaje(const std::string& nombre, const std::vector<std::vector<int>>& dominios,
                                  std::vector<TablaProbabilidad>& tablas) {
    ContadorAprendizaje contador(dominios);
    const bool leido = recorrer_tokens_avisando(nombre, contador);
    contador.llenar(tablas);
    return leido;
}

}  // namespace torremanta
