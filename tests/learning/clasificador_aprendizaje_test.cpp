#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apoyo.h"
#include "support/clasificador_directo.h"
#include "engine/heuristica.h"
#include "learning/archivo_aprendizaje.h"
#include "learning/clasificador.h"
#include "learning/conteo_aprendizaje.h"
#include "learning/tokenizador.h"

namespace torremanta {
namespace {

using test::CapturaConsola;
using test::CarpetaTemporal;

using test::tablas_aprendizaje_directas;

void esperar_identicas(const std::vector<TablaProbabilidad>& a, const std::vector<TablaProbabilidad>& b,
                       const std::string& que) {
    EXPECT_EQ(test::diferencia_tablas(a, b), "") << que;
}

// A database of learning records spoiled in every way the reader must survive:
// values that are no candidate's text (NUL bytes too), unknown and miscased labels, extra tokens,
// rows short of a parameter or of the class column, empty rows (also first), every
// line end, missing trailing blanks and a byte-order mark. Rows hold the first
// `parametros` values only, so with fewer than all the class column falls where later
// parameters stand, and longer rows carry those parameters' candidates past it.
std::string base_aleatoria(std::mt19937& azar, const std::vector<std::vector<int>>& dominios, int filas,
                           std::size_t parametros) {
    const auto elegir = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
    const char* etapas[] = {"APERTURA", "MEDIO", "FINAL", "APERTURA", "MEDIO", "FINAL", "apertura", "", "FINAL\t"};
    const char* resultados[] = {"GANAN", "PIERDEN", "TABLAS", "GANAN", "PIERDEN", "TABLAS", "ganan", "EMPATE", ""};
    // A NUL byte after a candidate's text must not pass for that candidate.
    const std::string raros[] = {"-0", "+5", "05", "", "x", "0.0", "-", "60 ", std::string("6\0", 2), std::string("0\0\0", 3)};
    const char* finales[] = {"\n", "\n", "\n", "\r\n", "\r"};
    const auto valor = [&](std::size_t i) {
        if (i >= dominios.size()) return std::string(resultados[elegir(9)]);
        return elegir(8) == 0 ? raros[elegir(static_cast<int>(std::size(raros)))] : std::to_string(dominios[i][static_cast<std::size_t>(elegir(static_cast<int>(dominios[i].size())))]);
    };
    std::string texto = elegir(4) == 0 ? "\xEF\xBB\xBF" : "";
    for (int f = 0; f < filas; ++f) {
        std::vector<std::string> tokens;
        tokens.push_back(etapas[elegir(9)]);
        for (std::size_t i = 0; i < parametros; ++i) tokens.push_back(valor(i));
        tokens.push_back(resultados[elegir(9)]);
        const int forma = elegir(12);
        if (forma == 0) tokens.clear();
        if (forma == 1) tokens.resize(static_cast<std::size_t>(elegir(static_cast<int>(parametros) + 2)));  // short
        if (forma == 2) {
            for (int k = elegir(4) + 1; k > 0; --k) {
                tokens.push_back(elegir(2) ? valor(tokens.size() - 1) : resultados[elegir(9)]);  // extra
            }
        }
        std::string linea;
        for (const std::string& t : tokens) linea += t + " ";
        if (!linea.empty() && elegir(5) == 0) linea.pop_back();  // no trailing blank
        texto += linea + finales[elegir(5)];
    }
    return texto;
}

// Small domains, many databases: the fast count and the row-by-row count agree to the bit.
// The second set holds texts too long for the packed keys and a domain of nine values.
TEST(ClasificadorAprendizaje, ConteoRapidoIgualAlDirecto) {
    const std::vector<std::vector<int>> conjuntos[] = {
        {{60, 80, 100, 120, 140}, {-6, -3, 0, 3, 6}, {-120, -80, -40, 0, 40}, {5, 10, 15, 20, 25}, {0, 1, 2, 3, 4}},
        {{-12345678, 5, 123456789, 6, 7}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 1, 2, 3}},
    };
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("aprendizaje.txt");
    for (const std::vector<std::vector<int>>& dominios : conjuntos) {
        for (unsigned semilla = 1; semilla <= 60; ++semilla) {
            std::mt19937 azar(semilla);
            const int filas = semilla % 7 == 0 ? 0 : static_cast<int>(azar() % 80);
            const std::size_t parametros = semilla % 3 == 0 ? azar() % dominios.size() : dominios.size();
            test::escribir_archivo(ruta, base_aleatoria(azar, dominios, filas, parametros));
            std::vector<TablaProbabilidad> rapidas;
            EXPECT_TRUE(construir_tablas_aprendizaje(ruta, dominios, rapidas).leido);
            esperar_identicas(rapidas, tablas_aprendizaje_directas(ruta, dominios), "semilla " + std::to_string(semilla));
        }
    }
}

// The real domains, through the classifier: 838 tables, bit-identical to the oracle.
TEST(ClasificadorAprendizaje, ClasificadorIgualAlDirecto) {
    const std::vector<std::vector<int>> dominios = Heuristica::generar_vector_valores_parametros();
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("aprendizaje.txt");
    for (unsigned semilla = 100; semilla < 103; ++semilla) {
        std::mt19937 azar(semilla);
        test::escribir_archivo(ruta, base_aleatoria(azar, dominios, 40, semilla == 102 ? 500 : dominios.size()));
        Clasificador c(Heuristica::NUM_PARAMETROS);
        EXPECT_TRUE(c.actualizar_clasificador_aprendizaje(ruta));
        EXPECT_EQ(c.estim, nullptr);
        esperar_identicas(c.variables, tablas_aprendizaje_directas(ruta, dominios), "semilla " + std::to_string(semilla));
    }
}

// A whole parameter record of the initial parameters.
std::string registro_inicial(const char* etapa, const char* resultado) {
    std::string linea = std::string(etapa) + " ";
    for (int v : Heuristica::obtener_vector_parametros_originales()) linea += std::to_string(v) + " ";
    return linea + resultado + " \n";
}

// No usable rows: every cell is 0.2, both configurations are the smallest candidates,
// and no record counts. What is not a regular file is read as a missing file, without
// waiting on it; a line longer than any record is passed over, memory and all.
TEST(ClasificadorAprendizaje, BaseQueFaltaVaciaOSinFilasUtiles) {
    CarpetaTemporal carpeta;
    test::escribir_archivo(carpeta.archivo("vacia.txt"), "");
    // The first row with tokens has one, so the class column is column 0 and no row
    // can hold both a phase label and a result label.
    test::escribir_archivo(carpeta.archivo("inutil.txt"), "\n\nAPERTURA\nMEDIO 60 GANAN \n");
    // A first record torn in two puts the class column in the middle of every record.
    const std::string registro = registro_inicial("MEDIO", "GANAN");
    test::escribir_archivo(carpeta.archivo("rota.txt"), registro.substr(0, registro.size() / 2) + "\n" + registro + registro);
    std::mt19937 azar(99);
    std::string basura(200000, '\0');
    for (char& b : basura) b = static_cast<char>(azar());
    test::escribir_archivo(carpeta.archivo("basura.bin"), basura);
    test::escribir_archivo(carpeta.archivo("sin_fin.txt"), std::string(3 << 20, '7'));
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
        {carpeta.archivo("inutil.txt"), true, ""},
        {carpeta.archivo("rota.txt"), true, ""},
        {carpeta.archivo("basura.bin"), true, ""},
        {carpeta.archivo("sin_fin.txt"), true, ""},
        {carpeta.archivo("tuberia.txt"), false, no(carpeta.archivo("tuberia.txt"), "no es un archivo regular")},
        {carpeta.archivo("cero.txt"), false, no(carpeta.archivo("cero.txt"), "no es un archivo regular")},
        {carpeta.ruta().string(), false, no(carpeta.ruta().string(), "no es un archivo regular")},
    };
    const std::vector<std::vector<int>> dominios = Heuristica::generar_vector_valores_parametros();
    std::vector<int> minimos;
    for (const auto& d : dominios) minimos.push_back(d[0]);
    for (const Caso& caso : casos) {
        Clasificador c(Heuristica::NUM_PARAMETROS);
        CapturaConsola consola;
        EXPECT_EQ(c.actualizar_clasificador_aprendizaje(caso.ruta), caso.leido) << caso.ruta;
        EXPECT_EQ(consola.texto(), caso.consola) << caso.ruta;
        // Why it was not read, kept for the caller: the cause of that line.
        EXPECT_EQ(c.causa_lectura == 0, caso.leido) << caso.ruta;
        EXPECT_EQ(c.registros, 0) << caso.ruta;
        for (const TablaProbabilidad& t : c.variables) {
            ASSERT_EQ(t.tabla.size(), 5u);
            for (const auto& fila : t.tabla) {
                for (float celda : fila) ASSERT_EQ(celda, 0.2f);
            }
        }
        for (const char* e : {"APERTURA", "MEDIO", "FINAL", ""}) {
            EXPECT_EQ(c.configuracion_mas_probable(e, "GANAN"), minimos);
            EXPECT_EQ(c.configuracion_menos_probable(e, "PIERDEN"), minimos);
        }
        const std::vector<int> v = c.configuracion_mas_probable("MEDIO", "GANAN");
        EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 6), (std::vector<int>{60, 180, 180, 300, 540, 18}));
        EXPECT_EQ(v[6 + 12], -20);   // white pawn on e7: 20 -> -20
        EXPECT_EQ(v[6 + 52], -120);  // white pawn on e2: -40 -> 3 * -40
        EXPECT_EQ(v[6], -6);         // a cell of value 0
    }
}

