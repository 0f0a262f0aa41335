// The menu actions: training batches, position files, classifier rebuilds and the
// opponent-style generator, driven through the menus and real dialogs.
#include <sys/stat.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <gtest/gtest.h>

#include "support/asignaciones.h"
#include "support/limite_tamano.h"
#include "support/ventanas.h"
#include "board/edicion.h"
#include "gui/shell/main_frame.h"

namespace torremanta {
namespace {

using test::clic;
using test::EsperaModal;

class Acciones : public test::EntornoShell {
protected:
    // The repository's position files in the working folder's "tableros".
    void copiar_tableros() {
        std::filesystem::copy(std::filesystem::path(TORREMANTA_FUENTES) / "tableros", carpeta.ruta() / "tableros");
    }
    std::size_t marca() const { return consola.lineas().size(); }
    std::vector<std::string> desde(std::size_t m) const { return test::desde(consola.lineas(), m); }
    QList<FrameTablero*> ventanas() const {
        return f.findChildren<FrameTablero*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // A new game from the dialog, untouched but for the shortest time.
    void nueva_partida() {
        auto comenzar = EsperaModal::de<NuevaPartida>([](NuevaPartida* d) {
            test::elegir(d->jCBTiempo, 0);
            clic(d->jBComenzar);
        });
        f.jMINuevaPartida->trigger();
        ASSERT_TRUE(comenzar->hecho());
    }
    // "Cargar posicion" choosing `nombre` in the file dialog; returns the box text of
    // nothing: loading shows none.
    void cargar(const QString& nombre, std::shared_ptr<test::DialogoArchivos> visto = {}) {
        auto dialogo = test::usar_dialogo_archivos(nombre, std::move(visto));
        f.jMICargarPosicion->trigger();
        ASSERT_TRUE(dialogo->hecho());
    }
    // A training batch from the dialog: White on the fixed heuristic or not, n games at
    // 10 ms. Returns the closing box's text.
    QString entrenar(bool blancas_fija, const QString& n) {
        test::CerrarMensaje caja;
        auto comenzar = EsperaModal::de<GenerarBD>([&](GenerarBD* d) {
            clic(blancas_fija ? d->jRBNegrasHA : d->jRBNegrasHF);
            test::teclear(d->jSNumPartidas, n);
            test::elegir(d->jCBTiempo, 0);
            clic(d->jBComenzar);
        });
        f.jMIGenerarBDAprendizaje->trigger();
        EXPECT_TRUE(comenzar->hecho());
        EXPECT_TRUE(caja.hecho());
        return caja.texto();
    }

    MainFrame f{std::make_shared<Aleatorio>(20261217), test::reloj_de_una_iteracion()};
};

// ---------------------------------------------------------------- training batches

// Records of a parameter-learning database text: 840 tokens each, the phase label, 838
// integers and the result label.
int contar_registros(const std::string& texto) {
    std::istringstream lineas(texto);
    int n = 0;
    for (std::string linea; std::getline(lineas, linea);) {
        std::istringstream s(linea);
        std::vector<std::string> t;
        for (std::string x; s >> x;) t.push_back(x);
        EXPECT_EQ(t.size(), 840u);
        if (t.size() != 840u) continue;
        EXPECT_TRUE(t.front() == "APERTURA" || t.front() == "MEDIO" || t.front() == "FINAL") << t.front();
        EXPECT_TRUE(t.back() == "GANAN" || t.back() == "PIERDEN" || t.back() == "TABLAS") << t.back();
        EXPECT_TRUE(std::all_of(t.begin() + 1, t.end() - 1, [](const std::string& v) {
            return v.find_first_not_of("-0123456789") == std::string::npos;
        }));
        EXPECT_EQ(linea.back(), ' ');
        ++n;
    }
    return n;
}

// No game for 0 or fewer: the two lines and the box, the database untouched.
TEST_F(Acciones, EntrenamientoSinPartidas) {
    const std::string antes = test::registros_aprendizaje(2);
    carpeta.escribir("aprendizaje.txt", antes);
    for (const char* n : {"0", "-3"}) {
        const std::size_t m = marca();
        EXPECT_EQ(entrenar(true, QString::fromLatin1(n)), QStringLiteral("Base de datos generada"));
        EXPECT_EQ(desde(m), (std::vector<std::string>{"GENERACION DE LA BASE DE DATOS PARA EL APRENDIZAJE",
                                                      "BASE DE DATOS GENERADA"}));
        EXPECT_EQ(carpeta.leer("aprendizaje.txt"), antes);
    }
    EXPECT_EQ(f.vent_GenerarBD->jSNumPartidas->value(), -3);
}

class PartidasEntrenamiento : public Acciones {};

class PartidasEntrenamientoReparto : public Acciones, public ::testing::WithParamInterface<bool> {};

// One short game for each way of sharing the heuristics: its records appended to the
// database, no window made, the dialog's choices kept for the next batch.
TEST_P(PartidasEntrenamientoReparto, UnaPartida) {
    const bool blancas_fija = GetParam();
    const std::string antes = test::registros_aprendizaje(2);
    carpeta.escribir("aprendizaje.txt", antes);
    const std::size_t m = marca();
    EXPECT_EQ(entrenar(blancas_fija, QStringLiteral("1")), QStringLiteral("Base de datos generada"));
    EXPECT_EQ(f.tipo_generarBD(), blancas_fija ? 3 : 4);
    const auto lineas = desde(m);
    ASSERT_GE(lineas.size(), 5u);
    EXPECT_EQ(lineas[0], "GENERACION DE LA BASE DE DATOS PARA EL APRENDIZAJE");
    EXPECT_EQ(lineas[1], "GENERANDO NUEVA PARTIDA");
    EXPECT_EQ(lineas[2], std::string("TIPO PARTIDA: Generando partida para BD: ") +
                             (blancas_fija ? "Heuristica Fija - Heuristica Aleatoria"
                                           : "Heuristica Aleatoria - Heuristica Fija"));
    EXPECT_EQ(lineas[3], "TIPO HEURISTICA: Inicial");
    EXPECT_EQ(lineas.back(), "BASE DE DATOS GENERADA");
    EXPECT_EQ(std::count(lineas.begin(), lineas.end(), "GENERANDO NUEVA PARTIDA"), 1);

    const std::string despues = carpeta.leer("aprendizaje.txt");
    ASSERT_EQ(despues.compare(0, antes.size(), antes), 0);
    EXPECT_GT(contar_registros(despues.substr(antes.size())), 0);
    EXPECT_TRUE(ventanas().isEmpty());
    EXPECT_EQ(f.vent_GenerarBD->jCBTiempo->currentIndex(), 0);
    EXPECT_EQ(f.vent_GenerarBD->jSNumPartidas->value(), 1);
    EXPECT_NE(carpeta.leer("log.pgn").find("[Event"), std::string::npos);
}

// Named so that the whole-game label takes them.
INSTANTIATE_TEST_SUITE_P(PartidasRepartos, PartidasEntrenamientoReparto, ::testing::Bool(),
                         [](const auto& caso) { return caso.param ? "BlancasFija" : "BlancasAleatoria"; });

// Records that cannot be written: the box says so; the console lines stay.
TEST_F(PartidasEntrenamiento, RegistrosQueNoSePuedenEscribir) {
    std::filesystem::create_directory(carpeta.ruta() / "aprendizaje.txt");
    const std::size_t m = marca();
    const QString texto = entrenar(true, QStringLiteral("1"));
    EXPECT_EQ(texto, QStringLiteral("No se pudieron escribir en aprendizaje.txt los registros de las partidas"));
    const auto lineas = desde(m);
    EXPECT_NE(std::find(lineas.begin(), lineas.end(),
                        "Error al escribir en el archivo de parametros aprendizaje.txt: no es un archivo regular"),
              lineas.end());
    EXPECT_EQ(lineas.back(), "BASE DE DATOS GENERADA");
}

// A game whose records do not fit in the file (as on a full disk): the box says they were
// not written and the database holds the very bytes it held before the batch.
TEST_F(PartidasEntrenamiento, RegistrosQueNoCabenDejanLaBaseComoEstaba) {
    const std::string antes = test::registros_aprendizaje(2);
    carpeta.escribir("aprendizaje.txt", antes);
    QString texto;
    {
        // Room for less than one more record; the game log stays far below it.
        test::LimiteDeTamano limite(antes.size() + antes.size() / 4);
        ASSERT_TRUE(limite.puesto());
        texto = entrenar(true, QStringLiteral("1"));
    }
    EXPECT_EQ(texto, QStringLiteral("No se pudieron escribir en aprendizaje.txt los registros de las partidas"));
    EXPECT_EQ(carpeta.leer("aprendizaje.txt"), antes);
}

// ---------------------------------------------------------------- position files

const std::vector<std::string> TABLERO_MATE = {"------5-", "-----000", "--------", "--------", "--------",
                                               "--------", "-----888", "9-----13-", "---------------------------"};

// A file chosen in the open dialog (which starts in "tableros" and names the filter by
// its description) opens a window of the user on White with the learned heuristic and
// budget 0 on that board; saving before any move writes the same 263 bytes under the
// typed name, with no extension added.
TEST_F(Acciones, CargarYSalvarPosicion) {
    copiar_tableros();
    auto visto = std::make_shared<test::DialogoArchivos>();
    const std::size_t m = marca();
    cargar(QStringLiteral("mate_en_uno.txt"), visto);
    EXPECT_EQ(visto->carpeta, QString::fromStdString((carpeta.ruta() / "tableros").string()));
    EXPECT_EQ(visto->filtro_mostrado, QStringLiteral("Archivos de texto  (.txt)"));
    EXPECT_FALSE(visto->guardar);

    std::vector<std::string> esperadas = {"Ha seleccionado el archivo: mate_en_uno.txt", "Cargando posicion",
                                          "TIPO PARTIDA: Usuario - Máquina", "TIPO HEURISTICA: Aprendida"};
    esperadas.insert(esperadas.end(), TABLERO_MATE.begin(), TABLERO_MATE.end());
    EXPECT_EQ(desde(m), esperadas);

    ASSERT_EQ(ventanas().size(), 1);
    FrameTablero* v = f.v_FrameTablero;
    ASSERT_EQ(v, ventanas()[0]);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->pos(), QPoint(100, 110));
    const Partida& p = v->board->partida;
    const std::string fichero = carpeta.leer("tableros/mate_en_uno.txt");
    EXPECT_EQ(p.m_position.tab, Edicion::leer_texto(fichero));
    EXPECT_EQ(p.tipo_partida, 1);
    EXPECT_EQ(p.tipo_heuristica, 3);
    EXPECT_EQ(p.TIEMPO_BUSQUEDA, 0);
    EXPECT_EQ(v->jCBTiempoJugada->currentIndex(), 0);

