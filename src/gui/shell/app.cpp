#include "gui/shell/app.h"

#include <QApplication>

namespace torremanta {

App::App() {
    QApplication::setQuitOnLastWindowClosed(false);
    frame_ = std::make_unique<MainFrame>();
    frame_->adjustSize();
    frame_->show();
}

}  // namespace torremanta
