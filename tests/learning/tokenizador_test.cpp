#include "learning/tokenizador.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "learning/archivo_adaptacion.h"
#include "learning/archivo_aprendizaje.h"
#include "base/lineas.h"
#include "apoyo.h"

namespace torremanta {
namespace {

using test::CapturaConsola;
using test::CarpetaTemporal;

struct CasoLinea {
    const char* linea;
    Fila tokens;
};

// The rule written plainly: split at every blank; a blank at the very end of the line
// closes the last token instead of opening one more.
Fila partir_linea(std::string_view linea) {
    Fila fila;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        if (linea[i] == ' ') {
            fila.emplace_back(linea.substr(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    if (inicio < linea.size()) fila.emplace_back(linea.substr(inicio));
    return fila;
}

TEST(Tokenizador, UnaLinea) {
    const CasoLinea casos[] = {
        {"e4 iguales 0 1 ATACANTE ", {"e4", "iguales", "0", "1", "ATACANTE"}},
        {"a  b ", {"a", "", "b"}},
        {" a ", {"", "a"}},
        {"  ", {"", ""}},
        {" ", {""}},
        {"", {}},
        // Only the blank separates.
        {"a\tb c ", {"a\tb", "c"}},
        // The last token ends at the end of the line when its blank is missing.
        {"e4 iguales 0 1 ATACANTE", {"e4", "iguales", "0", "1", "ATACANTE"}},
        {"a", {"a"}},
        {"a  b", {"a", "", "b"}},
        {"a b   ", {"a", "b", "", ""}},
    };
    CarpetaTemporal carpeta;
    for (const CasoLinea& caso : casos) {
        EXPECT_EQ(partir_linea(caso.linea), caso.tokens) << '"' << caso.linea << '"';
        test::escribir_archivo(carpeta.archivo("linea.txt"), std::string(caso.linea) + "\n");
        const LecturaFilas lectura = leer_filas(carpeta.archivo("linea.txt"), MAX_LINEA_APRENDIZAJE);
        EXPECT_TRUE(lectura.leido);
        EXPECT_EQ(lectura.filas, Filas{caso.tokens}) << '"' << caso.linea << '"';
    }
}

struct CasoFichero {
    const char* nombre;
    std::string bytes;
    std::vector<std::string> lineas;
    Filas filas;
};

std::vector<std::string> leer_lineas(const std::string& ruta) {
    LectorLineas lector(ruta);
    std::vector<std::string> lineas;
    for (std::string_view linea; lector.siguiente(linea);) {
        lineas.emplace_back(linea);
        EXPECT_EQ(lector.numero(), lineas.size());
    }
    EXPECT_TRUE(lector.leido()) << ruta;
    return lineas;
}

// One rule splits every text file into lines; each case is read by the line reader and
// by both database readers, which cut those lines into tokens.
TEST(Tokenizador, Ficheros) {
    const std::vector<std::string> dos_lineas = {"a b ", "c "};
    const Filas dos = {{"a", "b"}, {"c"}};
    const CasoFichero casos[] = {
        {"LF", "a b \nc \n", dos_lineas, dos},
        {"CRLF", "a b \r\nc \r\n", dos_lineas, dos},
        {"CR", "a b \rc \r", dos_lineas, dos},
        {"sin fin de linea al final", "a b \nc ", dos_lineas, dos},
        {"sin blanco final", "a b\nc\n", {"a b", "c"}, dos},
        {"sin blanco ni fin de linea", "a b\r\nc", {"a b", "c"}, dos},
        {"marca de orden de bytes", "\xEF\xBB\xBF" "a b \nc \n", dos_lineas, dos},
        {"marca solo al principio", "a \n\xEF\xBB\xBF \n", {"a ", "\xEF\xBB\xBF "}, {{"a"}, {"\xEF\xBB\xBF"}}},
        {"casi marca", "\xEF\xBB", {"\xEF\xBB"}, {{"\xEF\xBB"}}},
        {"vacio", "", {}, {}},
        {"solo marca", "\xEF\xBB\xBF", {}, {}},
        {"lineas vacias", "\n\r\n\r", {"", "", ""}, {{}, {}, {}}},
        {"LF tras CR sin datos", "a\n\rb", {"a", "", "b"}, {{"a"}, {}, {"b"}}},
        {"blancos", "  \n \n", {"  ", " "}, {{"", ""}, {""}}},
        {"tabuladores", "\t\n", {"\t"}, {{"\t"}}},
    };
    CarpetaTemporal carpeta;
    for (const CasoFichero& caso : casos) {
        const std::string ruta = carpeta.archivo("datos.txt");
        test::escribir_archivo(ruta, caso.bytes);
        CapturaConsola consola;
        EXPECT_EQ(leer_lineas(ruta), caso.lineas) << caso.nombre;
        EXPECT_EQ(ArchivoAprendizaje(ruta).leer_fichero(), caso.filas) << caso.nombre;
        EXPECT_EQ(ArchivoAdaptacion("otro.txt").leer_fichero(ruta), caso.filas) << caso.nombre;
        EXPECT_EQ(consola.texto(), "") << caso.nombre;
    }
}

// Lines longer than the read buffer, and line ends and byte-order marks on either side
// of the point where a read stops.
TEST(Tokenizador, BordesDelBuffer) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("borde.txt");
    for (const std::string marca : {"", "\xEF\xBB\xBF"}) {
        for (std::size_t largo = 65533; largo <= 65537; ++largo) {
            for (const std::string fin : {"\n", "\r", "\r\n"}) {
                const std::string larga(largo, 'x');
                test::escribir_archivo(ruta, marca + larga + fin + "y z\r\n\n" + larga + fin);
                EXPECT_EQ(leer_lineas(ruta), (std::vector<std::string>{larga, "y z", "", larga}))
                    << largo << ' ' << fin.size() << ' ' << marca.size();
            }
        }
    }
}

// A line just past, at or just short of the cap, whose end falls just before, at or just
// after the end of a read: cut exactly when longer than the cap, and the next line whole.
TEST(Tokenizador, CortadaEnElBordeDelBuffer) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("borde.txt");
    for (std::size_t largo = 65533; largo <= 65537; ++largo) {
        for (const std::string fin : {"\n", "\r", "\r\n"}) {
            test::escribir_archivo(ruta, std::string(largo, 'x') + fin + "y z" + fin);
            for (std::size_t tope = 65533; tope <= 65537; ++tope) {
                LectorLineas lector(ruta, tope);
                std::string_view linea;
                ASSERT_TRUE(lector.siguiente(linea));
                EXPECT_EQ(lector.cortada(), largo > tope) << largo << ' ' << tope << ' ' << fin.size();
                EXPECT_EQ(linea.size(), std::min(largo, tope));
                ASSERT_TRUE(lector.siguiente(linea));
                EXPECT_EQ(linea, "y z");
                EXPECT_FALSE(lector.cortada());
            }
        }
    }
}

TEST(Tokenizador, FicheroQueFalta) {
    CarpetaTemporal carpeta;
    CapturaConsola consola;
    EXPECT_TRUE(ArchivoAprendizaje(carpeta.archivo("no_existe.txt")).leer_fichero().empty());
    EXPECT_TRUE(ArchivoAdaptacion().leer_fichero(carpeta.archivo("no_existe.txt")).empty());
    const LecturaFilas lectura = leer_filas(carpeta.archivo("no_existe.txt"), MAX_LINEA_APRENDIZAJE);
    EXPECT_FALSE(lectura.leido);
    // A folder opens but cannot be read.
    EXPECT_FALSE(leer_filas(carpeta.ruta().string(), MAX_LINEA_APRENDIZAJE).leido);
    for (const std::string& ruta : {carpeta.archivo("no_existe.txt"), carpeta.ruta().string()}) {
        LectorLineas lector(ruta);
        std::string_view linea;
        EXPECT_FALSE(lector.siguiente(linea)) << ruta;
        EXPECT_FALSE(lector.leido()) << ruta;
    }
    const std::string falta = "No se pudo abrir el archivo " + carpeta.archivo("no_existe.txt") + ": el archivo no existe\n";
    EXPECT_EQ(consola.texto(),
              falta + falta + falta + "No se pudo abrir el archivo " + carpeta.ruta().string() + ": no es un archivo regular\n");
}

// The console line of a file that cannot be read names it, with the bytes that could
// drive the terminal escaped, and says why.
TEST(Tokenizador, FicheroQueNoSeLeeConSuRutaYSuCausa) {
    CarpetaTemporal carpeta;
    const struct {
        std::string nombre;
        std::string linea;
    } casos[] = {
        {"sin_carpeta/a.txt", carpeta.archivo("sin_carpeta/a.txt") + ": la carpeta no existe"},
        {"rojo\x1b[31m.txt", carpeta.archivo("rojo\\x1b[31m.txt") + ": el archivo no existe"},
    };
    for (const auto& c : casos) {
        CapturaConsola consola;
        EXPECT_FALSE(leer_filas(carpeta.archivo(c.nombre), MAX_LINEA_ADAPTACION).leido);
        EXPECT_EQ(consola.lineas(), std::vector<std::string>{"No se pudo abrir el archivo " + c.linea});
    }
}

// A file far larger than the read buffer, with lines longer than it and line ends at
// random places, streams into the same lines, and rows, as splitting it by hand; the
// lines longer than a record can be give no row.
TEST(Tokenizador, TrozosDeLectura) {
    std::mt19937 azar(12345);
    const char alfabeto[] = {'a', 'b', ' ', ' ', '\t', '-', '7'};
    std::string bytes;
    std::vector<std::string> lineas;
    Filas esperadas;
    while (bytes.size() < 400000) {
        std::string linea;
        const int largo = static_cast<int>(azar() % 3000);
        for (int k = 0; k < largo; ++k) linea += alfabeto[azar() % sizeof alfabeto];
        if (azar() % 20 == 0) linea += std::string(70000, 'x') + " ";
        // A line longer than any record gives no row.
        if (linea.size() <= MAX_LINEA_APRENDIZAJE) esperadas.push_back(partir_linea(linea));
        lineas.push_back(linea);
        const char* finales[] = {"\n", "\r", "\r\n"};
        bytes += linea + finales[azar() % 3];
    }
    CarpetaTemporal carpeta;
    test::escribir_archivo(carpeta.archivo("grande.txt"), bytes);
    const LecturaFilas lectura = leer_filas(carpeta.archivo("grande.txt"), MAX_LINEA_APRENDIZAJE);
    EXPECT_TRUE(lectura.leido);
    EXPECT_EQ(lectura.filas, esperadas);
    EXPECT_EQ(leer_lineas(carpeta.archivo("grande.txt")), lineas);
}

// With a cap, the same file gives each line cut to the cap, line ends and all, however
// far past the read buffer a line runs, and tells exactly the longer lines as cut.
TEST(Tokenizador, LineasConTope) {
    std::mt19937 azar(777);
    std::string bytes;
    std::vector<std::string> lineas;
    while (bytes.size() < 600000) {
        std::string linea(azar() % 200, 'a');
        if (azar() % 4 == 0) linea += std::string(65536 + azar() % 70000, 'x');
        const char* finales[] = {"\n", "\r", "\r\n"};
        bytes += linea + finales[azar() % 3];
        lineas.push_back(linea);
    }
    bytes += std::string(200000, 'z');  // a last line without its line end
    lineas.push_back(std::string(200000, 'z'));
    CarpetaTemporal carpeta;
    test::escribir_archivo(carpeta.archivo("larga.txt"), bytes);
    for (const std::size_t tope : {std::size_t{0}, std::size_t{30}, std::size_t{65535}, std::size_t{70000}}) {
        LectorLineas lector(carpeta.archivo("larga.txt"), tope);
        std::vector<std::string> leidas;
        std::vector<bool> cortadas;
        for (std::string_view l; lector.siguiente(l);) {
            leidas.emplace_back(l);
            cortadas.push_back(lector.cortada());
        }
        EXPECT_TRUE(lector.leido());
        ASSERT_EQ(leidas.size(), lineas.size()) << tope;
        for (std::size_t i = 0; i < lineas.size(); ++i) {
            ASSERT_EQ(leidas[i], lineas[i].substr(0, tope)) << tope << ' ' << i;
            ASSERT_EQ(cortadas[i], lineas[i].size() > tope) << tope << ' ' << i;
        }
    }
}

// Lines of every length up to a few blocks, each in a heap block of exactly its size
// (so that the sanitizers see any read past it): the tokens are the plain split's, and
// LECTURA_SEGURA bytes can be read from the start of each.
TEST(Tokenizador, CortarLineaLeeSoloLoSuyo) {
    std::mt19937 azar(777);
    const char alfabeto[] = {'a', '7', ' ', ' ', '-', '\t', '\0'};
    for (std::size_t largo = 0; largo <= 300; ++largo) {
        for (int vez = 0; vez < 4; ++vez) {
            std::string texto;
            for (std::size_t k = 0; k < largo; ++k) texto += alfabeto[azar() % sizeof alfabeto];
            const auto bloque = std::make_unique<char[]>(largo);
            std::copy(texto.begin(), texto.end(), bloque.get());
            Fila tokens;
            cortar_linea(std::string_view(bloque.get(), largo), [&](std::string_view t) {
                const std::string leido(t.data(), LECTURA_SEGURA);
                tokens.push_back(leido.substr(0, std::min(t.size(), LECTURA_SEGURA)) +
                                 std::string(t.substr(std::min(t.size(), LECTURA_SEGURA))));
            });
            EXPECT_EQ(tokens, partir_linea(texto)) << largo;
        }
    }
}

// The mask of blanks eight bytes at a time, the form used where sixteen-byte compares are
// missing, marks exactly the blanks, whatever the bytes beside them.
TEST(Tokenizador, MascaraDeBlancosPorPalabras) {
    std::mt19937 azar(4242);
    const unsigned char bytes[] = {0x20, 0x20, 0x00, 0x1F, 0x21, 0xA0, 0xFF, 0x7F, 0x60, 'a'};
    char bloque[64];
    for (int vez = 0; vez < 2000; ++vez) {
        std::uint64_t esperada = 0;
        for (std::size_t k = 0; k < 64; ++k) {
            bloque[k] = static_cast<char>(bytes[azar() % sizeof bytes]);
            if (bloque[k] == ' ') esperada |= std::uint64_t{1} << k;
        }
        EXPECT_EQ(detalle::blancos_64_palabras(bloque), esperada);
        EXPECT_EQ(detalle::blancos_64(bloque), esperada);
    }
}

}  // namespace
}  // namespace torremanta
