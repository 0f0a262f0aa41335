#include "learning/tokenizador.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "learning/archivo_adaptacion.h"
#include "learning/archivo_aprendizaje.h"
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
        test::escribir(carpeta / "linea.txt", std::string(caso.linea) + "\n");
        const LecturaFilas lectura = leer_filas(carpeta / "linea.txt");
        EXPECT_TRUE(lectura.leido);
        EXPECT_EQ(lectura.filas, Filas{caso.tokens}) << '"' << caso.linea << '"';
    }
}

struct CasoFichero {
    const char* nombre;
    std::string bytes;
    Filas filas;
};

// Both readers share the tokenizer; each case is read by both.
TEST(Tokenizador, Ficheros) {
    const Filas dos = {{"a", "b"}, {"c"}};
    const CasoFichero casos[] = {
        {"LF", "a b \nc \n", dos},
        {"CRLF", "a b \r\nc \r\n", dos},
        {"CR", "a b \rc \r", dos},
        {"sin fin de linea al final", "a b \nc ", dos},
        {"sin blanco final", "a b\nc\n", dos},
        {"sin blanco ni fin de linea", "a b\r\nc", dos},
        {"marca de orden de bytes", "\xEF\xBB\xBF" "a b \nc \n", dos},
        {"marca solo al principio", "a \n\xEF\xBB\xBF \n", {{"a"}, {"\xEF\xBB\xBF"}}},
        {"casi marca", "\xEF\xBB", {{"\xEF\xBB"}}},
        {"vacio", "", {}},
        {"solo marca", "\xEF\xBB\xBF", {}},
        {"lineas vacias", "\n\r\n\r", {{}, {}, {}}},
        {"LF tras CR sin datos", "a\n\rb", {{"a"}, {}, {"b"}}},
        {"blancos", "  \n \n", {{"", ""}, {""}}},
    };
    CarpetaTemporal carpeta;
    for (const CasoFichero& caso : casos) {
        const std::string ruta = carpeta / "datos.txt";
        test::escribir(ruta, caso.bytes);
        CapturaConsola consola;
        EXPECT_EQ(ArchivoAprendizaje(ruta).leer_fichero(), caso.filas) << caso.nombre;
        EXPECT_EQ(ArchivoAdaptacion("otro.txt").leer_fichero(ruta), caso.filas) << caso.nombre;
        EXPECT_EQ(consola.texto(), "") << caso.nombre;
    }
}

TEST(Tokenizador, FicheroQueFalta) {
    CarpetaTemporal carpeta;
    CapturaConsola consola;
    EXPECT_TRUE(ArchivoAprendizaje(carpeta / "no_existe.txt").leer_fichero().empty());
    EXPECT_TRUE(ArchivoAdaptacion().leer_fichero(carpeta / "no_existe.txt").empty());
    const LecturaFilas lectura = leer_filas(carpeta / "no_existe.txt");
    EXPECT_FALSE(lectura.leido);
    // A folder opens but cannot be read.
    EXPECT_FALSE(leer_filas(carpeta.ruta().string()).leido);
    std::string cuatro;
    for (int k = 0; k < 4; ++k) cuatro += "No se pudo abrir el archivo\n";
    EXPECT_EQ(consola.texto(), cuatro);
}

// A file far larger than the read buffer, with long tokens and CRLF pairs falling on
// every possible boundary, streams into the same rows as splitting it by lines.
TEST(Tokenizador, TrozosDeLectura) {
    std::mt19937 azar(12345);
    const char alfabeto[] = {'a', 'b', ' ', ' ', '\t', '-', '7'};
    std::string bytes;
    Filas esperadas;
    while (bytes.size() < 400000) {
        std::string linea;
        const int largo = static_cast<int>(azar() % 3000);
        for (int k = 0; k < largo; ++k) linea += alfabeto[azar() % sizeof alfabeto];
        if (azar() % 20 == 0) linea += std::string(70000, 'x') + " ";
        esperadas.push_back(partir_linea(linea));
        const char* finales[] = {"\n", "\r", "\r\n"};
        bytes += linea + finales[azar() % 3];
    }
    CarpetaTemporal carpeta;
    test::escribir(carpeta / "grande.txt", bytes);
    const LecturaFilas lectura = leer_filas(carpeta / "grande.txt");
    EXPECT_TRUE(lectura.leido);
    EXPECT_EQ(lectura.filas, esperadas);
}

}  // namespace
}  // namespace torremanta
