#include "frame/dialogs/file_save_dialog.h"

#include "frame/dialogs/save_name.h"
#include "frame/first_entry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace nv {

FileSaveDialog::FileSaveDialog(AppSettings& settings, const QString& dataFileName, QWidget* parent)
    : FileListDialog(settings, ListingPurpose::Save, u"ColWidthSave"_s,
                     u"保存場所（フォルダ）を選択してください"_s, parent),
      m_name(new QLineEdit(this)) {
    setWindowTitle(SaveDialogTexts::Caption());
    body()->insertWidget(
        0, new QLabel(
               u"シミュレーション結果を保存するには、ファイル名を入力し、［保存］をクリックしてください。"_s,
               this));

    auto* nameLabel = new QLabel(u"ファイル名(&N)："_s, this);
    nameLabel->setBuddy(m_name);
    // The box takes a name of any length (Qt's own bound is far beyond any file name): a name too
    // long for the folder is refused with its cause as it was typed, not cut to one never typed.
    auto* save = new QPushButton(u"保存(&S)"_s, this);
    save->setToolTip(u"ファイルを保存します"_s);
    save->setDefault(true);
    auto* cancel = new QPushButton(u"キャンセル"_s, this);
    cancel->setToolTip(u"ファイルの選択をキャンセルします"_s);
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &FileSaveDialog::pressSave);
    connect(cancel, &QPushButton::clicked, this, &FileSaveDialog::pressCancel);

    auto* row = new QHBoxLayout;
    row->addWidget(nameLabel);
    row->addWidget(m_name, 1);
    row->addWidget(save);
    row->addWidget(cancel);
    body()->addLayout(row);

    refill();
    // No entry is selected at first.
    selectRow(-1);
    m_name->setText(ProposedSaveName(dataFileName));
    // The name is what the dialog asks for: a name typed at once replaces the one proposed.
    OpenWithTheKeysIn(this, m_name);
}

void FileSaveDialog::rowSelected(int row) {
    if (row >= 0 && row < list().count())
        m_name->setText(list().entries()[static_cast<std::size_t>(row)].fileName);
}

void FileSaveDialog::pressSave() {
    const std::optional<QString> path = ConfirmSaveName(list().folder(), m_name->text());
    if (!path)
        return;
    SelectFile = *path;
    Canceled = false;
    accept();
}

void FileSaveDialog::pressCancel() {
    reject();
}

} // namespace nv
