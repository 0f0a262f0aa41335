#pragma once
// Controls shared by the shell's two dialogs.

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

namespace torremanta {

// A panel whose border is an etched line (white highlight, grey shadow) with the title
// written on the line near its left end, over the panel's own background.
class PanelTitulado : public QGroupBox {
    Q_OBJECT
public:
    PanelTitulado(const QString& titulo, QWidget* padre);

protected:
    void paintEvent(QPaintEvent* evento) override;
};

// A combo box drawn inside an etched line in the palette's own light and dark: the
// box itself two pixels in from its bounds on every side.
class ComboGrabado : public QComboBox {
    Q_OBJECT
public:
    explicit ComboGrabado(QWidget* padre);

protected:
    void paintEvent(QPaintEvent* evento) override;
};

// A colour panel ("Blancas", "Negras") at fixed bounds in `padre`: a PanelTitulado.
QGroupBox* panel_color(const QString& titulo, QWidget* padre, const QRect& limites);

// A combo box of `elementos` with an etched border at fixed bounds in `padre`.
QComboBox* combo_grabado(const QStringList& elementos, QWidget* padre, const QRect& limites);

// A panel at fixed bounds in `padre` whose border is an etched line in the palette's own
// light and dark.
QFrame* panel_grabado(QWidget* padre, const QRect& limites);

// A radio button at fixed bounds that toggles on its own: the dialog's handlers, run on
// user clicks only, keep the four buttons consistent.
QRadioButton* boton_independiente(const QString& texto, QWidget* padre, const QRect& limites, bool marcado);

// The button that starts what the dialog sets up: only a click on it does, so Enter in a
// field must not press it.
QPushButton* boton_comenzar(QWidget* padre, const QRect& limites);

// The texts of a table of UTF-8 strings, in order.
template <std::size_t N>
QStringList textos(const std::array<const char*, N>& t) {
    QStringList v;
    for (const char* s : t) v << QString::fromUtf8(s);
    return v;
}

}  // namespace torremanta
