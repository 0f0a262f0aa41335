#include "learning/texto_float.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace torremanta {
namespace {

struct CasoTexto {
    float valor;
    const char* texto;
};

// Cells are quotients of small counts; the strings are the shortest texts that read
// back as the same float, plain from one thousandth up and in exponent form below.
TEST(TextoFloat, TablaDeValores) {
    const CasoTexto casos[] = {
        {1.0f / 5.0f, "0.2"},
        {1.0f / 3.0f, "0.33333334"},
        {1.0f / 12.0f, "0.083333336"},
        {1.0f / 15.0f, "0.06666667"},
        {3.0f / 7.0f, "0.42857143"},
        {1.0f / 7.0f, "0.14285715"},
        {0.25f, "0.25"},
        {0.5f, "0.5"},
        {1.0f, "1.0"},
        {0.001f, "0.001"},
        {1.0f / 1001.0f, "9.99001E-4"},
        {1.0f / 1512.0f, "6.6137564E-4"},
        {1.0f / 2000.0f, "5.0E-4"},
        {1.0f / 10000.0f, "1.0E-4"},
        {std::nextafter(0.001f, 0.0f), "9.999999E-4"},
        {0.0015f, "0.0015"},
        {1.0e-10f, "1.0E-10"},
        {12.5f, "12.5"},
        {100.0f, "100.0"},
        {0.0f, "0.0"},
        {-0.25f, "-0.25"},
        {-1.0f / 10000.0f, "-1.0E-4"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const CasoTexto& caso : casos) {
        EXPECT_EQ(texto_float(caso.valor), caso.texto) << "valor " << caso.valor;
    }
}

// Every text reads back as the very float it was made from.
TEST(TextoFloat, VuelveAlMismoFloat) {
    for (int den = 1; den <= 3000; ++den) {
        for (int num : {1, 2, 3, 7}) {
            if (num > den) continue;
            const float valor = static_cast<float>(num) / static_cast<float>(den);
            const std::string texto = texto_float(valor);
            std::string leible = texto;
            const auto e = leible.find('E');
            if (e != std::string::npos) leible[e] = 'e';
            EXPECT_EQ(std::stof(leible), valor) << texto;
            EXPECT_EQ(e != std::string::npos, static_cast<double>(valor) < 1e-3) << texto;
        }
    }
}

}  // namespace
}  // namespace torremanta