// The tables of no record, made without a file, are those of an empty database.
TEST(ClasificadorAprendizaje, TablasUniformes) {
    CarpetaTemporal carpeta;
    test::escribir_archivo(carpeta.archivo("vacia.txt"), "");
    Clasificador vacia(Heuristica::NUM_PARAMETROS);
    ASSERT_TRUE(vacia.actualizar_clasificador_aprendizaje(carpeta.archivo("vacia.txt")));
    Clasificador uniforme(Heuristica::NUM_PARAMETROS);
    test::escribir_archivo(carpeta.archivo("dos.txt"), registro_inicial("MEDIO", "GANAN") + registro_inicial("FINAL", "TABLAS"));
    ASSERT_TRUE(uniforme.actualizar_clasificador_aprendizaje(carpeta.archivo("dos.txt")));
    EXPECT_EQ(uniforme.registros, 2);
    uniforme.tablas_uniformes_aprendizaje();
    EXPECT_EQ(uniforme.registros, 0);
    esperar_identicas(uniforme.variables, vacia.variables, "uniformes");
}

// A line longer than any record counts as no line at all, also when it comes first (it
// sets no class column): the tables are those of the file without it.
TEST(ClasificadorAprendizaje, LineaMasLargaQueUnRegistroNoCuenta) {
    CarpetaTemporal carpeta;
    const std::string a = registro_inicial("APERTURA", "GANAN");
    const std::string b = registro_inicial("FINAL", "PIERDEN");
    const std::string larga = std::string(MAX_LINEA_APRENDIZAJE + 1, 'x') + "\n";
    test::escribir_archivo(carpeta.archivo("sin.txt"), a + b + b);
    Clasificador sin(Heuristica::NUM_PARAMETROS);
    ASSERT_TRUE(sin.actualizar_clasificador_aprendizaje(carpeta.archivo("sin.txt")));
    EXPECT_EQ(sin.registros, 3);
    // One long line first, one of many records glued together and cut, one at the end.
    std::string pegados;
    while (pegados.size() <= MAX_LINEA_APRENDIZAJE) pegados += a.substr(0, a.size() - 1);
    test::escribir_archivo(carpeta.archivo("con.txt"), larga + a + b + pegados + "\n" + b + larga.substr(0, larga.size() - 1));
    Clasificador con(Heuristica::NUM_PARAMETROS);
    ASSERT_TRUE(con.actualizar_clasificador_aprendizaje(carpeta.archivo("con.txt")));
    EXPECT_EQ(con.registros, 3);
    esperar_identicas(con.variables, sin.variables, "con lineas largas");
    esperar_identicas(con.variables, tablas_aprendizaje_directas(carpeta.archivo("con.txt"),
                                                                 Heuristica::generar_vector_valores_parametros()),
                      "directas");
}

