/*
 * Checks the password lock through its windows: the login window, the start-up check that runs it,
 * and the window that turns the lock on or off. Texts are put into the fields and confirm() is
 * called in code, while a recording service takes the messages and, for start-up, an installed
 * runner answers the dialog. The tests share one stored hash and look at the dialog result, the
 * message and the settings afterwards.
 */
#include "frame/options/dialog_runner.h"
#include "frame/password/password_hash.h"
#include "frame/password/password_windows.h"
#include "settings/settings_store.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/unwritable_settings.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

class PasswordWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { test::guiApp(); }
    // The hash is made on the first call and kept for the whole run. It comes from Tsuru, while
    // the tests log in with TSURU and tsuru, so the check has to ignore letter case.
    static const QString& stored() {
        static const QString value = MakePasswordHash(u"Tsuru"_s);
        return value;
    }
    RecordingMessageService messages;
    // Declared after messages because it is given its address: members are destroyed in reverse
    // order, so the scope ends while the service still exists.
    ScopedMessageService scope{&messages};
};

TEST_F(PasswordWindowsTest, LoginLetsTheUserTryAgainUntilTheRightPassword) {
    LoginWindow window({true, stored()});
    window.entryField()->setText(u"kame"_s);
    window.confirm();
    EXPECT_FALSE(window.LoginSucceeded());
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, u"パスワードが正しくありません。もう一度入力してください。"_s);
    EXPECT_EQ(messages.last().title, u"パスワードの入力"_s);
    EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
    EXPECT_TRUE(window.entryField()->text().isEmpty());
    EXPECT_EQ(window.entryField()->echoMode(), QLineEdit::Password);

    window.entryField()->setText(u"TSURU"_s);
    window.confirm();
    EXPECT_TRUE(window.LoginSucceeded());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(PasswordWindowsTest, CancelAtStartUpEndsTheProgram) {
    int shown = 0;
    ScopedDialogRunner runner([&shown](QDialog& dialog) {
        ++shown;
        dialog.reject();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(RunStartupPasswordCheck({true, stored()}), StartupLogin::Cancel);
    // With the flag false the stored hash plays no part: the result is Pass and the runner is not
    // called, so shown stays at 1.
    EXPECT_EQ(RunStartupPasswordCheck({false, stored()}), StartupLogin::Pass);
    EXPECT_EQ(shown, 1) << "no window while the lock is off";
}

TEST_F(PasswordWindowsTest, StartUpPassesWithThePassword) {
    ScopedDialogRunner runner([](QDialog& dialog) {
        auto& login = dynamic_cast<LoginWindow&>(dialog);
        login.entryField()->setText(u"tsuru"_s);
        login.confirm();
        return login.result();
    });
    EXPECT_EQ(RunStartupPasswordCheck({true, stored()}), StartupLogin::Pass);
}

TEST_F(PasswordWindowsTest, SetPasswordWindowStaysOpenOnAWrongPassword) {
    AppSettings settings;
    settings.PasswordInfo = {true, stored()};
    SetPasswordWindow window(settings);
    EXPECT_TRUE(window.usePassBox()->isChecked());
    // Turning the lock off needs the current password; currentField is still empty here, so
    // confirm() refuses and UsePass stays true.
    window.usePassBox()->setChecked(false);
    window.confirm();
    EXPECT_EQ(messages.last().text, u"パスワードが間違っています。"_s);
    EXPECT_TRUE(settings.PasswordInfo.UsePass);
    EXPECT_NE(window.result(), QDialog::Accepted);

    window.currentField()->setText(u"tsuru"_s);
    window.confirm();
    EXPECT_FALSE(settings.PasswordInfo.UsePass);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(PasswordWindowsTest, SetPasswordWindowStaysOpenWhenTheLockCannotBeSaved) {
    AppSettings settings;
    SetPasswordWindow window(settings);
    window.show();
    window.usePassBox()->setChecked(true);
    window.newField()->setText(u"kame"_s);
    window.confirmationField()->setText(u"kame"_s);
    {
        // The inner block limits how long saving is blocked, so the confirm() after it can succeed
        // with the same typed text.
        test::ScopedUnwritableSettings unwritable;
        ASSERT_TRUE(unwritable.blocked());
        window.confirm();
    }
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, SettingsNotSavedMessage(PasswordText::NotSaved));
    EXPECT_EQ(settings.PasswordInfo, PasswordInfoData{}) << "the lock stays off";
    EXPECT_TRUE(window.isVisible());
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.newField()->text(), u"kame"_s) << "what was typed stays for another try";

    window.confirm();
    EXPECT_TRUE(settings.PasswordInfo.UsePass);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

} // namespace
} // namespace nv
