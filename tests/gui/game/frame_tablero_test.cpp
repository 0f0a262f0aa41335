// The game window driven like a user: real mouse presses, drags and releases on the
// board, real clicks on the buttons, offscreen.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <array>

#include "support/entorno.h"
#include "gui/game/frame_tablero.h"
#include "support/jugar.h"

namespace torremanta::test {
namespace {

const std::vector<std::string> ADAPTACIONES = {
    "Minimizando la probabilidad de perder", "Maximizando la probabilidad de ganar",
    "Aleatorio: Maximizando la probabilidad de ganar", "Aleatorio: Minimizando la probabilidad de perder"};

QPoint centro(const std::string& nombre) {
    const int s = casilla(nombre);
    return {(s % 8) * 60 + 30, (s / 8) * 60 + 30};
}

// A shown game window over a test's surroundings.
struct Ventana {
    explicit Ventana(Entorno& e, int tipo_partida, int tipo_heuristica)
        : w(tipo_partida, tipo_heuristica, e.aprendizaje, e.adaptacion, e.log_parametros, e.log_oponente, nullptr,
            e.azar) {
        w.resize(850, 570);
        w.show();
    }
    Partida& p() { return w.board->partida; }
    // Press on `desde`, drag through the middle and release on `hasta`.
    void arrastrar(QPoint desde, QPoint hasta) {
        QTest::mousePress(w.board, Qt::LeftButton, {}, desde);
        QTest::mouseMove(w.board, (desde + hasta) / 2);
        QTest::mouseMove(w.board, hasta);
        QTest::mouseRelease(w.board, Qt::LeftButton, {}, hasta);
    }
    void arrastrar(const std::string& desde, const std::string& hasta) { arrastrar(centro(desde), centro(hasta)); }
    std::vector<QString> panel() const {
        return {w.jLFase->text(),     w.jLProf->text(),       w.jLTempleado->text(), w.jLUtilidad->text(),
                w.jLVentaja->text(),  w.jLEstrategia->text(), w.jLMaquina->text()};
    }
    FrameTablero w;
};


int posicion(const std::vector<std::string>& lineas, const std::string& l) {
    const auto it = std::find(lineas.begin(), lineas.end(), l);
    return it == lineas.end() ? -1 : static_cast<int>(it - lineas.begin());
}

TEST(FrameTablero, AUserMoveBringsTheReplyAndRefreshesThePanel) {
    Entorno e;
    Ventana v(e, 1, 1);
    EXPECT_EQ(v.w.jLTipoHeuristica->text(), QString::fromUtf8("Heurística de juego:  Inicial"));
    EXPECT_EQ(v.w.windowTitle(), "Partida");
    const auto inicial = v.panel();
    EXPECT_EQ(inicial, (std::vector<QString>{"Fase de la partida:", QString::fromUtf8("Profundidad de la búsqueda:"),
                                             "Tiempo empleado: ", "Utilidad actual:", "Ventaja:", "", ""}));
    e.limpiar_consola();
    v.arrastrar("e2", "e4");

    const Partida& p = v.p();
    ASSERT_EQ(p.h.jugadas.size(), 3u);
    EXPECT_EQ(p.h.jugadas[1]->tab[36], 8);
    EXPECT_EQ(p.h.turno, Position::WHITE);
    EXPECT_EQ(p.m_position, p.h.ultimo_pos());
    const int o = Partida::cuadrado_inicio(p.h.jugadas[1]->tab, p.h.jugadas[2]->tab);
    const int d = Partida::cuadrado_fin(p.h.jugadas[1]->tab, p.h.jugadas[2]->tab);
    EXPECT_EQ(p.ultimo_inicio, o);
    EXPECT_EQ(p.ultimo_fin, d);

    EXPECT_EQ(v.w.jLFase->text(), "Fase de la partida: APERTURA");
    EXPECT_EQ(v.w.jLProf->text(), QString::fromUtf8("Profundidad de la búsqueda: 2"));
    EXPECT_EQ(v.w.jLTempleado->text(), "Tiempo empleado: " + QString::number(p.arbol->templeado));
    const int u = v.p().heuristica_fija.obtener_utilidad(p.h);
    EXPECT_EQ(v.w.jLUtilidad->text(), "Utilidad actual: " + QString::number(u));
    EXPECT_EQ(v.w.jLVentaja->text(), u <= 0 ? "Ventaja: USUARIO" : "Ventaja: TORREMANTA");
    const std::string estilo = v.w.jLEstrategia->text().toStdString();
    EXPECT_TRUE(estilo == "ATACANTE" || estilo == "DEFENSIVO" || estilo == "MIXTO") << estilo;
    EXPECT_EQ(v.w.jLMaquina->text(), "");

    const auto l = e.consola->lineas();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "ETAPA: 1");
    EXPECT_EQ(l[1], "-------------------------------------------");
    EXPECT_TRUE(l[2].starts_with("PROFUNDIDAD: 2 TIEMPO EMPLEADO: ")) << l[2];
    EXPECT_EQ(l[3], "ESTRATEGIA ACTUAL DEL CONTRINCANTE: " + estilo);

