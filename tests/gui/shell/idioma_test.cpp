// Qt's own texts as the program shows them: in Spanish, under the program's name, in the
// Fusion style. The tests' main prepares Qt through the program's own function, so what
// these tests see is what the program shows.
#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <gtest/gtest.h>

#include "support/ventanas.h"
#include "gui/shell/app.h"
#include "gui/shell/main_frame.h"

namespace torremanta {
namespace {

using test::EsperaModal;

QStringList textos_botones(const QList<QAbstractButton*>& botones) {
    QStringList v;
    for (const QAbstractButton* b : botones) v << b->text().remove(QLatin1Char('&'));
    return v;
}

TEST(Aplicacion, ElNombreYElEstiloDelPrograma) {
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Torremanta"));
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
}

// Without Qt's translation (or with a file that is none) nothing is installed and the
// program goes on, in Qt's English.
TEST(Aplicacion, SinTraduccionNoSeInstalaNada) {
    test::CarpetaTemporal carpeta;
    const QString ruta = QString::fromStdString(carpeta.ruta().string());
    EXPECT_FALSE(instalar_traduccion(ruta));
    carpeta.escribir("qtbase_es.qm", "no es una traduccion");
    EXPECT_FALSE(instalar_traduccion(ruta));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

class Idioma : public test::EntornoShell {
protected:
    MainFrame f;
};

// "Cargar posicion" and "Salvar posicion" open Qt's file dialogs with every text in
// Spanish; the program's boxes confirm with "Aceptar" and have no title of their own.
TEST_F(Idioma, DialogosDeArchivosYCajasEnEspanol) {
    struct Visto {
        QString titulo;
        QStringList botones;
        QStringList etiquetas;
        QStringList columnas;
    };
    auto mirar = [](Visto& v) {
        return EsperaModal::de<QFileDialog>([&v](QFileDialog* d) {
            v.titulo = d->windowTitle();
            auto* botones = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_NE(botones, nullptr);
            v.botones = textos_botones(botones->buttons());
            for (const QLabel* l : d->findChildren<QLabel*>())
                if (l->isVisible() && !l->text().isEmpty()) v.etiquetas << l->text().remove(QLatin1Char('&'));
            v.etiquetas.sort();
            const QAbstractItemModel* modelo = d->proxyModel();
            for (int i = 0; i < modelo->columnCount(); ++i) v.columnas << modelo->headerData(i, Qt::Horizontal).toString();
            d->reject();
        });
    };
    const QStringList etiquetas = {"Ficheros de tipo:", "Nombre de fichero:", "Ver en:"};
    const QStringList columnas = {"Nombre", "Tamaño", "Tipo", "Última modificación"};

    Visto abrir;
    {
        auto espera = mirar(abrir);
        f.jMICargarPosicion->trigger();
        ASSERT_TRUE(espera->hecho());
    }
    EXPECT_EQ(abrir.titulo, QStringLiteral("Abrir"));
    EXPECT_EQ(abrir.botones, (QStringList{"Abrir", "Cancelar"}));
    EXPECT_EQ(abrir.etiquetas, etiquetas);
    EXPECT_EQ(abrir.columnas, columnas);

    // No game yet: the box, with the program's name in place of a title of its own.
    QString titulo = QStringLiteral("sin ver");
    QStringList botones;
    {
        auto caja = EsperaModal::de<QMessageBox>([&](QMessageBox* c) {
            titulo = c->windowTitle();
            botones = textos_botones(c->buttons());
            test::clic(c->button(QMessageBox::Ok));
        });
        f.jMISalvarPosicion->trigger();
        ASSERT_TRUE(caja->hecho());
    }
    EXPECT_EQ(titulo, QString());
    EXPECT_EQ(botones, QStringList{"Aceptar"});

    auto comenzar = EsperaModal::de<NuevaPartida>([](NuevaPartida* d) { test::clic(d->jBComenzar); });
    f.jMINuevaPartida->trigger();
    ASSERT_TRUE(comenzar->hecho());
    Visto salvar;
    {
        auto espera = mirar(salvar);
        f.jMISalvarPosicion->trigger();
        ASSERT_TRUE(espera->hecho());
    }
    EXPECT_EQ(salvar.titulo, QStringLiteral("Guardar como"));
    EXPECT_EQ(salvar.botones, (QStringList{"Guardar", "Cancelar"}));
    EXPECT_EQ(salvar.etiquetas, etiquetas);
    EXPECT_EQ(salvar.columnas, columnas);
}

}  // namespace
}  // namespace torremanta
