#include "learning/conteo_oponente.h"

#include <algorithm>
#include <cstdint>

#include "learning/estimador.h"
#include "learning/tokenizador.h"

namespace torremanta {

namespace {

// Index of the first of a few texts equal to a token, or -1: the token's first eight
// bytes and its length pick a slot, and the text found there (if any) is compared whole.
class IndiceTextos {
public:
    explicit IndiceTextos(const std::vector<std::string_view>& textos)
        : textos_(textos.begin(), textos.end()) {
        while (ranuras_.size() < 2 * textos.size()) ranuras_.resize(2 * ranuras_.size());
        mascara_ = ranuras_.size() - 1;
        std::fill(ranuras_.begin(), ranuras_.end(), -1);
        for (std::size_t j = 0; j < textos_.size(); ++j) {
            if (buscar(textos_[j]) >= 0) continue;  // an equal earlier text answers for it
            std::size_t h = posicion(textos_[j]);
            while (ranuras_[h] >= 0) h = (h + 1) & mascara_;
            ranuras_[h] = static_cast<int>(j);
        }
    }

    int buscar(std::string_view t) const {
        for (std::size_t h = posicion(t);; h = (h + 1) & mascara_) {
            const int j = ranuras_[h];
            if (j < 0 || textos_[static_cast<std::size_t>(j)] == t) return j;
        }
    }

private:
    std::size_t posicion(std::string_view t) const {
        const std::uint64_t clave = detalle::palabra(t.data(), std::min<std::size_t>(t.size(), 8)) ^ t.size();
        return static_cast<std::size_t>((clave * 0x9E3779B97F4A7C15ull) >> 40) & mascara_;
    }

    std::vector<std::string_view> textos_;
    std::vector<int> ranuras_ = std::vector<int>(4);  // text index, -1 free; never full
    std::size_t mascara_ = 0;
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
        int k = 0;
        int c = -1;
        std::string_view ultimo;
        cortar_linea(texto, [&](std::string_view t) {
            if (static_cast<std::size_t>(k) < variables) estado_[static_cast<std::size_t>(k)] = indices_[static_cast<std::size_t>(k)].buscar(t);
            if (k == clase) c = clases_.buscar(t);
            ultimo = t;
            ++k;
        });
        if (k == 0) return;
        // Until the class column is known (first row with tokens) it is the last token.
        if (clase_ < 0) {
            clase_ = k - 1;
            c = clases_.buscar(ultimo);
        }
        if (k <= clase_ || c < 0) return;
        const std::size_t columna = static_cast<std::size_t>(c);
        ++den_[columna];
        const std::size_t hasta = std::min(variables, static_cast<std::size_t>(k));
        for (std::size_t v = 0; v < hasta; ++v) {
            const int s = estado_[v];
            if (s >= 0) ++num_[inicio_[v] + static_cast<std::size_t>(s) * num_clases_ + columna];
        }
    }

    void llenar(const std::vector<std::vector<std::string>>& estados, std::vector<TablaProbabilidad>& tablas) const {
        if (tablas.size() < estados.size()) tablas.resize(estados.size());
        for (std::size_t v = 0; v < estados.size(); ++v) {
            const int n = static_cast<int>(estados[v].size());
            std::vector<std::vector<float>>& tabla = tablas[v].tabla;
            tabla.clear();
            for (const std::string& estado : estados[v]) {
                // A state written like an earlier one is counted in that one's row.
                const std::size_t s = static_cast<std::size_t>(indices_[v].buscar(estado));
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

bool construir_tablas_oponente(const std::string& nombre, const std::vector<std::vector<std::string>>& estados,
                               std::span<const std::string_view> clases, std::vector<TablaProbabilidad>& tablas) {
    ContadorOponente contador(estados, clases);
    const bool leido = recorrer_lineas_avisando(nombre, [&](std::string_view linea) { contador.linea(linea); });
    contador.llenar(estados, tablas);
    return leido;
}

}  // namespace torremanta
