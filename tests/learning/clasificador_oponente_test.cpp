#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apoyo.h"
#include "learning/clasificador.h"
#include "support/clasificador_directo.h"

namespace torremanta {
namespace {

using test::CapturaConsola;
using test::CarpetaTemporal;

const std::string FIXTURA = std::string(TORREMANTA_TEST_DATA) + "/adaptacion_pequena.txt";

// The four tables as the program prints them: on its console, in order.
std::string volcado(const Clasificador& c) {
    CapturaConsola consola;
    for (const TablaProbabilidad& t : c.variables) t.imprimir_TP();
    return consola.texto();
}

TEST(ClasificadorOponente, VolcadoDeLasCuatroTablas) {
    Clasificador c(4);
    CapturaConsola consola;
    EXPECT_TRUE(c.actualizar_clasificador_situacion_oponente(FIXTURA));
    EXPECT_EQ(consola.texto(), "");
    EXPECT_EQ(c.registros, 9);
    const std::size_t filas[] = {12, 2, 5, 4};
    for (std::size_t k = 0; k < 4; ++k) {
        ASSERT_EQ(c.variables[k].tabla.size(), filas[k]);
        for (const auto& fila : c.variables[k].tabla) EXPECT_EQ(fila.size(), 3u);
    }
    EXPECT_EQ(volcado(c), test::leer_archivo(std::string(TORREMANTA_TEST_DATA) + "/adaptacion_pequena_tablas.txt"));
    // e4, opposite wings, two advanced pieces, one pawn near the king: the attacker.
    EXPECT_EQ(c.clasificar(2, 1, 2, 1), "ATACANTE");
    EXPECT_EQ(c.clasificar(6, 0, 0, 0), "DEFENSIVO");
    EXPECT_EQ(c.clasificar(8, 0, 2, 3), "MIXTO");
    EXPECT_THROW((void)c.clasificar(12, 0, 0, 0), std::out_of_range);
}

// A style without rows gives 1/n in its whole column; the same database read in other
// line ends, without the trailing blanks and with a byte-order mark builds the same
// tables; a second build replaces the first.
TEST(ClasificadorOponente, EstiloSinFilasYFormasDelFichero) {
    CarpetaTemporal carpeta;
    test::escribir_archivo(carpeta.archivo("a.txt"), "e4 iguales 0 1 ATACANTE \nc5 opuestos 1 0 DEFENSIVO \n");
    test::escribir_archivo(carpeta.archivo("b.txt"), "\xEF\xBB\xBF" "e4 iguales 0 1 ATACANTE\r\nc5 opuestos 1 0 DEFENSIVO");
    Clasificador a(4), b(4);
    EXPECT_TRUE(a.actualizar_clasificador_situacion_oponente(FIXTURA));
    EXPECT_TRUE(a.actualizar_clasificador_situacion_oponente(carpeta.archivo("a.txt")));
    EXPECT_TRUE(b.actualizar_clasificador_situacion_oponente(carpeta.archivo("b.txt")));
    EXPECT_EQ(volcado(a), volcado(b));
    const float uniforme[] = {1.0f / 12.0f, 0.5f, 0.2f, 0.25f};
    for (std::size_t k = 0; k < 4; ++k) {
        for (const auto& fila : a.variables[k].tabla) EXPECT_EQ(fila[2], uniforme[k]);
    }
    EXPECT_EQ(a.variables[0].tabla[2][0], 2.0f / 13.0f);
}

// Two styles seen on the same first move, wings and advanced pieces, and apart only in the
// pawns near the enemy king: the fourth table alone decides between them.
TEST(ClasificadorOponente, LaCuartaTablaDecide) {
    CarpetaTemporal carpeta;
    test::escribir_archivo(carpeta.archivo("a.txt"), "e4 iguales 0 0 ATACANTE \ne4 iguales 0 3 DEFENSIVO \n");
    Clasificador c(4);
    ASSERT_TRUE(c.actualizar_clasificador_situacion_oponente(carpeta.archivo("a.txt")));
    const std::pair<int, const char*> casos[] = {{0, "ATACANTE"}, {3, "DEFENSIVO"}};
    for (const auto& [peones, estilo] : casos) EXPECT_EQ(c.clasificar(2, 0, 0, peones), estilo) << peones;
}

// Past a thousand rows of a style an unseen state drops below 0.001: exponent form.
TEST(ClasificadorOponente, VolcadoConExponente) {
    CarpetaTemporal carpeta;
    std::string base;
    for (int k = 0; k < 1000; ++k) base += "e4 iguales 0 1 ATACANTE \n";
    test::escribir_archivo(carpeta.archivo("adaptacion.txt"), base);
    Clasificador c(4);
    ASSERT_TRUE(c.actualizar_clasificador_situacion_oponente(carpeta.archivo("adaptacion.txt")));
    std::ostringstream reyes;
    c.variables[1].imprimir_TP(reyes);
    EXPECT_EQ(reyes.str(), "\n\n0.999002 0.5 0.5 \n\n9.98004E-4 0.5 0.5 \n\n");
    EXPECT_EQ(c.clasificar(2, 0, 0, 1), "ATACANTE");
    EXPECT_EQ(c.clasificar(0, 1, 4, 0), "MIXTO");
}

// A style database spoiled in every way the reader must survive: miscased, unknown and
// misplaced values and styles, NUL bytes and tabs, extra tokens, rows short of a feature
// or of the class column (also first, which moves the class column onto a feature),
// empty rows, every line end, missing trailing blanks and a byte-order mark.
std::string base_estilos_aleatoria(std::mt19937& azar, int filas) {
    const auto elegir = [&](std::size_t n) { return static_cast<std::size_t>(azar() % n); };
    const auto& estados = Clasificador::estados_oponente();
    const std::string raros[] = {"E4", "Iguales", "5", "g4", "", "ATACANTE", "atacante", "Mixto", "NEUTRO",
                                 "opuestos", "3", "otro_b\t", std::string("e4\0", 3), std::string("0\0", 2)};
    const auto token = [&](std::size_t k) {
        if (k < estados.size() && elegir(6) != 0) return estados[k][elegir(estados[k].size())];
        if (k >= estados.size() && elegir(6) != 0) return std::string(ESTILOS[elegir(ESTILOS.size())]);
        return raros[elegir(std::size(raros))];
    };
    const char* finales[] = {"\n", "\n", "\n", "\r\n", "\r"};
    std::string texto = elegir(4) == 0 ? "\xEF\xBB\xBF" : "";
    for (int f = 0; f < filas; ++f) {
        std::vector<std::string> tokens;
        for (std::size_t k = 0; k <= estados.size(); ++k) tokens.push_back(token(k));
        const std::size_t forma = elegir(10);
        if (forma == 0) tokens.clear();
        if (forma == 1) tokens.resize(elegir(tokens.size()));  // short
        if (forma == 2) {
            for (std::size_t k = elegir(3) + 1; k > 0; --k) tokens.push_back(token(elegir(estados.size() + 1)));
        }
        std::string linea;
        for (const std::string& t : tokens) linea += t + " ";
        if (!linea.empty() && elegir(5) == 0) linea.pop_back();  // no trailing blank
        texto += linea + finales[elegir(std::size(finales))];
    }
    return texto;
}

// Many dirty databases: the one-pass count and the row-by-row count agree to the bit.
TEST(ClasificadorOponente, ConteoDeUnaPasadaIgualAlDirecto) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("adaptacion.txt");
    for (unsigned semilla = 1; semilla <= 300; ++semilla) {
        std::mt19937 azar(semilla);
        const int filas = semilla % 11 == 0 ? 0 : static_cast<int>(azar() % 120);
        test::escribir_archivo(ruta, base_estilos_aleatoria(azar, filas));
        Clasificador c(4);
        EXPECT_TRUE(c.actualizar_clasificador_situacion_oponente(ruta));
        EXPECT_EQ(c.estim, nullptr);
        EXPECT_EQ(test::diferencia_tablas(c.variables, test::tablas_oponente_directas(ruta)), "") << "semilla " << semilla;
    }
}

// No record counted: uniform tables. What is not a regular file is read as a missing
// file, without waiting on it; a line longer than any record is passed over, and a
// first line that puts the class column past every record leaves nothing to count.
TEST(ClasificadorOponente, BaseQueFaltaVaciaOSinFilasUtiles) {
    CarpetaTemporal carpeta;
    test::escribir_archivo(carpeta.archivo("vacia.txt"), "");
    test::escribir_archivo(carpeta.archivo("sin_fin.txt"), std::string(3 << 20, 'e'));
    test::escribir_archivo(carpeta.archivo("rota.txt"), "e4 iguales 0 1 ATACANTE e4 iguales\ne4 iguales 0 1 ATACANTE \n");
    std::mt19937 azar(7);
    std::string basura(100000, '\0');
    for (char& b : basura) b = static_cast<char>(azar());
    test::escribir_archivo(carpeta.archivo("basura.bin"), basura);
    ASSERT_EQ(::mkfifo(carpeta.archivo("tuberia.txt").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", carpeta.ruta() / "cero.txt");
    struct Caso {
        std::string ruta;
        bool leido;
        std::string consola;
    };
    // The console line of a file that could not be read: its path and why.
    const auto no = [](const std::string& ruta, const std::string& causa) {
        return "No se pudo abrir el archivo " + ruta + ": " + causa + "\n";
    };
    const Caso casos[] = {
        {carpeta.archivo("no_existe.txt"), false, no(carpeta.archivo("no_existe.txt"), "el archivo no existe")},
        {carpeta.archivo("vacia.txt"), true, ""},
        {carpeta.archivo("sin_fin.txt"), true, ""},
        {carpeta.archivo("rota.txt"), true, ""},
        {carpeta.archivo("basura.bin"), true, ""},
        {carpeta.archivo("tuberia.txt"), false, no(carpeta.archivo("tuberia.txt"), "no es un archivo regular")},
        {carpeta.archivo("cero.txt"), false, no(carpeta.archivo("cero.txt"), "no es un archivo regular")},
    };
    for (const Caso& caso : casos) {
        Clasificador c(4);
        CapturaConsola consola;
        EXPECT_EQ(c.actualizar_clasificador_situacion_oponente(caso.ruta), caso.leido) << caso.ruta;
        EXPECT_EQ(consola.texto(), caso.consola) << caso.ruta;
        // Why it was not read, kept for the caller: the cause of that line.
        EXPECT_EQ(c.causa_lectura == 0, caso.leido) << caso.ruta;
        EXPECT_EQ(c.registros, 0) << caso.ruta;
        Clasificador u(4);
        u.tablas_uniformes_situacion_oponente();
        EXPECT_EQ(test::diferencia_tablas(c.variables, u.variables), "") << caso.ruta;
        const float uniforme[] = {1.0f / 12.0f, 0.5f, 0.2f, 0.25f};
        for (std::size_t k = 0; k < 4; ++k) {
            for (const auto& fila : c.variables[k].tabla) {
                for (float celda : fila) EXPECT_EQ(celda, uniforme[k]);
            }
        }
        // Equal scores: the mixed style wins.
        for (int m = 0; m < 12; ++m) EXPECT_EQ(c.clasificar(m, m % 2, m % 5, m % 4), "MIXTO");
    }
}

TEST(ClasificadorOponente, EleccionDelEstilo) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Caso {
        float a, d, m;
        const char* estilo;
    };
    const Caso casos[] = {
        {0.5f, 0.5f, 0.5f, "MIXTO"},     {0.4f, 0.4f, 0.1f, "ATACANTE"}, {0.1f, 0.4f, 0.4f, "MIXTO"},
        {0.1f, 0.4f, 0.2f, "DEFENSIVO"}, {0.4f, 0.1f, 0.4f, "MIXTO"},    {0.3f, 0.1f, 0.2f, "ATACANTE"},
        {nan, 0.1f, 0.2f, "ERROR"},      {0.1f, nan, 0.2f, "ERROR"},     {0.1f, 0.2f, nan, "ERROR"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(Clasificador::max(caso.a, caso.d, caso.m), caso.estilo) << caso.a << ' ' << caso.d << ' ' << caso.m;
    }
}

// Scores are products rounded to float at every step. The attacking column holds x, y,
// z and the mixed one fl(x * y), 1, z: in float the two scores are equal and the mixed
// style wins the tie, while a wider product would rank the attacker first.
TEST(ClasificadorOponente, PuntuacionEnFloat) {
    float x = 0.1f, y = 0.3f;
    for (int k = 1; static_cast<double>(x) * static_cast<double>(y) <= static_cast<double>(x * y); ++k) {
        x = 1.0f / static_cast<float>(k + 2);
        y = 1.0f / static_cast<float>(k + 5);
    }
    const float z = 0.7f;
    Clasificador c(4);
    c.variables[0].tabla = {{x, 0.01f, x * y}};
    c.variables[1].tabla = {{y, 0.01f, 1.0f}};
    c.variables[2].tabla = {{z, 0.01f, z}};
    c.variables[3].tabla = {{1.0f, 0.01f, 1.0f}};
    EXPECT_EQ(c.clasificar(0, 0, 0, 0), "MIXTO");
}

}  // namespace
}  // namespace torremanta
