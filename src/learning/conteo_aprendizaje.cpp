#include "learning/conteo_aprendizaje.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "learning/estimador.h"
#include "learning/tokenizador.h"

namespace torremanta {

namespace {

constexpr std::size_t NUM_PARES = 9;

template <std::size_t N>
int indice_etiqueta(const std::array<std::string_view, N>& etiquetas, std::string_view texto) {
    for (std::size_t k = 0; k < N; ++k) {
        if (texto == etiquetas[k]) return static_cast<int>(k);
    }
    return -1;
}

// The key of a text of up to seven bytes: its bytes in one integer, byte b at bits 8b,
// zeros above. Two texts without a NUL byte are equal exactly when their keys are, and
// no such text but the empty one has the key 0.
constexpr std::size_t MAX_CORTO = 7;
constexpr std::array<std::uint64_t, MAX_CORTO + 1> MASCARA = [] {
    std::array<std::uint64_t, MAX_CORTO + 1> m{};
    for (std::size_t n = 0; n <= MAX_CORTO; ++n) m[n] = detalle::mascara_bytes(n);
    return m;
}();

// The key of a token given by cortar_linea, whose first LECTURA_SEGURA bytes are readable.
inline std::uint64_t clave_token(std::string_view t) {
    static_assert(LECTURA_SEGURA >= 8);
    return detalle::palabra(t.data(), 8) & MASCARA[t.size()];
}

// Counts the rows exactly as the Estimador does, line by line.
//
// Counts are kept per pair, column and cell: column 0 is the phase label's, column i + 1
// parameter i's, and one more column stands for every column after the parameters; a
// column has a cell per distinct candidate text and at least one spare cell for tokens
// that are none of them. So every token adds one to some cell, without a branch on its
// column or on whether it matched.
//
// A row's pair is known only at its class column. In a well-formed row that is the last
// token, so the pair is first read from the first and the last token and every column
// counted at once; when the row then turns out to have a token count other than the
// class column's, those counts are taken back and the row is read again, noting the
// cell of each column and counting them at the line's end.
//
// When every domain has at most seven texts of at most seven bytes (the program's
// domains), a token is matched by one look-up: each column has eight slots, the cells,
// holding its candidates' keys at places given by a multiplier chosen for that column so
// that no two of its texts share a slot and the last slot stays free as the spare cell.
// A line holding a NUL byte, whose keys could be mistaken, and any other domains compare
// the texts one by one.
class ContadorAprendizaje {
public:
    explicit ContadorAprendizaje(const std::vector<std::vector<int>>& dominios)
        : num_parametros_(dominios.size()),
          columnas_(dominios.size() + 2),
          textos_(dominios.size()),
          celda_(dominios.size()),
          oferta_(columnas_) {
        std::size_t filas = 0;
        for (std::size_t i = 0; i < dominios.size(); ++i) {
            for (int valor : dominios[i]) textos_[i].push_back(std::to_string(valor));
            filas = std::max(filas, dominios[i].size());
        }
        rapido_ = filas <= MAX_CANDIDATOS_RAPIDO && preparar_ranuras();
        if (!rapido_) {
            // A candidate written like an earlier one counts in that one's cell.
            for (std::size_t i = 0; i < textos_.size(); ++i) {
                const std::vector<std::string>& textos = textos_[i];
                for (std::size_t j = 0; j < textos.size(); ++j) {
                    celda_[i].push_back(static_cast<std::uint32_t>(
                        std::find(textos.begin(), textos.end(), textos[j]) - textos.begin()));
                }
            }
        }
        ancho_ = rapido_ ? RANURAS : filas + 1;
        num_.assign(NUM_PARES * columnas_ * ancho_, 0);
    }

    void linea(std::string_view texto) {
        if (rapido_ && std::memchr(texto.data(), '\0', texto.size()) == nullptr) {
            linea_en<true>(texto);
        } else {
            linea_en<false>(texto);
        }
    }

    // Rows counted in a pair.
    std::int64_t registros() const {
        std::int64_t n = 0;
        for (std::int32_t d : den_) n += d;
        return n;
    }

