/*
 * Turns one parameter set into a board score and fills that set in one of three ways: initial
 * values, a random draw or a learned vector. tablas() gives the thirteen square tables in vector
 * order, and every fill, the export in parametros() and the scoring in puntuar() follow that
 * order. puntuar() adds each piece's value and its square term to its side's sum and returns Black
 * minus White. obtener_utilidad() keeps the board it scored so material() can score it again
 * later; evaluar() keeps nothing.
 */
#include "engine/heuristica.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace torremanta {

namespace {

// The parameters before the square tables, in vector order.
constexpr std::array<int Heuristica::*, Heuristica::INICIO_TABLAS> VALORES = {
    &Heuristica::PEON, &Heuristica::CABALLO, &Heuristica::ALFIL, &Heuristica::TORRE, &Heuristica::REINA,
    &Heuristica::JAQUE,
};

// Position in the ascending domain of each draw index k: k = 4 is the initial value.
constexpr std::array<int, 5> MIEMBRO_DE_K = {0, 1, 3, 4, 2};

// Rounds a non-negative product half up, as the integer part of x + 0.5.
int redondear(float x) { return static_cast<int>(std::floor(x + 0.5f)); }

// The five values ascend as v−40%, v−20%, v, v+20%, v+40% of |v|, each step rounded. For example,
// v = 300 gives r1 = 60 and r2 = 120, so the domain is {180, 240, 300, 360, 420}.
std::array<int, 5> dominio_pieza(int v) {
    const float a = static_cast<float>(std::abs(v));
    const int r1 = redondear(a * Heuristica::VARIACION_PIEZAS1);
    const int r2 = redondear(a * Heuristica::VARIACION_PIEZAS2);
    return {v - r2, v - r1, v, v + r1, v + r2};
}

// Here the steps are 100% and 200% of |v|, so v = −10 gives {−30, −20, −10, 0, 10}. A zero value
// gets the fixed steps 3 and 6, since a relative step of zero would collapse all five values into
// one.
std::array<int, 5> dominio_posicion(int v) {
    if (v == 0) return {-6, -3, 0, 3, 6};
    const float a = static_cast<float>(std::abs(v));
    const int r1 = redondear(a * Heuristica::VARIACION_POSICION1);
    const int r2 = redondear(a * Heuristica::VARIACION_POSICION2);
    return {v - r2, v - r1, v, v + r1, v + r2};
}

}  // namespace

Heuristica::Heuristica(int tipo, const std::vector<int>& valores)
    : Heuristica(tipo, valores, Aleatorio::compartido()) {}

Heuristica::Heuristica(int tipo, const std::vector<int>& valores, std::shared_ptr<Aleatorio> azar)
    : azar_(std::move(azar)) {
    // The source is checked before any draw uses it, including on types that never draw.
    if (!azar_) throw std::invalid_argument("Heuristica: no random source");
    // Any other type leaves the tables empty, so puntuar() later throws logic_error instead of
    // reading them.
    switch (tipo) {
        case 1: inicializar_parametros(); break;
        case 2: generar_parametros_aleatorios(); break;
        case 3: cargar_datos_heuristica_aprendida(valores); break;
        default: break;
    }
}

std::array<std::vector<int>*, Heuristica::NUM_TABLAS> Heuristica::tablas() {
    return {&POS_WP, &POS_WN, &POS_WB, &POS_WR, &POS_WQ, &POS_WK, &POS_BP,
            &POS_BN, &POS_BB, &POS_BR, &POS_BQ, &POS_BK, &POS_KING_FIN};
}

std::array<const std::vector<int>*, Heuristica::NUM_TABLAS> Heuristica::tablas() const {
    return {&POS_WP, &POS_WN, &POS_WB, &POS_WR, &POS_WQ, &POS_WK, &POS_BP,
            &POS_BN, &POS_BB, &POS_BR, &POS_BQ, &POS_BK, &POS_KING_FIN};
}

namespace {
// The codes 5 and 13 are the two kings' codes, as TABLA_DE_CODIGO's king entries show.
bool hay_rey(const Position::Cells& cells) {
    for (int c : cells)
        if (c == 5 || c == 13) return true;
    return false;
}
}  // namespace

int Heuristica::obtener_utilidad(const Historia& historia) {
    // A shared hold keeps this board alive for material() after the record has moved on.
    tab_ = historia.jugadas.back();
    // Phase and check only matter to the king terms; a board without kings never asks.
    const bool reyes = hay_rey(tab_->tab);
    etapa_ = reyes ? historia.etapa_juego() : 1;
    jaque_ = reyes && historia.Jaque();
    return material();
}

int Heuristica::evaluar(const Historia& historia) const {
    const Position::Cells& cells = historia.ultimo_tablero();
    const bool reyes = hay_rey(cells);
    return puntuar(cells, reyes ? historia.etapa_juego() : 1, reyes && historia.Jaque());
}

int Heuristica::material() const { return tab_ ? puntuar(tab_->tab, etapa_, jaque_) : 0; }

