#include "frame/dialogs/file_open_dialog.h"

#include "frame/grid/grid_view.h"
#include "platform/message_service.h"
#include "settings/app_settings.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace nv {

FileOpenDialog::FileOpenDialog(AppSettings& settings, QWidget* parent)
    : FileListDialog(settings, ListingPurpose::Open, u"ColWidthOpen"_s,
                     u"データの場所（フォルダ）を選択してください"_s, parent),
      m_open(new QPushButton(u"開く(&O)"_s, this)), m_delete(new QPushButton(u"削除(&D)"_s, this)),
      m_dontShow(new QCheckBox(u"次回からこの画面を表示しない(&V)"_s, this)) {
    setWindowTitle(u"計算書類作成データファイルまたはシミュレーションファイルを開く"_s);
    auto* prompt = new QLabel(u"ファイルを選択し、［開く］をクリックしてください。"_s, this);
    body()->insertWidget(0, prompt);

    // The information of the selected file, in the order the frame shows it; the reading exists
    // but is hidden.
    auto* frame = new QGroupBox(u"選択されたファイルの情報"_s, this);
    auto* lines = new QGridLayout(frame);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const struct {
        int which;
        const char16_t* caption;
    } order[] = {{3, u"会社名　　："}, {5, u"決算期日　："}, {0, u"ファイル名："},
                 {1, u"種類　　　："}, {2, u"更新日時　："}, {4, u"会社名フリガナ："}};
    int row = 0;
    for (const auto& line : order) {
        auto* caption = new QLabel(QString::fromUtf16(line.caption), frame);
        caption->setFont(fixed);
        auto* value = new QLabel(frame);
        value->setFont(fixed);
        value->setTextFormat(Qt::PlainText); // texts from the files are never markup
        m_info[static_cast<std::size_t>(line.which)] = value;
        lines->addWidget(caption, row, 0);
        lines->addWidget(value, row, 1);
        if (line.which == 4) {
            caption->hide();
            value->hide();
        }
        ++row;
    }
    lines->setColumnStretch(1, 1);
    body()->addWidget(frame);

    m_open->setToolTip(u"選択しているファイルを開きます"_s);
    m_open->setDefault(true);
    m_delete->setToolTip(u"選択しているファイルを削除します"_s);
    auto* browse = new QPushButton(u"参照(&R)..."_s, this);
    browse->setToolTip(u"別の場所にあるファイルを直接選択して開きます"_s);
    auto* cancel = new QPushButton(u"キャンセル"_s, this);
    cancel->setToolTip(u"ファイルの選択をキャンセルします"_s);
    for (QPushButton* button : {m_delete, browse, cancel})
        button->setAutoDefault(false);
    connect(m_open, &QPushButton::clicked, this, &FileOpenDialog::pressOpen);
    connect(m_delete, &QPushButton::clicked, this, &FileOpenDialog::pressDelete);
    connect(browse, &QPushButton::clicked, this, &FileOpenDialog::pressBrowse);
    connect(cancel, &QPushButton::clicked, this, &FileOpenDialog::pressCancel);
    // A double click opens only when it lands on an entry.
    connect(listView(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            pressOpen();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_dontShow);
    buttons->addStretch(1);
    for (QPushButton* button : {m_open, m_delete, browse, cancel})
        buttons->addWidget(button);
    body()->addLayout(buttons);

    // Tab follows the screen: from the list to the row below it, the check box at its left first.
    QWidget::setTabOrder(listView(), m_dontShow);
    QWidget::setTabOrder(m_dontShow, m_open);
    QWidget::setTabOrder(m_open, m_delete);
    QWidget::setTabOrder(m_delete, browse);
    QWidget::setTabOrder(browse, cancel);

    refill();
    // The keys start in the list, so that the arrows move its selection at once: the folder box
    // before it is read-only, and a user who pressed Down there and then 開く opened the first
    // company of the list instead of the one meant.
    listView()->setFocus(Qt::OtherFocusReason);
}

void FileOpenDialog::listChanged() {
    const bool any = list().count() > 0;
    m_open->setEnabled(any);
    m_delete->setEnabled(any);
    selectRow(any ? 0 : -1);
}

void FileOpenDialog::rowSelected(int row) {
    for (QLabel* line : m_info)
        line->clear();
    if (row < 0 || row >= list().count())
        return;
    const DataFileEntry& entry = list().entries()[static_cast<std::size_t>(row)];
    for (int column = 0; column < ListColumn::Count; ++column)
        m_info[static_cast<std::size_t>(column)]->setText(ListColumnText(entry, column));
}

void FileOpenDialog::pressOpen() {
    const int row = selectedRow();
    if (row < 0) {
        ShowMessage(FileDialogTexts::NothingSelected(), MessageIcon::Warning);
        return;
    }
    SelectFile = list().pathOf(row);
    Canceled = false;
    finish();
}

void FileOpenDialog::pressBrowse() {
    Canceled = false;
    SelectFile.clear();
    finish();
}

void FileOpenDialog::finish() {
    if (m_dontShow->isChecked())
        settings().AppOptions.OpenDlg = false; // saved with the other options at exit
    accept();
}

void FileOpenDialog::pressCancel() {
    reject();
}

void FileOpenDialog::pressDelete() {
    if (!m_delete->isEnabled())
        return;
    deleteEntry(selectedRow());
}

void FileOpenDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && m_delete->isEnabled()) {
        pressDelete();
        return;
    }
    FileListDialog::keyPressEvent(event);
}

} // namespace nv
