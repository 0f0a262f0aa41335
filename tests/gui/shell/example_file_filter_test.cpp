#include "gui/shell/example_file_filter.h"

#include <QDateTime>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QTreeView>
#include <QComboBox>
#include <QScrollBar>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <filesystem>
#include <memory>
#include <gtest/gtest.h>

#include "support/carpeta_temporal.h"

namespace torremanta {
namespace {

ExampleFileFilter filtro_texto() {
    ExampleFileFilter f;
    f.addExtension(QStringLiteral("txt"));
    f.setDescription(QStringLiteral("Archivos de texto "));
    return f;
}

// Shows the dialog and waits until its model has read the folder `ruta` (a signal, not a
// time: the bound only stops a hang).
void mostrar_leida(QFileDialog& d, QFileSystemModel& modelo, const QString& ruta) {
    QSignalSpy cargado(&modelo, &QFileSystemModel::directoryLoaded);
    d.show();
    auto leida = [&] {
        for (const auto& args : cargado)
            if (QDir(args.at(0).toString()) == QDir(ruta)) return true;
        return false;
    };
    while (!leida()) ASSERT_TRUE(cargado.wait(60000));
}

// Qt's file dialogs read and write their state, the detail view's column widths
// included, in the user's settings: while this lives, those settings are kept in a
// folder of its own, empty at first.
class AjustesPropios {
public:
    AjustesPropios()
        : anterior_(QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()).absolutePath()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(carpeta_.ruta().string()));
    }
    ~AjustesPropios() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, anterior_); }
    AjustesPropios(const AjustesPropios&) = delete;
    AjustesPropios& operator=(const AjustesPropios&) = delete;

private:
    test::CarpetaTemporal carpeta_;
    QString anterior_;
};

// A dialog opening `carpeta`, shown with the folder read and what follows its reading done.
std::unique_ptr<QFileDialog> dialogo_mostrado(const test::CarpetaTemporal& carpeta) {
    const QString ruta = QString::fromStdString(carpeta.ruta().string());
    std::unique_ptr<QFileDialog> d(crear_dialogo_archivos(nullptr, QFileDialog::AcceptOpen, ruta, filtro_texto()));
    auto* modelo = qobject_cast<QFileSystemModel*>(qobject_cast<ModeloFiltroArchivos*>(d->proxyModel())->sourceModel());
    EXPECT_NE(modelo, nullptr);
    if (modelo != nullptr) mostrar_leida(*d, *modelo, ruta);
    QCoreApplication::processEvents();
    return d;
}

TEST(ExampleFileFilter, ListaLasCarpetasYLosArchivosDeExtensionRegistrada) {
    test::CarpetaTemporal carpeta;
    struct Caso {
        const char* nombre;
        bool carpeta;
        bool listado;
    };
    const Caso casos[] = {
        {"inicio.txt", false, true},
        {"MATE.TXT", false, true},
        {"mezcla.TxT", false, true},
        {"dos.puntos.txt", false, true},
        {"final.txt.bak", false, false},
        {"sin_extension", false, false},
        {"termina_en.", false, false},
        {".txt", false, false},
        {"notas.pgn", false, false},
        {"txt", false, false},
        {"tableros", true, true},
        {"carpeta.pgn", true, true},
        {".oculta", true, true},
    };
    const ExampleFileFilter f = filtro_texto();
    for (const Caso& c : casos) {
        const std::string ruta = carpeta.archivo(c.nombre);
        if (c.carpeta)
            std::filesystem::create_directory(ruta);
        else
            test::escribir_archivo(ruta, "x");
        EXPECT_EQ(f.accept(QFileInfo(QString::fromStdString(ruta))), c.listado) << c.nombre;
    }
    EXPECT_FALSE(f.accept(QFileInfo()));
    // A file need not exist to be judged by its name.
    EXPECT_TRUE(f.accept(QFileInfo(QStringLiteral("/no/existe/a.Txt"))));
}