// The games of a learning log, written and read back: the records' candidates win.
TEST(ClasificadorAprendizaje, DeLasPartidasALaConfiguracion) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("aprendizaje.txt");
    const std::vector<int> inicial = Heuristica::obtener_vector_parametros_originales();
    std::vector<int> otra = inicial;
    otra[0] = 140;  // PEON
    otra[6 + 52] = 0;  // white pawn on e2
    otra[837] = -3;  // endgame king on h1 (initial 0)

    ArchivoAprendizaje partida(ruta);
    const Heuristica fija(1), aprendida(3, otra);
    partida.generar_linea(fija, 1);
    partida.generar_linea(fija, 2);
    partida.generar_linea(aprendida, 3);
    partida.incluir_resultado("GANAN");
    partida.generar_fichero();
    ArchivoAprendizaje segunda(ruta);
    segunda.generar_linea(aprendida, 7);  // any phase but 1 and 2 is "FINAL"
    segunda.generar_linea(fija, 1);
    segunda.incluir_resultado("PIERDEN");
    segunda.generar_fichero();

    const Filas filas = partida.leer_fichero();
    ASSERT_EQ(filas.size(), 5u);
    const char* etapas[] = {"APERTURA", "MEDIO", "FINAL", "FINAL", "APERTURA"};
    for (std::size_t f = 0; f < filas.size(); ++f) {
        ASSERT_EQ(filas[f].size(), 840u);
        EXPECT_EQ(filas[f][0], etapas[f]);
        EXPECT_EQ(filas[f][839], f < 3 ? "GANAN" : "PIERDEN");
    }
    EXPECT_EQ(filas[0][1], "100");
    EXPECT_EQ(filas[0][6], "30");
    EXPECT_EQ(filas[0][7 + 52], "-40");
    const std::string texto = test::leer_archivo(ruta);
    EXPECT_EQ(texto.substr(0, 29), "APERTURA 100 300 300 500 900 ");
    EXPECT_EQ(texto.substr(texto.size() - 9), "PIERDEN \n");

    Clasificador c(Heuristica::NUM_PARAMETROS);
    ASSERT_TRUE(c.actualizar_clasificador_aprendizaje(ruta));
    EXPECT_EQ(c.registros, 5);
    EXPECT_EQ(c.configuracion_mas_probable("APERTURA", "GANAN"), inicial);
    EXPECT_EQ(c.configuracion_mas_probable("FINAL", "GANAN"), otra);
    // The one row of ("FINAL", "PIERDEN"): 2/6 for its candidate, 1/6 for the others.
    EXPECT_EQ(c.variables[0].valor_celda(7, 4), 2.0f / 6.0f);
    EXPECT_EQ(c.variables[0].valor_celda(7, 0), 1.0f / 6.0f);
    EXPECT_EQ(c.configuracion_mas_probable("FINAL", "PIERDEN"), otra);
    // The least probable configuration avoids the logged candidate: the smallest other.
    const std::vector<int> menos = c.configuracion_menos_probable("APERTURA", "GANAN");
    const std::vector<std::vector<int>> dominios = Heuristica::generar_vector_valores_parametros();
    for (std::size_t i = 0; i < menos.size(); ++i) {
        EXPECT_EQ(menos[i], dominios[i][inicial[i] == dominios[i][0] ? 1 : 0]) << i;
    }
    // Untouched pair: 0.2 everywhere.
    EXPECT_EQ(c.variables[100].valor_celda(5, 2), 0.2f);
}