    const std::size_t m2 = marca();
    auto visto2 = std::make_shared<test::DialogoArchivos>();
    auto dialogo = test::usar_dialogo_archivos(QStringLiteral("copia"), visto2);
    f.jMISalvarPosicion->trigger();
    ASSERT_TRUE(dialogo->hecho());
    EXPECT_EQ(visto2->carpeta, QString::fromStdString(carpeta.ruta().string()));
    EXPECT_TRUE(visto2->guardar);
    EXPECT_EQ(desde(m2), std::vector<std::string>{"Salvando posicion"});
    EXPECT_EQ(carpeta.leer("copia"), fichero);
    EXPECT_EQ(fichero.size(), 263u);
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() / "copia.txt"));
}

// Cancelling either dialog prints nothing and changes nothing.
TEST_F(Acciones, CancelarLosDialogosDeArchivos) {
    copiar_tableros();
    const std::size_t m = marca();
    cargar(QString());
    EXPECT_TRUE(desde(m).empty());
    EXPECT_TRUE(ventanas().isEmpty());

    nueva_partida();
    const auto antes = carpeta.contenido();
    const std::size_t m2 = marca();
    auto dialogo = test::usar_dialogo_archivos(QString());
    f.jMISalvarPosicion->trigger();
    ASSERT_TRUE(dialogo->hecho());
    EXPECT_TRUE(desde(m2).empty());
    EXPECT_EQ(carpeta.contenido(), antes);
}

