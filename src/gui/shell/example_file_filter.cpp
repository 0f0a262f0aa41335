#include "gui/shell/example_file_filter.h"

#include <QComboBox>
#include <QEvent>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

namespace torremanta {

std::optional<QString> ExampleFileFilter::getExtension(const QFileInfo& f) const {
    const QString nombre = f.fileName();
    const qsizetype i = nombre.lastIndexOf(QLatin1Char('.'));
    if (i > 0 && i < nombre.size() - 1) return nombre.mid(i + 1).toLower();
    return std::nullopt;
}

bool ExampleFileFilter::accept(const QFileInfo& f) const {
    if (f.filePath().isEmpty()) return false;
    if (f.isDir()) return true;
    const std::optional<QString> extension = getExtension(f);
    return extension && filters.contains(*extension);
}

void ExampleFileFilter::addExtension(const QString& extension) {
    const QString clave = extension.toLower();
    if (!filters.contains(clave)) {
        filters.insert(clave);
        orden.append(clave);
    }
    fullDescription.reset();
}

void ExampleFileFilter::setDescription(const QString& d) {
    description = d;
    fullDescription.reset();
}

void ExampleFileFilter::setExtensionListInDescription(bool b) {
    useExtensionsInDescription = b;
    fullDescription.reset();
}

bool ExampleFileFilter::isExtensionListInDescription() const { return useExtensionsInDescription; }

QString ExampleFileFilter::getDescription() const {
    if (fullDescription) return *fullDescription;
    QString texto = description.value_or(QString());
    if (!orden.isEmpty() && (!description || useExtensionsInDescription)) {
        texto += description ? QStringLiteral(" (") : QStringLiteral("(");
        for (qsizetype k = 0; k < orden.size(); ++k) {
            texto += (k == 0 ? QStringLiteral(".") : QStringLiteral(", .")) + orden[k];
        }
        texto += QLatin1Char(')');
    }
    fullDescription = texto;
    return texto;
}

ModeloFiltroArchivos::ModeloFiltroArchivos(ExampleFileFilter filtro, QObject* parent)
    : QSortFilterProxyModel(parent), filtro_(std::move(filtro)) {}

bool ModeloFiltroArchivos::filterAcceptsRow(int fila, const QModelIndex& padre) const {
    const auto* modelo = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (modelo == nullptr) return true;
    return filtro_.accept(modelo->fileInfo(modelo->index(fila, 0, padre)));
}

Qt::ItemFlags ModeloFiltroArchivos::flags(const QModelIndex& index) const {
    // The dialog's name patterns only grey entries out (see crear_dialogo_archivos); every
    // entry still here passed the filter, so it can be chosen.
    Qt::ItemFlags f = QSortFilterProxyModel::flags(index);
    if (index.isValid()) f |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return f;
}

QVariant ModeloFiltroArchivos::data(const QModelIndex& index, int role) const {
    constexpr int COLUMNA_TAMANO = 1;
    constexpr int COLUMNA_FECHA = 3;
    const auto* modelo = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (modelo == nullptr || role != Qt::DisplayRole) return QSortFilterProxyModel::data(index, role);
    const QModelIndex fuente = mapToSource(index);
    // A folder's size column stays as the model writes it (empty).
    if (index.column() == COLUMNA_TAMANO && !modelo->isDir(fuente))
        return QLocale().formattedDataSize(modelo->size(fuente));
    if (index.column() == COLUMNA_FECHA) return QLocale().toString(modelo->lastModified(fuente), QLocale::ShortFormat);
    return QSortFilterProxyModel::data(index, role);
}

namespace {

// Fits every column of a file dialog's detail view (name, size, type, date) to its
// heading and the entries it shows, and widens the dialog for them: on showing, and
// whenever a folder has been read. Columns shrink as well as grow: Qt restores the widths
// an earlier dialog left in the user's settings, and one long name listed once would
// otherwise widen every dialog after it. The dialog only grows, and no further than keeps
// its whole window, frame included, within the screen's available area; the list scrolls
// sideways for what does not fit.
class AjusteColumnas : public QObject {
public:
    AjusteColumnas(QFileDialog* dialogo, QFileSystemModel* modelo) : QObject(dialogo), dialogo_(dialogo) {
        dialogo->installEventFilter(this);
        if (modelo != nullptr)
            connect(modelo, &QFileSystemModel::directoryLoaded, this, [this] { ajustar(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == dialogo_ && evento->type() == QEvent::Show) ajustar();
        return false;
    }

private:
    void ajustar() {
        auto* vista = dialogo_->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (vista == nullptr || !dialogo_->isVisible()) return;
        QHeaderView* cabecera = vista->header();
        int necesario = 0;
        for (int i = 0; i < cabecera->count(); ++i) {
            // The heading's width or the widest entry shown, whichever is more.
            vista->resizeColumnToContents(i);
            necesario += cabecera->sectionSize(i);
        }
        const int falta = necesario - vista->viewport()->width();
        if (falta <= 0) return;
        int ancho = dialogo_->width() + falta;
        QRect marco = dialogo_->frameGeometry();
        const QScreen* pantalla = dialogo_->screen();
        const QRect zona = pantalla != nullptr ? pantalla->availableGeometry() : QRect();
        // The window manager's frame adds its borders to the dialog's own width.
        if (zona.isValid()) ancho = std::min(ancho, zona.width() - (marco.width() - dialogo_->width()));
        const int crece = ancho - dialogo_->width();
        if (crece <= 0) return;
        // Grown on both sides, so that a dialog centred over its window stays so, then
        // pushed back within the screen.
        marco.adjust(-crece / 2, 0, crece - crece / 2, 0);
        if (zona.isValid()) {
            if (marco.right() > zona.right()) marco.moveRight(zona.right());
            if (marco.left() < zona.left()) marco.moveLeft(zona.left());
        }
        dialogo_->resize(ancho, dialogo_->height());
        dialogo_->move(marco.topLeft());
    }

    QFileDialog* dialogo_;
};

// The dialog's icons and file types as Qt gives them, but for folders, whose type Qt's
// Spanish translation leaves in English. Lives as long as its dialog.
class TiposDeArchivo : public QObject, public QFileIconProvider {
public:
    explicit TiposDeArchivo(QFileDialog* dialogo) : QObject(dialogo) {}
    QString type(const QFileInfo& info) const override {
        return info.isDir() ? QStringLiteral("Carpeta") : QFileIconProvider::type(info);
    }
};

}  // namespace

QFileDialog* crear_dialogo_archivos(QWidget* padre, QFileDialog::AcceptMode modo, const QString& carpeta,
                                    const ExampleFileFilter& filtro) {
    auto* dialogo = new QFileDialog(padre);
    dialogo->setOption(QFileDialog::DontUseNativeDialog);
    dialogo->setAcceptMode(modo);
    dialogo->setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialogo->setIconProvider(new TiposDeArchivo(dialogo));
    dialogo->setProxyModel(new ModeloFiltroArchivos(filtro, dialogo));
    // Qt reads the text in parentheses of a name filter as name patterns: ".txt" would
    // match no file but one named ".txt". The filter's text is kept as the shown name, and
    // the model is told to grey out, not hide, what the patterns miss; the proxy model
    // above decides what is listed.
    dialogo->setNameFilter(filtro.getDescription());
    // The dialog squeezes runs of blanks in a filter's text; the list of file types shows
    // the description as it is.
    if (auto* tipos = dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        tipos->setItemText(0, filtro.getDescription());
    QFileSystemModel* modelo = nullptr;
    if (auto* proxy = qobject_cast<QSortFilterProxyModel*>(dialogo->proxyModel()))
        modelo = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    if (modelo != nullptr) modelo->setNameFilterDisables(true);
    new AjusteColumnas(dialogo, modelo);
    dialogo->setDirectory(carpeta);
    dialogo->setModal(true);
    return dialogo;
}

}  // namespace torremanta
