/*
 * Builds the two dialogs over the named files of the rank folder and hands the caller the name
 * that was opened or saved. Buttons, keys and clicks are passed to a logic object, which checks
 * the name, asks the user, works on the disk and answers true on success; only then does a dialog
 * accept itself. The outcome travels back in the logic's LoadFileTitle and Canceled, which the two
 * functions at the end read after the dialog has run. Both dialogs fit their width to the file
 * names while being built and again when shown.
 */
#include "frame/rank/rank_file_dialogs.h"

#include "frame/chosen_item.h"
#include "frame/form_helpers.h"
#include "frame/help/help_key.h"
#include "frame/help/help_topics.h"
#include "frame/options/dialog_runner.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

QTreeWidget* fileList(const QString& heading, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(1);
    list->setHeaderLabels({heading});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    FollowChosenItemRule(*list);
    return list;
}

void fillList(QTreeWidget* list, const QStringList& names) {
    list->clear();
    for (const QString& name : names)
        new QTreeWidgetItem(list, QStringList{name});
}

// Widens `dialog` until every name of `list` shows whole beside the list's scroll bar, as far as the
// screen allows.
void fitToNames(QDialog* dialog, QTreeWidget* list) {
    const QAbstractItemView& view = *list; // the measure is public on the base class
    const int column = std::max(view.sizeHintForColumn(0), list->header()->sectionSizeHint(0));
    const QMargins margins = dialog->layout()->contentsMargins();
    // Everything beside the name column: layout margins, the list's frame on both sides and a
    // scroll bar, counted even when none shows. With margins of 9, a frame of 1 and a bar of 16
    // that makes 9 + 9 + 2 + 16 = 36, so the dialog's layout must be set before this runs.
    const int around = margins.left() + margins.right() + 2 * list->frameWidth() +
                       list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // A column of 300 then asks for 336; a size hint of 400 would win over it, and the screen
    // limit caps either.
    const int width =
        std::min(MostClientWidth(dialog), std::max(dialog->sizeHint().width(), column + around));
    // A hidden dialog takes its natural height too. A visible one only grows in width, so
    // refilling the list does not undo a larger size.
    if (!dialog->isVisible())
        dialog->resize(width, dialog->sizeHint().height());
    else if (width > dialog->width())
        dialog->resize(width, dialog->height());
}

// Fits its dialog to the list's names whenever the dialog is shown: its screen and frame are known
// then.
class NamesFit final : public QObject {
public:
    // As a child of the dialog the filter is deleted with it, so callers create it with new and
    // keep no pointer.
    NamesFit(QDialog* dialog, QTreeWidget* list) : QObject(dialog), m_dialog(dialog), m_list(list) {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_dialog && event->type() == QEvent::Show)
            fitToNames(m_dialog, m_list);
        // False lets the dialog handle its own Show event as well.
        return false;
    }

private:
    QDialog* m_dialog;
    QTreeWidget* m_list;
};

// Replaces the whole set of window flags. Qt hides a visible window when its flags change, so this
// is called before the dialog is shown.
void fixedDialog(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

} // namespace

RankFileOpenDialog::RankFileOpenDialog(const QString& folder, const QString& loadFileTitle, QWidget* parent)
    : QDialog(parent), m_logic(folder) {
    Hourglass busy;
    fixedDialog(this);
    setWindowTitle(u"登録している格付データを開く"_s);
    setProperty(HelpContextProperty, HelpContext::RankSettings);
    // Remove compares against this title and refuses to delete the file in use, so it is set
    // before the user can delete anything.
    m_logic.LoadFileTitle = loadFileTitle;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"読込む登録データ名を選択して、[開く]をクリックしてください。"_s, this));
    m_list = fileList(u"格付登録ファイル名"_s, this);
    m_list->installEventFilter(this);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    m_open = new QPushButton(u"開く(&O)"_s, this);
    m_delete = new QPushButton(u"削除(&D)..."_s, this);
    auto* cancel = new QPushButton(u"キャンセル"_s, this);
    m_open->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(m_delete);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_open, &QPushButton::clicked, this, &RankFileOpenDialog::openSelected);
    connect(m_delete, &QPushButton::clicked, this, &RankFileOpenDialog::deleteSelected);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click does not pass through the button, so the button's enabled state is tested
    // here.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_open->isEnabled())
            openSelected();
    });
    // Comes after the buttons and the layout exist, because fill switches the former and measures
    // the latter.
    fill();
    new NamesFit(this, m_list);
    CenterForm(this);
}

// Rebuilds the list from the names the logic holds, at the start and after a deletion. The first
// row becomes current again, so a deletion does not leave the list without a choice.
void RankFileOpenDialog::fill() {
    fillList(m_list, m_logic.names());
    m_open->setEnabled(m_logic.canOpen());
    m_delete->setEnabled(m_logic.canOpen());
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    fitToNames(this, m_list);
}