// A file that is not a position opens no window, says so on the console and in a box,
// and leaves the current game current: a later save writes that game's board, never one
// the user did not see.
TEST_F(Acciones, UnArchivoMaloNoAbreVentana) {
    copiar_tableros();
    carpeta.escribir("tableros/malo.txt", "WK  --\nBK\n");
    const std::size_t m = marca();
    {
        test::CerrarMensaje error;
        cargar(QStringLiteral("malo.txt"));
        ASSERT_TRUE(error.hecho());
        EXPECT_EQ(error.texto(), QStringLiteral("Error al cargar el archivo"));
    }
    const std::vector<std::string> lineas = desde(m);
    ASSERT_EQ(lineas.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lineas.begin(), lineas.begin() + 2),
              (std::vector<std::string>{"Ha seleccionado el archivo: malo.txt", "Cargando posicion"}));
    EXPECT_TRUE(lineas[2].starts_with("Error al cargar el archivo ") &&
                lineas[2].ends_with("/tableros/malo.txt: la línea 1 falta o es corta"))
        << lineas[2];
    EXPECT_TRUE(ventanas().isEmpty());
    EXPECT_EQ(f.v_FrameTablero, nullptr);
    test::CerrarMensaje caja;
    f.jMISalvarPosicion->trigger();
    EXPECT_EQ(caja.texto(), QStringLiteral("No hay ninguna partida en juego"));

    cargar(QStringLiteral("final_de_torre.txt"));
    FrameTablero* actual = f.v_FrameTablero;
    ASSERT_NE(actual, nullptr);
    const auto log_antes = f.log_parametros;
    {
        test::CerrarMensaje error;
        cargar(QStringLiteral("malo.txt"));
        EXPECT_EQ(error.texto(), QStringLiteral("Error al cargar el archivo"));
    }
    EXPECT_EQ(f.v_FrameTablero.data(), actual);
    EXPECT_EQ(f.log_parametros, log_antes);
    EXPECT_EQ(ventanas().size(), 1);
    auto dialogo = test::usar_dialogo_archivos(QStringLiteral("guardado"));
    f.jMISalvarPosicion->trigger();
    ASSERT_TRUE(dialogo->hecho());
    EXPECT_EQ(carpeta.leer("guardado"), carpeta.leer("tableros/final_de_torre.txt"));
}

// Saving with no game in progress shows the box and opens no dialog: before any game,
// and after the game window's "Salir"; after "Abandonar" the resigned board is saved.
TEST_F(Acciones, SalvarSinPartidaEnJuego) {
    auto ningun_dialogo = EsperaModal::de<QFileDialog>([](QFileDialog* d) { d->reject(); });
    {
        test::CerrarMensaje caja;
        f.jMISalvarPosicion->trigger();
        EXPECT_EQ(caja.texto(), QStringLiteral("No hay ninguna partida en juego"));
    }
    nueva_partida();
    clic(f.v_FrameTablero->jBSalir);
    EXPECT_EQ(f.v_FrameTablero->board, nullptr);
    {
        test::CerrarMensaje caja;
        f.jMISalvarPosicion->trigger();
        EXPECT_EQ(caja.texto(), QStringLiteral("No hay ninguna partida en juego"));
    }
    EXPECT_FALSE(ningun_dialogo->hecho());
    ningun_dialogo.reset();

    nueva_partida();
    clic(f.v_FrameTablero->jBAbandonar);
    EXPECT_FALSE(f.v_FrameTablero->isVisible());
    auto dialogo = test::usar_dialogo_archivos(QStringLiteral("abandonada.txt"));
    f.jMISalvarPosicion->trigger();
    ASSERT_TRUE(dialogo->hecho());
    EXPECT_EQ(Edicion(carpeta.archivo("abandonada.txt")).cargar_posicion(), Position().tab);
}

