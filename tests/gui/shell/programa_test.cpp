// The program itself: started from a folder prepared like the repository's, and the
// position files shipped with it.
#include <sys/stat.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <map>
#include <string>
#include <gtest/gtest.h>

#include "support/ventanas.h"
#include "board/edicion.h"
#include "gui/game/images.h"
#include "game/partida.h"
#include "gui/shell/app.h"
#include "support/fen.h"

namespace torremanta {
namespace {

// The start-up lines of a run whose two databases cannot be read for `causa`, as the
// program prints them.
QByteArray arranque(const QByteArray& causa) {
    return "ARRANCANDO PROGRAMA ...\n"
           "    Actualizando clasificador de aprendizaje de parametros ...\n"
           "No se pudo abrir el archivo aprendizaje.txt: " + causa + "\n"
           "    Actualizando clasificador de adaptacion al oponente ...\n\n"
           "No se pudo abrir el archivo adaptacion.txt: " + causa + "\n";
}

// Starts the program in `carpeta` with `argumentos`, waits for its start-up lines (by
// default those of a run without databases), sees it still running, and ends it.
void arrancar_y_terminar(const test::CarpetaTemporal& carpeta, const QStringList& argumentos = {},
                         const QByteArray& esperado = arranque("el archivo no existe")) {
    QProcess programa;
    programa.setWorkingDirectory(QString::fromStdString(carpeta.ruta().string()));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(entorno);
    programa.start(QStringLiteral(TORREMANTA_PROGRAMA), argumentos);
    ASSERT_TRUE(programa.waitForStarted(60000));
    QByteArray salida;
    // Waits for output, not for a time: the bound only stops a program that hangs.
    while (salida.size() < esperado.size() && programa.state() == QProcess::Running) {
        if (!programa.waitForReadyRead(120000)) break;
        salida += programa.readAllStandardOutput();
    }
    EXPECT_EQ(salida, esperado);
    EXPECT_EQ(programa.state(), QProcess::Running) << programa.readAllStandardError().toStdString();
    programa.kill();
    programa.waitForFinished(60000);
}

// The program in a folder holding what the repository gives it (the images and the
// position files): it starts, finds its images, prints its start-up lines and keeps
// running until it is ended, whatever it is given on the command line: it takes no
// arguments, and none reaches the toolkit (an unknown -platform would abort it).
class Programa : public ::testing::TestWithParam<QStringList> {};

TEST_P(Programa, ArrancaEnUnaCarpetaPreparada) {
    test::CarpetaTemporal carpeta;
    test::copiar_imagenes(carpeta.ruta());
    std::filesystem::copy(std::filesystem::path(TORREMANTA_FUENTES) / "tableros", carpeta.ruta() / "tableros");
    // Every picture the program reads is there and is an image Qt can read.
    std::vector<std::string> imagenes(Images::archivos().begin(), Images::archivos().end());
    imagenes.push_back("src/images/kwe.gif");
    for (const std::string& archivo : imagenes)
        EXPECT_FALSE(QImage(QString::fromStdString((carpeta.ruta() / archivo).string())).isNull()) << archivo;

    arrancar_y_terminar(carpeta, GetParam());
    // What the program wrote besides its console: the databases are only read at start-up.
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() / "aprendizaje.txt"));
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() / "adaptacion.txt"));
}

INSTANTIATE_TEST_SUITE_P(Argumentos, Programa,
                         ::testing::Values(QStringList{},
                                           QStringList{"-platform", "nosuch", "-reverse", "-style", "windows"}));