// Gives an empty string when no row is chosen; open and remove both turn that down, since it is
// not among the listed names.
QString RankFileOpenDialog::selectedName() const {
    // The file the list shows chosen, and no other.
    const int row = ChosenRow(*m_list);
    const QTreeWidgetItem* item = row >= 0 ? m_list->topLevelItem(row) : nullptr;
    return item ? item->text(0) : QString();
}

void RankFileOpenDialog::openSelected() {
    if (m_logic.open(selectedName()))
        accept();
}

// The logic rereads the folder even when the file could not be removed, so a changed count also
// calls for a refill: 3 rows against 2 names, for example. A refused or cancelled deletion leaves
// the count equal, and the list keeps its row.
void RankFileOpenDialog::deleteSelected() {
    if (m_logic.remove(selectedName()) || m_logic.names().size() != m_list->topLevelItemCount())
        fill();
}

bool RankFileOpenDialog::eventFilter(QObject* watched, QEvent* event) {
    // The type test has to come before the cast to a key event. The key obeys the same enabled
    // state as the delete button.
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && m_delete->isEnabled()) {
        deleteSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog keeps a reference to the tables, not a copy, so they must outlive it.
RankFileSaveDialog::RankFileSaveDialog(const QString& folder, const QString& loadFileTitle,
                                       const RankTables& tables, QWidget* parent)
    : QDialog(parent), m_logic(folder), m_tables(tables) {
    Hourglass busy;
    fixedDialog(this);
    setWindowTitle(u"格付データの登録"_s);
    setProperty(HelpContextProperty, HelpContext::RankSettings);
    m_logic.LoadFileTitle = loadFileTitle;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"登録名を入力し、［保存］をクリックしてください。"_s, this));
    auto* nameRow = new QHBoxLayout;
    m_name = new QLineEdit(this);
    // The limit counts the typed text only; save appends a missing ".rkd" afterwards.
    m_name->setMaxLength(RankFileNameMaxLength);
    m_name->installEventFilter(this);
    auto* label = new QLabel(u"登録名(&N) :"_s, this);
    label->setBuddy(m_name);
    nameRow->addWidget(label);
    nameRow->addWidget(m_name);
    layout->addLayout(nameRow);
    m_list = fileList(u"登録ファイル名"_s, this);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(u"登録(&A)"_s, this);
    auto* cancel = new QPushButton(u"キャンセル"_s, this);
    save->setDefault(true);
    save->setToolTip(u"選択しているファイルを開きます"_s);
    cancel->setToolTip(u"このダイアログを閉じます"_s);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &RankFileSaveDialog::saveTyped);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only a click copies a row into the name box. Making the first row current below emits no
    // click, so it does not disturb the offered name.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { m_name->setText(item->text(0)); });
    fillList(m_list, m_logic.names());
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // Depends on LoadFileTitle having been set above, since initialName prefers it to the first
    // listed file.
    m_name->setText(m_logic.initialName());
    fitToNames(this, m_list);
    new NamesFit(this, m_list);
    CenterForm(this);
}

// A rejected name, a declined overwrite and a failed write all end the same way: the dialog stays
// open with the name ready to be retyped.
void RankFileSaveDialog::saveTyped() {
    if (m_logic.save(m_name->text(), m_tables)) {
        accept();
        return;
    }
    // When the box already has the focus, as after Enter, no FocusIn arrives and the filter below
    // does nothing; the explicit selectAll covers that case.
    m_name->setFocus();
    m_name->selectAll();
}

bool RankFileSaveDialog::eventFilter(QObject* watched, QEvent* event) {
    // Entering the name box offers its whole text, so that a name typed at once replaces the one
    // offered (also when the dialog opens); a click places the caret where it falls.
    if (watched == m_name && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        m_name->selectAll();
    return QDialog::eventFilter(watched, event);
}

// Tests the logic's flag instead of a result of RunDialog. The name returned carries no folder.
std::optional<QString> ChooseRankFileToOpen(const QString& loadFileTitle, QWidget* parent) {
    RankFileOpenDialog dialog(RankFolderPath(), loadFileTitle, parent);
    RunDialog(dialog);
    if (dialog.logic().Canceled)
        return std::nullopt;
    return dialog.logic().LoadFileTitle;
}

// The returned name is the one written to disk, so typing "abc" yields "abc.rkd".
std::optional<QString> SaveRankFileAs(const QString& loadFileTitle, const RankTables& tables,
                                      QWidget* parent) {
    RankFileSaveDialog dialog(RankFolderPath(), loadFileTitle, tables, parent);
    RunDialog(dialog);
    if (dialog.logic().Canceled)
        return std::nullopt;
    return dialog.logic().LoadFileTitle;
}

} // namespace nv
