#include "engine/heuristica.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

#include "support/fen.h"
#include "support/jugar.h"

namespace torremanta {
namespace {

using H = Heuristica;

using test::casilla;

// Plays legal moves written as "e2e4" on the record, the way every caller applies them.
void jugar(Historia& h, const std::vector<std::string>& movs) {
    for (const auto& m : movs) ASSERT_TRUE(test::jugar(h, m.substr(0, 2), m.substr(2, 2))) << m;
}

// Record of the FEN's board repeated until it holds `entradas` positions.
Historia con_entradas(const std::string& fen, std::size_t entradas) {
    Historia h = test::historia_fen(fen);
    while (h.jugadas.size() < entradas) h.agregar(h.ultimo_pos());
    return h;
}

const std::string INICIO = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

// ---------------------------------------------------------------- initial vector

TEST(HeuristicaTablas, VectorInicialOrdenYValores) {
    const auto v = H::obtener_vector_parametros_originales();
    ASSERT_EQ(v.size(), 838u);
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 6), (std::vector<int>{100, 300, 300, 500, 900, 30}));

    // {table number in vector order, square, value read off the printed tables}
    struct Caso { int tabla; const char* sq; int valor; };
    const Caso casos[] = {
        {0, "b7", 10},   {0, "e2", -40},  {0, "d3", -10},  {0, "h5", 3},    {0, "a1", 0},
        {1, "b1", -30},  {1, "d4", 10},   {1, "a8", -10},  {1, "c6", 5},
        {2, "c1", -20},  {2, "d5", 10},   {2, "b1", -10},  {2, "b2", 0},
        {3, "a7", 15},   {3, "d1", 10},   {3, "a1", 0},    {3, "h8", 10},
        {4, "a5", 5},    {4, "a7", 15},   {4, "c5", 0},    {4, "h4", 5},
        {5, "g1", 40},   {5, "e2", -20},  {5, "a8", -40},  {5, "d1", -20},  {5, "b1", 20},
        {6, "d7", -40},  {6, "b2", 10},   {6, "d6", -10},  {6, "a4", 3},
        {7, "b8", -30},  {7, "d5", 10},   {7, "h1", -10},
        {8, "c8", -20},  {8, "d4", 10},
        {9, "a2", 15},   {9, "d8", 10},   {9, "h1", 10},
        {10, "a4", 5},   {10, "a2", 15},  {10, "c4", 0},
        {11, "a8", 0},   {11, "b8", 20},  {11, "c8", 40},  {11, "d8", -20}, {11, "e8", 0},
        {11, "f8", -20}, {11, "g8", 40},  {11, "h8", 20},  {11, "c7", -20}, {11, "a1", -40},
        {12, "a8", 0},   {12, "d5", 60},  {12, "e4", 60},  {12, "b2", 20},  {12, "h4", 30},
    };
    for (const auto& c : casos)
        EXPECT_EQ(v[6 + 64 * c.tabla + casilla(c.sq)], c.valor) << "table " << c.tabla << " " << c.sq;
    EXPECT_EQ(v[5], 30);
    EXPECT_EQ(v[15], 10);
    EXPECT_EQ(v[801], 60);

    for (int fila = 0; fila < 8; ++fila) {
        for (int col = 0; col < 8; ++col) {
            const int c = 8 * fila + col;
            // Black tables are the white ones with the ranks reversed.
            for (int t = 0; t < 6; ++t)
                EXPECT_EQ(v[6 + 64 * (t + 6) + c], v[6 + 64 * t + 8 * (7 - fila) + col]) << t << " " << c;
            EXPECT_EQ(v[774 + c], 10 * (std::min(fila, 7 - fila) + std::min(col, 7 - col))) << c;
        }
    }
    // Table totals, a cheap guard against one mistyped cell anywhere.
    const int sumas[13] = {192, -220, -200, 260, 240, -2000, 192, -220, -200, 260, 240, -2000, 1920};
    for (int t = 0; t < 13; ++t) {
        int s = 0;
        for (int c = 0; c < 64; ++c) s += v[6 + 64 * t + c];
        EXPECT_EQ(s, sumas[t]) << "table " << t;
    }
}

TEST(HeuristicaTablas, TiposDeConstruccion) {
    const H vacia(0);
    EXPECT_EQ(vacia.parametros(), std::vector<int>(6, 0));
    for (const auto* t : vacia.tablas()) EXPECT_TRUE(t->empty());
    EXPECT_TRUE(H(7).parametros().size() == 6);

    const H inicial(1);
    EXPECT_EQ(inicial.parametros(), H::obtener_vector_parametros_originales());
    EXPECT_EQ(inicial.POS_KING_FIN[27], 60);
    EXPECT_EQ(inicial.JAQUE, 30);

    const H aprendida(3, H::obtener_vector_parametros_originales());
    EXPECT_EQ(aprendida.parametros(), inicial.parametros());

    // A loaded configuration lands parameter by parameter in vector order.
    std::vector<int> valores(838);
    for (int i = 0; i < 838; ++i) valores[i] = i;
    const H cargada(3, valores);
    EXPECT_EQ(cargada.parametros(), valores);
    EXPECT_EQ(cargada.JAQUE, 5);
    EXPECT_EQ(cargada.POS_WP[0], 6);
    EXPECT_EQ(cargada.POS_BP[63], 453);
    EXPECT_EQ(cargada.POS_KING_FIN[0], 774);
}