// The worked example: the only two rows of a pair hold the same candidate.
TEST(ClasificadorAprendizaje, DosFilasDelMismoCandidato) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("aprendizaje.txt");
    const std::vector<int> inicial = Heuristica::obtener_vector_parametros_originales();
    std::string linea = "MEDIO ";
    for (int v : inicial) linea += std::to_string(v) + " ";
    linea += "TABLAS \n";
    // A third row whose values are no candidate's text still counts in the denominator.
    std::string raro = "MEDIO ";
    for (std::size_t i = 0; i < inicial.size(); ++i) raro += "+5 ";
    raro += "TABLAS \n";
    test::escribir_archivo(ruta, linea + linea);
    Clasificador c(Heuristica::NUM_PARAMETROS);
    ASSERT_TRUE(c.actualizar_clasificador_aprendizaje(ruta));
    for (const TablaProbabilidad& t : c.variables) {
        for (int j = 0; j < 5; ++j) ASSERT_EQ(t.valor_celda(5, j), j == 2 ? 3.0f / 7.0f : 1.0f / 7.0f);
    }
    test::escribir_archivo(ruta, linea + linea + raro);
    Clasificador d(Heuristica::NUM_PARAMETROS);
    ASSERT_TRUE(d.actualizar_clasificador_aprendizaje(ruta));
    EXPECT_EQ(d.variables[0].valor_celda(5, 2), 3.0f / 8.0f);
    EXPECT_EQ(d.variables[0].valor_celda(5, 0), 1.0f / 8.0f);
}

}  // namespace
}  // namespace torremanta
