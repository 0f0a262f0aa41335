/*
 * Drives modal dialogs in the window tests without a clock. EsperaModal keeps its state in a
 * shared Estado, which a chain of zero-delay timers re-arms until the active modal widget matches;
 * the action then runs once. CerrarMensaje and usar_dialogo_archivos build on it to record and
 * close message boxes and file dialogs. The other helpers send real keyboard and mouse events
 * through QTest, or prepare text for the tests.
 */
#include "support/ventanas.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "engine/heuristica.h"
#include "learning/archivo_aprendizaje.h"

namespace torremanta::test {

// The pending timer callback holds its own pointer to this state, so the state outlives an
// EsperaModal destroyed before the callback runs, and `desarmado` tells that callback to stop.
struct EsperaModal::Estado {
    Elegir elegir;
    Accion accion;
    bool hecho = false;
    bool desarmado = false;
    int intentos = 0;
};

namespace {
// Retries on the next turn of whatever event loop runs, so no clock is involved. The bound
// only keeps a wrong test from spinning for ever.
constexpr int MAX_INTENTOS = 100000;

// Declared here because the constructor below calls it before its definition.
void intentar(const std::shared_ptr<EsperaModal::Estado>& e);

// Types `texto` into `campo` key by key. QTest maps only ASCII characters to keys: any
// other goes as a key press carrying its text, as a keyboard layout that has it sends.
void escribir(QWidget* campo, const QString& texto) {
    // For example, "a" goes through keyClick, while "ñ" (code point 0xF1) goes as Key_unknown
    // carrying the text "ñ".
    for (const QChar c : texto) {
        if (c.unicode() < 0x80)
            QTest::keyClick(campo, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
}  // namespace

EsperaModal::EsperaModal(Elegir elegir, Accion accion) : estado_(std::make_shared<Estado>()) {
    estado_->elegir = std::move(elegir);
    estado_->accion = std::move(accion);
    // The first try is queued at once, so the object must exist before the call that opens the
    // dialog starts its event loop.
    intentar(estado_);
}

// Only flags the state: a callback already queued still runs but returns at once.
EsperaModal::~EsperaModal() { estado_->desarmado = true; }

bool EsperaModal::hecho() const { return estado_->hecho; }

namespace {
void intentar(const std::shared_ptr<EsperaModal::Estado>& e) {
    QTimer::singleShot(0, qApp, [e] {
        // Once `hecho` is set the chain ends, so the action runs at most once.
        if (e->desarmado || e->hecho) return;
        QWidget* w = QApplication::activeModalWidget();
        // A widget of another type, or one not yet visible, only leads to another try.
        if (w != nullptr && w->isVisible() && e->elegir(w)) {
            e->hecho = true;
            e->accion(w);
        } else if (++e->intentos < MAX_INTENTOS) {
            intentar(e);
        }
    });
}
}  // namespace

CerrarMensaje::CerrarMensaje()
    : visto_(std::make_shared<Mensaje>()),
      espera_(EsperaModal::de<QMessageBox>([v = visto_](QMessageBox* caja) {
          *v = Mensaje{caja->text(), caja->windowTitle(), caja->icon(), caja->parentWidget(), caja->informativeText(), {}};
          for (const QLabel* l : caja->findChildren<QLabel*>())
              if (!l->text().isEmpty()) v->etiquetas.emplace_back(l->text(), l->textFormat());
          clic(caja->button(QMessageBox::Ok));
      })) {}

std::unique_ptr<EsperaModal> usar_dialogo_archivos(const QString& nombre, std::shared_ptr<DialogoArchivos> visto) {
    return EsperaModal::de<QFileDialog>([nombre, visto](QFileDialog* d) {
        // `visto` is optional; without it the dialog is only driven, not recorded.
        if (visto) {
            visto->carpeta = d->directory().absolutePath();
            const auto* tipos = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            // The filter stays empty when no combo box of that name is found.
            visto->filtro_mostrado = tipos != nullptr ? tipos->currentText() : QString();
            visto->guardar = d->acceptMode() == QFileDialog::AcceptSave;
        }
        auto* botones = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // An ASSERT returns from this lambda, so a missing part records the failure and stops the
        // action.
        ASSERT_NE(botones, nullptr);
        if (nombre.isEmpty()) {
            clic(botones->button(QDialogButtonBox::Cancel));
            return;
        }
        auto* campo = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(campo, nullptr);
        // Focus comes first so that the typed keys reach the name field.
        campo->setFocus();
        escribir(campo, nombre);
        QPushButton* aceptar =
            botones->button(d->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
        ASSERT_NE(aceptar, nullptr);
        // The accept button must already have been enabled by the typed name; it is checked, never
        // pressed while disabled.
        ASSERT_TRUE(aceptar->isEnabled());
        clic(aceptar);
    });
}

void clic(QWidget* w) {
    ASSERT_NE(w, nullptr);
    // A radio button takes clicks on its mark and its text only: aim at the mark.
    const QPoint donde = qobject_cast<QRadioButton*>(w) != nullptr ? QPoint(6, w->height() / 2) : w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, donde);
}

void elegir(QComboBox* c, int i) {
    c->setFocus();
    // Home goes back to entry 0, so i presses of Down reach entry i whatever was chosen before;
    // the check below fails when the keys did not get there.
    QTest::keyClick(c, Qt::Key_Home);
    for (int k = 0; k < i; ++k) QTest::keyClick(c, Qt::Key_Down);
    ASSERT_EQ(c->currentIndex(), i);
}

void teclear(QWidget* campo, const QString& texto) {
    campo->setFocus();
    // Selecting everything first makes the typed text replace the old text instead of being
    // inserted into it.
    if (auto* l = qobject_cast<QLineEdit*>(campo)) l->selectAll();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(campo)) s->selectAll();
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
}

std::string registros_aprendizaje(int n) {
    CarpetaTemporal c;
    ArchivoAprendizaje a(c.archivo("aprendizaje.txt"));
    // The result is added once, after the n lines; the file is written and read back before the
    // temporary folder is removed.
    for (int i = 0; i < n; ++i) a.generar_linea(Heuristica(1), 1);
    a.incluir_resultado("GANAN");
    a.generar_fichero();
    return c.leer("aprendizaje.txt");
}

std::string dato(const std::string& nombre) { return leer_archivo(std::string(TORREMANTA_TEST_DATA) + "/" + nombre); }

std::vector<std::string> desde(const std::vector<std::string>& lineas, std::size_t i) {
    // An index at or past the end gives an empty list rather than an invalid iterator range.
    if (i >= lineas.size()) return {};
    return {lineas.begin() + static_cast<std::ptrdiff_t>(i), lineas.end()};
}

}  // namespace torremanta::test
