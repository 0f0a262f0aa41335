/*
 * Builds the training-games dialog and keeps its two colour panels consistent. Each panel has two
 * radio buttons, and every click rewrites all four through blancas_fija, so exactly one colour
 * plays the fixed heuristic. A spin box sets the number of games and a combo lists the time
 * budgets. Comenzar accepts the dialog; the chosen values are only read after that.
 */
#include "gui/shell/generar_bd.h"

#include <climits>
#include <exception>

#include "gui/game/frame_tablero.h"
#include "base/consola.h"
#include "gui/shell/controles.h"

namespace torremanta {

namespace {
// The game window's time texts, but for the fifth, which here has no unit.
QStringList tiempos_entrenamiento() {
    // Assumes at least five texts; index 4 is replaced by a bare number.
    QStringList t = textos(FrameTablero::cadena_tiempos);
    t[4] = QStringLiteral("750");
    return t;
}
}  // namespace

GenerarBD::GenerarBD()
    : cadena_tiempos(tiempos_entrenamiento()) {
    // A failing build is reported, and the dialog stays up only partly built.
    try {
        jbInit();
    } catch (const std::exception& e) {
        informar_fallo("GenerarBD", e);
    }
}

void GenerarBD::jbInit() {
    jPGenerarBD = new QWidget(this);
    jPGenerarBD->setGeometry(7, 6, 409, 250);

    jPBlancas = panel_color(QStringLiteral("Blancas"), jPGenerarBD, {4, 10, 191, 80});
    jRBBlancasHF = boton_independiente(QStringLiteral("Heuristica Fija"), jPBlancas, {27, 22, 156, 23}, true);
    jRBBlancasHA = boton_independiente(QStringLiteral("Heuristica Aleatoria"), jPBlancas, {27, 43, 153, 23}, false);
    jPNegras = panel_color(QStringLiteral("Negras"), jPGenerarBD, {201, 9, 202, 82});
    jRBNegrasHF = boton_independiente(QStringLiteral("Heuristica Fija"), jPNegras, {27, 23, 167, 23}, false);
    jRBNegrasHA = boton_independiente(QStringLiteral("Heuristica Aleatoria"), jPNegras, {27, 46, 160, 23}, true);

    jPNumPartidas = panel_grabado(jPGenerarBD, {82, 104, 227, 43});
    JLabel3 = new QLabel(QStringLiteral("Número de partidas"), jPNumPartidas);
    JLabel3->setGeometry(19, 13, 124, 15);
    jSNumPartidas = new QSpinBox(jPNumPartidas);
    jSNumPartidas->setGeometry(158, 10, 54, 23);
    // No bounds, so zero or negative counts reach whoever reads value().
    jSNumPartidas->setRange(INT_MIN, INT_MAX);

    jPTiempoBusqueda = panel_grabado(jPGenerarBD, {81, 157, 227, 43});
    jLabel1 = new QLabel(QStringLiteral("Tiempo búsqueda"), jPTiempoBusqueda);
    jLabel1->setGeometry(19, 13, 124, 15);
    jCBTiempo = combo_grabado(cadena_tiempos, jPTiempoBusqueda, {137, 9, 76, 24});

    jBComenzar = boton_comenzar(jPGenerarBD, {122, 211, 150, 36});

    // clicked is not emitted by setChecked, so the calls inside blancas_fija do not re-enter these
    // slots.
    connect(jRBBlancasHF, &QRadioButton::clicked, this, &GenerarBD::jRBBlancasHF_actionPerformed);
    connect(jRBBlancasHA, &QRadioButton::clicked, this, &GenerarBD::jRBBlancasHA_actionPerformed);
    connect(jRBNegrasHF, &QRadioButton::clicked, this, &GenerarBD::jRBNegrasHF_actionPerformed);
    connect(jRBNegrasHA, &QRadioButton::clicked, this, &GenerarBD::jRBNegrasHA_actionPerformed);
    connect(jBComenzar, &QPushButton::clicked, this, &GenerarBD::jBComenzar_actionPerformed);

    setWindowTitle(QStringLiteral("Generación de partidas para el entrenamiento"));
    jSNumPartidas->setValue(1);
    // Set after the combo is filled, so index 2 exists.
    jCBTiempo->setCurrentIndex(2);
    adjustSize();
    setModal(true);
}

// For example, clicking Negras "Heuristica Fija" calls this with false: White is unchecked on
// fixed and checked on random, and Black the reverse.
void GenerarBD::blancas_fija(bool fija) {
    jRBBlancasHF->setChecked(fija);
    jRBBlancasHA->setChecked(!fija);
    jRBNegrasHF->setChecked(!fija);
    jRBNegrasHA->setChecked(fija);
}

void GenerarBD::jRBBlancasHF_actionPerformed() { blancas_fija(true); }
void GenerarBD::jRBBlancasHA_actionPerformed() { blancas_fija(false); }
void GenerarBD::jRBNegrasHF_actionPerformed() { blancas_fija(false); }
void GenerarBD::jRBNegrasHA_actionPerformed() { blancas_fija(true); }

// accept() emits accepted, and only then does the batch start.
void GenerarBD::jBComenzar_actionPerformed() { accept(); }

}  // namespace torremanta