    void llenar(std::vector<TablaProbabilidad>& tablas) const {
        tablas.assign(num_parametros_, TablaProbabilidad{});
        for (std::size_t i = 0; i < num_parametros_; ++i) {
            for (std::uint32_t celda : celda_[i]) {
                std::vector<float> fila(NUM_PARES);
                for (std::size_t par = 0; par < NUM_PARES; ++par) {
                    const int numerador = num_[(par * columnas_ + i + 1) * ancho_ + celda];
                    fila[par] = cociente_suavizado(numerador, den_[par], NUM_CANDIDATOS);
                }
                tablas[i].tabla.push_back(std::move(fila));
            }
        }
    }

private:
    static constexpr std::size_t RANURAS = 8;
    static constexpr int BITS_RANURA = 3;
    static constexpr std::size_t MAX_CANDIDATOS_RAPIDO = RANURAS - 1;
    static constexpr std::uint64_t RANURA_LIBRE = ~std::uint64_t{0};  // the key of no short text

    // A column's slots.
    struct Ranuras {
        std::uint64_t multiplicador = 0;
        std::array<std::uint64_t, RANURAS> clave{};
    };

    std::size_t repuesto() const { return ancho_ - 1; }
    std::int32_t* celdas_de(std::size_t par) { return num_.data() + par * columnas_ * ancho_; }

    // RAPIDO: matched by the slots; otherwise text by text.
    template <bool RAPIDO>
    void linea_en(std::string_view texto) {
        if (clase_ > 0) {
            const int par = par_supuesto(texto);
            if (par >= 0) {
                std::int32_t* const celdas = celdas_de(static_cast<std::size_t>(par));
                if (sumar<RAPIDO, 1>(texto, celdas) == static_cast<std::size_t>(clase_) + 1) {
                    ++den_[static_cast<std::size_t>(par)];
                    return;
                }
                sumar<RAPIDO, -1>(texto, celdas);
            }
        }
        linea_por_columnas<RAPIDO>(texto);
    }

    // The pair of the first token as phase label and the last as result label, or -1.
    static int par_supuesto(std::string_view texto) {
        std::size_t fin = texto.size();
        if (fin > 0 && texto[fin - 1] == ' ') --fin;
        std::size_t inicio = fin;
        while (inicio > 0 && texto[inicio - 1] != ' ') {
            if (fin - inicio == MAX_CORTO) return -1;  // longer than any result label
            --inicio;
        }
        const int resultado = indice_etiqueta(ETIQUETAS_RESULTADO, texto.substr(inicio, fin - inicio));
        if (resultado < 0) return -1;
        const int etapa = indice_etiqueta(ETIQUETAS_ETAPA, texto.substr(0, texto.find(' ')));
        return etapa < 0 ? -1 : etapa * 3 + resultado;
    }

    // Adds DELTA to the cell of every column of the line; the token count.
    template <bool RAPIDO, std::int32_t DELTA>
    std::size_t sumar(std::string_view texto, std::int32_t* celdas) const {
        std::size_t k = 0;
        if constexpr (RAPIDO) {
            // The column's slots and cells walk along with the tokens, up to the last column.
            const Ranuras* r = ranuras_.data();
            const Ranuras* const ultima = r + (columnas_ - 1);
            cortar_linea(texto, [&](std::string_view t) {
                std::uint64_t clave = 0;  // also the key of every longer token: none matches it
                if (t.size() <= MAX_CORTO) clave = clave_token(t);
                const std::size_t h = static_cast<std::size_t>((clave * r->multiplicador) >> (64 - BITS_RANURA));
                celdas[r->clave[h] == clave ? h : RANURAS - 1] += DELTA;
                if (r != ultima) {
                    ++r;
                    celdas += RANURAS;
                }
                ++k;
            });
        } else {
            const std::size_t ultima = columnas_ - 1;
            cortar_linea(texto, [&](std::string_view t) {
                const std::size_t c = std::min(k, ultima);
                celdas[c * ancho_ + celda_exacta(c, t)] += DELTA;
                ++k;
            });
        }
        return k;
    }

    // Any row: the pair from the class column, the cells counted at the line's end.
    template <bool RAPIDO>
    void linea_por_columnas(std::string_view texto) {
        const std::size_t ultima = columnas_ - 1;
        const int clase = clase_;
        int k = 0;
        int etapa = -1;
        int resultado = -1;
        cortar_linea(texto, [&](std::string_view t) {
            if (k == 0) etapa = indice_etiqueta(ETIQUETAS_ETAPA, t);
            // Until the class column is known (first row with tokens) it is the last token.
            if (k == clase || clase < 0) resultado = indice_etiqueta(ETIQUETAS_RESULTADO, t);
            const std::size_t c = std::min(static_cast<std::size_t>(k), ultima);
            std::size_t celda;
            if constexpr (RAPIDO) {
                const std::uint64_t clave = t.size() <= MAX_CORTO ? clave_token(t) : 0;
                const Ranuras& r = ranuras_[c];
                const std::size_t h = static_cast<std::size_t>((clave * r.multiplicador) >> (64 - BITS_RANURA));
                celda = r.clave[h] == clave ? h : RANURAS - 1;
            } else {
                celda = celda_exacta(c, t);
            }
            oferta_[c] = static_cast<std::uint32_t>(c * ancho_ + celda);
            ++k;
        });
        if (k == 0) return;
        if (clase_ < 0) clase_ = k - 1;
        if (k <= clase_ || etapa < 0 || resultado < 0) return;
        const std::size_t par = static_cast<std::size_t>(etapa * 3 + resultado);
        ++den_[par];
        std::int32_t* const celdas = celdas_de(par);
        // Parameter i needs column i + 1.
        const std::size_t hasta = std::min(num_parametros_, static_cast<std::size_t>(k - 1));
        for (std::size_t c = 1; c <= hasta; ++c) ++celdas[oferta_[c]];
    }

