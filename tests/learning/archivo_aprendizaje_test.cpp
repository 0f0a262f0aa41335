#include "learning/archivo_aprendizaje.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "apoyo.h"
#include "base/error_es.h"

namespace torremanta {
namespace {

using test::CarpetaTemporal;

TEST(ArchivoAprendizaje, EtiquetaDeEtapa) {
    const std::pair<int, const char*> casos[] = {
        {1, "APERTURA"}, {2, "MEDIO"}, {3, "FINAL"}, {0, "FINAL"}, {7, "FINAL"}, {-1, "FINAL"}};
    for (const auto& [etapa, etiqueta] : casos) EXPECT_EQ(ArchivoAprendizaje::etiqueta_etapa(etapa), etiqueta);
}

TEST(ArchivoAprendizaje, SinRegistrosNoCreaFichero) {
    CarpetaTemporal carpeta;
    ArchivoAprendizaje log(carpeta.archivo("aprendizaje.txt"));
    log.incluir_resultado("GANAN");
    log.generar_fichero();
    EXPECT_FALSE(std::filesystem::exists(carpeta.archivo("aprendizaje.txt")));
}

TEST(ArchivoAprendizaje, AnadeLosRegistrosDeCadaPartida) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("aprendizaje.txt");
    ArchivoAprendizaje log(ruta);
    log.total = {{"APERTURA", "-15", "60"}, {"MEDIO", "0", "80"}};
    log.incluir_resultado("GANAN");
    log.generar_fichero();
    const std::string partida = "APERTURA -15 60 GANAN \nMEDIO 0 80 GANAN \n";
    EXPECT_EQ(test::leer_archivo(ruta), partida);
    EXPECT_EQ(log.total.size(), 2u);
    log.generar_fichero();  // appends, keeping what was there
    EXPECT_EQ(test::leer_archivo(ruta), partida + partida);
    EXPECT_EQ(log.leer_fichero(), (Filas{{"APERTURA", "-15", "60", "GANAN"},
                                         {"MEDIO", "0", "80", "GANAN"},
                                         {"APERTURA", "-15", "60", "GANAN"},
                                         {"MEDIO", "0", "80", "GANAN"}}));

    // The width of the first record bounds every record.
    ArchivoAprendizaje otro(ruta);
    otro.total = {{"FINAL", "1"}, {"FINAL", "2", "3"}};
    test::escribir_archivo(ruta, "");
    otro.generar_fichero();
    EXPECT_EQ(test::leer_archivo(ruta), "FINAL 1 \nFINAL 2 \n");
}

TEST(ArchivoAprendizaje, LineaRotaAlFinal) {
    struct Caso {
        const char* antes;
        const char* despues;
    };
    const Caso casos[] = {
        {"", "MEDIO 5 TABLAS \n"},
        {"APERTURA 1", "APERTURA 1\nMEDIO 5 TABLAS \n"},
        {"APERTURA 1 GANAN \n", "APERTURA 1 GANAN \nMEDIO 5 TABLAS \n"},
        {"APERTURA 1 GANAN \r", "APERTURA 1 GANAN \rMEDIO 5 TABLAS \n"},
    };
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("aprendizaje.txt");
    ArchivoAprendizaje log(ruta);
    log.total = {{"MEDIO", "5", "TABLAS"}};
    for (const Caso& caso : casos) {
        test::escribir_archivo(ruta, caso.antes);
        log.generar_fichero();
        EXPECT_EQ(test::leer_archivo(ruta), caso.despues) << caso.antes;
    }
}

TEST(ArchivoAprendizaje, FallosDeEscrituraLleganAlLlamador) {
    CarpetaTemporal carpeta;
    ArchivoAprendizaje log("");
    log.total = {{"MEDIO", "5", "TABLAS"}};
    for (const std::string& ruta : {carpeta.archivo("falta/aprendizaje.txt"), carpeta.ruta().string()}) {
        log.nombre_arch = ruta;
        EXPECT_THROW(log.generar_fichero(), ErrorES) << ruta;
    }
    if (std::filesystem::exists("/dev/full")) {
        log.nombre_arch = "/dev/full";
        EXPECT_THROW(log.generar_fichero(), ErrorES);
    }
}

}  // namespace
}  // namespace torremanta
