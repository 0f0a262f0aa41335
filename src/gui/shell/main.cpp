// Torremanta: plays chess against one person and adapts itself with Bayesian network
// classifiers. Runs from the folder that holds src/images/, tableros/ and its data files.
#include <QApplication>
#include <cstdio>

#include "gui/shell/app.h"

int main(int argc, char** argv) {
    // The console shows progress line by line, also when it is a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    QApplication aplicacion(argc, argv);
    torremanta::App app;
    return QApplication::exec();
}
