#pragma once
// The program's entry: prepares the toolkit, builds the main window, packs it and shows it.

#include <QString>
#include <functional>
#include <memory>

#include "gui/shell/main_frame.h"

namespace torremanta {

// Whether the toolkit has somewhere to open its windows, given the environment as
// `variable` reads it (std::getenv in the program; null when unset): an X11 display
// (DISPLAY), a Wayland one (WAYLAND_DISPLAY), or a platform chosen by name
// (QT_QPA_PLATFORM, such as offscreen). A variable set to nothing counts as unset. Without
// any of them Qt cannot start and aborts the program.
bool hay_sesion_grafica(const std::function<const char*(const char*)>& variable);

// What the toolkit needs before the first window, for the program and its window tests
// alike, so that the tests see what users see: Qt's own texts (file dialogs, standard
// buttons, its questions) in Spanish when Qt's Spanish translation is installed, in
// English otherwise; Spanish as the default locale (the file types that the file dialogs
// name); "Torremanta" as the title of boxes that have none of their own, while titled
// windows show their own title alone; the Fusion style on every desktop. Needs a
// QApplication; call it once, before any window.
void preparar_aplicacion();

// Installs Qt's Spanish translation ("qtbase_es") from `carpeta` for the whole
// application. False, with nothing installed, when it is not there or cannot be read.
bool instalar_traduccion(const QString& carpeta);

class App {
public:
    // Needs a QApplication prepared by preparar_aplicacion(). Hiding the last window does
    // not end the program: only "Salir" in the main window does.
    App();
    MainFrame& ventana() { return *frame_; }

private:
    std::unique_ptr<MainFrame> frame_;
};

}  // namespace torremanta
