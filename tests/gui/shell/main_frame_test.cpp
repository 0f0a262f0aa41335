// Start-up, the main window, its dialogs, the new game, the about box and the end.
#include "gui/shell/main_frame.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "support/ventanas.h"
#include "gui/shell/app.h"

namespace torremanta {
namespace {

using test::clic;
using test::EsperaModal;

const std::vector<std::string> ARRANQUE = {"ARRANCANDO PROGRAMA ...",
                                           "    Actualizando clasificador de aprendizaje de parametros ...",
                                           "    Actualizando clasificador de adaptacion al oponente ...", ""};

QStringList textos_menu(const QList<QAction*>& acciones) {
    QStringList v;
    for (const QAction* a : acciones) v << a->text();
    return v;
}

// Every cell of every table of the classifier holds `valor`.
void uniforme(const Clasificador& c, std::size_t tablas, const std::vector<float>& valores) {
    ASSERT_EQ(c.variables.size(), tablas);
    for (std::size_t i = 0; i < tablas; ++i) {
        const auto& t = c.variables[i].tabla;
        ASSERT_FALSE(t.empty());
        for (const auto& fila : t)
            for (float v : fila) ASSERT_EQ(v, valores.size() == 1 ? valores[0] : valores[i]) << "tabla " << i;
    }
}

// The game windows this main window made, in the order made.
QList<FrameTablero*> ventanas_partida(const MainFrame& f) {
    return f.findChildren<FrameTablero*>(QString(), Qt::FindDirectChildrenOnly);
}

class Arranque : public test::EntornoShell {};

TEST_F(Arranque, AprendeDeAmbasBasesYMuestraLaVentana) {
    carpeta.escribir("aprendizaje.txt", test::registros_aprendizaje(2));
    carpeta.escribir("adaptacion.txt", test::dato("adaptacion_pequena.txt"));
    MainFrame f;
    EXPECT_EQ(consola.lineas(), ARRANQUE);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Torremanta"));

    // Learned: the opening column of a won game favours the initial parameters.
    Clasificador esperado(4);
    esperado.actualizar_clasificador_situacion_oponente("adaptacion.txt");
    ASSERT_EQ(f.ClasificadorAdaptacion->variables.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(f.ClasificadorAdaptacion->variables[i].tabla, esperado.variables[i].tabla);
    EXPECT_EQ(f.ClasificadorAprendizaje->variables.size(), 838u);
    EXPECT_GT(f.ClasificadorAprendizaje->variables[0].tabla[2][0], 0.2f);

    // The banner: three rows of the same size, title, image, subtitle.
    ASSERT_NE(f.Layout, nullptr);
    EXPECT_EQ(f.Layout->rowCount(), 3);
    EXPECT_EQ(f.Layout->columnCount(), 1);
    EXPECT_EQ(f.Layout->itemAtPosition(0, 0)->widget(), f.jLabel1);
    EXPECT_EQ(f.Layout->itemAtPosition(1, 0)->widget(), f.jLabel11);
    EXPECT_EQ(f.Layout->itemAtPosition(2, 0)->widget(), f.jLabel2);
    EXPECT_EQ(f.jLabel1->text(), QStringLiteral("TORREMANTA"));
    EXPECT_TRUE(f.jLabel1->font().bold());
    EXPECT_TRUE(f.jLabel1->font().italic());
    EXPECT_EQ(f.jLabel1->font().pixelSize(), 40);
    EXPECT_EQ(f.jLabel2->font().pixelSize(), 20);
    EXPECT_TRUE(f.jLabel2->font().bold());
    // Named by the families the font matcher really gives, not by stand-ins.
    for (const QLabel* l : {f.jLabel1, f.jLabel2})
        EXPECT_EQ(QFontInfo(l->font()).family(), l->font().family()) << l->text().toStdString();
    EXPECT_FALSE(f.jLabel11->pixmap().isNull());
    const QString subtitulo = f.jLabel2->text();
    EXPECT_EQ(subtitulo.size(), 128);
    EXPECT_EQ(subtitulo.trimmed(), QStringLiteral("Programa de Ajedrez Adaptativo Basado en Redes Bayesianas"));
    EXPECT_TRUE(subtitulo.startsWith(QString(39, QLatin1Char(' ')) + QLatin1Char('P')));
    EXPECT_EQ(f.jLabel1->size(), f.jLabel2->size());
    EXPECT_EQ(f.jLabel11->size(), f.jLabel2->size());
    const QSize mayor = f.jLabel1->sizeHint().expandedTo(f.jLabel11->sizeHint()).expandedTo(f.jLabel2->sizeHint());
    EXPECT_EQ(f.jLabel2->size(), mayor);

    // Menus in bar order, items in menu order.
    EXPECT_EQ(f.menuBar(), f.jMBMenu);
    EXPECT_EQ(textos_menu(f.jMBMenu->actions()), (QStringList{"Acciones", "Aprendizaje", "Adaptación", "Ayuda"}));
    EXPECT_EQ(textos_menu(f.jMAcciones->actions()),
              (QStringList{"Nueva partida", "Cargar posicion", "Salvar posicion", "Salir"}));
    EXPECT_EQ(textos_menu(f.jMAprendizaje->actions()), (QStringList{"Generar BD", "Actualizar TP"}));
    EXPECT_EQ(textos_menu(f.jMAdaptacion->actions()), (QStringList{"Generar BD", "Actualizar TP"}));
    EXPECT_EQ(textos_menu(f.jMAyuda->actions()), (QStringList{"Acerca de"}));

    // Not resizable.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_FALSE(f.isVisible());
}

// Without databases to learn from (missing, empty, not regular files, or one endless
// line) the readers say where they could not open and why, the classifiers are uniform,
// and the whole window is built: menus, dialogs and their listeners. A pipe or a device
// under a database's name does not hold the start-up.
TEST_F(Arranque, SinBasesDeDatosArrancaEntero) {
    namespace fs = std::filesystem;
    // The start-up lines when neither database opens, for `causa`.
    const auto sin_abrir = [](const std::string& causa) {
        const std::string no = "No se pudo abrir el archivo ";
        return std::vector<std::string>{ARRANQUE[0], ARRANQUE[1], no + "aprendizaje.txt: " + causa,
                                        ARRANQUE[2], ARRANQUE[3], no + "adaptacion.txt: " + causa};
    };
    const struct {
        const char* nombre;
        std::function<void()> preparar;
        std::vector<std::string> lineas;
    } casos[] = {
        {"faltan", [] {}, sin_abrir("el archivo no existe")},
        {"vacias",
         [&] {
             carpeta.escribir("aprendizaje.txt", "");
             carpeta.escribir("adaptacion.txt", "\n");
         },
         ARRANQUE},
        {"tuberia_y_dispositivo",
         [&] {
             ASSERT_EQ(::mkfifo(carpeta.archivo("aprendizaje.txt").c_str(), 0600), 0);
             fs::create_symlink("/dev/zero", carpeta.ruta() / "adaptacion.txt");
         },
         sin_abrir("no es un archivo regular")},
        {"linea_sin_fin",
         [&] {
             carpeta.escribir("aprendizaje.txt", std::string(5 << 20, '1'));
             carpeta.escribir("adaptacion.txt", "e4 iguales 0 1 ATACANTE " + std::string(5 << 20, 'e') + "\n");
         },
         ARRANQUE},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        for (const char* base : {"aprendizaje.txt", "adaptacion.txt"}) fs::remove(carpeta.ruta() / base);
        caso.preparar();
        const std::size_t antes = consola.lineas().size();
        MainFrame f;
        EXPECT_EQ(test::desde(consola.lineas(), antes), caso.lineas);
        uniforme(*f.ClasificadorAprendizaje, 838, {0.2f});
        uniforme(*f.ClasificadorAdaptacion, 4, {1.0f / 12, 1.0f / 2, 1.0f / 5, 1.0f / 4});
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Torremanta"));
        EXPECT_EQ(f.menuBar(), f.jMBMenu);
        EXPECT_EQ(textos_menu(f.jMBMenu->actions()), (QStringList{"Acciones", "Aprendizaje", "Adaptación", "Ayuda"}));
        EXPECT_EQ(textos_menu(f.jMAcciones->actions()),
                  (QStringList{"Nueva partida", "Cargar posicion", "Salvar posicion", "Salir"}));

        test::elegir(f.vent_NuevaPartida->jCBTiempo, 0);
        auto comenzar = EsperaModal::de<NuevaPartida>([](NuevaPartida* d) { clic(d->jBComenzar); });
        f.jMINuevaPartida->trigger();
        EXPECT_TRUE(comenzar->hecho());
        ASSERT_EQ(ventanas_partida(f).size(), 1);
        EXPECT_TRUE(ventanas_partida(f)[0]->isVisible());
    }
}

// "Salir" prints its line and leaves the event loop with status 0, a game window open.
TEST_F(Arranque, SalirTerminaConCeroConUnaPartidaAbierta) {
    MainFrame f;
    f.show();
    auto comenzar = EsperaModal::de<NuevaPartida>([](NuevaPartida* d) { clic(d->jBComenzar); });
    f.jMINuevaPartida->trigger();
    ASSERT_EQ(ventanas_partida(f).size(), 1);
    ASSERT_TRUE(ventanas_partida(f)[0]->isVisible());

    QTimer::singleShot(0, f.jMISalir, &QAction::trigger);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    const auto lineas = consola.lineas();
    ASSERT_GE(lineas.size(), 3u);
    EXPECT_EQ(test::desde(lineas, lineas.size() - 3), (std::vector<std::string>{"", "", "PROGRAMA FINALIZADO."}));
    EXPECT_FALSE(f.isVisible());
}

// The entry shows the main window; closing it by the title bar only hides it and the
// program goes on until "Salir".
TEST_F(Arranque, CerrarLaVentanaPrincipalNoTerminaElPrograma) {
    QApplication::setQuitOnLastWindowClosed(true);
    App app;
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    MainFrame& f = app.ventana();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.size(), f.sizeHint());
    bool seguia = false;
    QTimer::singleShot(0, &f, [&] {
        f.close();
        // Hiding the last window would end the loop here, before the next turn.
        QTimer::singleShot(0, &f, [&] {
            seguia = true;
            f.jMISalir->trigger();
        });
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(seguia);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Arranque, AcercaDe) {
    MainFrame f;
    const std::size_t antes = consola.lineas().size();
    test::CerrarMensaje caja;
    f.jMIAcerca->trigger();
    ASSERT_TRUE(caja.hecho());
    EXPECT_EQ(test::desde(consola.lineas(), antes), std::vector<std::string>{TEXTO_ACERCA_DE});
    EXPECT_EQ(caja.texto().toStdString(), TEXTO_ACERCA_DE);
    // What the program does, in written Spanish: the parameters from finished games, the
    // style from master games.
    for (const char* frase : {"redes bayesianas", "aprende de las partidas terminadas los parámetros",
                              "función de evaluación", "entrenado con partidas de maestros"})
        EXPECT_NE(caja.texto().indexOf(QString::fromUtf8(frase)), -1) << frase;
}

// The training-games dialog opens at 470 x 300 with its corner at (200, 200); closed by
// its title bar it starts nothing.
TEST_F(Arranque, ElDialogoDeEntrenamientoSeAbreEnSuLugar) {
    MainFrame f;
    const std::size_t antes = consola.lineas().size();
    QPoint lugar;
    QSize tamano;
    auto cerrar = EsperaModal::de<GenerarBD>([&](GenerarBD* d) {
        lugar = d->pos();
        tamano = d->size();
        d->close();
    });
    f.jMIGenerarBDAprendizaje->trigger();
    ASSERT_TRUE(cerrar->hecho());
    EXPECT_EQ(lugar, QPoint(200, 200));
    EXPECT_EQ(tamano, QSize(470, 300));
    EXPECT_TRUE(test::desde(consola.lineas(), antes).empty());
}

// The main window's boxes sit over it with no title of their own; a box that tells a
// failure (here a rebuild and a generation without their files; acciones_test has the
// others) is a warning, any other an information box.
TEST_F(Arranque, LosMensajesNoTienenTituloPropio) {
    MainFrame f;
    const std::pair<QAction* MainFrame::*, QMessageBox::Icon> acciones[] = {
        {&MainFrame::jMIAcerca, QMessageBox::Information},
        {&MainFrame::jMISalvarPosicion, QMessageBox::Information},
        {&MainFrame::jMIActualizarTPAprendizaje, QMessageBox::Warning},
        {&MainFrame::jMIGenerarBDAdaptacion, QMessageBox::Warning},
    };
    for (const auto& [accion, icono] : acciones) {
        test::CerrarMensaje caja;
        (f.*accion)->trigger();
        ASSERT_TRUE(caja.hecho()) << (f.*accion)->text().toStdString();
        const test::Mensaje& m = caja.visto();
        EXPECT_FALSE(m.texto.isEmpty());
        EXPECT_EQ(m.titulo, QString()) << m.texto.toStdString();
        EXPECT_EQ(m.icono, icono) << m.texto.toStdString();
        EXPECT_EQ(m.padre, &f) << m.texto.toStdString();
    }
}

// Games whose machine moves are one 2-ply search each, from a seeded random source.
class NuevaPartidaDesdeMenu : public test::EntornoShell {
protected:
    MainFrame f{std::make_shared<Aleatorio>(20261217), test::reloj_de_una_iteracion()};
};

// The first "Comenzar", untouched: the user on White, "Inicial", 500 ms; nothing moves.
TEST_F(NuevaPartidaDesdeMenu, PorDefecto) {
    const std::size_t antes = consola.lineas().size();
    QPoint lugar;
    QSize tamano;
    auto comenzar = EsperaModal::de<NuevaPartida>([&](NuevaPartida* d) {
        lugar = d->pos();
        tamano = d->size();
        clic(d->jBComenzar);
    });
    f.jMINuevaPartida->trigger();
    ASSERT_TRUE(comenzar->hecho());
    EXPECT_EQ(lugar, QPoint(200, 200));
    EXPECT_EQ(tamano, QSize(500, 300));
    const auto lineas = test::desde(consola.lineas(), antes);
    ASSERT_FALSE(lineas.empty());
    EXPECT_EQ(lineas.front(), "NUEVA PARTIDA");
    EXPECT_EQ(lineas.back(), "TIEMPO DE BUSQUEDA: 500ms");

    const auto ventanas = ventanas_partida(f);
    ASSERT_EQ(ventanas.size(), 1);
    FrameTablero* v = ventanas[0];
    EXPECT_EQ(v, f.v_FrameTablero.data());
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->pos(), QPoint(100, 110));
    EXPECT_EQ(v->size(), QSize(850, 570));
    ASSERT_NE(v->board, nullptr);
    const Partida& p = v->board->partida;
    EXPECT_EQ(p.tipo_partida, 1);
    EXPECT_EQ(p.tipo_heuristica, 1);
    EXPECT_EQ(p.TIEMPO_BUSQUEDA, 500);
    EXPECT_EQ(v->jCBTiempoJugada->currentText(), QStringLiteral("500 ms"));
    EXPECT_EQ(p.m_position, Position());
    EXPECT_EQ(p.h.jugadas.size(), 1u);
    EXPECT_EQ(p.ClasificadorAprendizaje, f.ClasificadorAprendizaje);
    EXPECT_EQ(p.log_parametros, f.log_parametros);
    EXPECT_EQ(p.log_oponente, f.log_oponente);
}

// With the machine on White, the learned heuristic and 10 ms, the machine has moved when
// the window is there; the choices are shown again at the next opening. Closing the
// dialog by its title bar, or Enter in a name field, starts nothing.
TEST_F(NuevaPartidaDesdeMenu, MaquinaConBlancasYLasEleccionesSeConservan) {
    auto cerrar = EsperaModal::de<NuevaPartida>([](NuevaPartida* d) {
        clic(d->jRBNegrasUsuario);
        test::elegir(d->jCBTipoHeuristica, 2);
        test::elegir(d->jCBTiempo, 0);
        d->jTFNombre1->setFocus();
        QTest::keyClick(d->jTFNombre1, Qt::Key_Return);
        ASSERT_TRUE(d->isVisible());
        d->close();
    });
    f.jMINuevaPartida->trigger();
    ASSERT_TRUE(cerrar->hecho());
    EXPECT_TRUE(ventanas_partida(f).isEmpty());
    EXPECT_EQ(f.v_FrameTablero, nullptr);
    EXPECT_EQ(f.tipo_partida(), 2);

    bool igual = false;
    auto comenzar = EsperaModal::de<NuevaPartida>([&](NuevaPartida* d) {
        igual = d->jRBBlancasMaquina->isChecked() && d->jRBNegrasUsuario->isChecked() &&
                d->jCBTipoHeuristica->currentText() == QStringLiteral("Aprendida") &&
                d->jCBTiempo->currentText() == QStringLiteral("10 ms") && d->jTFNombre1->text() == "Torremanta";
        clic(d->jBComenzar);
    });
    f.jMINuevaPartida->trigger();
    ASSERT_TRUE(comenzar->hecho());
    EXPECT_TRUE(igual);
    ASSERT_EQ(ventanas_partida(f).size(), 1);
    const Partida& p = f.v_FrameTablero->board->partida;
    EXPECT_EQ(p.tipo_partida, 2);
    EXPECT_EQ(p.tipo_heuristica, 3);
    EXPECT_EQ(p.TIEMPO_BUSQUEDA, 10);
    EXPECT_EQ(p.h.jugadas.size(), 2u);
    EXPECT_NE(p.m_position, Position());
    EXPECT_EQ(p.h.turno, Position::BLACK);
    // The budget is set before the machine's first search.
    const auto lineas = consola.lineas();
    const auto tiempo = std::find(lineas.begin(), lineas.end(), "TIEMPO DE BUSQUEDA: 10ms");
    ASSERT_NE(tiempo, lineas.end());
    EXPECT_NE(std::find(tiempo, lineas.end(), "ETAPA: 1"), lineas.end());
}

// Two games: two windows, both open; the second is the current one.
TEST_F(NuevaPartidaDesdeMenu, CadaComenzarAbreUnaVentanaMas) {
    for (int i = 0; i < 2; ++i) {
        auto comenzar = EsperaModal::de<NuevaPartida>([](NuevaPartida* d) { clic(d->jBComenzar); });
        f.jMINuevaPartida->trigger();
        ASSERT_TRUE(comenzar->hecho());
    }
    const auto ventanas = ventanas_partida(f);
    ASSERT_EQ(ventanas.size(), 2);
    EXPECT_TRUE(ventanas[0]->isVisible());
    EXPECT_TRUE(ventanas[1]->isVisible());
    EXPECT_EQ(f.v_FrameTablero.data(), ventanas[1]);
    EXPECT_NE(ventanas[0]->board->partida.log_parametros, ventanas[1]->board->partida.log_parametros);
}

// A game window closed by its buttons is freed once it is no longer the current game:
// at the next game when it was the current one, at once otherwise. One hidden by its
// title bar stays, and so does the current game after its "Salir".
TEST_F(NuevaPartidaDesdeMenu, LasVentanasCerradasSeLiberanCuandoDejanDeSerLaActual) {
    const auto nueva = [&] {
        auto comenzar = EsperaModal::de<NuevaPartida>([](NuevaPartida* d) { clic(d->jBComenzar); });
        f.jMINuevaPartida->trigger();
        EXPECT_TRUE(comenzar->hecho());
        return QPointer<FrameTablero>(f.v_FrameTablero.data());
    };
    const auto liberar = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    const QPointer<FrameTablero> a = nueva();
    clic(a->jBSalir);
    liberar();
    ASSERT_FALSE(a.isNull());  // still the current game
    const QPointer<FrameTablero> b = nueva();
    liberar();
    EXPECT_TRUE(a.isNull());
    const QPointer<FrameTablero> c = nueva();
    clic(b->jBAbandonar);
    liberar();
    EXPECT_TRUE(b.isNull());
    c->close();
    const QPointer<FrameTablero> d = nueva();
    liberar();
    EXPECT_FALSE(c.isNull());
    EXPECT_FALSE(d.isNull());
    EXPECT_EQ(ventanas_partida(f), (QList<FrameTablero*>{c.data(), d.data()}));
}

}  // namespace
}  // namespace torremanta
