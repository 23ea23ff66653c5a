/*
 * Asks how often to check for updates and passes the answer to the schedule code. The constructor
 * fills the list in the order of UpdateIntervalChoices; from then on the row index alone stands
 * for the choice. OK runs acceptChoice, which closes the window only once the choice is stored,
 * while Cancel goes straight to reject.
 */
#include "frame/update/update_interval_dialog.h"

#include "frame/update/update_schedule.h"
#include "frame/wrapped_label.h"
#include "platform/message_service.h"
#include "settings/settings_store.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace nv {

UpdateIntervalDialog::UpdateIntervalDialog(QWidget* parent, std::function<QDate()> today)
    : QDialog(parent), m_today(std::move(today)) {
    // Tests the member because `today` has been moved from; calling an empty function on OK would
    // throw.
    if (!m_today)
        m_today = [] { return QDate::currentDate(); };
    setWindowTitle(QStringLiteral("アップデートの確認"));

    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size));
    icon->setAlignment(Qt::AlignTop);

    m_lead = new WrappedLabel(UpdateIntervalDefaultLead(), this);

    auto* listLabel = new QLabel(QStringLiteral("アップデートファイルの公開を確認する間隔(&S):"), this);
    m_list = new QComboBox(this);
    for (const UpdateIntervalChoice& choice : UpdateIntervalChoices())
        m_list->addItem(QString::fromUtf16(choice.text));
    // The rows must exist first: an empty list cannot take the index, and its first added row
    // would become current.
    m_list->setCurrentIndex(PreselectedUpdateInterval());
    listLabel->setBuddy(m_list);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &UpdateIntervalDialog::acceptChoice);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* text = new QVBoxLayout;
    text->addWidget(m_lead);
    text->addWidget(listLabel);
    text->addWidget(m_list);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

void UpdateIntervalDialog::setDiscliption(const QString& text) {
    m_lead->setText(text);
}

void UpdateIntervalDialog::acceptChoice() {
    // The date is fetched when OK is pressed, not when the window opens.
    if (!ApplyUpdateInterval(m_list->currentIndex(), m_today())) {
        // The dialog stays, so that the user can try again or cancel.
        ShowMessage(SettingsNotSavedMessage(u"確認の間隔は変更されていません。"), MessageIcon::Critical);
        return;
    }
    // Cleared only after a successful save, so Cancel, Escape or a failed save leaves cancelFlag()
    // true.
    m_cancelFlag = false;
    accept();
}

} // namespace nv
