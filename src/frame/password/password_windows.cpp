/*
 * Builds the two password dialogs, the one asked at start-up and the one that changes the password
 * and the lock, and leaves every decision to the functions of password_lock. In both, OK leads to
 * confirm(), which closes the dialog on success and otherwise shows a warning and leaves it open.
 * Cancel goes straight to reject().
 */
#include "frame/password/password_windows.h"

#include "frame/first_entry.h"
#include "frame/form_helpers.h"
#include "frame/options/dialog_runner.h"
#include "platform/message_service.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

QLineEdit* passwordField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setEchoMode(QLineEdit::Password);
    // The hints ask input methods not to predict from the typed text or keep it for later.
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    return field;
}

// Connects the cancel side only. Each caller connects `accepted` to its own confirm(), because OK
// must check the entry before the dialog may close.
QDialogButtonBox* okCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    buttons->addButton(u"キャンセル"_s, QDialogButtonBox::RejectRole);
    // Enter in a password field then acts as OK.
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// CustomizeWindowHint drops the default title bar buttons, so just the title and the close button
// remain. Changing the flags hides a visible window, so this belongs before the dialog is shown;
// both constructors call it first.
void fixedDialog(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

} // namespace

LoginWindow::LoginWindow(const PasswordInfoData& info, QWidget* parent) : QDialog(parent), m_info(info) {
    fixedDialog(this);
    setWindowTitle(QString::fromUtf16(PasswordText::LoginCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"パスワードを入力して下さい。"_s, this));
    auto* form = new QFormLayout;
    m_entry = passwordField(this);
    auto* label = new QLabel(u"パスワード(&P):"_s, this);
    // The buddy lets the label's Alt+P shortcut move the focus to the field.
    label->setBuddy(m_entry);
    form->addRow(label, m_entry);
    layout->addLayout(form);
    QDialogButtonBox* buttons = okCancel(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &LoginWindow::confirm);
    layout->addWidget(buttons);
    CenterForm(this);
}

// The success flag is set before accept() closes the window, so it is in place when
// ShowLoginWindow reads the outcome.
void LoginWindow::confirm() {
    if (PasswordEntryMatches(m_info, m_entry->text())) {
        m_succeeded = true;
        accept();
        return;
    }
    ShowMessage(QString::fromUtf16(PasswordText::LoginWrong), MessageIcon::Warning, MessageButtons::OK, {},
                QString::fromUtf16(PasswordText::LoginCaption));
    // The next try starts from an empty field: the typed text is never kept around.
    m_entry->clear();
    m_entry->setFocus();
}

bool ShowLoginWindow(const PasswordInfoData& info, QWidget* parent) {
    LoginWindow window(info, parent);
    RunDialog(window);
    return window.LoginSucceeded();
}

// The window is built inside the callback, so with the lock off CheckStartupPassword passes
// without creating one.
StartupLogin RunStartupPasswordCheck(const PasswordInfoData& info) {
    return CheckStartupPassword(info, [&info] { return ShowLoginWindow(info); });
}

SetPasswordWindow::SetPasswordWindow(AppSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    fixedDialog(this);
    setWindowTitle(u"パスワード"_s);
    auto* layout = new QVBoxLayout(this);
    m_usePass = new QCheckBox(u"起動時にパスワードの確認をする(&S)"_s, this);
    // Starting from the stored state means that an untouched box asks for no switch of the lock.
    m_usePass->setChecked(settings.PasswordInfo.UsePass);
    layout->addWidget(m_usePass);

    auto* frame = new QGroupBox(u"パスワードの変更"_s, this);
    auto* form = new QFormLayout(frame);
    m_current = passwordField(frame);
    m_new = passwordField(frame);
    m_confirmation = passwordField(frame);
    // The fields are created in the order of the rows, which Qt also uses as the default Tab
    // order.
    const std::pair<QString, QLineEdit*> rows[] = {{u"現在のパスワード(&P):"_s, m_current},
                                                   {u"新しいパスワード(&N):"_s, m_new},
                                                   {u"パスワードの確認(&C)"_s, m_confirmation}};
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(caption, frame);
        label->setBuddy(field);
        form->addRow(label, field);
    }
    layout->addWidget(frame);
    QDialogButtonBox* buttons = okCancel(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SetPasswordWindow::confirm);
    layout->addWidget(buttons);
    // Every change but the lock switched off without a password starts with a password typed: the
    // current one where one is set, else the new one (the current one is then empty).
    OpenWithTheKeysIn(this, [this]() -> QWidget* {
        return m_settings.PasswordInfo.PasswordHash.isEmpty() ? m_new : m_current;
    });
    CenterForm(this);
}

// The four values must stay in the member order of PasswordChange: the last three are all strings,
// so a swapped pair would still compile. With the lock on and a password set, OK with all fields
// empty is refused, since the empty current password does not match. After a refusal the typed
// texts stay in their fields for correction.
void SetPasswordWindow::confirm() {
    const PasswordChangeResult result = SubmitPasswordChange(
        m_settings, {m_usePass->isChecked(), m_current->text(), m_new->text(), m_confirmation->text()});
    if (result.accepted) {
        accept();
        return;
    }
    ShowMessage(result.message, MessageIcon::Warning);
}

} // namespace nv
