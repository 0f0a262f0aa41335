#include "learning/estimador.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "learning/tabla_probabilidad.h"

namespace torremanta {
namespace {

// Opponent-style rows: four features and the style in the last column.
const Filas ESTILOS_FILAS = {
    {"e4", "iguales", "0", "1", "ATACANTE"},
    {"e4", "opuestos", "2", "1", "ATACANTE"},
    {"d4", "iguales", "0", "0", "ATACANTE"},
    {"E4", "iguales", "1", "0", "DEFENSIVO"},
    // Longer than the first row: classified by column 4, not by its last token.
    {"c4", "iguales", "0", "0", "DEFENSIVO", "MIXTO"},
    // Too short for the class column: counts nowhere.
    {"e4", "iguales", "0"},
    {},
};

struct CasoCondicionada {
    int k;
    const char* valor;
    const char* clase;
    int n;
    int numerador;
    int denominador;
};

TEST(Estimador, FormaDeEstilo) {
    const Estimador estim(ESTILOS_FILAS);
    EXPECT_EQ(estim.columna_clase(), 4);
    const CasoCondicionada casos[] = {
        {0, "e4", "ATACANTE", 12, 2, 3},   // (2 + 1) / (3 + 12) = 0.2
        {0, "c5", "ATACANTE", 12, 0, 3},   // absent value: 1/15
        {0, "e4", "DEFENSIVO", 12, 0, 2},  // "E4" is not "e4"
        {0, "E4", "DEFENSIVO", 12, 1, 2},
        {0, "c4", "MIXTO", 12, 0, 0},      // the extra "MIXTO" token is not the class
        {1, "iguales", "MIXTO", 2, 0, 0},  // no row of the class: 1/n
        {2, "0", "ATACANTE", 5, 2, 3},
        {7, "x", "ATACANTE", 5, 0, 3},     // a column no row has
        {-1, "x", "ATACANTE", 5, 0, 3},
    };
    for (const CasoCondicionada& caso : casos) {
        EXPECT_EQ(estim.ocurrencias_dos_valores(caso.k, caso.valor, caso.clase), caso.numerador)
            << caso.k << ' ' << caso.valor << ' ' << caso.clase;
        EXPECT_EQ(estim.ocurrencias_valor(caso.clase), caso.denominador) << caso.clase;
        EXPECT_EQ(estim.calcular_probabilidad_condicionada(caso.k, caso.valor, caso.clase, caso.n),
                  static_cast<float>(caso.numerador + 1) / static_cast<float>(caso.denominador + caso.n));
    }
    EXPECT_EQ(estim.calcular_probabilidad_condicionada(0, "e4", "ATACANTE", 12), 0.2f);
    EXPECT_EQ(estim.calcular_probabilidad_condicionada(0, "c5", "ATACANTE", 12), 1.0f / 15.0f);
    EXPECT_EQ(estim.calcular_probabilidad_condicionada(1, "opuestos", "MIXTO", 2), 0.5f);
    EXPECT_EQ(estim.calcular_probabilidad_marginal("ATACANTE"), 3.0f / 7.0f);
}

TEST(Estimador, FormaDeParametro) {
    // Class column 4: phase label, parameters 0 to 2, result label.
    const Filas filas = {
        {},  // an empty first row does not decide the class column
        {"APERTURA", "60", "-0", "5", "GANAN"},
        {"APERTURA", "60", "0", "+5", "GANAN"},
        {"APERTURA", "80", "0", "5", "GANAN", "PIERDEN"},
        {"MEDIO", "60", "0", "5", "PIERDEN"},
        {"apertura", "60", "0", "5", "GANAN"},
        {"APERTURA", "60"},  // short of the class column
    };
    const Estimador estim(filas);
    EXPECT_EQ(estim.columna_clase(), 4);
    EXPECT_EQ(estim.ocurrencias_dos_valores("APERTURA", "GANAN"), 3);
    EXPECT_EQ(estim.ocurrencias_tres_valores(0, "60", "APERTURA", "GANAN"), 2);
    EXPECT_EQ(estim.ocurrencias_tres_valores(1, "0", "APERTURA", "GANAN"), 2);  // "-0" is not "0"
    EXPECT_EQ(estim.ocurrencias_tres_valores(2, "5", "APERTURA", "GANAN"), 2);  // nor "+5" "5"
    EXPECT_EQ(estim.ocurrencias_tres_valores(3, "GANAN", "APERTURA", "GANAN"), 3);
    EXPECT_EQ(estim.ocurrencias_tres_valores(4, "PIERDEN", "APERTURA", "GANAN"), 1);
    EXPECT_EQ(estim.ocurrencias_tres_valores(5, "x", "APERTURA", "GANAN"), 0);
    // Two rows of a pair holding the same value: 3/7 for it, 1/7 for the others.
    const Filas dos = {{"FINAL", "60", "TABLAS"}, {"FINAL", "60", "TABLAS"}};
    const Estimador estim2(dos);
    EXPECT_EQ(estim2.calcular_probabilidad_condicionada(0, "60", "FINAL", "TABLAS"), 3.0f / 7.0f);
    EXPECT_EQ(estim2.calcular_probabilidad_condicionada(0, "80", "FINAL", "TABLAS"), 1.0f / 7.0f);
    // No row of the pair: 0.2 for every value.
    EXPECT_EQ(estim2.calcular_probabilidad_condicionada(0, "60", "FINAL", "GANAN"), 0.2f);
}

TEST(Estimador, SinFilas) {
    for (const Filas& filas : {Filas{}, Filas{{}, {}}}) {
        const Estimador estim(filas);
        EXPECT_EQ(estim.columna_clase(), -1);
        EXPECT_EQ(estim.ocurrencias_valor(""), 0);
        EXPECT_EQ(estim.calcular_probabilidad_condicionada(0, "e4", "MIXTO", 12), 1.0f / 12.0f);
        EXPECT_EQ(estim.calcular_probabilidad_condicionada(0, "60", "APERTURA", "GANAN"), 0.2f);
        EXPECT_EQ(estim.calcular_probabilidad_marginal("MIXTO"), 0.0f);
    }
}

TEST(TablaProbabilidad, Columnas) {
    struct Caso {
        const char* etapa;
        const char* resultado;
        int col;
    };
    const Caso casos[] = {
        {"APERTURA", "GANAN", 0}, {"APERTURA", "PIERDEN", 1}, {"APERTURA", "TABLAS", 2},
        {"MEDIO", "GANAN", 3},    {"MEDIO", "PIERDEN", 4},    {"MEDIO", "TABLAS", 5},
        {"FINAL", "GANAN", 6},    {"FINAL", "PIERDEN", 7},    {"FINAL", "TABLAS", 8},
        {"", "PIERDEN", 1},       {"medio", "TABLAS", 2},     {"FINAL", "x", 6},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(TablaProbabilidad::obtener_col(caso.etapa, caso.resultado), caso.col)
            << caso.etapa << ' ' << caso.resultado;
    }
}

TEST(TablaProbabilidad, MaxMinYCeldas) {
    TablaProbabilidad t;
    // Column 3 ("MEDIO", "GANAN") holds 0.1, 0.3, 0.3, 0.2, 0.1 in rows 0 to 4.
    const float columna[] = {0.1f, 0.3f, 0.3f, 0.2f, 0.1f};
    for (int fila = 0; fila < 6; ++fila) {
        std::vector<float> celdas(9, 0.5f);
        celdas[3] = fila < 5 ? columna[fila] : 0.9f;  // a sixth row is never scanned
        celdas[2] = static_cast<float>(fila);
        t.tabla.push_back(celdas);
    }
    EXPECT_EQ(t.max("MEDIO", "GANAN"), 1);
    EXPECT_EQ(t.min("MEDIO", "GANAN"), 0);
    EXPECT_EQ(t.max("APERTURA", "PIERDEN"), 0);  // all equal: the lowest row
    EXPECT_EQ(t.min("APERTURA", "PIERDEN"), 0);
    EXPECT_EQ(t.valor_celda(2, 0), 0.0f);
    EXPECT_EQ(t.valor_celda(2, 4), 4.0f);
    EXPECT_THROW((void)t.valor_celda(9, 0), std::out_of_range);
    // Tables too small for the scan answer row 0 rather than read outside them.
    TablaProbabilidad pequena;
    EXPECT_EQ(pequena.max("FINAL", "TABLAS"), 0);
    pequena.tabla = {{0.2f}, {0.7f}, {0.1f}};
    EXPECT_EQ(pequena.max("APERTURA", "GANAN"), 1);
    EXPECT_EQ(pequena.min("APERTURA", "GANAN"), 2);
    EXPECT_EQ(pequena.max("FINAL", "TABLAS"), 0);
}

TEST(TablaProbabilidad, Volcado) {
    TablaProbabilidad t;
    std::ostringstream vacia;
    t.imprimir_TP(vacia);
    EXPECT_EQ(vacia.str(), "\n\n");
    t.tabla = {{1.0f / 3.0f, 1.0f / 12.0f, 1.0f / 1001.0f}, {0.2f, 1.0f, 1.0f / 10000.0f}};
    std::ostringstream llena;
    t.imprimir_TP(llena);
    EXPECT_EQ(llena.str(), "\n\n0.33333334 0.083333336 9.99001E-4 \n\n0.2 1.0 1.0E-4 \n\n");
}

}  // namespace
}  // namespace torremanta