// lado = c >> 3 gives 0 for Black and 1 for White. For example, a White pawn on cell 52 with the
// initial parameters adds 100 + (−40) = 60 to White's sum, which lowers the score by 60.
int Heuristica::puntuar(const Position::Cells& cells, int etapa, bool jaque) const {
    const auto t = tablas();
    for (const auto* lista : t)
        if (lista->size() != 64) throw std::logic_error("Heuristica: evaluation without parameters");
    int suma[2] = {0, 0};  // [0] Black, [1] White
    for (int i = 0; i < 64; ++i) {
        const int c = cells[i];
        if (!es_pieza(c)) continue;
        const int lado = c >> 3;
        if (tipo(c) == Position::KING) {
            // Both kings pay the penalty when the side to move is in check.
            suma[lado] += (*t[etapa == ETAPA_FINAL ? TABLA_KING_FIN : TABLA_DE_CODIGO[c]])[i];
            if (jaque) suma[lado] -= JAQUE;
        } else {
            // VALORES holds member pointers, so VALOR_DE_TIPO turns a piece type into its vector
            // index and then into the field to read.
            suma[lado] += this->*VALORES[VALOR_DE_TIPO[tipo(c)]] + (*t[TABLA_DE_CODIGO[c]])[i];
        }
    }
    return suma[0] - suma[1];
}

std::vector<int> Heuristica::obtener_vector_parametros_originales() {
    std::vector<int> v = {PEON_ORIG, CABALLO_ORIG, ALFIL_ORIG, TORRE_ORIG, REINA_ORIG, JAQUE_ORIG};
    v.reserve(NUM_PARAMETROS);
    for (const Tabla* t : TABLAS_ORIG) v.insert(v.end(), t->begin(), t->end());
    return v;
}

void Heuristica::inicializar_parametros() {
    PEON = PEON_ORIG;
    CABALLO = CABALLO_ORIG;
    ALFIL = ALFIL_ORIG;
    TORRE = TORRE_ORIG;
    REINA = REINA_ORIG;
    JAQUE = JAQUE_ORIG;
    const auto t = tablas();
    for (int n = 0; n < NUM_TABLAS; ++n) t[n]->assign(TABLAS_ORIG[n]->begin(), TABLAS_ORIG[n]->end());
}

int Heuristica::generar_valor_pieza(int v) {
    // MIEMBRO_DE_K maps the drawn index to a position in the ascending domain, so a draw of 4
    // keeps the initial value.
    return dominio_pieza(v)[MIEMBRO_DE_K[azar_->indice(5)]];
}

int Heuristica::generar_valor_posicion(int v) {
    return dominio_posicion(v)[MIEMBRO_DE_K[azar_->indice(5)]];
}

void Heuristica::generar_parametros_aleatorios() {
    PEON = generar_valor_pieza(PEON_ORIG);
    CABALLO = generar_valor_pieza(CABALLO_ORIG);
    ALFIL = generar_valor_pieza(ALFIL_ORIG);
    TORRE = generar_valor_pieza(TORRE_ORIG);
    REINA = generar_valor_pieza(REINA_ORIG);
    JAQUE = generar_valor_pieza(JAQUE_ORIG);
    const auto t = tablas();
    // Each list is cleared first because the loop below appends to all thirteen lists at every
    // cell.
    for (auto* lista : t) {
        lista->clear();
        lista->reserve(64);
    }
    // Cell by cell, and at each cell through the tables in vector order: the draw order.
    for (int c = 0; c < 64; ++c)
        for (int n = 0; n < NUM_TABLAS; ++n) t[n]->push_back(generar_valor_posicion((*TABLAS_ORIG[n])[c]));
}

// The first six parameters, the piece values and the check penalty, use the relative ±20% and ±40%
// domain.
std::array<int, 5> Heuristica::dominio(int n, int v) {
    return n < INICIO_TABLAS ? dominio_pieza(v) : dominio_posicion(v);
}

std::vector<std::vector<int>> Heuristica::generar_vector_valores_parametros() {
    const std::vector<int> orig = obtener_vector_parametros_originales();
    std::vector<std::vector<int>> r;
    r.reserve(orig.size());
    for (int n = 0; n < NUM_PARAMETROS; ++n) {
        const auto d = dominio(n, orig[n]);
        r.emplace_back(d.begin(), d.end());
    }
    return r;
}

void Heuristica::cargar_datos_heuristica_aprendida(const std::vector<int>& valores) {
    // The size is checked before any field is written, so a throw leaves the parameters as they
    // were.
    if (valores.size() != NUM_PARAMETROS) {
        throw std::invalid_argument("Heuristica: a learned configuration holds 838 values, not " +
                                    std::to_string(valores.size()));
    }
    PEON = valores[0];
    CABALLO = valores[1];
    ALFIL = valores[2];
    TORRE = valores[3];
    REINA = valores[4];
    JAQUE = valores[5];
    const auto t = tablas();
    // The tables follow in the order of tablas(), 64 values each, which is the layout parametros()
    // produces.
    auto desde = valores.begin() + INICIO_TABLAS;
    for (auto* lista : t) {
        lista->assign(desde, desde + 64);
        desde += 64;
    }
}

std::vector<int> Heuristica::parametros() const {
    std::vector<int> v = {PEON, CABALLO, ALFIL, TORRE, REINA, JAQUE};
    v.reserve(NUM_PARAMETROS);
    for (const auto* lista : tablas()) v.insert(v.end(), lista->begin(), lista->end());
    return v;
}

}  // namespace torremanta