    const std::string log = e.carpeta.leer("log.pgn");
    ASSERT_TRUE(log.starts_with(PGN::texto_cabecera()));
    EXPECT_TRUE(log.substr(PGN::texto_cabecera().size()).starts_with("1. e2-e4 ")) << log;
    EXPECT_EQ(e.log_parametros->total.size(), 1u);
}

TEST(FrameTablero, RefusedInputsChangeNothingAndRefreshNothing) {
    Entorno e;
    Ventana v(e, 1, 1);
    const auto panel = v.panel();
    const std::string log = e.carpeta.leer("log.pgn");
    e.limpiar_consola();
    const std::vector<std::pair<QPoint, QPoint>> intentos = {
        {centro("e2"), centro("e5")},  // illegal
        {centro("e2"), centro("e2")},  // a click, no move
        {centro("e4"), centro("e5")},  // press on an empty square
        {centro("e7"), centro("e5")},  // the side not to move
        {QPoint(485, 100), centro("e4")},  // beside the board
        {centro("e2"), QPoint(485, 400)},  // released beyond the h-file
    };
    for (const auto& [desde, hasta] : intentos) {
        v.arrastrar(desde, hasta);
        EXPECT_FALSE(v.p().mov_valido);
        EXPECT_EQ(v.p().h.jugadas.size(), 1u);
        EXPECT_EQ(v.p().m_position, Position());
        EXPECT_EQ(v.panel(), panel);
    }
    EXPECT_EQ(e.consola->texto(), "");
    EXPECT_EQ(e.carpeta.leer("log.pgn"), log);
    EXPECT_TRUE(e.log_parametros->total.empty());
}

TEST(FrameTablero, TheUserMates) {
    Entorno e;
    Ventana v(e, 1, 1);
    poner_fen(v.p(), "6k1/5ppp/8/8/8/8/8/R5K1 w - -");
    e.limpiar_consola();
    v.arrastrar("a1", "a8");
    EXPECT_TRUE(v.p().fin);
    EXPECT_TRUE(v.p().ganan_blancas);
    EXPECT_EQ(e.consola->lineas(), (std::vector<std::string>{"ETAPA: 1", "PIERDEN LAS NEGRAS",
                                                             "ESTRATEGIA ACTUAL DEL CONTRINCANTE: " +
                                                                 v.w.jLEstrategia->text().toStdString()}));
    const auto filas = e.registros();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].front(), "APERTURA");
    EXPECT_EQ(filas[0].back(), "PIERDEN");
    EXPECT_EQ(v.w.jLVentaja->text(), "   GANAN LAS BLANCAS");
    EXPECT_EQ(v.w.jLVentaja->palette().color(QPalette::WindowText), QColor(180, 0, 0));
    EXPECT_TRUE(v.w.jLVentaja->font().bold());
    EXPECT_EQ(v.w.jLVentaja->font().pixelSize(), 15);
    // No search was made: depth and time keep their start texts.
    EXPECT_FALSE(v.p().arbol);
    EXPECT_EQ(v.w.jLProf->text(), QString::fromUtf8("Profundidad de la búsqueda:"));
    EXPECT_EQ(v.w.jLTempleado->text(), "Tiempo empleado: ");
    EXPECT_EQ(v.w.jLFase->text(), "Fase de la partida: APERTURA");
    // The outlines show the user's origin and the last hovered square.
    EXPECT_EQ(v.p().ultimo_inicio, 56);
    EXPECT_EQ(v.p().ultimo_fin, 0);

    // A resignation afterwards writes nothing more.
    const std::string escrito = e.carpeta.leer("aprendizaje.txt");
    QTest::mouseClick(v.w.jBAbandonar, Qt::LeftButton);
    EXPECT_EQ(e.carpeta.leer("aprendizaje.txt"), escrito);
    EXPECT_TRUE(v.p().ganan_blancas);
    EXPECT_FALSE(v.p().ganan_negras);
}