// Saving over an existing file asks first, in Spanish: "Sí" replaces it; "No" writes
// nothing, keeps the old file and leaves the dialog open for another name.
TEST_F(Acciones, SalvarSobreUnArchivoPreguntaAntes) {
    copiar_tableros();
    cargar(QStringLiteral("mate_en_uno.txt"));
    const std::string mate = carpeta.leer("tableros/mate_en_uno.txt");
    for (bool reemplazar : {false, true}) {
        SCOPED_TRACE(reemplazar ? "Sí" : "No");
        carpeta.escribir("viejo.txt", "texto anterior");
        const std::size_t m = marca();
        QString pregunta;
        QStringList botones;
        // Armed once the question is answered: the dialog is still open after "No".
        std::unique_ptr<EsperaModal> cancelar;
        auto responder = EsperaModal::de<QMessageBox>([&](QMessageBox* caja) {
            pregunta = caja->text();
            for (const QAbstractButton* b : caja->buttons()) botones << b->text().remove(QLatin1Char('&'));
            if (!reemplazar) cancelar = test::usar_dialogo_archivos(QString());
            clic(caja->button(reemplazar ? QMessageBox::Yes : QMessageBox::No));
        });
        auto dialogo = test::usar_dialogo_archivos(QStringLiteral("viejo.txt"));
        f.jMISalvarPosicion->trigger();
        ASSERT_TRUE(dialogo->hecho());
        ASSERT_TRUE(responder->hecho());
        EXPECT_EQ(pregunta, QStringLiteral("El fichero viejo.txt ya existe.\n¿Desea reemplazarlo?"));
        EXPECT_EQ(botones, (QStringList{"Sí", "No"}));
        if (reemplazar) {
            EXPECT_EQ(desde(m), std::vector<std::string>{"Salvando posicion"});
            EXPECT_EQ(carpeta.leer("viejo.txt"), mate);
        } else {
            ASSERT_NE(cancelar, nullptr);
            EXPECT_TRUE(cancelar->hecho());
            EXPECT_TRUE(desde(m).empty());
            EXPECT_EQ(carpeta.leer("viejo.txt"), "texto anterior");
        }
    }
}

