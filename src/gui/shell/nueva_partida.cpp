/*
 * Builds the modal new-game dialog. A panel holds one group box per colour, each with a user and a
 * machine radio button and a name field, plus a time combo, a heuristic combo and a start button.
 * Every radio-button click goes through usuario_con_blancas, which rewrites all four buttons and
 * both names, so the two colours always hold opposite roles. The caller reads the choices from the
 * public fields after Comenzar accepts the dialog.
 */
#include "gui/shell/nueva_partida.h"

#include <exception>

#include "gui/game/frame_tablero.h"
#include "base/consola.h"
#include "gui/shell/controles.h"

namespace torremanta {

namespace {
// Default name for the user's colour; usuario_con_blancas moves it between the two name fields.
const QString USUARIO = QStringLiteral("Barnabo");
const QString PROGRAMA = QStringLiteral("Torremanta");
}  // namespace

// Both string lists are initialised before the body runs, so jbInit can fill the combo boxes from
// them.
NuevaPartida::NuevaPartida()
    : cadena_tiempos(textos(FrameTablero::cadena_tiempos)),
      cadena_tipo_heuristicas{"Inicial", "Aleatoria", "Aprendida"} {
    // A std::exception thrown while building the widgets is reported through informar_fallo and
    // not rethrown, so the dialog can be left partly built.
    try {
        jbInit();
    } catch (const std::exception& e) {
        informar_fallo("NuevaPartida", e);
    }
}

void NuevaPartida::jbInit() {
    jPNuevaPartida = new QWidget(this);
    jPNuevaPartida->setGeometry(9, 0, 435, 237);

    // The starting state puts the user on White and the machine on Black, with names to match. It
    // is the same state usuario_con_blancas(true) sets.
    jPBlancas = panel_color(QStringLiteral("Blancas"), jPNuevaPartida, {17, 21, 191, 113});
    jRBBlancasUsuario = boton_independiente(QStringLiteral("Usuario"), jPBlancas, {27, 22, 91, 23}, true);
    jRBBlancasMaquina = boton_independiente(QStringLiteral("Máquina"), jPBlancas, {27, 43, 91, 23}, false);
    jLNombre1 = new QLabel(QStringLiteral("Nombre"), jPBlancas);
    jLNombre1->setGeometry(11, 77, 60, 17);
    jTFNombre1 = new QLineEdit(USUARIO, jPBlancas);
    jTFNombre1->setGeometry(74, 77, 100, 20);

    jPNegras = panel_color(QStringLiteral("Negras"), jPNuevaPartida, {209, 21, 202, 113});
    jRBNegrasUsuario = boton_independiente(QStringLiteral("Usuario"), jPNegras, {27, 23, 91, 23}, false);
    jRBNegrasMaquina = boton_independiente(QStringLiteral("Máquina"), jPNegras, {27, 43, 91, 23}, true);
    jLNombre2 = new QLabel(QStringLiteral("Nombre"), jPNegras);
    jLNombre2->setGeometry(10, 78, 61, 15);
    jTFNombre2 = new QLineEdit(PROGRAMA, jPNegras);
    jTFNombre2->setGeometry(76, 76, 100, 20);

    jLabel1 = new QLabel(QStringLiteral("Tiempo búsqueda"), jPNuevaPartida);
    jLabel1->setGeometry(9, 164, 126, 15);
    jLabel2 = new QLabel(QStringLiteral("Tipo heurística"), jPNuevaPartida);
    jLabel2->setGeometry(9, 194, 119, 19);
    jCBTipoHeuristica = combo_grabado(cadena_tipo_heuristicas, jPNuevaPartida, {117, 194, 106, 25});
    jBComenzar = boton_comenzar(jPNuevaPartida, {284, 181, 125, 37});

    // A child of the dialog itself, over the panel: its bounds count from the dialog's corner.
    jCBTiempo = combo_grabado(cadena_tiempos, this, {128, 159, 103, 27});

    // These are connected to clicked rather than toggled, so only user clicks reach the handlers.
    // The setChecked calls inside usuario_con_blancas do not emit clicked, so they never re-enter
    // them.
    connect(jRBBlancasUsuario, &QRadioButton::clicked, this, &NuevaPartida::jRBBlancasUsuario_actionPerformed);
    connect(jRBBlancasMaquina, &QRadioButton::clicked, this, &NuevaPartida::jRBBlancasMaquina_actionPerformed);
    connect(jRBNegrasUsuario, &QRadioButton::clicked, this, &NuevaPartida::jRBNegrasUsuario_actionPerformed);
    connect(jRBNegrasMaquina, &QRadioButton::clicked, this, &NuevaPartida::jRBNegrasMaquina_actionPerformed);
    connect(jBComenzar, &QPushButton::clicked, this, &NuevaPartida::jBComenzar_actionPerformed);

    setWindowTitle(QStringLiteral("Nueva partida"));
    // Sizes the dialog to its children. The jCBTiempo combo sits outside the panel, so it must
    // already exist here to be covered.
    adjustSize();
    setModal(true);
    // The default time item is set only after the combo is filled from cadena_tiempos; before
    // that, index 3 would not exist.
    jCBTiempo->setCurrentIndex(3);
}

// All four buttons and both names are set explicitly. For example, false checks Máquina on White
// and Usuario on Black, and writes "Torremanta" to White and "Barnabo" to Black. Any names the
// user has typed are overwritten.
void NuevaPartida::usuario_con_blancas(bool blancas) {
    jRBBlancasUsuario->setChecked(blancas);
    jRBBlancasMaquina->setChecked(!blancas);
    jRBNegrasUsuario->setChecked(!blancas);
    jRBNegrasMaquina->setChecked(blancas);
    jTFNombre1->setText(blancas ? USUARIO : PROGRAMA);
    jTFNombre2->setText(blancas ? PROGRAMA : USUARIO);
}

void NuevaPartida::jRBBlancasUsuario_actionPerformed() { usuario_con_blancas(true); }
void NuevaPartida::jRBBlancasMaquina_actionPerformed() { usuario_con_blancas(false); }
// Putting the user on Black is the same choice as putting the machine on White, so both handlers
// pass false.
void NuevaPartida::jRBNegrasUsuario_actionPerformed() { usuario_con_blancas(false); }
void NuevaPartida::jRBNegrasMaquina_actionPerformed() { usuario_con_blancas(true); }

// Closes the modal dialog with the Accepted result.
void NuevaPartida::jBComenzar_actionPerformed() { accept(); }

}  // namespace torremanta
