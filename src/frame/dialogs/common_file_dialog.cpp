#include "frame/dialogs/common_file_dialog.h"

#include "platform/file_utils.h"
#include "platform/message_service.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace nv {

namespace {

// Widens the detail view's columns, the name's included, to their texts, and keeps every column in
// sight: the file system model fills a folder from a thread, row by row and detail by detail, so
// the widths follow each change, gathered into one pass per turn of the event loop, and so they
// do when the view changes size (the dialog takes its size as it is shown, after the first pass).
// Where the columns need more room than the view has, the dialog widens, as far as its screen
// allows, then the places beside the list give up their room; beyond that the name gives up the
// rest.  Once the user sizes a column, the widths are the user's.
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
            // Before the dialog is mapped, so that it appears at the width its columns need.
            widen();
        } else if (event->type() == QEvent::Resize && m_viewport != nullptr && watched == m_viewport) {
            schedule();
        }
        return false;
    }

private:
    void attach() {
        if (m_tree != nullptr)
            return;
        m_tree = m_dialog.findChild<QTreeView*>(u"treeView"_s);
        if (m_tree == nullptr || m_tree->model() == nullptr) {
            m_tree = nullptr;
            return;
        }
        QAbstractItemModel* model = m_tree->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, &FileDialogColumnWidener::schedule);
        connect(model, &QAbstractItemModel::dataChanged, this, &FileDialogColumnWidener::schedule);
        connect(model, &QAbstractItemModel::layoutChanged, this, &FileDialogColumnWidener::schedule);
        connect(model, &QAbstractItemModel::modelReset, this, &FileDialogColumnWidener::schedule);
        if (auto* files = qobject_cast<QFileSystemModel*>(model))
            connect(files, &QFileSystemModel::directoryLoaded, this, &FileDialogColumnWidener::schedule);
        // A column dragged or double-clicked by the user (the view's own stretching of the last
        // column to its width comes without a button held).
        connect(m_tree->header(), &QHeaderView::sectionResized, this, [this] {
            if (!m_sizing && QGuiApplication::mouseButtons() != Qt::NoButton)
                m_userSized = true;
        });
        m_viewport = m_tree->viewport();
        m_viewport->installEventFilter(this);
    }
    void schedule() { m_pass.start(); }
    void widen() {
        if (m_tree == nullptr || m_userSized)
            return;
        QHeaderView* header = m_tree->header();
        const QAbstractItemView& view = *m_tree; // the measure is public on the base class
        m_sizing = true;
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const int wanted = std::max(view.sizeHintForColumn(column), header->sectionSizeHint(column));
            if (header->sectionSize(column) < wanted)
                header->resizeSection(column, wanted);
        }
        keepInSight(*header);
        m_sizing = false;
    }
    // Every column within the view: the dialog widens by what is missing, as far as its screen
    // allows (its resize brings another pass); then the places at the left narrow; then the name
    // gives up the rest, down to its heading.
    void keepInSight(QHeaderView& header) {
        const int missing = header.length() - m_tree->viewport()->width();
        if (missing <= 0)
            return;
        const QScreen* screen = m_dialog.screen();
        if (screen != nullptr) {
            const int frame = std::max(0, m_dialog.frameGeometry().width() - m_dialog.width());
            const int most = screen->availableGeometry().width() - frame;
            const int wider = std::min(most, m_dialog.width() + missing);
            if (wider > m_dialog.width()) {
                m_dialog.resize(wider, m_dialog.height());
                return;
            }
        }
        // The places at the left give up their room next, down to their least.
        auto* splitter = m_dialog.findChild<QSplitter*>(u"splitter"_s);
        if (splitter != nullptr && splitter->count() == 2) {
            QList<int> sizes = splitter->sizes();
            const int least = splitter->widget(0)->minimumSizeHint().width();
            const int given = std::min(missing, sizes[0] - std::max(0, least));
            if (given > 0) {
                sizes[0] -= given;
                sizes[1] += given;
                splitter->setSizes(sizes);
                return; // the view's resize brings another pass
            }
        }
        if (header.isSectionHidden(0))
            return;
        const int least = header.sectionSizeHint(0);
        const int name = std::max(least, header.sectionSize(0) - missing);
        if (name < header.sectionSize(0))
            header.resizeSection(0, name);
    }

    QFileDialog& m_dialog;
    // The view is the dialog's, and goes before this filter when the dialog is destroyed: its
    // viewport still sends events while it is taken down, so the filter only compares the pointer
    // it noted and never calls into a view that is half gone.
    QPointer<QTreeView> m_tree;
    QPointer<QWidget> m_viewport;
    QTimer m_pass;
    bool m_sizing = false;    // the widths are being set here, not by the user
    bool m_userSized = false; // the user has sized a column
};

