#pragma once
// The new-game dialog: which colour the user plays, a display name per colour, the time
// of each machine move and the machine's heuristic. It only holds the choices; the main
// window starts the game when "Comenzar" accepts the dialog.

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace torremanta {

class NuevaPartida : public QDialog {
    Q_OBJECT
public:
    // Built once for the whole run; every opening shows the choices the last use left.
    // Starts with the user on White, "500 ms" and "Inicial".
    NuevaPartida();

    QLineEdit* jTFNombre1 = nullptr;
    QLabel* jLNombre1 = nullptr;
    QGroupBox* jPBlancas = nullptr;
    QRadioButton* jRBBlancasMaquina = nullptr;
    QRadioButton* jRBBlancasUsuario = nullptr;
    QWidget* jPNuevaPartida = nullptr;
    QLineEdit* jTFNombre2 = nullptr;
    QLabel* jLNombre2 = nullptr;
    QGroupBox* jPNegras = nullptr;
    QRadioButton* jRBNegrasMaquina = nullptr;
    QRadioButton* jRBNegrasUsuario = nullptr;
    // Accepts the dialog; neither Enter nor Esc nor the title bar does.
    QPushButton* jBComenzar = nullptr;
    // Items of jCBTiempo: index i is the i-th time budget (10 ms ... 2 s).
    const QStringList cadena_tiempos;
    // Items of jCBTipoHeuristica: index i is heuristic type i + 1.
    const QStringList cadena_tipo_heuristicas;
    QLabel* jLabel1 = nullptr;
    QComboBox* jCBTipoHeuristica = nullptr;
    QLabel* jLabel2 = nullptr;
    QComboBox* jCBTiempo = nullptr;

    // The dialog itself, for the main window to read its controls.
    NuevaPartida* obtener_ventana() { return this; }

public slots:
    // Each sets all four radio buttons and both names: the clicked button's choice wins,
    // the user's name "Barnabo" goes to the user's colour and "Torremanta" to the other.
    void jRBBlancasUsuario_actionPerformed();
    void jRBBlancasMaquina_actionPerformed();
    void jRBNegrasUsuario_actionPerformed();
    void jRBNegrasMaquina_actionPerformed();
    void jBComenzar_actionPerformed();

private:
    void jbInit();
    // The user on White (true) or on Black.
    void usuario_con_blancas(bool blancas);
};

}  // namespace torremanta
