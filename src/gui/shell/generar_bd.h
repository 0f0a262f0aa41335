#pragma once
// The training-games dialog: which colour plays the fixed heuristic (the other plays a
// random one), how many games and the time of each move. It only holds the choices; the
// main window plays the batch when "Comenzar" accepts the dialog.

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>

namespace torremanta {

class GenerarBD : public QDialog {
    Q_OBJECT
public:
    // Built once for the whole run; every opening shows the choices the last use left.
    // Starts with White fixed, 1 game and "250 ms".
    GenerarBD();

    // Number of games: any int, no bounds.
    QSpinBox* jSNumPartidas = nullptr;
    QLabel* JLabel3 = nullptr;
    QFrame* jPNumPartidas = nullptr;
    QGroupBox* jPBlancas = nullptr;
    QRadioButton* jRBBlancasHA = nullptr;
    QRadioButton* jRBBlancasHF = nullptr;
    QWidget* jPGenerarBD = nullptr;
    QGroupBox* jPNegras = nullptr;
    QRadioButton* jRBNegrasHA = nullptr;
    QRadioButton* jRBNegrasHF = nullptr;
    // Accepts the dialog; neither Enter nor Esc nor the title bar does.
    QPushButton* jBComenzar = nullptr;
    // Items of jCBTiempo: index i is the i-th time budget ("750" has no unit).
    const QStringList cadena_tiempos;
    QComboBox* jCBTiempo = nullptr;
    QLabel* jLabel1 = nullptr;
    QFrame* jPTiempoBusqueda = nullptr;

    GenerarBD* obtener_ventana() { return this; }

public slots:
    // Each sets all four radio buttons; the clicked button's choice wins.
    void jRBBlancasHF_actionPerformed();
    void jRBBlancasHA_actionPerformed();
    void jRBNegrasHF_actionPerformed();
    void jRBNegrasHA_actionPerformed();
    void jBComenzar_actionPerformed();

private:
    void jbInit();
    // White on the fixed heuristic (true) or on the random one.
    void blancas_fija(bool fija);
};

}  // namespace torremanta
