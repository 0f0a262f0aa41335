#include "gui/shell/controles.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <qdrawutil.h>

namespace torremanta {

namespace {
// An etched line around `r` in the given highlight and shadow.
void linea_grabada(QPainter& p, const QRect& r, const QPalette& base, const QColor& luz, const QColor& sombra) {
    QPalette colores = base;
    colores.setColor(QPalette::Light, luz);
    colores.setColor(QPalette::Dark, sombra);
    qDrawShadeRect(&p, r, colores, true, 1, 0);
}
// Space between the panel's bounds and its line, and from the line's left end to the title.
constexpr int MARGEN_LINEA = 2;
constexpr int SANGRIA_TITULO = 7;
// Blank kept on each side of the title where it cuts the line.
constexpr int HUECO_TITULO = 2;
}  // namespace

PanelTitulado::PanelTitulado(const QString& titulo, QWidget* padre) : QGroupBox(titulo, padre) {}

void PanelTitulado::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics medidas(font());
    // The line runs through the middle of the title's height.
    const int y_linea = MARGEN_LINEA + medidas.height() / 2;
    const QRect linea = rect().adjusted(MARGEN_LINEA, y_linea, -MARGEN_LINEA, -MARGEN_LINEA);
    linea_grabada(p, linea, palette(), Qt::white, QColor(134, 134, 134));
    const QRect texto(linea.left() + SANGRIA_TITULO, MARGEN_LINEA, medidas.horizontalAdvance(title()), medidas.height());
    p.fillRect(texto.adjusted(-HUECO_TITULO, 0, HUECO_TITULO, 0), palette().window());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

ComboGrabado::ComboGrabado(QWidget* padre) : QComboBox(padre) {}

void ComboGrabado::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox opcion;
    initStyleOption(&opcion);
    opcion.rect.adjust(2, 2, -2, -2);
    p.drawComplexControl(QStyle::CC_ComboBox, opcion);
    p.drawControl(QStyle::CE_ComboBoxLabel, opcion);
    qDrawShadeRect(&p, rect(), palette(), true, 1, 0);
}

QGroupBox* panel_color(const QString& titulo, QWidget* padre, const QRect& limites) {
    auto* panel = new PanelTitulado(titulo, padre);
    panel->setGeometry(limites);
    return panel;
}

QComboBox* combo_grabado(const QStringList& elementos, QWidget* padre, const QRect& limites) {
    auto* combo = new ComboGrabado(padre);
    combo->addItems(elementos);
    combo->setGeometry(limites);
    return combo;
}

QFrame* panel_grabado(QWidget* padre, const QRect& limites) {
    auto* panel = new QFrame(padre);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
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

}  // namespace torremanta