TEST(ExampleFileFilter, ExtensionDelUltimoComponente) {
    const ExampleFileFilter f;
    EXPECT_EQ(f.getExtension(QFileInfo(QStringLiteral("a/b.c/Nombre.TXT"))), QStringLiteral("txt"));
    EXPECT_EQ(f.getExtension(QFileInfo(QStringLiteral("a.b/nombre"))), std::nullopt);
    EXPECT_EQ(f.getExtension(QFileInfo(QStringLiteral(".profile"))), std::nullopt);
    EXPECT_EQ(f.getExtension(QFileInfo(QStringLiteral("x."))), std::nullopt);
    EXPECT_EQ(f.getExtension(QFileInfo(QStringLiteral("x.y"))), QStringLiteral("y"));
    EXPECT_EQ(f.getExtension(QFileInfo()), std::nullopt);
}

TEST(ExampleFileFilter, DescripcionConLaListaDeExtensiones) {
    ExampleFileFilter f = filtro_texto();
    EXPECT_EQ(f.getDescription(), QStringLiteral("Archivos de texto  (.txt)"));
    EXPECT_EQ(f.getDescription(), QStringLiteral("Archivos de texto  (.txt)"));
    f.addExtension(QStringLiteral("PGN"));
    f.addExtension(QStringLiteral("txt"));
    EXPECT_EQ(f.getDescription(), QStringLiteral("Archivos de texto  (.txt, .pgn)"));
    f.setDescription(QStringLiteral("Partidas"));
    EXPECT_EQ(f.getDescription(), QStringLiteral("Partidas (.txt, .pgn)"));
    f.setExtensionListInDescription(false);
    EXPECT_FALSE(f.isExtensionListInDescription());
    EXPECT_EQ(f.getDescription(), QStringLiteral("Partidas"));

    ExampleFileFilter sin_descripcion;
    sin_descripcion.addExtension(QStringLiteral("txt"));
    EXPECT_EQ(sin_descripcion.getDescription(), QStringLiteral("(.txt)"));
    sin_descripcion.setExtensionListInDescription(false);
    EXPECT_EQ(sin_descripcion.getDescription(), QStringLiteral("(.txt)"));
    EXPECT_TRUE(ExampleFileFilter().isExtensionListInDescription());
}

TEST(ExampleFileFilter, ElModeloDelDialogoMuestraSoloLoQueAcepta) {
    test::CarpetaTemporal carpeta;
    for (const char* n : {"a.txt", "B.TXT", "c.pgn", "d"}) test::escribir_archivo(carpeta.archivo(n), "x");
    std::filesystem::create_directory(carpeta.ruta() / "sub.pgn");

    QFileSystemModel modelo;
    modelo.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The dialog's own pattern from the description: it would hide every file.
    modelo.setNameFilters({QStringLiteral(".txt")});
    modelo.setNameFilterDisables(true);
    QSignalSpy cargado(&modelo, &QFileSystemModel::directoryLoaded);
    const QModelIndex raiz = modelo.setRootPath(QString::fromStdString(carpeta.ruta().string()));
    ASSERT_TRUE(cargado.wait(30000));
    ASSERT_EQ(modelo.rowCount(raiz), 5);

    ModeloFiltroArchivos proxy(filtro_texto());
    proxy.setSourceModel(&modelo);
    const QModelIndex raiz_proxy = proxy.mapFromSource(raiz);
    QStringList nombres;
    for (int i = 0; i < proxy.rowCount(raiz_proxy); ++i) {
        const QModelIndex ix = proxy.index(i, 0, raiz_proxy);
        nombres << ix.data().toString();
        EXPECT_TRUE(proxy.flags(ix) & Qt::ItemIsEnabled) << ix.data().toString().toStdString();
    }
    nombres.sort();
    EXPECT_EQ(nombres, (QStringList{"B.TXT", "a.txt", "sub.pgn"}));
}

