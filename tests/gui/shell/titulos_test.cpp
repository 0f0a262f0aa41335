// Window titles as the window manager reads them: the toolkit formats the title it hands
// to the X server, so these tests read each window's _NET_WM_NAME back from the server.
// They need the xcb platform on a display (CTest runs them on Xvfb) and are skipped on
// any other platform.
#include <xcb/xcb.h>

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "gui/game/frame_tablero.h"
#include "gui/shell/main_frame.h"
#include "support/ventanas.h"

namespace torremanta {
namespace {

using test::EsperaModal;

xcb_atom_t atomo(xcb_connection_t* c, const char* nombre) {
    const xcb_intern_atom_cookie_t pedido = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nombre)), nombre);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(xcb_intern_atom_reply(c, pedido, nullptr),
                                                                    &std::free);
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The title of `w`'s window as the X server holds it for the window manager. The
// server answers this connection's requests in order, so the answer already reflects
// every title the toolkit set before.
QString titulo_en_pantalla(QWidget* w) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return QStringLiteral("(sin X11)");
    xcb_connection_t* c = x11->connection();
    const auto ventana = static_cast<xcb_window_t>(w->window()->winId());
    const xcb_get_property_cookie_t pedido =
        xcb_get_property(c, 0, ventana, atomo(c, "_NET_WM_NAME"), atomo(c, "UTF8_STRING"), 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(xcb_get_property_reply(c, pedido, nullptr),
                                                                     &std::free);
    if (!r) return QStringLiteral("(sin respuesta)");
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r.get())),
                             xcb_get_property_value_length(r.get()));
}

class Titulos : public test::EntornoShell {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs the xcb platform on a display: ctest runs these on Xvfb";
    }

    // The title on screen of the next modal widget of type T, shown by `abrir`; `luego`
    // closes it.
    template <class T>
    QString titulo_modal(const std::function<void()>& abrir, const std::function<void(T*)>& luego) {
        QString titulo = QStringLiteral("(no se mostró)");
        auto espera = EsperaModal::de<T>([&](T* w) {
            titulo = titulo_en_pantalla(w);
            luego(w);
        });
        abrir();
        EXPECT_TRUE(espera->hecho());
        return titulo;
    }
};

// Every window shows its own title and nothing more; a message box without a title of
// its own shows the program's name.
TEST_F(Titulos, CadaVentanaMuestraSuTituloSinAnadidos) {
    MainFrame f;
    f.show();
    EXPECT_EQ(titulo_en_pantalla(&f), QStringLiteral("Torremanta"));

    EXPECT_EQ(titulo_modal<GenerarBD>([&] { f.jMIGenerarBDAprendizaje->trigger(); }, [](GenerarBD* d) { d->close(); }),
              QStringLiteral("Generación de partidas para el entrenamiento"));

    EXPECT_EQ(titulo_modal<QFileDialog>([&] { f.jMICargarPosicion->trigger(); }, [](QFileDialog* d) { d->reject(); }),
              QStringLiteral("Abrir"));

    // No game yet: an untitled box.
    EXPECT_EQ(titulo_modal<QMessageBox>([&] { f.jMISalvarPosicion->trigger(); },
                                        [](QMessageBox* c) { test::clic(c->button(QMessageBox::Ok)); }),
              QStringLiteral("Torremanta"));

    EXPECT_EQ(titulo_modal<NuevaPartida>([&] { f.jMINuevaPartida->trigger(); },
                                         [](NuevaPartida* d) { test::clic(d->jBComenzar); }),
              QStringLiteral("Nueva partida"));
    ASSERT_NE(f.v_FrameTablero, nullptr);
    EXPECT_EQ(titulo_en_pantalla(f.v_FrameTablero), QStringLiteral("Partida"));

    EXPECT_EQ(titulo_modal<QFileDialog>([&] { f.jMISalvarPosicion->trigger(); }, [](QFileDialog* d) { d->reject(); }),
              QStringLiteral("Guardar como"));

    // Saving over a file that exists asks first, under the save dialog's title; "No"
    // leaves the dialog open, and it is cancelled.
    carpeta.escribir("viejo.txt", "texto anterior");
    std::unique_ptr<EsperaModal> cancelar;
    auto dialogo = test::usar_dialogo_archivos(QStringLiteral("viejo.txt"));
    EXPECT_EQ(titulo_modal<QMessageBox>([&] { f.jMISalvarPosicion->trigger(); },
                                        [&](QMessageBox* caja) {
                                            cancelar = test::usar_dialogo_archivos(QString());
                                            test::clic(caja->button(QMessageBox::No));
                                        }),
              QStringLiteral("Guardar como"));
    EXPECT_TRUE(dialogo->hecho());
    ASSERT_NE(cancelar, nullptr);
    EXPECT_TRUE(cancelar->hecho());
    EXPECT_EQ(carpeta.leer("viejo.txt"), "texto anterior");
}

}  // namespace
}  // namespace torremanta