// Databases that are no files: a pipe (no writer will ever come) and a link to an endless
// device. Neither is read, each says why, and the program starts all the same.
TEST(ProgramaConBasesRaras, ArrancaConBasesQueNoSonArchivos) {
    test::CarpetaTemporal carpeta;
    test::copiar_imagenes(carpeta.ruta());
    ASSERT_EQ(::mkfifo((carpeta.ruta() / "aprendizaje.txt").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", carpeta.ruta() / "adaptacion.txt");
    arrancar_y_terminar(carpeta, {}, arranque("no es un archivo regular"));
}

// Where the toolkit can open its windows: any display, or a platform chosen by name. A
// variable set to nothing is as good as unset.
TEST(SesionGrafica, SegunElEntorno) {
    struct Caso {
        std::map<std::string, std::string> entorno;
        bool hay;
    };
    const Caso casos[] = {
        {{}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
    };
    for (const Caso& c : casos) {
        const auto variable = [&c](const char* nombre) -> const char* {
            const auto it = c.entorno.find(nombre);
            return it == c.entorno.end() ? nullptr : it->second.c_str();
        };
        std::string descripcion;
        for (const auto& [nombre, valor] : c.entorno) descripcion += nombre + "=\"" + valor + "\" ";
        EXPECT_EQ(hay_sesion_grafica(variable), c.hay) << descripcion;
    }
}

// Started where there is no screen (a server, a terminal over ssh): instead of Qt's abort,
// the program says in Spanish what it needs and how to open it anyway, and ends with an
// error before doing anything else.
TEST(ProgramaSinSesionGrafica, LoDiceYTerminaConError) {
    test::CarpetaTemporal carpeta;
    QProcess programa;
    programa.setWorkingDirectory(QString::fromStdString(carpeta.ruta().string()));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char* nombre : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        entorno.remove(QString::fromLatin1(nombre));
    programa.setProcessEnvironment(entorno);
    programa.start(QStringLiteral(TORREMANTA_PROGRAMA));
    ASSERT_TRUE(programa.waitForStarted(60000));
    // The bound only stops a program that hangs.
    ASSERT_TRUE(programa.waitForFinished(120000));
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(programa.readAllStandardError()),
              QStringLiteral("Torremanta necesita una sesión gráfica (X11, o XWayland bajo Wayland): "
                             "no hay DISPLAY ni WAYLAND_DISPLAY.\n"
                             "Sin pantalla, se puede abrir en una virtual: xvfb-run -a build/release/torremanta "
                             "(paquete xvfb).\n"));
    EXPECT_EQ(programa.readAllStandardOutput(), QByteArray());
    EXPECT_TRUE(std::filesystem::is_empty(carpeta.ruta()));
}

// The position files shipped in "tableros", read by the program's own reader.
TEST(Tableros, LosArchivosDelRepositorio) {
    const std::filesystem::path tableros = std::filesystem::path(TORREMANTA_FUENTES) / "tableros";
    struct Caso {
        const char* archivo;
        const char* fen;
    };
    const Caso casos[] = {
        {"inicial.txt", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"},
        {"mate_en_uno.txt", "6k1/5ppp/8/8/8/8/5PPP/R5K1"},
        {"final_de_torre.txt", "1K1k4/1P6/8/8/8/8/r7/2R5"},
    };
    for (const Caso& c : casos) {
        const std::string ruta = (tableros / c.archivo).string();
        EXPECT_EQ(test::leer_archivo(ruta).size(), 263u) << c.archivo;
        EXPECT_EQ(Edicion(ruta).cargar_posicion(), test::posicion_fen(c.fen).tab) << c.archivo;
    }
    EXPECT_EQ(Edicion((tableros / "inicial.txt").string()).cargar_posicion(), Position().tab);
}

// The mate in one is one: loaded as the program loads a position, White's rook mates.
TEST(Tableros, MateEnUnoParaLasBlancas) {
    test::CarpetaTemporal carpeta;
    const auto anterior = std::filesystem::current_path();
    std::filesystem::current_path(carpeta.ruta());
    {
        Partida p(1, 1, std::make_shared<Clasificador>(838), std::make_shared<Clasificador>(4),
                  std::make_shared<ArchivoAprendizaje>("aprendizaje.txt"), std::make_shared<ArchivoAdaptacion>());
        p.m_position.tab =
            Edicion((std::filesystem::path(TORREMANTA_FUENTES) / "tableros" / "mate_en_uno.txt").string()).cargar_posicion();
        test::CapturaConsola consola;
        EXPECT_TRUE(p.jugar_usuario(56, 0));
        EXPECT_TRUE(p.ganan_blancas);
        EXPECT_EQ(consola.lineas().back(), "PIERDEN LAS NEGRAS");
    }
    std::filesystem::current_path(anterior);
}

}  // namespace
}  // namespace torremanta
