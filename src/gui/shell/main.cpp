// Torremanta: plays chess against one person and adapts itself with Bayesian network
// classifiers. Runs from the folder that holds src/images/, tableros/ and its data files.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "base/archivo.h"
#include "gui/shell/app.h"

int main(int argc, char** argv) {
    // First of all: a write past the file-size limit is then a failure to report, not
    // the end of the program.
    torremanta::preparar_proceso();
    // The console shows progress line by line, also when it is a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    // Without a screen Qt would abort with its own English lines and a core dump: the
    // program says what it needs and how to open it anyway, and ends with an error.
    if (!torremanta::hay_sesion_grafica([](const char* nombre) { return std::getenv(nombre); })) {
        std::fputs("Torremanta necesita una sesión gráfica (X11, o XWayland bajo Wayland): "
                   "no hay DISPLAY ni WAYLAND_DISPLAY.\n"
                   "Sin pantalla, se puede abrir en una virtual: xvfb-run -a build/release/torremanta "
                   "(paquete xvfb).\n",
                   stderr);
        return EXIT_FAILURE;
    }
    // The program takes no arguments, and the toolkit gets none either: Qt would read
    // options such as -platform (which aborts when unknown), -reverse or -style. The
    // platform is still chosen by QT_QPA_PLATFORM.
    char nombre[] = "torremanta";
    char* argumentos_qt[] = {argc > 0 && argv[0] != nullptr ? argv[0] : nombre, nullptr};
    int num_argumentos_qt = 1;
    QApplication aplicacion(num_argumentos_qt, argumentos_qt);
    torremanta::preparar_aplicacion();
    torremanta::App app;
    return QApplication::exec();
}
