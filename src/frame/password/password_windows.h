#pragma once

// The two windows of the start-up password: frmLogin, asked at start-up while the lock is on,
// and frmSetPassword, which changes the password and switches the lock.

#include "frame/password/password_lock.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace nv {

class LoginWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoginWindow(const PasswordInfoData& info, QWidget* parent = nullptr);

    bool LoginSucceeded() const { return m_succeeded; }
    QLineEdit* entryField() const { return m_entry; }

    // The OK button: accepts a matching entry, else says so and lets the user try again.
    void confirm();

private:
    PasswordInfoData m_info;
    QLineEdit* m_entry = nullptr;
    bool m_succeeded = false;
};

// Shows the login window modally; true when the right password was entered.
bool ShowLoginWindow(const PasswordInfoData& info, QWidget* parent = nullptr);

// The start-up check: Pass when the lock is off or the password was entered, Cancel when the
// user cancelled the login window (the program then ends without showing a window).
StartupLogin RunStartupPasswordCheck(const PasswordInfoData& info);

class SetPasswordWindow : public QDialog {
    Q_OBJECT
public:
    explicit SetPasswordWindow(AppSettings& settings, QWidget* parent = nullptr);

    QCheckBox* usePassBox() const { return m_usePass; }
    QLineEdit* currentField() const { return m_current; }
    QLineEdit* newField() const { return m_new; }
    QLineEdit* confirmationField() const { return m_confirmation; }

    // The OK button: stores and closes, or shows why not and stays.
    void confirm();

private:
    AppSettings& m_settings;
    QCheckBox* m_usePass = nullptr;
    QLineEdit* m_current = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_confirmation = nullptr;
};

} // namespace nv