    // The cell of column c that token t counts in, comparing texts: its first equal
    // candidate's, else the spare one.
    std::size_t celda_exacta(std::size_t c, std::string_view t) const {
        if (c >= 1 && c <= num_parametros_) {
            const std::vector<std::string>& textos = textos_[c - 1];
            for (std::size_t j = 0; j < textos.size(); ++j) {
                if (t == textos[j]) return celda_[c - 1][j];
            }
        }
        return repuesto();
    }

    // Places every parameter's distinct candidate texts in its column's slots; false when
    // a text is too long for a key or holds a NUL byte, or no multiplier separates them.
    bool preparar_ranuras() {
        ranuras_.assign(columnas_, Ranuras{});
        for (Ranuras& r : ranuras_) r.clave.fill(RANURA_LIBRE);
        std::uint64_t semilla = 0;
        for (std::size_t i = 0; i < num_parametros_; ++i) {
            std::vector<std::uint64_t> claves;  // per candidate
            for (const std::string& texto : textos_[i]) {
                if (texto.size() > MAX_CORTO || texto.find('\0') != std::string::npos) return false;
                claves.push_back(detalle::palabra(texto.data(), texto.size()));
            }
            Ranuras& r = ranuras_[i + 1];
            bool separadas = false;
            for (int intento = 0; intento < 100000 && !separadas; ++intento) {
                r.multiplicador = detalle::multiplicador_impar(semilla);
                r.clave.fill(RANURA_LIBRE);
                separadas = true;
                for (std::uint64_t c : claves) {
                    const std::size_t h = static_cast<std::size_t>((c * r.multiplicador) >> (64 - BITS_RANURA));
                    if (h == RANURAS - 1 || (r.clave[h] != RANURA_LIBRE && r.clave[h] != c)) {
                        separadas = false;
                        break;
                    }
                    r.clave[h] = c;
                }
            }
            if (!separadas) return false;
            for (std::uint64_t c : claves) {
                celda_[i].push_back(static_cast<std::uint32_t>((c * r.multiplicador) >> (64 - BITS_RANURA)));
            }
        }
        return true;
    }

    std::size_t num_parametros_;
    std::size_t columnas_;                          // parameters + 2
    std::vector<std::vector<std::string>> textos_;  // per parameter, the decimal texts of its candidates
    std::vector<std::vector<std::uint32_t>> celda_;  // per parameter and candidate, its cell
    bool rapido_ = false;
    std::size_t ancho_ = 0;         // cells per column and pair, a spare one last
    std::vector<Ranuras> ranuras_;  // per column, when rapido_
    int clase_ = -1;
    std::vector<std::uint32_t> oferta_;  // per column: its cell for the current line
    std::vector<std::int32_t> num_;      // [pair][column][cell]
    std::array<std::int32_t, NUM_PARES> den_{};
};

}  // namespace

ConteoTablas construir_tablas_aprendizaje(const std::string& nombre, const std::vector<std::vector<int>>& dominios,
                                          std::vector<TablaProbabilidad>& tablas) {
    ContadorAprendizaje contador(dominios);
    int causa = 0;
    const bool leido = recorrer_lineas_avisando(nombre, MAX_LINEA_APRENDIZAJE,
                                                [&](std::string_view linea) { contador.linea(linea); }, &causa);
    contador.llenar(tablas);
    return {leido, contador.registros(), causa};
}

void tablas_uniformes_aprendizaje(const std::vector<std::vector<int>>& dominios,
                                  std::vector<TablaProbabilidad>& tablas) {
    ContadorAprendizaje(dominios).llenar(tablas);
}

}  // namespace torremanta