// Every failure of a menu action that meets a file says so on the console and in a
// warning box over the main window, whose informative text gives the reason, naming the
// file (its name not in ASCII, or holding markup): a save that cannot write, a load of a
// file that is not a position, a classifier rebuild from a database that is missing or
// cannot be read, a style generation whose output cannot be written, and training
// records that cannot be appended. The user must not take the work for done, and can
// tell what to mend. Both texts show as plain text: markup in a file name shows as typed
// and no link can be followed. The folder keeps its entries.
TEST_F(Acciones, UnFalloDeArchivoSeMuestraConSuMotivo) {
    namespace fs = std::filesystem;
    copiar_tableros();
    carpeta.escribir("tableros/incompleto_ñ.txt", "WK  --\nBK\n");
    nueva_partida();
    const auto archivos = [](const char* tecleado) {
        return [tecleado] { return test::usar_dialogo_archivos(QString::fromUtf8(tecleado)); };
    };
    std::optional<test::FallaMemoria> memoria;
    struct Caso {
        QAction* MainFrame::*accion;
        // Sets the folder up for the case; may be empty.
        std::function<void()> preparar;
        // Drives the dialog the action opens; empty when it opens none.
        std::function<std::unique_ptr<EsperaModal>()> dialogo;
        // The file, within the working folder.
        const char* archivo;
        const char* texto;
        // The console lines of the action; not looked at when empty (the actions that play
        // or replay games print many, checked by their own tests).
        std::vector<std::string> consola;
        // Whether the last console line is the box's text followed by the file (as the
        // console shows it) and what follows it in the reason.
        bool linea_con_ruta;
        // The reason: these two texts around the file's path.
        std::string antes_de_la_ruta, tras_la_ruta;
    };
    const Caso casos[] = {
        {&MainFrame::jMISalvarPosicion, {}, archivos("sin_carpeta_ñ/copia.txt"), "sin_carpeta_ñ/copia.txt",
         "Error al salvar el archivo", {"Salvando posicion"}, true, "No se pudo crear el archivo ",
         ": la carpeta no existe"},
        {&MainFrame::jMISalvarPosicion, {}, archivos("<b>x</b>.txt"), "<b>x</b>.txt", "Error al salvar el archivo",
         {"Salvando posicion"}, true, "No se pudo crear el archivo ", ": la carpeta no existe"},
        {&MainFrame::jMICargarPosicion, {}, archivos("incompleto_ñ.txt"), "tableros/incompleto_ñ.txt",
         "Error al cargar el archivo", {"Ha seleccionado el archivo: incompleto_ñ.txt", "Cargando posicion"}, true,
         "Archivo de posición incompleto ", ": la línea 1 falta o es corta"},
        // The reader's first buffer cannot be had: memory ran out.
        {&MainFrame::jMICargarPosicion, [&] { memoria.emplace(1 << 16); }, archivos("mate_en_uno.txt"),
         "tableros/mate_en_uno.txt", "Error al cargar el archivo",
         {"Ha seleccionado el archivo: mate_en_uno.txt", "Cargando posicion"}, true, "No se pudo leer el archivo ",
         ": no queda memoria"},
        {&MainFrame::jMIActualizarTPAprendizaje, [&] { fs::remove_all(carpeta.ruta() / "aprendizaje.txt"); }, {},
         "aprendizaje.txt",
         "Clasificador de aprendizaje no actualizado: aprendizaje.txt no existe o no tiene registros válidos",
         {"Actualizando clasificador aprendizaje ...",
          "No se pudo abrir el archivo aprendizaje.txt: el archivo no existe",
          "Clasificador de aprendizaje no actualizado: aprendizaje.txt no existe o no tiene registros válidos"},
         false, "No se pudo abrir el archivo ", ": el archivo no existe"},
        {&MainFrame::jMIActualizarTPAdaptacion, [&] { fs::create_directory(carpeta.ruta() / "adaptacion.txt"); }, {},
         "adaptacion.txt",
         "Clasificador de adaptación no actualizado: adaptacion.txt no existe o no tiene registros válidos",
         {"Actualizando clasificador adaptacion ...",
          "No se pudo abrir el archivo adaptacion.txt: no es un archivo regular",
          "Clasificador de adaptación no actualizado: adaptacion.txt no existe o no tiene registros válidos"},
         false, "No se pudo abrir el archivo ", ": no es un archivo regular"},
        {&MainFrame::jMIGenerarBDAdaptacion,
         [&] {
             // Collections that read well, so that the outputs are the only failure.
             for (const char* n : {"dravenkmoltrevo", "sulvet", "obrantel"}) {
                 const std::string texto =
                     "[White \"Dravenk, A.\"]\n[White \"Sulvet, P.\"]\n[White \"Obrantel, M.\"]\n\n1.e4 *\n";
                 carpeta.escribir(std::string(n) + ".pgn", texto);
                 carpeta.escribir(std::string(n) + ".PGN", texto);
             }
             fs::create_directory(carpeta.ruta() / "adaptacionsulvet.txt");
         },
         {}, "adaptacionsulvet.txt", "No se pudo generar la base de datos", {}, false, "No se pudo abrir el archivo ",
         ": no es un archivo regular\nNo se había escrito ningún archivo"},
        {&MainFrame::jMIGenerarBDAprendizaje, [&] { fs::create_directory(carpeta.ruta() / "aprendizaje.txt"); },
         [] {
             return EsperaModal::de<GenerarBD>([](GenerarBD* d) {
                 test::teclear(d->jSNumPartidas, QStringLiteral("1"));
                 test::elegir(d->jCBTiempo, 0);
                 clic(d->jBComenzar);
             });
         },
         "aprendizaje.txt", "No se pudieron escribir en aprendizaje.txt los registros de las partidas", {}, false, "",
         ": no es un archivo regular"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto + std::string(" ") + c.archivo);
        if (c.preparar) c.preparar();
        const auto antes = carpeta.contenido();
        const std::size_t m = marca();
        test::CerrarMensaje error;
        const auto dialogo = c.dialogo ? c.dialogo() : nullptr;
        (f.*c.accion)->trigger();
        if (dialogo) {
            ASSERT_TRUE(dialogo->hecho());
        }
        ASSERT_TRUE(error.hecho());
        const test::Mensaje& caja = error.visto();
        EXPECT_EQ(caja.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(caja.icono, QMessageBox::Warning);
        EXPECT_EQ(caja.titulo, QString());
        EXPECT_EQ(caja.padre, &f);
        std::vector<std::string> lineas = desde(m);
        std::string ultima;
        if (c.linea_con_ruta && !lineas.empty()) {
            ultima = lineas.back();
            lineas.pop_back();
        }
        if (!c.consola.empty()) {
            EXPECT_EQ(lineas, c.consola);
        }
        const std::string motivo = caja.informativo.toStdString();
        const std::size_t largo = c.antes_de_la_ruta.size() + c.tras_la_ruta.size();
        const bool con_ruta =
            motivo.size() > largo && motivo.starts_with(c.antes_de_la_ruta) && motivo.ends_with(c.tras_la_ruta);
        EXPECT_TRUE(con_ruta) << motivo;
        if (con_ruta) {
            // The path as the action gave it, maybe relative to the working folder.
            const std::string ruta = motivo.substr(c.antes_de_la_ruta.size(), motivo.size() - largo);
            EXPECT_EQ(fs::weakly_canonical(fs::absolute(ruta)), fs::weakly_canonical(carpeta.ruta() / c.archivo))
                << motivo;
            if (c.linea_con_ruta) {
                EXPECT_EQ(ultima, c.texto + (" " + texto_visible(ruta)) + c.tras_la_ruta);
            }
        }
        for (const QString& texto : {caja.texto, caja.informativo}) {
            const auto como_texto = std::make_pair(texto, Qt::PlainText);
            EXPECT_TRUE(std::find(caja.etiquetas.begin(), caja.etiquetas.end(), como_texto) != caja.etiquetas.end())
                << texto.toStdString() << " is not shown as plain text";
        }
        EXPECT_EQ(carpeta.contenido(), antes);
        if (memoria) {
            EXPECT_TRUE(memoria->fallada());
            memoria.reset();
        }
    }
}

// Two loads: two windows, both open, the second the current game.
TEST_F(Acciones, DosCargasDosVentanas) {
    copiar_tableros();
    cargar(QStringLiteral("inicial.txt"));
    cargar(QStringLiteral("final_de_torre.txt"));
    const auto v = ventanas();
    ASSERT_EQ(v.size(), 2);
    EXPECT_TRUE(v[0]->isVisible());
    EXPECT_TRUE(v[1]->isVisible());
    EXPECT_EQ(f.v_FrameTablero.data(), v[1]);
    EXPECT_EQ(v[0]->board->partida.m_position, Position());
    EXPECT_EQ(v[1]->board->partida.m_position.tab, Edicion(carpeta.archivo("tableros/final_de_torre.txt")).cargar_posicion());
}

// ---------------------------------------------------------------- rebuilds

TEST_F(Acciones, ActualizarClasificadorDeAprendizaje) {
    nueva_partida();
    const auto viejo = f.ClasificadorAprendizaje;
    carpeta.escribir("aprendizaje.txt", test::registros_aprendizaje(3));
    const std::size_t m = marca();
    test::CerrarMensaje caja;
    f.jMIActualizarTPAprendizaje->trigger();
    EXPECT_EQ(desde(m), (std::vector<std::string>{"Actualizando clasificador aprendizaje ...",
                                                  "Clasificador de aprendizaje actualizado con exito"}));
    EXPECT_EQ(caja.texto(), QStringLiteral("Clasificador de aprendizaje actualizado con exito"));
    EXPECT_NE(f.ClasificadorAprendizaje, viejo);
    EXPECT_GT(f.ClasificadorAprendizaje->variables[0].tabla[2][0], 0.2f);
    // The open game goes on with the classifier it was given; the next one gets the new.
    EXPECT_EQ(f.v_FrameTablero->board->partida.ClasificadorAprendizaje, viejo);
    nueva_partida();
    EXPECT_EQ(f.v_FrameTablero->board->partida.ClasificadorAprendizaje, f.ClasificadorAprendizaje);
}

// The four tables in order, each followed by 80 dashes.
TEST_F(Acciones, ActualizarClasificadorDeAdaptacion) {
    nueva_partida();
    const auto viejo = f.ClasificadorAdaptacion;
    carpeta.escribir("adaptacion.txt", test::dato("adaptacion_pequena.txt"));
    const std::size_t m = marca();
    test::CerrarMensaje caja;
    f.jMIActualizarTPAdaptacion->trigger();

    // The tables' dump of the fixture, cut into the four tables: 12, 2, 5 and 4 rows, each
    // dump two lines before its rows and one empty line after each row.
    std::istringstream tablas(test::dato("adaptacion_pequena_tablas.txt"));
    std::vector<std::string> esperadas = {"Actualizando clasificador adaptacion ...", "",
                                          "------ TABLAS DE PROBABILIDAD DEL CLASIFICADOR DE ADAPTACION:---------",
                                          "", "", "Primer movimiento, Enroque, Piezas adelantadas, Peones amenazando rey",
                                          ""};
    for (int filas : {12, 2, 5, 4}) {
        for (int i = 0; i < 2 + 2 * filas; ++i) {
            std::string l;
            ASSERT_TRUE(std::getline(tablas, l));
            esperadas.push_back(l);
        }
        esperadas.push_back(std::string(80, '-'));
    }
    esperadas.insert(esperadas.end(), {"", "Clasificador de adaptacion actualizado con exito"});
    EXPECT_EQ(desde(m), esperadas);
    EXPECT_EQ(caja.texto(), QStringLiteral("Clasificador actualizado con exito"));
    EXPECT_NE(f.ClasificadorAdaptacion, viejo);
    EXPECT_EQ(f.v_FrameTablero->board->partida.ClasificadorAdaptacion, viejo);
}

// A database from which no record is counted keeps the classifier and says so, never
// the success: missing, empty, binary garbage, one endless line, a first line shorter
// than a record (which puts the class column past every later record), or a name that is
// not a regular file.
TEST_F(Acciones, ActualizarSinRegistrosConservaElClasificador) {
    std::optional<test::FallaMemoria> memoria;
    struct Caso {
        QAction* MainFrame::*accion;
        const char* base;
        std::shared_ptr<const Clasificador> MainFrame::*clasificador;
        std::string primera;
        std::string texto;
        std::string registros;  // two whole records of this database
    };
    const Caso casos[] = {
        {&MainFrame::jMIActualizarTPAprendizaje, "aprendizaje.txt", &MainFrame::ClasificadorAprendizaje,
         "Actualizando clasificador aprendizaje ...",
         "Clasificador de aprendizaje no actualizado: aprendizaje.txt no existe o no tiene registros válidos",
         test::registros_aprendizaje(2)},
        {&MainFrame::jMIActualizarTPAdaptacion, "adaptacion.txt", &MainFrame::ClasificadorAdaptacion,
         "Actualizando clasificador adaptacion ...",
         "Clasificador de adaptación no actualizado: adaptacion.txt no existe o no tiene registros válidos",
         "e4 iguales 0 1 ATACANTE \nc5 opuestos 2 0 DEFENSIVO \n"},
    };
    std::string basura(50000, '\0');
    for (std::size_t i = 0; i < basura.size(); ++i) basura[i] = static_cast<char>((i * 7919u) >> 3);
    for (const Caso& c : casos) {
        // The first half of the first record, then both whole.
        const std::string rota = c.registros.substr(0, c.registros.find('\n') / 2) + "\n" + c.registros;
        const struct {
            const char* nombre;
            std::function<void(const std::filesystem::path&)> preparar;
            // Why it cannot be read; nullptr when it opens.
            const char* causa;
        } bases[] = {
            {"falta", [](const std::filesystem::path&) {}, "el archivo no existe"},
            {"vacia", [&](const std::filesystem::path& r) { test::escribir_archivo(r.string(), ""); }, nullptr},
            {"lineas_vacias", [&](const std::filesystem::path& r) { test::escribir_archivo(r.string(), "\n\n"); },
             nullptr},
            {"basura", [&](const std::filesystem::path& r) { test::escribir_archivo(r.string(), basura); }, nullptr},
            {"sin_fin",
             [&](const std::filesystem::path& r) { test::escribir_archivo(r.string(), std::string(3 << 20, '5')); },
             nullptr},
            {"primera_rota", [&](const std::filesystem::path& r) { test::escribir_archivo(r.string(), rota); }, nullptr},
            {"tuberia", [](const std::filesystem::path& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); },
             "no es un archivo regular"},
            {"dispositivo", [](const std::filesystem::path& r) { std::filesystem::create_symlink("/dev/zero", r); },
             "no es un archivo regular"},
        };
        for (const auto& b : bases) {
            SCOPED_TRACE(std::string(c.base) + " " + b.nombre);
            const std::filesystem::path ruta = carpeta.ruta() / c.base;
            std::filesystem::remove(ruta);
            b.preparar(ruta);
            const auto viejo = f.*c.clasificador;
            const std::size_t m = marca();
            test::CerrarMensaje caja;
            (f.*c.accion)->trigger();
            std::vector<std::string> esperadas = {c.primera};
            if (b.causa != nullptr)
                esperadas.push_back("No se pudo abrir el archivo " + std::string(c.base) + ": " + b.causa);
            esperadas.push_back(c.texto);
            EXPECT_EQ(desde(m), esperadas);
            EXPECT_EQ(caja.texto().toStdString(), c.texto);
            // A warning that says why: the file could not be read, or held no record.
            EXPECT_EQ(caja.visto().icono, QMessageBox::Warning);
            EXPECT_EQ(caja.visto().informativo.toStdString(),
                      b.causa != nullptr ? "No se pudo abrir el archivo " + std::string(c.base) + ": " + b.causa
                                         : "El archivo " + std::string(c.base) + " no tiene ningún registro válido");
            EXPECT_EQ(f.*c.clasificador, viejo);
        }
        // The same records whole are learned.
        std::filesystem::remove(carpeta.ruta() / c.base);
        carpeta.escribir(c.base, c.registros);
        const auto viejo = f.*c.clasificador;
        test::CerrarMensaje caja;
        (f.*c.accion)->trigger();
        EXPECT_NE(caja.texto().toStdString(), c.texto);
        EXPECT_EQ(caja.visto().icono, QMessageBox::Information);
        EXPECT_EQ(caja.visto().informativo, QString());
        EXPECT_NE(f.*c.clasificador, viejo);
    }
}

