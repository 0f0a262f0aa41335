#include "learning/conteo_oponente.h"

#include <algorithm>
#include <cstdint>

#include "learning/estimador.h"
#include "learning/tokenizador.h"

namespace torremanta {

namespace {

// A text's first sixteen bytes (fewer when it is shorter) as two integers, byte b at
// bits 8b, zeros above, and its length: equal for two texts of up to sixteen bytes
// exactly when the texts are.
struct Clave {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::size_t largo = 0;
    bool operator==(const Clave&) const = default;
};

// Of a token given by cortar_linea, whose first sixteen bytes are readable.
inline Clave clave_token(std::string_view t) {
    static_assert(LECTURA_SEGURA >= 16);
    const std::size_t n = t.size();
    return {detalle::palabra(t.data(), 8) & detalle::mascara_bytes(n),
            n > 8 ? detalle::palabra(t.data() + 8, 8) & detalle::mascara_bytes(n - 8) : 0, n};
}

// Of any text.
inline Clave clave_texto(std::string_view t) {
    const std::size_t n = t.size();
    return {detalle::palabra(t.data(), std::min<std::size_t>(n, 8)),
            n > 8 ? detalle::palabra(t.data() + 8, std::min<std::size_t>(n - 8, 8)) : 0, n};
}

// Index of the first of a few texts equal to a token, or -1. The key picks one slot by a
// multiplier chosen so that no two of the texts share a slot; the text there is equal
// when its key is (and, past sixteen bytes, its remaining bytes).
class IndiceTextos {
public:
    explicit IndiceTextos(std::vector<std::string_view> textos) : textos_(std::move(textos)) {
        std::vector<std::size_t> distintos;  // each text but those equal to an earlier one
        for (std::size_t j = 0; j < textos_.size(); ++j) {
            if (std::find(textos_.begin(), textos_.begin() + static_cast<std::ptrdiff_t>(j), textos_[j]) ==
                textos_.begin() + static_cast<std::ptrdiff_t>(j)) {
                distintos.push_back(j);
            }
        }
        while ((std::size_t{1} << bits_) < 2 * distintos.size()) ++bits_;
        std::uint64_t semilla = 0;
        for (;; ++bits_) {
            for (int intento = 0; intento < 1000; ++intento) {
                multiplicador_ = detalle::multiplicador_impar(semilla);
                if (colocar(distintos)) return;
            }
        }
    }

    int buscar(std::string_view t, const Clave& clave) const {
        const Ranura& r = ranuras_[posicion(clave)];
        if (!(r.clave == clave)) return -1;
        if (clave.largo > 16 && t.substr(16) != textos_[static_cast<std::size_t>(r.indice)].substr(16)) return -1;
        return r.indice;
    }

private:
    struct Ranura {
        Clave clave{0, 0, static_cast<std::size_t>(-1)};  // no text's: a free slot
        int indice = -1;
    };

    std::size_t posicion(const Clave& c) const {
        const std::uint64_t mezcla = c.a ^ (c.b * 0xC2B2AE3D27D4EB4Full) ^ c.largo;
        return static_cast<std::size_t>((mezcla * multiplicador_) >> (64 - bits_));
    }

    bool colocar(const std::vector<std::size_t>& distintos) {
        ranuras_.assign(std::size_t{1} << bits_, Ranura{});
        for (std::size_t j : distintos) {
            const Clave clave = clave_texto(textos_[j]);
            Ranura& r = ranuras_[posicion(clave)];
            if (r.indice >= 0) return false;
            r = Ranura{clave, static_cast<int>(j)};
        }
        return true;
    }

