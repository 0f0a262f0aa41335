#pragma once
// The program's entry: builds the main window, packs it and shows it.

#include <memory>

#include "gui/shell/main_frame.h"

namespace torremanta {

class App {
public:
    // Needs a QApplication. Hiding the last window does not end the program: only "Salir"
    // in the main window does.
    App();
    MainFrame& ventana() { return *frame_; }

private:
    std::unique_ptr<MainFrame> frame_;
};

}  // namespace torremanta
