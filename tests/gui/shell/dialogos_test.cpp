/*
 * Tests the two modal dialogs NuevaPartida and GenerarBD: their titles, defaults, combo contents
 * and layout, how radio-button clicks set both sides at once, and which input accepts them. marcas
 * reads each dialog's four radio buttons in one shared order, so both dialogs compare against the
 * same two patterns, USUARIO_BLANCAS and USUARIO_NEGRAS. elementos lists a combo's texts. Clicks
 * go through the clic helper, and keys go through QTest on a shown dialog.
 */
#include <QSignalSpy>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>

#include "support/ventanas.h"
#include "gui/shell/generar_bd.h"
#include "gui/shell/nueva_partida.h"

namespace torremanta {
namespace {

using test::clic;

// Selection of the four radio buttons in the order White user/machine (or fixed/random),
// Black user/machine (fixed/random).
template <class D>
std::array<bool, 4> marcas(const D& d);
template <>
std::array<bool, 4> marcas(const NuevaPartida& d) {
    return {d.jRBBlancasUsuario->isChecked(), d.jRBBlancasMaquina->isChecked(), d.jRBNegrasUsuario->isChecked(),
            d.jRBNegrasMaquina->isChecked()};
}
template <>
std::array<bool, 4> marcas(const GenerarBD& d) {
    return {d.jRBBlancasHF->isChecked(), d.jRBBlancasHA->isChecked(), d.jRBNegrasHF->isChecked(),
            d.jRBNegrasHA->isChecked()};
}

QStringList elementos(const QComboBox* c) {
    QStringList v;
    for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
    return v;
}

// In marcas order, White's first button and Black's second are checked: user against machine in
// NuevaPartida, fixed against random in GenerarBD. USUARIO_NEGRAS is its mirror.
constexpr std::array<bool, 4> USUARIO_BLANCAS = {true, false, false, true};
constexpr std::array<bool, 4> USUARIO_NEGRAS = {false, true, true, false};

TEST(NuevaPartida, EstadoInicial) {
    NuevaPartida d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Nueva partida"));
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(marcas(d), USUARIO_BLANCAS);
    EXPECT_EQ(d.jTFNombre1->text(), QStringLiteral("Barnabo"));
    EXPECT_EQ(d.jTFNombre2->text(), QStringLiteral("Torremanta"));
    EXPECT_EQ(elementos(d.jCBTiempo),
              (QStringList{"10 ms", "100 ms", "250 ms", "500 ms", "750 ms", "1 seg", "1.5 seg", "2 seg"}));
    // Index 3 is "500 ms" in the list above.
    EXPECT_EQ(d.jCBTiempo->currentIndex(), 3);
    EXPECT_EQ(elementos(d.jCBTipoHeuristica), (QStringList{"Inicial", "Aleatoria", "Aprendida"}));
    EXPECT_EQ(d.jCBTipoHeuristica->currentIndex(), 0);
    EXPECT_EQ(d.jPBlancas->title(), QStringLiteral("Blancas"));
    EXPECT_EQ(d.jPNegras->title(), QStringLiteral("Negras"));
    EXPECT_EQ(d.jBComenzar->text(), QStringLiteral("Comenzar"));
    // The time combo lies on the dialog itself, over the panel that starts 9 pixels in.
    EXPECT_EQ(d.jCBTiempo->parentWidget(), &d);
    EXPECT_EQ(d.jCBTiempo->geometry(), QRect(128, 159, 103, 27));
    EXPECT_EQ(d.jPNuevaPartida->geometry(), QRect(9, 0, 435, 237));
    EXPECT_EQ(d.obtener_ventana(), &d);
}

// Every click sets all four buttons and both names, from either state, the clicked button
// included when it was already selected.
TEST(NuevaPartida, CadaClicFijaLosCuatroBotonesYLosNombres) {
    NuevaPartida d;
    d.show();
    struct Caso {
        QRadioButton* NuevaPartida::*boton;
        bool usuario_blancas;
    };
    // Clicking White-user or Black-machine gives the user-White pattern, and the other two buttons
    // give user-Black, so one click always settles both sides.
    const Caso casos[] = {{&NuevaPartida::jRBBlancasUsuario, true},
                          {&NuevaPartida::jRBNegrasMaquina, true},
                          {&NuevaPartida::jRBBlancasMaquina, false},
                          {&NuevaPartida::jRBNegrasUsuario, false}};
    for (const Caso& c : casos) {
        for (bool antes : {true, false}) {
            // Sets a known state first, so the second click is checked both as a change and as a
            // repeat of the current selection.
            clic(antes ? d.jRBBlancasUsuario : d.jRBNegrasUsuario);
            // Applies the case's member pointer to this dialog to get the button to click.
            clic(d.*c.boton);
            EXPECT_EQ(marcas(d), c.usuario_blancas ? USUARIO_BLANCAS : USUARIO_NEGRAS);
            // The names follow the sides: with the user on White, field 1 holds "Barnabo" and
            // field 2 "Torremanta"; otherwise they are swapped.
            EXPECT_EQ(d.jTFNombre1->text(), c.usuario_blancas ? "Barnabo" : "Torremanta");
            EXPECT_EQ(d.jTFNombre2->text(), c.usuario_blancas ? "Torremanta" : "Barnabo");
        }
    }
}

TEST(NuevaPartida, UnNombreEscritoSeReescribeAlSiguienteClic) {
    NuevaPartida d;
    d.show();
    d.jTFNombre1->clear();
    QTest::keyClicks(d.jTFNombre1, "Ana");
    EXPECT_EQ(d.jTFNombre1->text(), QStringLiteral("Ana"));
    // Black-machine already matches the current arrangement, yet the click still overwrites the
    // typed name.
    clic(d.jRBNegrasMaquina);
    EXPECT_EQ(d.jTFNombre1->text(), QStringLiteral("Barnabo"));
}

// Only a click on "Comenzar" accepts: Enter in a field and Esc do not.
TEST(NuevaPartida, SoloComenzarAcepta) {
    NuevaPartida d;
    QSignalSpy aceptado(&d, &QDialog::accepted);
    d.show();
    d.jTFNombre2->setFocus();
    QTest::keyClick(d.jTFNombre2, Qt::Key_Return);
    QTest::keyClick(d.jTFNombre2, Qt::Key_Enter);
    // Neither Return nor Enter in the name field closes the dialog.
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(d.jTFNombre2, Qt::Key_Escape);
    // Esc hides the dialog, and the spy shows that accepted was not emitted.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(aceptado.count(), 0);
    // The dialog is shown again and the same spy is reused, so the count of 1 below comes from the
    // button alone.
    d.show();
    clic(d.jBComenzar);
    EXPECT_EQ(aceptado.count(), 1);
    EXPECT_FALSE(d.isVisible());
}

TEST(GenerarBD, EstadoInicial) {
    GenerarBD d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Generación de partidas para el entrenamiento"));
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(marcas(d), USUARIO_BLANCAS);
    EXPECT_EQ(d.jSNumPartidas->value(), 1);
    EXPECT_EQ(elementos(d.jCBTiempo),
              (QStringList{"10 ms", "100 ms", "250 ms", "500 ms", "750", "1 seg", "1.5 seg", "2 seg"}));
    EXPECT_EQ(d.jCBTiempo->currentIndex(), 2);
    EXPECT_EQ(d.jRBBlancasHF->text(), QStringLiteral("Heuristica Fija"));
    EXPECT_EQ(d.jRBNegrasHA->text(), QStringLiteral("Heuristica Aleatoria"));
    EXPECT_EQ(d.obtener_ventana(), &d);
}

TEST(GenerarBD, CadaClicFijaLosCuatroBotones) {
    GenerarBD d;
    d.show();
    struct Caso {
        QRadioButton* GenerarBD::*boton;
        bool blancas_fija;
    };
    const Caso casos[] = {{&GenerarBD::jRBBlancasHF, true},
                          {&GenerarBD::jRBNegrasHA, true},
                          {&GenerarBD::jRBBlancasHA, false},
                          {&GenerarBD::jRBNegrasHF, false}};
    for (const Caso& c : casos) {
        for (bool antes : {true, false}) {
            // As in NuevaPartida, each target is clicked after both possible prior states.
            clic(antes ? d.jRBBlancasHF : d.jRBNegrasHF);
            clic(d.*c.boton);
            EXPECT_EQ(marcas(d), c.blancas_fija ? USUARIO_BLANCAS : USUARIO_NEGRAS);
        }
    }
}

// The number of games has no bounds: 0 and negative numbers are typed in as they are.
TEST(GenerarBD, ElNumeroDePartidasNoTieneLimites) {
    GenerarBD d;
    QSignalSpy aceptado(&d, &QDialog::accepted);
    d.show();
    EXPECT_EQ(d.jSNumPartidas->minimum(), INT_MIN);
    EXPECT_EQ(d.jSNumPartidas->maximum(), INT_MAX);
    for (const char* texto : {"0", "-7", "250", "2147483647"}) {
        d.jSNumPartidas->setFocus();
        // Selecting everything makes the typed text replace the previous value instead of being
        // inserted into it.
        d.jSNumPartidas->selectAll();
        QTest::keyClicks(d.jSNumPartidas, texto);
        // Enter in the spinner commits the number and does not start the batch.
        QTest::keyClick(d.jSNumPartidas, Qt::Key_Return);
        // "2147483647" converts to INT_MAX, so the upper bound is typed exactly. "-7" checks that
        // a negative value is kept as typed.
        EXPECT_EQ(d.jSNumPartidas->value(), QString(texto).toInt()) << texto;
    }
    // None of the four Returns emitted accepted, and the dialog is still open.
    EXPECT_EQ(aceptado.count(), 0);
    EXPECT_TRUE(d.isVisible());
    clic(d.jBComenzar);
    EXPECT_EQ(aceptado.count(), 1);
}

}  // namespace
}  // namespace torremanta
