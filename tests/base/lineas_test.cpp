#include "base/lineas.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "simulaciones.h"
#include "support/captura_consola.h"
#include "support/carpeta_temporal.h"

namespace torremanta {
namespace {

// A read that fails once the file is open ends the lines there: those completed before
// the failure are delivered, and the file counts as not read, with the failure's cause,
// or an input/output error where the system named none.
TEST(LectorLineas, AReadThatFailsIsNoWholeRead) {
    // Lines past the reader's 64 KB buffer, so the failure comes after a first read.
    std::string texto;
    std::vector<std::string> lineas;
    for (int i = 0; texto.size() < 200000; ++i) {
        lineas.push_back("linea " + std::to_string(i) + std::string(100, '.'));
        texto += lineas.back() + "\n";
    }
    const struct {
        int error;
        const char* causa;
    } casos[] = {
        {EIO, "error de entrada/salida del disco"},
        {ESTALE, "error del sistema número 116"},
        {0, "error de entrada/salida del disco"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.error);
        test::CarpetaTemporal dir;
        const std::string ruta = dir.archivo("datos.txt");
        dir.escribir("datos.txt", texto);
        test::LecturaFalla falla(ruta, 100000, c.error);
        test::CapturaConsola consola;
        LectorLineas lector(ruta);
        std::size_t leidas = 0;
        for (std::string_view linea; lector.siguiente(linea); ++leidas) {
            ASSERT_LT(leidas, lineas.size());
            ASSERT_EQ(linea, lineas[leidas]);
        }
        EXPECT_GT(leidas, 0u);
        EXPECT_LT(leidas, lineas.size());
        EXPECT_FALSE(lector.leido());
        int causa = 0;
        EXPECT_FALSE(leido_o_avisado(lector, ruta, &causa));
        EXPECT_EQ(causa, c.error != 0 ? c.error : EIO);
        EXPECT_EQ(consola.lineas(), std::vector<std::string>{"No se pudo abrir el archivo " + ruta + ": " + c.causa});
    }
}

}  // namespace
}  // namespace torremanta
