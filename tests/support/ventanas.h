#pragma once
// Shared set-up of the window tests: a working folder per test with the program's images,
// the console captured, and the driving of modal dialogs and message boxes from timers
// armed before the call that opens them. The test programs' main (main_ventanas.cpp) sets
// the application up as the program does.

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include "support/captura_consola.h"
#include "support/carpeta_temporal.h"
#include "support/entorno.h"

// Readable texts in the failures of the window tests.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (const QString& s : l) *os << ' ' << '"' << s.toStdString() << '"';
    *os << " }";
}

namespace torremanta::test {

// A test that runs in a fresh working folder holding a copy of src/images, with the
// console captured from its start. The folder is left and removed at the end.
class EntornoShell : public ::testing::Test {
protected:
    CarpetaJuego carpeta;
    CapturaConsola consola;
};

// Waits, without a clock, for the next modal widget of type T (the top of the modal stack
// in an event loop) and runs `accion` on it once. Arm it before the call that opens the
// widget; `hecho()` tells whether it ran. Disarmed when the object dies.
class EsperaModal {
public:
    using Accion = std::function<void(QWidget*)>;
    using Elegir = std::function<bool(QWidget*)>;
    EsperaModal(Elegir elegir, Accion accion);
    ~EsperaModal();
    EsperaModal(const EsperaModal&) = delete;
    EsperaModal& operator=(const EsperaModal&) = delete;
    bool hecho() const;
    struct Estado;

    template <class T>
    static std::unique_ptr<EsperaModal> de(std::function<void(T*)> accion) {
        return std::make_unique<EsperaModal>([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                                             [accion](QWidget* w) { accion(qobject_cast<T*>(w)); });
    }

private:
    std::shared_ptr<Estado> estado_;
};

// What a message box showed.
struct Mensaje {
    QString texto;
    QString titulo;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    QWidget* padre = nullptr;
    // The text under the main one (QMessageBox::informativeText).
    QString informativo;
    // Each label of the box that holds text, with the format it shows that text in.
    std::vector<std::pair<QString, Qt::TextFormat>> etiquetas;
};

// Closes the next message box with "OK" and keeps what it showed.
class CerrarMensaje {
public:
    CerrarMensaje();
    bool hecho() const { return espera_->hecho(); }
    // The box's text; empty until it was shown.
    QString texto() const { return visto_->texto; }
    // Text, title, icon, parent and informative text of the box; empty until it was shown.
    const Mensaje& visto() const { return *visto_; }

private:
    std::shared_ptr<Mensaje> visto_;
    std::unique_ptr<EsperaModal> espera_;
};

// What a file dialog showed when a test used it.
struct DialogoArchivos {
    QString carpeta;
    // The text of the filter in the dialog's list of file types.
    QString filtro_mostrado;
    bool guardar = false;
};

// Types `nombre` into the next file dialog's name field and presses its accept button
// ("Open" or "Save"); with an empty name presses "Cancel". Keeps what the dialog showed.
std::unique_ptr<EsperaModal> usar_dialogo_archivos(const QString& nombre, std::shared_ptr<DialogoArchivos> visto = {});

// A left click in the middle of a widget (on the mark of a radio button).
void clic(QWidget* w);
// Chooses entry `i` of a combo box with the keyboard, as a user would.
void elegir(QComboBox* c, int i);
// Replaces the text of a field (or spinner) by typing, then presses Enter in it.
void teclear(QWidget* campo, const QString& texto);

// A parameter-learning database of `n` records (initial parameters, opening, won).
std::string registros_aprendizaje(int n);
// Text of a file of tests/data.
std::string dato(const std::string& nombre);

// The console lines from index `desde` on.
std::vector<std::string> desde(const std::vector<std::string>& lineas, std::size_t desde);

}  // namespace torremanta::test