// The position dialogs list, in the folder they start in, the folders and the text files
// (whatever the case of the extension), every entry selectable, under the filter's text;
// dates are written the Spanish way, whatever the system's locale.
TEST(DialogoArchivos, ListaCarpetasYArchivosDeTexto) {
    test::CarpetaTemporal carpeta;
    for (const char* n : {"a.txt", "B.TXT", "c.pgn", "d", "e.txt.bak"}) test::escribir_archivo(carpeta.archivo(n), "x");
    test::escribir_archivo(carpeta.archivo("a.txt"), std::string(3473, 'x'));
    {
        QFile a(QString::fromStdString(carpeta.archivo("a.txt")));
        ASSERT_TRUE(a.open(QIODevice::ReadWrite));
        ASSERT_TRUE(a.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(8, 40)), QFileDevice::FileModificationTime));
    }
    std::filesystem::create_directory(carpeta.ruta() / "sub.pgn");
    const QString ruta = QString::fromStdString(carpeta.ruta().string());
    std::unique_ptr<QFileDialog> d(crear_dialogo_archivos(nullptr, QFileDialog::AcceptOpen, ruta, filtro_texto()));
    EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(d->isModal());
    auto* proxy = qobject_cast<ModeloFiltroArchivos*>(d->proxyModel());
    ASSERT_NE(proxy, nullptr);
    auto* modelo = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    ASSERT_NE(modelo, nullptr);
    mostrar_leida(*d, *modelo, ruta);
    if (HasFatalFailure()) return;

    auto* lista = d->findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(lista, nullptr);
    QStringList nombres;
    for (int i = 0; i < lista->model()->rowCount(lista->rootIndex()); ++i) {
        const QModelIndex ix = lista->model()->index(i, 0, lista->rootIndex());
        nombres << ix.data().toString();
        EXPECT_TRUE(ix.flags() & Qt::ItemIsSelectable) << ix.data().toString().toStdString();
    }
    nombres.sort();
    EXPECT_EQ(nombres, (QStringList{"B.TXT", "a.txt", "sub.pgn"}));
    const QModelIndex a = proxy->mapFromSource(modelo->index(QString::fromStdString(carpeta.archivo("a.txt")), 3));
    EXPECT_EQ(a.data().toString(), QStringLiteral("17/12/26 8:40"));
    EXPECT_EQ(a.siblingAtColumn(1).data().toString(), QStringLiteral("3,39 KiB"));
    const QModelIndex sub = proxy->mapFromSource(modelo->index(QString::fromStdString(carpeta.archivo("sub.pgn")), 1));
    EXPECT_EQ(sub.data().toString(), QString());
    auto* tipos = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(tipos, nullptr);
    EXPECT_EQ(tipos->currentText(), QStringLiteral("Archivos de texto  (.txt)"));
}

