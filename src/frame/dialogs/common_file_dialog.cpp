#include "frame/dialogs/common_file_dialog.h"

#include "platform/file_utils.h"
#include "platform/message_service.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace nv {

namespace {

// Widens the detail view's columns after the name to their texts.  The file system model fills
// a folder from a thread, row by row and detail by detail, so the widths follow each change,
// gathered into one pass per turn of the event loop.
class FileDialogColumnWidener final : public QObject {
public:
    explicit FileDialogColumnWidener(QFileDialog& dialog) : QObject(&dialog), m_dialog(dialog) {
        m_pass.setSingleShot(true);
        m_pass.setInterval(0);
        connect(&m_pass, &QTimer::timeout, this, &FileDialogColumnWidener::widen);
        connect(&dialog, &QFileDialog::directoryEntered, this, &FileDialogColumnWidener::schedule);
        dialog.installEventFilter(this);
        attach();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_dialog && event->type() == QEvent::Show) {
            attach();
            schedule();
        }
        return false;
    }

private:
    void attach() {
        if (m_tree != nullptr)
            return;
        m_tree = m_dialog.findChild<QTreeView*>(u"treeView"_s);
        if (m_tree == nullptr || m_tree->model() == nullptr)
            return;
        QAbstractItemModel* model = m_tree->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, &FileDialogColumnWidener::schedule);
        connect(model, &QAbstractItemModel::dataChanged, this, &FileDialogColumnWidener::schedule);
        connect(model, &QAbstractItemModel::layoutChanged, this, &FileDialogColumnWidener::schedule);
        connect(model, &QAbstractItemModel::modelReset, this, &FileDialogColumnWidener::schedule);
        if (auto* files = qobject_cast<QFileSystemModel*>(model))
            connect(files, &QFileSystemModel::directoryLoaded, this, &FileDialogColumnWidener::schedule);
    }
    void schedule() { m_pass.start(); }
    void widen() {
        if (m_tree == nullptr)
            return;
        QHeaderView* header = m_tree->header();
        const QAbstractItemView& view = *m_tree; // the measure is public on the base class
        // The name keeps the width Qt gives it: a long name would push the details out of sight.
        for (int column = 1; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const int wanted = std::max(view.sizeHintForColumn(column), header->sectionSizeHint(column));
            if (header->sectionSize(column) < wanted)
                header->resizeSection(column, wanted);
        }
    }

    QFileDialog& m_dialog;
    QTreeView* m_tree = nullptr;
    QTimer m_pass;
};

// The save dialog: a name with a double quote is a name of its own here, not Qt's list of quoted
// names (which would write "uote.txt" for q"uote.txt).
class SaveFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    QString chosen() const {
        if (!m_literal.isEmpty())
            return m_literal;
        return selectedFiles().isEmpty() ? QString() : selectedFiles().first();
    }

    void accept() override {
        const auto* field = findChild<QLineEdit*>(u"fileNameEdit"_s);
        const QString typed = field != nullptr ? field->text() : QString();
        if (!typed.contains(u'"')) {
            QFileDialog::accept();
            return;
        }
        QString path = QDir(directory()).absoluteFilePath(typed);
        if (QFileInfo(path).isDir()) {
            setDirectory(path);
            return;
        }
        if (QFileInfo(path).suffix().isEmpty() && !defaultSuffix().isEmpty())
            path += u'.' + defaultSuffix();
        if (QFileInfo::exists(path) &&
            ShowMessage(GetFileName(path) + u" は既に存在します。\r\n上書きしますか?"_s, MessageIcon::Warning,
                        MessageButtons::YesNo, Answer::No, windowTitle()) != Answer::Yes)
            return;
        m_literal = path;
        QDialog::accept();
    }

private:
    QString m_literal;
};

} // namespace

void PrepareCommonFileDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    new FileDialogColumnWidener(dialog);
}

QString ChooseFileToOpen(QWidget* owner, const QString& title, const QString& folder,
                         const QString& filters) {
    QFileDialog dialog(owner, title, folder, filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    PrepareCommonFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString ChooseFileToSave(QWidget* owner, const QString& title, const QString& proposal,
                         const QString& filters, const QString& suffix) {
    // A bare name is proposed in the current folder.
    const QString folder = proposal.contains(u'/') ? GetParentPath(proposal) : QString();
    SaveFileDialog dialog(owner, title, folder, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    PrepareCommonFileDialog(dialog);
    dialog.selectFile(GetFileName(proposal));
    return dialog.exec() == QDialog::Accepted ? dialog.chosen() : QString();
}

QString ChooseFolder(QWidget* owner, const QString& title, const QString& start) {
    QFileDialog dialog(owner, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    PrepareCommonFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace nv
