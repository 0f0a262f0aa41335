#include "gui/shell/controles.h"

#include <ostream>

#include "base/consola.h"

namespace torremanta {

QGroupBox* panel_color(const QString& titulo, QWidget* padre, const QRect& limites) {
    auto* panel = new QGroupBox(titulo, padre);
    panel->setGeometry(limites);
    return panel;
}

QRadioButton* boton_independiente(const QString& texto, QWidget* padre, const QRect& limites, bool marcado) {
    auto* boton = new QRadioButton(texto, padre);
    boton->setGeometry(limites);
    // Radio buttons sharing a parent exclude each other unless told not to.
    boton->setAutoExclusive(false);
    boton->setChecked(marcado);
    return boton;
}

QPushButton* boton_comenzar(QWidget* padre, const QRect& limites) {
    auto* boton = new QPushButton(QStringLiteral("Comenzar"), padre);
    boton->setGeometry(limites);
    boton->setAutoDefault(false);
    boton->setDefault(false);
    return boton;
}

void informar_fallo(const char* donde, const std::exception& e) {
    consola() << donde << ": " << e.what() << '\n';
}

}  // namespace torremanta