    std::vector<std::string_view> textos_;
    int bits_ = 3;
    std::uint64_t multiplicador_ = 1;
    std::vector<Ranura> ranuras_;
};

std::vector<std::string_view> vistas(const std::vector<std::string>& textos) {
    return std::vector<std::string_view>(textos.begin(), textos.end());
}

// Counts the rows exactly as the Estimador does, line by line: per variable, state and
// class, and per class. The class column is the last column of the first row with
// tokens; a row counts for a class only when it reaches that column, and for a variable
// only when it reaches the variable's column.
class ContadorOponente {
public:
    ContadorOponente(const std::vector<std::vector<std::string>>& estados, std::span<const std::string_view> clases)
        : clases_(std::vector<std::string_view>(clases.begin(), clases.end())),
          num_clases_(clases.size()),
          estado_(estados.size(), -1) {
        for (const std::vector<std::string>& variable : estados) {
            indices_.emplace_back(vistas(variable));
            inicio_.push_back(num_.size());
            num_.resize(num_.size() + variable.size() * num_clases_, 0);
        }
        den_.assign(num_clases_, 0);
    }

    void linea(std::string_view texto) {
        const std::size_t variables = indices_.size();
        const int clase = clase_;
        std::size_t k = 0;
        int c = -1;
        cortar_linea(texto, [&](std::string_view t) {
            const Clave clave = clave_token(t);
            if (k < variables) estado_[k] = indices_[k].buscar(t, clave);
            // Until the class column is known (first row with tokens) it is the last token.
            if (static_cast<int>(k) == clase || clase < 0) c = clases_.buscar(t, clave);
            ++k;
        });
        if (k == 0) return;
        if (clase_ < 0) clase_ = static_cast<int>(k) - 1;
        if (c < 0) return;  // no style, or a row short of the class column
        const std::size_t columna = static_cast<std::size_t>(c);
        ++den_[columna];
        const std::size_t hasta = std::min(variables, k);
        for (std::size_t v = 0; v < hasta; ++v) {
            const int s = estado_[v];
            if (s >= 0) ++num_[inicio_[v] + static_cast<std::size_t>(s) * num_clases_ + columna];
        }
    }

    // Rows counted for a class.
    std::int64_t registros() const {
        std::int64_t n = 0;
        for (std::int32_t d : den_) n += d;
        return n;
    }

    void llenar(const std::vector<std::vector<std::string>>& estados, std::vector<TablaProbabilidad>& tablas) const {
        if (tablas.size() < estados.size()) tablas.resize(estados.size());
        for (std::size_t v = 0; v < estados.size(); ++v) {
            const int n = static_cast<int>(estados[v].size());
            std::vector<std::vector<float>>& tabla = tablas[v].tabla;
            tabla.clear();
            for (const std::string& estado : estados[v]) {
                // A state written like an earlier one is counted in that one's row.
                const std::size_t s = static_cast<std::size_t>(indices_[v].buscar(estado, clave_texto(estado)));
                std::vector<float> fila(num_clases_);
                for (std::size_t c = 0; c < num_clases_; ++c) {
                    fila[c] = cociente_suavizado(num_[inicio_[v] + s * num_clases_ + c], den_[c], n);
                }
                tabla.push_back(std::move(fila));
            }
        }
    }

private:
    std::vector<IndiceTextos> indices_;  // per variable, its states
    IndiceTextos clases_;
    std::size_t num_clases_;
    int clase_ = -1;
    std::vector<int> estado_;              // per variable: its state in the current line, or -1
    std::vector<std::size_t> inicio_;      // per variable: its first count
    std::vector<std::int32_t> num_;        // [variable][state][class]
    std::vector<std::int32_t> den_;        // [class]
};

}  // namespace

ConteoTablas construir_tablas_oponente(const std::string& nombre, const std::vector<std::vector<std::string>>& estados,
                                       std::span<const std::string_view> clases,
                                       std::vector<TablaProbabilidad>& tablas) {
    ContadorOponente contador(estados, clases);
    int causa = 0;
    const bool leido = recorrer_lineas_avisando(nombre, MAX_LINEA_ADAPTACION,
                                                [&](std::string_view linea) { contador.linea(linea); }, &causa);
    contador.llenar(estados, tablas);
    return {leido, contador.registros(), causa};
}

void tablas_uniformes_oponente(const std::vector<std::vector<std::string>>& estados,
                               std::span<const std::string_view> clases, std::vector<TablaProbabilidad>& tablas) {
    ContadorOponente(estados, clases).llenar(estados, tablas);
}

}  // namespace torremanta
