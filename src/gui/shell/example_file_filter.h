#pragma once
// Choosing position files: a filter by file-name extension, the proxy model through which
// it decides what Qt's own file dialog lists, and the file dialogs of the position actions.

#include <QFileDialog>
#include <QFileInfo>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>
#include <optional>

namespace torremanta {

// Lists folders and the files whose extension is registered; names the filter for the
// dialog's list of file types.
class ExampleFileFilter {
public:
    // An empty filter: no extension, no description, extension list shown.
    ExampleFileFilter() = default;
    virtual ~ExampleFileFilter() = default;

    // Whether the dialog lists the entry: a folder always; a file exactly when its
    // extension (getExtension) is registered. An empty QFileInfo (no file) is not listed.
    virtual bool accept(const QFileInfo& f) const;
    // The filter's text: the description, then, when the extension list is shown or there
    // is no description, " (" (or "(" alone without a description), the registered
    // extensions as ".txt, .pgn" in the order registered, and ")". Without any extension
    // it is the description alone. Worked out again after every change.
    virtual QString getDescription() const;

    // Text after the last dot of the file's last path component, lower-cased; nothing when
    // that dot is missing, is the first character or is the last one.
    virtual std::optional<QString> getExtension(const QFileInfo& f) const;
    // Registers an extension (given without its dot), lower-cased, as it is: no trimming,
    // no dot removed. Registering it twice keeps one entry.
    virtual void addExtension(const QString& extension);
    virtual void setDescription(const QString& description);
    virtual void setExtensionListInDescription(bool b);
    virtual bool isExtensionListInDescription() const;

private:
    QSet<QString> filters;
    // Registration order of the keys of `filters`, for the description.
    QStringList orden;
    std::optional<QString> description;
    mutable std::optional<QString> fullDescription;
    bool useExtensionsInDescription = true;
};

// Shows, of a QFileSystemModel's entries, only those the filter accepts, and keeps them
// selectable whatever name patterns the file dialog has set on the model.
class ModeloFiltroArchivos : public QSortFilterProxyModel {
    Q_OBJECT
public:
    ModeloFiltroArchivos(ExampleFileFilter filtro, QObject* parent = nullptr);
    const ExampleFileFilter& filtro() const { return filtro_; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The model's data, but for a file's size and the date, written in the program's
    // (Spanish) locale: Qt writes them in the system's, whose month names may be English
    // and whose sizes may have a decimal point ("3.39 KiB" for "3,39 KiB").
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int fila, const QModelIndex& padre) const override;

private:
    ExampleFileFilter filtro_;
};

// Qt's own (not the desktop's) file dialog over `padre`, opening or saving, starting in
// `carpeta`, listing what `filtro` accepts and naming it by its description. It adds no
// extension to a typed name, and asks before a save replaces an existing file ("No"
// leaves the file as it was and the dialog open). The detail view's columns (name, size,
// type, date) are fitted to their headings and the entries listed, narrower or wider than
// the widths Qt kept from earlier dialogs, so that each shows whole; the dialog widens with
// them as far as its whole window, frame included, stays within the screen's available
// area, and the list scrolls sideways for the rest. Modal; the caller runs it with exec().
QFileDialog* crear_dialogo_archivos(QWidget* padre, QFileDialog::AcceptMode modo, const QString& carpeta,
                                    const ExampleFileFilter& filtro);

}  // namespace torremanta