TEST(HeuristicaTablas, CargaDeLongitudErroneaRechazada) {
    for (std::size_t n : {0u, 837u, 839u}) {
        EXPECT_THROW(H(3, std::vector<int>(n, 1)), std::invalid_argument) << n;
        H h(1);
        EXPECT_THROW(h.cargar_datos_heuristica_aprendida(std::vector<int>(n, 1)), std::invalid_argument);
        EXPECT_EQ(h.parametros(), H::obtener_vector_parametros_originales());
    }
    // Loading again replaces the parameters instead of growing the tables.
    H h(1);
    h.cargar_datos_heuristica_aprendida(std::vector<int>(838, 7));
    EXPECT_EQ(h.parametros(), std::vector<int>(838, 7));
}

// ---------------------------------------------------------------- evaluation

TEST(HeuristicaEvaluacion, EjemplosDeApertura) {
    H h(1);
    Historia r = test::historia_fen(INICIO);
    EXPECT_EQ(h.obtener_utilidad(r), 0);
    jugar(r, {"e2e4"});
    EXPECT_EQ(h.obtener_utilidad(r), -48);
    jugar(r, {"e7e5"});
    EXPECT_EQ(h.obtener_utilidad(r), 0);
    jugar(r, {"g1f3"});  // knight b-file table: g1 -30 -> f3 5
    EXPECT_EQ(h.obtener_utilidad(r), -35);
    EXPECT_EQ(h.material(), -35);
}

// Every piece code scores its own value plus its own table at its cell, signed by
// colour, as laid out in the parameter vector.
TEST(HeuristicaEvaluacion, CadaPiezaLeeSuParametro) {
    const H h(2, {}, std::make_shared<Aleatorio>(11));
    H eval = h;
    const auto p = h.parametros();
    // {code, index of its value, table number}
    const int casos[10][3] = {{0, 0, 6}, {1, 3, 9}, {2, 1, 7}, {3, 2, 8}, {4, 4, 10},
                              {8, 0, 0}, {9, 3, 3}, {10, 1, 1}, {11, 2, 2}, {12, 4, 4}};
    for (const auto& c : casos) {
        for (int sq : {0, 9, 27, 36, 58, 63}) {
            Position pos;
            pos.tab.fill(VACIO);
            pos.tab[sq] = c[0];
            Historia r;
            r.agregar(pos);
            const int signo = c[0] < 8 ? 1 : -1;
            EXPECT_EQ(eval.obtener_utilidad(r), signo * (p[c[1]] + p[6 + 64 * c[2] + sq])) << c[0] << "@" << sq;
        }
    }
}

template <class Caso>
std::string nombre_caso(const ::testing::TestParamInfo<Caso>& i) {
    return i.param.nombre;
}

struct CasoRey {
    const char* nombre;
    const char* fen;
    std::size_t entradas;  // positions in the record (more than 10 leaves the opening)
    int esperado;
};

void PrintTo(const CasoRey& c, std::ostream* os) { *os << c.fen << " x" << c.entradas; }

class HeuristicaRey : public ::testing::TestWithParam<CasoRey> {};