// The detail view of both position dialogs shows every column whole at the default
// font: the translated headings, and the entries (a 263-byte position file, a folder)
// of the folder it starts in, without cutting any of them short ("263...tes"); the
// folder's type reads in Spanish.
TEST(DialogoArchivos, LasColumnasSeVenEnteras) {
    test::CarpetaTemporal carpeta;
    test::escribir_archivo(carpeta.archivo("posicion_con_un_nombre_largo.txt"), std::string(263, 'x'));
    std::filesystem::create_directory(carpeta.ruta() / "subcarpeta");
    const QString ruta = QString::fromStdString(carpeta.ruta().string());
    for (QFileDialog::AcceptMode modo : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        std::unique_ptr<QFileDialog> d(crear_dialogo_archivos(nullptr, modo, ruta, filtro_texto()));
        auto* modelo = qobject_cast<QFileSystemModel*>(qobject_cast<ModeloFiltroArchivos*>(d->proxyModel())->sourceModel());
        ASSERT_NE(modelo, nullptr);
        mostrar_leida(*d, *modelo, ruta);
        if (HasFatalFailure()) return;
        // What the dialog does once the folder is read has been posted by then.
        QCoreApplication::processEvents();

        auto* vista = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(vista, nullptr);
        ASSERT_TRUE(vista->isVisible());
        ASSERT_EQ(vista->model()->rowCount(vista->rootIndex()), 2);
        // The folder's type in Spanish, as the rest of the dialog.
        QStringList tipos;
        for (int fila = 0; fila < 2; ++fila) tipos << vista->model()->index(fila, 2, vista->rootIndex()).data().toString();
        EXPECT_TRUE(tipos.contains(QStringLiteral("Carpeta"))) << tipos.join(QStringLiteral(", ")).toStdString();
        QHeaderView* cabecera = vista->header();
        ASSERT_EQ(cabecera->count(), 4);
        EXPECT_EQ(vista->horizontalScrollBar()->maximum(), 0);
        std::vector<int> anchos;
        for (int i = 0; i < 4; ++i) anchos.push_back(cabecera->sectionSize(i));
        int total = 0;
        for (int i = 0; i < 4; ++i) {
            // The view's own measure of the heading and of the entries it shows.
            vista->resizeColumnToContents(i);
            const int necesario = cabecera->sectionSize(i);
            EXPECT_GE(anchos[static_cast<std::size_t>(i)], necesario)
                << "columna " << i << " (" << vista->model()->headerData(i, Qt::Horizontal).toString().toStdString()
                << ")";
            total += anchos[static_cast<std::size_t>(i)];
        }
        EXPECT_LE(total, vista->viewport()->width());
    }
}

// A name column left very wide in the stored state of an earlier dialog does not widen
// the next one: in a folder of short names it opens as wide as without that state, with
// nothing to scroll; a name longer than the screen widens the dialog only while its frame
// stays on the screen, and the list scrolls sideways for the rest.
TEST(DialogoArchivos, ElAnchoGuardadoDeLaColumnaDeNombresNoEnsanchaElDialogo) {
    const AjustesPropios ajustes;
    test::CarpetaTemporal cortos;
    test::escribir_archivo(cortos.archivo("a.txt"), "x");
    int ancho_usual = 0;
    QByteArray columna_ancha;
    {
        const std::unique_ptr<QFileDialog> d = dialogo_mostrado(cortos);
        if (HasFailure()) return;
        ancho_usual = d->width();
        QHeaderView* cabecera = d->findChild<QTreeView*>(QStringLiteral("treeView"))->header();
        cabecera->resizeSection(0, 3000);
        columna_ancha = cabecera->saveState();
    }
    {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.setValue(QStringLiteral("FileDialog/treeViewHeader"), columna_ancha);
    }

    struct Caso {
        const char* que;
        std::string nombre;
        bool desborda;
    };
    const Caso casos[] = {
        {"nombres cortos", "b.txt", false},
        {"un nombre más ancho que la pantalla", std::string(240, 'n') + ".txt", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        test::CarpetaTemporal carpeta;
        test::escribir_archivo(carpeta.archivo(c.nombre), "x");
        const std::unique_ptr<QFileDialog> d = dialogo_mostrado(carpeta);
        if (HasFatalFailure()) return;
        auto* vista = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(vista, nullptr);
        ASSERT_TRUE(vista->isVisible());
        ASSERT_NE(d->screen(), nullptr);
        const QRect pantalla = d->screen()->availableGeometry();
        EXPECT_TRUE(pantalla.contains(d->frameGeometry()))
            << "marco " << d->frameGeometry().x() << ',' << d->frameGeometry().y() << ' ' << d->frameGeometry().width()
            << 'x' << d->frameGeometry().height() << " en " << pantalla.width() << 'x' << pantalla.height();
        if (c.desborda) {
            EXPECT_GT(d->width(), ancho_usual);
            EXPECT_GT(vista->horizontalScrollBar()->maximum(), 0);
        } else {
            EXPECT_EQ(d->width(), ancho_usual);
            EXPECT_EQ(vista->horizontalScrollBar()->maximum(), 0);
        }
    }
}

}  // namespace
}  // namespace torremanta