TEST(FrameTablero, TheMachineMates) {
    Entorno e;
    Ventana v(e, 2, 1);
    poner_fen(v.p(), "7k/6pp/8/8/8/8/8/n3R1K1 b - -");
    e.limpiar_consola();
    v.arrastrar("a1", "b3");
    EXPECT_TRUE(v.p().fin);
    EXPECT_TRUE(v.p().ganan_blancas);
    EXPECT_EQ(v.p().m_position.tab[casilla("e8")], 9);
    EXPECT_EQ(posicion(e.consola->lineas(), "PIERDEN LAS NEGRAS"), -1);
    const auto filas = e.registros();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].back(), "GANAN");
    EXPECT_EQ(v.w.jLVentaja->text(), "   GANAN LAS BLANCAS");
    EXPECT_EQ(v.w.jLProf->text(), QString::fromUtf8("Profundidad de la búsqueda: 2"));
}

TEST(FrameTablero, ADrawByRepetition) {
    Entorno e;
    Ventana v(e, 1, 1);
    Partida& p = v.p();
    for (int i = 0; i < 2; ++i)
        for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{
                 {"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}})
            ASSERT_TRUE(jugar(p.h, p.m_position, a, b));
    e.limpiar_consola();
    v.arrastrar("g1", "f3");
    EXPECT_EQ(p.h.jugadas.size(), 10u);  // no reply
    EXPECT_TRUE(p.fin);
    EXPECT_TRUE(p.tablas);
    EXPECT_EQ(posicion(e.consola->lineas(), "TABLAS"), 1);
    EXPECT_EQ(e.registros().at(0).back(), "TABLAS");
    EXPECT_EQ(v.w.jLVentaja->text(), "TABLAS");
}

TEST(FrameTablero, ResigningLosesForTheSideToMoveAndDisposesTheWindow) {
    Entorno e;
    Ventana v(e, 1, 1);
    QSignalSpy cerrada(&v.w, &FrameTablero::cerrada);
    v.arrastrar("e2", "e4");
    const auto panel = v.panel();
    QTest::mouseClick(v.w.jBAbandonar, Qt::LeftButton);
    EXPECT_TRUE(v.p().ganan_negras);
    EXPECT_EQ(e.registros().at(0).back(), "GANAN");
    EXPECT_FALSE(v.w.isVisible());
    EXPECT_EQ(cerrada.count(), 1);
    EXPECT_NE(v.w.board, nullptr);
    EXPECT_EQ(v.panel(), panel);
}

TEST(FrameTablero, ResigningBeforeTheFirstMoveWritesNothing) {
    Entorno e;
    Ventana v(e, 1, 3);
    QTest::mouseClick(v.w.jBAbandonar, Qt::LeftButton);
    EXPECT_TRUE(v.p().fin);
    EXPECT_TRUE(v.p().ganan_negras);
    EXPECT_FALSE(e.existe("aprendizaje.txt"));
    EXPECT_FALSE(v.w.isVisible());
}

TEST(FrameTablero, LeavingDropsTheGameUnrecorded) {
    Entorno e;
    Ventana v(e, 1, 1);
    QSignalSpy cerrada(&v.w, &FrameTablero::cerrada);
    v.arrastrar("e2", "e4");
    QTest::mouseClick(v.w.jBSalir, Qt::LeftButton);
    EXPECT_EQ(v.w.board, nullptr);
    EXPECT_FALSE(v.w.isVisible());
    EXPECT_EQ(cerrada.count(), 1);
    EXPECT_FALSE(e.existe("aprendizaje.txt"));
}

TEST(FrameTablero, TheTitleBarCloseOnlyHides) {
    Entorno e;
    Ventana v(e, 1, 1);
    QSignalSpy cerrada(&v.w, &FrameTablero::cerrada);
    v.w.close();
    EXPECT_FALSE(v.w.isVisible());
    EXPECT_NE(v.w.board, nullptr);
    EXPECT_EQ(cerrada.count(), 0);
    EXPECT_FALSE(v.p().fin);
}

// The side panel's boxes: their own light grey inside a black line, on the window's grey.
TEST(FrameTablero, TheSidePanelBoxesShowTheirColours) {
    Entorno e;
    Ventana v(e, 1, 1);
    const QImage imagen = v.w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    struct Punto {
        int x, y;
        QColor color;
    };
    const QColor caja(236, 236, 236), gris(192, 192, 192), negro(0, 0, 0);
    const Punto puntos[] = {
        {565, 104, caja}, {561, 60, negro}, {555, 60, gris},    // game data
        {566, 302, caja}, {562, 200, negro}, {779, 200, negro},  // move data
        {565, 375, caja}, {795, 444, caja}, {560, 430, negro},  // user's style, machine's strategy
    };
    for (const Punto& p : puntos)
        EXPECT_EQ(imagen.pixelColor(p.x, p.y).name().toStdString(), p.color.name().toStdString()) << p.x << ',' << p.y;
}

// The rightmost column of `l` that its text paints, were the label as wide as it liked;
// -1 for no ink. Drawn without the background, so only the text counts.
int ultima_columna_con_tinta(QLabel* l) {
    const QRect limites = l->geometry();
    l->resize(limites.width() + 200, limites.height());
    QImage imagen(l->size(), QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    l->render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
    l->setGeometry(limites);
    int ultima = -1;
    for (int x = 0; x < imagen.width(); ++x)
        for (int y = 0; y < imagen.height(); ++y)
            if (qAlpha(imagen.pixel(x, y)) != 0) ultima = x;
    return ultima;
}

// The side panel's fixed texts at their bounds, every one wide enough for its text as
// drawn (only "Estrategia actual de la máquina" needs more than 205), and every label
// of the window in a font family that the font matcher really gives, not a stand-in.
TEST(FrameTablero, EveryTextShowsWholeInItsBoundsAndNamedFamily) {
    Entorno e;
    Ventana v(e, 1, 3);
    struct Caso {
        const char* texto;
        QRect limites;
    };
    const Caso casos[] = {
        {"Datos de la partida", {616, 1, 129, 29}},
        {"Tiempo de jugada:", {12, 40, 114, 17}},
        {"Datos de la jugada", {617, 113, 129, 29}},
        {"Estrategia actual del usuario", {592, 317, 205, 18}},
        {"Estrategia actual de la máquina", {587, 389, 216, 18}},
        {"1", {7, 463, 34, 15}},
        {"8", {7, 43, 34, 15}},
        {"a", {48, 505, 34, 15}},
        {"b", {108, 505, 40, 15}},
        {"h", {468, 505, 20, 15}},
    };
    const QList<QLabel*> etiquetas = v.w.findChildren<QLabel*>();
    for (const Caso& c : casos) {
        const auto it = std::find_if(etiquetas.begin(), etiquetas.end(),
                                     [&](QLabel* l) { return l->text() == QString::fromUtf8(c.texto); });
        ASSERT_NE(it, etiquetas.end()) << c.texto;
        EXPECT_EQ((*it)->geometry(), c.limites) << c.texto;
    }
    // The texts the panel shows once the game has begun, in the labels that show them.
    v.w.jLProf->setText("Profundidad de la búsqueda: 10");
    v.w.jLTempleado->setText("Tiempo empleado: 20000");
    v.w.jLUtilidad->setText("Utilidad actual: -10000");
    v.w.jLFase->setText("Fase de la partida: APERTURA");
    v.w.jLEstrategia->setText("DEFENSIVO");
    v.w.jLMaquina->setText("Minimizando la probabilidad de perder");
    for (QLabel* l : etiquetas) {
        if (l->text().isEmpty()) continue;
        EXPECT_LT(ultima_columna_con_tinta(l), l->width()) << l->text().toStdString();
        EXPECT_EQ(QFontInfo(l->font()).family(), l->font().family()) << l->text().toStdString();
    }
}

// The board's frame is an etched line, as the training dialog draws its etched frames:
// on every side a dark line and a light one (the light one outside at the bottom and
// the right), the frame's own grey within.
TEST(FrameTablero, TheBoardFrameIsEtched) {
    Entorno e;
    Ventana v(e, 1, 1);
    auto* marco = qobject_cast<QFrame*>(v.w.board->parentWidget());
    ASSERT_NE(marco, nullptr);
    const QImage imagen = marco->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = imagen.width(), h = imagen.height();
    const QColor gris(128, 128, 128);
    struct Borde {
        QPoint oscuro, claro, dentro;
    };
    // Top, left, bottom and right, away from the corners and the coordinates.
    const Borde bordes[] = {{{200, 0}, {200, 1}, {200, 3}},
                            {{0, 200}, {1, 200}, {3, 200}},
                            {{200, h - 2}, {200, h - 1}, {200, h - 4}},
                            {{w - 2, 200}, {w - 1, 200}, {w - 4, 200}}};
    for (const Borde& b : bordes) {
        const QColor oscuro = imagen.pixelColor(b.oscuro), claro = imagen.pixelColor(b.claro);
        EXPECT_LT(oscuro.lightness(), gris.lightness()) << b.oscuro.x() << ',' << b.oscuro.y();
        EXPECT_GT(claro.lightness(), gris.lightness()) << b.claro.x() << ',' << b.claro.y();
        EXPECT_EQ(imagen.pixelColor(b.dentro), gris) << b.dentro.x() << ',' << b.dentro.y();
    }
}

TEST(FrameTablero, TheTimeComboSetsTheBudget) {
    Entorno e;
    Ventana v(e, 1, 1);
    // Filling the combo does not count as a choice: a loaded position keeps budget 0.
    EXPECT_EQ(v.p().TIEMPO_BUSQUEDA, 0);
    EXPECT_EQ(v.w.jCBTiempoJugada->currentText(), "10 ms");
    ASSERT_EQ(v.w.jCBTiempoJugada->count(), 8);
    for (int i = 7; i >= 0; --i) {
        v.w.jCBTiempoJugada->setCurrentIndex(i);
        EXPECT_EQ(v.p().TIEMPO_BUSQUEDA, FrameTablero::tiempos[i]);
        EXPECT_EQ(v.w.jCBTiempoJugada->itemText(i), FrameTablero::cadena_tiempos[i]);
    }
    v.w.jCBTiempoJugada->setCurrentIndex(6);
    EXPECT_EQ(v.p().TIEMPO_BUSQUEDA, 1500);
}

TEST(FrameTablero, TheMachineAsWhiteWithTheLearnedHeuristicAdaptsFromItsThirdMove) {
    Entorno e;
    Ventana v(e, 2, 3);
    e.limpiar_consola();
    v.w.board->jugar_maquina();
    EXPECT_EQ(v.w.jLFase->text(), "Fase de la partida:");  // the opening move refreshes nothing
    const auto contar = [&] {
        int n = 0;
        for (const auto& l : e.consola->lineas()) n += std::count(ADAPTACIONES.begin(), ADAPTACIONES.end(), l) > 0;
        return n;
    };
    const auto mover_peon = [&] {
        for (const char* c : {"e7", "d7", "c7", "b7", "a7", "f7", "g7", "h7"}) {
            const std::string desde = c;
            const std::string hasta = std::string(1, c[0]) + "6";
            if (v.p().m_position.tab[casilla(hasta)] != VACIO) continue;
            const auto antes = v.p().h.jugadas.size();
            v.arrastrar(desde, hasta);
            if (v.p().h.jugadas.size() > antes) return;
        }
        FAIL() << "no pawn move";
    };
    mover_peon();
    EXPECT_EQ(contar(), 0);
    EXPECT_NE(v.p().primer_movimiento, -1);  // fixed by the refresh
    EXPECT_EQ(v.w.jLMaquina->text(), "Minimizando la probabilidad de perder");
    mover_peon();
    EXPECT_EQ(contar(), 1);
    const auto l = e.consola->lineas();
    int adaptacion = -1;
    for (std::size_t i = 0; i < l.size(); ++i)
        if (std::count(ADAPTACIONES.begin(), ADAPTACIONES.end(), l[i])) adaptacion = static_cast<int>(i);
    // The adaptation line comes before the third search's summary.
    ASSERT_GT(adaptacion, 0);
    ASSERT_LT(adaptacion + 2, static_cast<int>(l.size()));
    EXPECT_EQ(l[adaptacion + 1], "-------------------------------------------");
    const Partida& p = v.p();
    EXPECT_EQ(v.w.jLMaquina->text(), p.ganar || p.mixto_ganar ? "Maximizando la probabilidad de ganar"
                                                               : "Minimizando la probabilidad de perder");
}

// With the machine on White the score is the user's when it is level or favours Black
// (positive): the line names the side ahead after the machine's reply.
TEST(FrameTablero, TheAdvantageLineWhenTheMachinePlaysWhite) {
    struct Caso {
        const char* fen;
        const char* desde;
        const char* hasta;
        bool negras_mejor;  // the score favours Black, the user
        const char* linea;
    };
    const Caso casos[] = {
        {"q3k3/8/8/8/8/8/8/4K3 b - -", "e8", "f7", true, "Ventaja: USUARIO"},
        {"4k3/8/8/8/8/8/8/Q3K3 b - -", "e8", "d7", false, "Ventaja: TORREMANTA"},
    };
    for (const Caso& c : casos) {
        Entorno e;
        Ventana v(e, 2, 1);
        poner_fen(v.p(), c.fen);
        v.arrastrar(c.desde, c.hasta);
        ASSERT_EQ(v.p().h.jugadas.size(), 3u) << c.fen;
        ASSERT_FALSE(v.p().fin) << c.fen;
        const int u = v.p().heuristica_fija.obtener_utilidad(v.p().h);
        EXPECT_EQ(u > 0, c.negras_mejor) << c.fen << " " << u;
        EXPECT_NE(u, 0) << c.fen;
        EXPECT_EQ(v.w.jLVentaja->text().toStdString(), c.linea) << c.fen;
    }
}

// The machine's strategy after each adaptation against the user on White: aiming to win
// after a defensive style and after a mixed one drawn to win, not to lose otherwise.
TEST(FrameTablero, TheMachinesStrategyAfterEachAdaptation) {
    using Bandera = bool Partida::*;
    struct Caso {
        std::array<float, 3> celdas;  // attacking, defensive, mixed: the style's answer
        bool sorteo_bajo;             // the draw against a mixed style falls below one half
        Bandera bandera;
        const char* etiqueta;
    };
    const Caso casos[] = {
        {{0.9f, 0.1f, 0.1f}, true, &Partida::no_perder, "Minimizando la probabilidad de perder"},
        {{0.1f, 0.9f, 0.1f}, true, &Partida::ganar, "Maximizando la probabilidad de ganar"},
        {{0.1f, 0.1f, 0.9f}, true, &Partida::mixto_ganar, "Maximizando la probabilidad de ganar"},
        {{0.1f, 0.1f, 0.9f}, false, &Partida::mixto_no_perder, "Minimizando la probabilidad de perder"},
    };
    for (const Caso& c : casos) {
        Entorno e;
        e.adaptacion = estilo_fijo(c.celdas[0], c.celdas[1], c.celdas[2]);
        Ventana v(e, 1, 3);
        // The adaptation's draw is the first one after the user's move.
        e.azar->sembrar(semilla_con_sorteo(c.sorteo_bajo));
        v.arrastrar("e2", "e4");
        ASSERT_EQ(v.p().h.jugadas.size(), 3u);
        ASSERT_TRUE(v.p().*c.bandera) << c.etiqueta;
        EXPECT_EQ(v.w.jLMaquina->text().toStdString(), c.etiqueta);
    }
}

// "Abandonar" makes the side to move lose: White after the machine's reply to the user
// on White, Black after the machine's opening move against the user on Black.
TEST(FrameTablero, ResigningLosesForTheSideToMove) {
    struct Caso {
        int tipo_partida;
        bool ganan_blancas;
    };
    for (const Caso& c : {Caso{1, false}, Caso{2, true}}) {
        Entorno e;
        Ventana v(e, c.tipo_partida, 1);
        if (c.tipo_partida == 1)
            v.arrastrar("e2", "e4");
        else
            v.w.board->jugar_maquina();
        ASSERT_EQ(v.p().h.turno, c.ganan_blancas ? Position::BLACK : Position::WHITE);
        QTest::mouseClick(v.w.jBAbandonar, Qt::LeftButton);
        EXPECT_TRUE(v.p().fin);
        EXPECT_EQ(v.p().ganan_blancas, c.ganan_blancas) << c.tipo_partida;
        EXPECT_EQ(v.p().ganan_negras, !c.ganan_blancas) << c.tipo_partida;
        // The machine won either way.
        EXPECT_EQ(e.registros().at(0).back(), "GANAN") << c.tipo_partida;
    }
}

TEST(FrameTablero, TheUserMatesWithBlack) {
    Entorno e;
    Ventana v(e, 2, 1);
    // The machine's move first, as in every game of this type.
    poner_fen(v.p(), "r5k1/8/8/8/8/8/5PPP/5K2 w - -");
    ASSERT_TRUE(jugar(v.p().h, v.p().m_position, "f1", "g1"));
    e.limpiar_consola();
    v.arrastrar("a8", "a1");
    EXPECT_TRUE(v.p().fin);
    EXPECT_TRUE(v.p().ganan_negras);
    EXPECT_FALSE(v.p().ganan_blancas);
    const auto l = e.consola->lineas();
    EXPECT_NE(posicion(l, "PIERDEN LAS BLANCAS"), -1);
    EXPECT_EQ(posicion(l, "PIERDEN LAS NEGRAS"), -1);
    EXPECT_EQ(v.p().h.jugadas.size(), 3u);  // no reply
    EXPECT_EQ(e.registros().at(0).back(), "PIERDEN");
    EXPECT_EQ(v.w.jLVentaja->text(), "   GANAN LAS NEGRAS");
}

}  // namespace
}  // namespace torremanta::test

namespace torremanta::test {
namespace {

// A loaded position replaces only the displayed board: the record still holds the
// start set-up. The first move must be read from the board the user sees.
TEST(FrameTablero, TheFirstMoveOfALoadedPositionStartsFromTheLoadedBoard) {
    struct Caso {
        const char* tablero;
        const char* desde;
        const char* hasta;
        const char* log;
    };
    const Caso casos[] = {
        {"4k3/P7/8/8/8/8/8/4K3 w - -", "a7", "a8", "1. a7-a8=Q+"},  // promotion: a queen, on the loaded board
        {"4k3/8/8/8/3K4/8/8/8 w - -", "d4", "d5", "1. d4-d5 "},      // from a square empty at the start
    };
    for (const auto& c : casos) {
        Entorno e;
        Ventana v(e, 1, 3);
        v.p().m_position = posicion_fen(c.tablero);
        v.arrastrar(c.desde, c.hasta);
        ASSERT_GE(v.p().h.jugadas.size(), 2u) << c.tablero;
        EXPECT_EQ(*v.p().h.jugadas[0], posicion_fen(c.tablero));
        Position esperado = posicion_fen(c.tablero);
        esperado.tab[casilla(c.hasta)] = esperado.tab[casilla(c.desde)] == 8 ? 12 : esperado.tab[casilla(c.desde)];
        esperado.tab[casilla(c.desde)] = VACIO;
        EXPECT_EQ(*v.p().h.jugadas[1], esperado) << c.tablero;
        const std::string log = e.carpeta.leer("log.pgn");
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace torremanta::test