TEST_P(HeuristicaRey, ValorDelRey) {
    H h(1);
    Historia r = con_entradas(GetParam().fen, GetParam().entradas);
    EXPECT_EQ(h.obtener_utilidad(r), GetParam().esperado);
    EXPECT_EQ(h.evaluar(r), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, HeuristicaRey,
    ::testing::Values(
        // Opening: black h8 20, white d4 -40.
        CasoRey{"apertura_primera_entrada", "7k/8/8/8/3K4/8/8/8 w - -", 1, 60},
        CasoRey{"apertura_diez_entradas", "7k/8/8/8/3K4/8/8/8 w - -", 10, 60},
        // Endgame: both kings on the centre table, h8 0 and d4 60.
        CasoRey{"final_once_entradas", "7k/8/8/8/3K4/8/8/8 w - -", 11, -60},
        CasoRey{"final_rey_blanco_e5", "k7/8/8/4K3/8/8/8/8 w - -", 11, -60},
        // Opening values: white g1 40, e2 -20; black e8 0.
        CasoRey{"apertura_rey_blanco_g1", "4k3/8/8/8/8/8/8/6K1 w - -", 1, -40},
        CasoRey{"apertura_rey_blanco_e2", "4k3/8/8/8/8/8/4K3/8 w - -", 1, 20},
        // 30 pieces without queens: the endgame table from the 11th position on
        // (white d1 -20 / black e8 0 before, both 30 after).
        CasoRey{"sin_damas_diez_entradas", "rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBK1BNR w - -", 10, 20},
        CasoRey{"sin_damas_once_entradas", "rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBK1BNR w - -", 11, 0},
        // The same with queens stays in the middle game.
        CasoRey{"con_damas_once_entradas", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKQBNR w - -", 11, 20},
        // Ten pieces with a queen is the endgame (black g8 10), eleven the middle game (g8 40).
        CasoRey{"diez_piezas_con_dama", "6k1/pppp4/8/8/8/8/PPP5/3QK3 w - -", 11, -860},
        CasoRey{"once_piezas_con_dama", "6k1/pppp3p/8/8/8/8/PPP5/3QK3 w - -", 11, -700}),
    nombre_caso<CasoRey>);

struct CasoJaque {
    const char* nombre;
    const char* fen;
    int esperado;  // with JAQUE = 30; with JAQUE = 0 the king terms give `sin_jaque`
    int sin_jaque;
};

void PrintTo(const CasoJaque& c, std::ostream* os) { *os << c.fen; }

class HeuristicaJaque : public ::testing::TestWithParam<CasoJaque> {};

TEST_P(HeuristicaJaque, PenalizacionDeJaque) {
    H h(1);
    Historia r = test::historia_fen(GetParam().fen);
    EXPECT_EQ(h.obtener_utilidad(r), GetParam().esperado);
    EXPECT_EQ(h.evaluar(r), GetParam().esperado);
    h.JAQUE = 0;
    EXPECT_EQ(h.obtener_utilidad(r), GetParam().sin_jaque);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, HeuristicaJaque,
    ::testing::Values(
        // Two kings, White in check: both charged, nothing changes.
        CasoJaque{"dos_reyes_blancas_en_jaque", "4r1k1/8/8/8/8/8/8/4K3 w - -", 510 + 40, 510 + 40},
        // Only a white king, in check: White pays 30.
        CasoJaque{"solo_rey_blanco_en_jaque", "4r3/8/8/8/8/8/8/4K3 w - -", 510 + 30, 510},
        // Only a black king, in check with Black to move: Black pays 30.
        CasoJaque{"solo_rey_negro_en_jaque", "4k3/8/8/8/8/8/8/4R3 b - -", -510 - 30, -510},
        // The black king is attacked but White is to move: no charge.
        CasoJaque{"rey_negro_atacado_juegan_blancas", "4k3/8/8/8/8/8/8/4R3 w - -", -510, -510},
        // Only the side to move's first king in index order counts: the second white
        // king (e1) is attacked, the first (a1) is not.
        CasoJaque{"segundo_rey_blanco_atacado", "8/8/8/8/8/8/8/K3K2r w - -", 510, 510},
        // The first white king (a8) is attacked: each white king pays 30.
        CasoJaque{"primer_rey_blanco_atacado", "K7/8/8/8/8/8/8/r3K3 w - -", 510 + 40 + 60, 510 + 40}),
    nombre_caso<CasoJaque>);

// The heuristic keeps no reference into the record: it may die before material() is asked.
TEST(HeuristicaEvaluacion, NoRetieneElRegistro) {
    H h(1);
    {
        Historia r = test::historia_fen(INICIO);
        jugar(r, {"e2e4"});
        EXPECT_EQ(h.obtener_utilidad(r), -48);
    }
    EXPECT_EQ(h.material(), -48);
    EXPECT_EQ(H(1).material(), 0);
}

TEST(HeuristicaEvaluacion, SinParametrosNoEvalua) {
    H h(0);
    Historia r = test::historia_fen(INICIO);
    EXPECT_THROW(h.obtener_utilidad(r), std::logic_error);
}

// ---------------------------------------------------------------- domains and draws

TEST(HeuristicaDominios, DominiosDeParametros) {
    const auto d = H::generar_vector_valores_parametros();
    EXPECT_EQ(H(0).generar_vector_valores_parametros(), d);
    const auto v = H::obtener_vector_parametros_originales();
    ASSERT_EQ(d.size(), 838u);
    for (std::size_t n = 0; n < d.size(); ++n) {
        ASSERT_EQ(d[n].size(), 5u);
        for (int k = 0; k < 4; ++k) EXPECT_LT(d[n][k], d[n][k + 1]) << n;
        EXPECT_EQ(d[n][2], v[n]) << n;
    }
    EXPECT_EQ(d[1], d[2]);
    const std::vector<std::vector<int>> piezas = {
        {60, 80, 100, 120, 140},      {180, 240, 300, 360, 420}, {180, 240, 300, 360, 420},
        {300, 400, 500, 600, 700},    {540, 720, 900, 1080, 1260}, {18, 24, 30, 36, 42},
    };
    EXPECT_EQ(std::vector<std::vector<int>>(d.begin(), d.begin() + 6), piezas);
    EXPECT_EQ(d[6 + casilla("e2")], (std::vector<int>{-120, -80, -40, 0, 40}));
    EXPECT_EQ(d[70 + casilla("b1")], (std::vector<int>{-90, -60, -30, 0, 30}));
    EXPECT_EQ(d[801], (std::vector<int>{-60, 0, 60, 120, 180}));
    EXPECT_EQ(d[6], (std::vector<int>{-6, -3, 0, 3, 6}));
    EXPECT_EQ(d[6 + casilla("c7")], (std::vector<int>{-15, 0, 15, 30, 45}));
}

TEST(HeuristicaDominios, IndiceNuncaAlcanzaN) {
    EXPECT_EQ(Aleatorio::indice_de(0.0, 5), 0);
    EXPECT_EQ(Aleatorio::indice_de(0.2, 5), 1);
    EXPECT_EQ(Aleatorio::indice_de(std::nextafter(1.0, 0.0), 5), 4);
    EXPECT_EQ(Aleatorio::indice_de(std::nextafter(1.0, 0.0), 1 << 30), (1 << 30) - 1);
    Aleatorio a(3);
    for (int i = 0; i < 10000; ++i) {
        const double u = a.uniforme();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

// Every member of a domain is drawn, about one time in five, and nothing else is.
TEST(HeuristicaDominios, SorteosDentroDelDominio) {
    H h(0, {}, std::make_shared<Aleatorio>(2024));
    const int N = 5000;
    std::map<int, int> pieza, posicion, negativo;
    for (int i = 0; i < N; ++i) {
        ++pieza[h.generar_valor_pieza(30)];
        ++posicion[h.generar_valor_posicion(0)];
        ++negativo[h.generar_valor_posicion(-40)];
    }
    const std::vector<std::pair<std::map<int, int>*, std::set<int>>> casos = {
        {&pieza, {18, 24, 30, 36, 42}},
        {&posicion, {-6, -3, 0, 3, 6}},
        {&negativo, {-120, -80, -40, 0, 40}},
    };
    for (const auto& [cuenta, dominio] : casos) {
        std::set<int> vistos;
        for (const auto& [valor, veces] : *cuenta) {
            vistos.insert(valor);
            EXPECT_GT(veces, N / 5 - 150) << valor;
            EXPECT_LT(veces, N / 5 + 150) << valor;
        }
        EXPECT_EQ(vistos, dominio);
    }
}

TEST(HeuristicaDominios, ParametrosAleatorios) {
    auto azar = std::make_shared<Aleatorio>(99);
    H h(2, {}, azar);
    const auto dominios = H::generar_vector_valores_parametros();
    std::vector<std::set<int>> vistos(838);
    for (int vez = 0; vez < 60; ++vez) {
        if (vez > 0) h.generar_parametros_aleatorios();
        for (const auto* t : h.tablas()) ASSERT_EQ(t->size(), 64u);
        const auto p = h.parametros();
        for (int n = 0; n < 838; ++n) {
            ASSERT_TRUE(std::count(dominios[n].begin(), dominios[n].end(), p[n]) == 1) << n << " " << p[n];
            vistos[n].insert(p[n]);
        }
    }
    // With 60 draws a parameter misses a member with probability about 5 * (4/5)^60.
    int completos = 0;
    for (const auto& s : vistos) completos += s.size() == 5;
    EXPECT_GT(completos, 830);

    // The same seed draws the same parameters; draws go scalars first, then cell by
    // cell through the thirteen tables, and k = 4 is the initial value.
    Aleatorio espejo(5);
    const H a(2, {}, std::make_shared<Aleatorio>(5));
    const int orden[5] = {0, 1, 3, 4, 2};
    std::vector<int> k(6 + 13 * 2);
    for (auto& x : k) x = espejo.indice(5);
    EXPECT_EQ(a.PEON, dominios[0][orden[k[0]]]);
    EXPECT_EQ(a.JAQUE, dominios[5][orden[k[5]]]);
    for (int t = 0; t < 13; ++t) {
        EXPECT_EQ((*a.tablas()[t])[0], dominios[6 + 64 * t][orden[k[6 + t]]]) << t;
        EXPECT_EQ((*a.tablas()[t])[1], dominios[6 + 64 * t + 1][orden[k[19 + t]]]) << t;
    }
    EXPECT_EQ(H(2, {}, std::make_shared<Aleatorio>(5)).parametros(), a.parametros());
}

}  // namespace
}  // namespace torremanta