// ---------------------------------------------------------------- generator

TEST_F(Acciones, GenerarBaseDeAdaptacion) {
    auto coleccion = [&](const std::string& nombre, const std::string& texto) {
        carpeta.escribir(nombre + ".pgn", texto);
        carpeta.escribir(nombre + ".PGN", texto);
    };
    coleccion("dravenkmoltrevo",
              "[White \"Dravenk, A.\"]\n[Black \"Moltrevo, B.\"]\n\n1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 1-0\n");
    coleccion("sulvet", "[White \"Otro, X.\"]\n[Black \"Sulvet, P.\"]\n\n1.d4 d5 2.c4 e6 1/2-1/2\n");
    coleccion("obrantel", "[White \"Obrantel, M.\"]\n[Black \"Otro, X.\"]\n\n1.c4 e5 2.Nc3 Nf6 0-1\n");
    const auto viejo = f.ClasificadorAdaptacion;
    {
        test::CerrarMensaje caja;
        f.jMIGenerarBDAdaptacion->trigger();
        EXPECT_EQ(caja.texto(), QStringLiteral("Base de datos generada con exito"));
        EXPECT_EQ(caja.visto().icono, QMessageBox::Information);
    }
    EXPECT_EQ(carpeta.leer("adaptaciondravenkmoltrevo.txt"),
              "e4 iguales 0 1 ATACANTE \ne4 iguales 0 1 ATACANTE \ne4 iguales 1 1 ATACANTE \n");
    EXPECT_NE(carpeta.leer("adaptacionsulvet.txt").find("DEFENSIVO"), std::string::npos);
    EXPECT_NE(carpeta.leer("adaptacionobrantel.txt").find("c4 "), std::string::npos);
    EXPECT_EQ(f.ClasificadorAdaptacion, viejo);
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() / "adaptacion.txt"));

    // A collection whose colours do not pair with its games (Sulvet named in one tag
    // line for two games) gives no record and keeps its earlier file, and the box says
    // it failed.
    const std::string sulvet = carpeta.leer("adaptacionsulvet.txt");
    coleccion("sulvet", "[White \"Otro, X.\"]\n[Black \"Otro, Y.\"]\n\n1.d4 d5 1-0\n\n"
                        "[White \"Otro, X.\"]\n[Black \"Sulvet, P.\"]\n\n1.e4 c5 0-1\n");
    {
        const std::size_t m = marca();
        test::CerrarMensaje caja;
        f.jMIGenerarBDAdaptacion->trigger();
        EXPECT_EQ(caja.texto(), QStringLiteral("No se pudo generar la base de datos"));
        // The warning says why.
        EXPECT_EQ(caja.visto().icono, QMessageBox::Warning);
        EXPECT_EQ(caja.visto().informativo,
                  QStringLiteral("Partidas y colores no coinciden: 2 partidas en sulvet.pgn, 1 colores en sulvet.PGN"));
        const auto lineas = desde(m);
        EXPECT_NE(std::find(lineas.begin(), lineas.end(),
                            "Partidas y colores no coinciden: 2 partidas en sulvet.pgn, 1 colores en sulvet.PGN"),
                  lineas.end());
        EXPECT_EQ(lineas.back(), "No se pudo generar la base de datos del clasificador de estrategia de oponente");
    }
    EXPECT_EQ(carpeta.leer("adaptacionsulvet.txt"), sulvet);
    EXPECT_EQ(carpeta.leer("adaptaciondravenkmoltrevo.txt"),
              "e4 iguales 0 1 ATACANTE \ne4 iguales 0 1 ATACANTE \ne4 iguales 1 1 ATACANTE \n");

    // Without the collections the box says it failed.
    for (const char* n : {"dravenkmoltrevo", "sulvet", "obrantel"}) {
        std::filesystem::remove(carpeta.ruta() / (std::string(n) + ".pgn"));
        std::filesystem::remove(carpeta.ruta() / (std::string(n) + ".PGN"));
    }
    const std::size_t m = marca();
    test::CerrarMensaje caja;
    f.jMIGenerarBDAdaptacion->trigger();
    EXPECT_EQ(caja.texto(), QStringLiteral("No se pudo generar la base de datos"));
    EXPECT_EQ(desde(m).back(), "No se pudo generar la base de datos del clasificador de estrategia de oponente");
}

