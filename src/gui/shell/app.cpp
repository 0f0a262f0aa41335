#include "gui/shell/app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace torremanta {

bool hay_sesion_grafica(const std::function<const char*(const char*)>& variable) {
    for (const char* nombre : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* valor = variable(nombre);
        if (valor != nullptr && *valor != '\0') return true;
    }
    return false;
}

bool instalar_traduccion(const QString& carpeta) {
    auto* traduccion = new QTranslator(QCoreApplication::instance());
    if (!traduccion->load(QStringLiteral("qtbase_es"), carpeta) || !QCoreApplication::installTranslator(traduccion)) {
        delete traduccion;
        return false;
    }
    return true;
}

void preparar_aplicacion() {
    // Without the translation the program starts all the same, in Qt's English.
    instalar_traduccion(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // What Qt names from the locale rather than from its translation, such as the file
    // types in the file dialogs, in Spanish too.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // Boxes without a title of their own show the application's name, never the
    // executable's. It is not set as the display name: Qt appends a display name to every
    // titled window ("Partida — Torremanta").
    QCoreApplication::setApplicationName(QStringLiteral("Torremanta"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

App::App() {
    QApplication::setQuitOnLastWindowClosed(false);
    frame_ = std::make_unique<MainFrame>();
    frame_->adjustSize();
    frame_->show();
}

}  // namespace torremanta
