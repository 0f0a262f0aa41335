// The window tests run inside one QApplication (offscreen), prepared as the program
// prepares its own: SIGXFSZ ignored, Qt's texts in Spanish, the program's name, the
// Fusion style.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/archivo.h"
#include "gui/shell/app.h"

int main(int argc, char** argv) {
    torremanta::preparar_proceso();
    // Listing the tests at build time runs this too, with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Qt's file dialog keeps its column widths and recent folders in the user's settings:
    // the tests keep theirs in a folder of their own, so that no run sees another's.
    const QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    torremanta::preparar_aplicacion();
    // As in the program: hiding the last window must not end the event loops.
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