// An output name that is a pipe is never opened, so the window does not wait for a
// reader: the run ends with the failure box and leaves every output as it was.
TEST_F(Acciones, GenerarConUnaSalidaQueEsUnaTuberia) {
    for (const char* n : {"dravenkmoltrevo", "sulvet", "obrantel"}) {
        const std::string texto = "[White \"Dravenk, A.\"]\n[White \"Sulvet, P.\"]\n[White \"Obrantel, M.\"]\n\n1.e4 *\n";
        carpeta.escribir(std::string(n) + ".pgn", texto);
        carpeta.escribir(std::string(n) + ".PGN", texto);
    }
    carpeta.escribir("adaptaciondravenkmoltrevo.txt", "d4 opuestos 0 0 ATACANTE \n");
    ASSERT_EQ(::mkfifo(carpeta.archivo("adaptacionsulvet.txt").c_str(), 0600), 0);
    const auto antes = carpeta.contenido();
    const std::size_t m = marca();
    test::CerrarMensaje caja;
    f.jMIGenerarBDAdaptacion->trigger();
    ASSERT_TRUE(caja.hecho());
    EXPECT_EQ(caja.texto(), QStringLiteral("No se pudo generar la base de datos"));
    const auto lineas = desde(m);
    ASSERT_GE(lineas.size(), 3u);
    EXPECT_EQ(test::desde(lineas, lineas.size() - 3),
              (std::vector<std::string>{"No se pudo abrir el archivo adaptacionsulvet.txt: no es un archivo regular",
                                        "No se había escrito ningún archivo",
                                        "No se pudo generar la base de datos del clasificador de estrategia de oponente"}));
    EXPECT_EQ(carpeta.leer("adaptaciondravenkmoltrevo.txt"), "d4 opuestos 0 0 ATACANTE \n");
    EXPECT_TRUE(std::filesystem::is_fifo(carpeta.ruta() / "adaptacionsulvet.txt"));
    EXPECT_EQ(carpeta.contenido(), antes);
}

}  // namespace
}  // namespace torremanta