// The save dialog: a name with a double quote is a name of its own here, not Qt's list of quoted
// names (which would write "uote.txt" for q"uote.txt).  A name longer than the folder takes is
// refused with a message that shows it and says why; Qt's dialog would grey its button without a
// word.
class SaveFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    QString chosen() const {
        if (!m_literal.isEmpty())
            return m_literal;
        return selectedFiles().isEmpty() ? QString() : selectedFiles().first();
    }

    // Keeps the save button usable for a name Qt finds too long, so that pressing it tells why.
    // Called once the dialog is a save dialog (its buttons are made anew for that).
    void keepSaveForLongNames() {
        auto* buttons = findChild<QDialogButtonBox*>(u"buttonBox"_s);
        m_save = buttons != nullptr ? buttons->button(QDialogButtonBox::Save) : nullptr;
        if (m_save != nullptr)
            m_save->installEventFilter(this);
    }

    void accept() override {
        const auto* field = findChild<QLineEdit*>(u"fileNameEdit"_s);
        const QString typed = field != nullptr ? field->text() : QString();
        if (!typed.contains(u'"')) {
            const QStringList files = selectedFiles();
            if (!typed.isEmpty() && !files.isEmpty() && refusedAsTooLong(files.first()))
                return;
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
        if (refusedAsTooLong(path))
            return;
        if (QFileInfo::exists(path) &&
            ShowMessage(GetFileName(path) + u" は既に存在します。\r\n上書きしますか?"_s, MessageIcon::Warning,
                        MessageButtons::YesNo, Answer::No, windowTitle()) != Answer::Yes)
            return;
        m_literal = path;
        QDialog::accept();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt greys the button for a name of more characters than the folder takes; it stays
        // usable, and accept() says why the name is refused.
        if (event->type() == QEvent::EnabledChange && watched == m_save)
            if (auto* save = qobject_cast<QPushButton*>(watched);
                save != nullptr && !save->isEnabled() && typedNameTooLong())
                save->setEnabled(true);
        return QFileDialog::eventFilter(watched, event);
    }

private:
    bool typedNameTooLong() const {
        // The name as accept() takes it, with the default suffix.
        const auto* field = findChild<QLineEdit*>(u"fileNameEdit"_s);
        const QStringList files = selectedFiles();
        if (field == nullptr || field->text().isEmpty() || files.isEmpty())
            return false;
        return FileNameTooLong(GetParentPath(files.first()), GetFileName(files.first()));
    }
    // Tells the user that the file name of `path` is too long for its folder, when it is.
    bool refusedAsTooLong(const QString& path) {
        const QString folder = GetParentPath(path);
        const QString name = GetFileName(path);
        if (!FileNameTooLong(folder, name))
            return false;
        ShowMessage(FileNameTooLongMessage(folder, name), MessageIcon::Warning, MessageButtons::OK, {},
                    windowTitle());
        return true;
    }

    QString m_literal;
    QPointer<QPushButton> m_save;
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
    dialog.keepSaveForLongNames();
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
