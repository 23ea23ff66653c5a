/*
 * Checks the dialog that chooses how often to look for updates, and the menu and start-up commands
 * around it. Each test first writes known update settings, acts through the dialog's real widgets,
 * and reads the settings back to see what was stored. The current date is handed in as a function
 * or argument, so the expected dates are fixed, and messages are recorded instead of shown.
 */
#include "frame/update/update_commands.h"
#include "frame/update/update_interval_dialog.h"
#include "frame/update/update_settings.h"
#include "settings/settings_store.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/unwritable_settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::SetUpdateSettings;
using test::UpdateSetting;

// Finds a button by its exact caption and returns null if there is none, so the tests depend on
// what the user reads and not on widget names.
QPushButton* Button(QDialog& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Needs the whole label text to match; a label that merely contains the text does not count.
bool ShowsText(QDialog& dialog, const QString& text) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text)
            return true;
    }
    return false;
}

TEST(UpdateIntervalDialogTest, OkWritesTheChoiceFromToday) {
    test::guiApp();
    SetUpdateSettings(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("2007/01/01"), {});
    UpdateIntervalDialog dialog(nullptr, [] { return QDate(2007, 9, 28); });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("アップデートの確認"));
    EXPECT_TRUE(ShowsText(dialog, UpdateIntervalDefaultLead()));
    QComboBox* list = dialog.intervalList();
    ASSERT_EQ(list->count(), 6);
    // A stored interval of 10 days opens the list on the 7-day entry.
    EXPECT_EQ(list->currentText(), QStringLiteral("7日毎"));
    // The flag starts out as cancelled and only a successful OK clears it, so a dialog closed in
    // another way still counts as cancelled.
    EXPECT_TRUE(dialog.cancelFlag());

    list->setCurrentIndex(4);
    ASSERT_NE(Button(dialog, QStringLiteral("OK")), nullptr);
    Button(dialog, QStringLiteral("OK"))->click();
    EXPECT_FALSE(dialog.cancelFlag());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheck), QStringLiteral("1"));
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateInterval), QStringLiteral("15"));
    // The next check is counted from the injected today and not from the stored date: 2007/09/28
    // plus 15 days is 2007/10/13.
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheckDate), QStringLiteral("2007/10/13"));
}

TEST(UpdateIntervalDialogTest, OkThatCannotSaveSaysSoAndStaysOpen) {
    test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    SetUpdateSettings(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2007/01/01"), {});
    UpdateIntervalDialog dialog(nullptr, [] { return QDate(2007, 9, 28); });
    // The dialog must really be shown here, otherwise the later check that it is still visible
    // could not hold.
    dialog.show();
    dialog.intervalList()->setCurrentIndex(0);
    {
        // Settings are blocked only for the click. The scope ends before the values are read back,
        // and the assertion makes sure the block took effect, since a save that went through would
        // prove nothing.
        test::ScopedUnwritableSettings unwritable;
        ASSERT_TRUE(unwritable.blocked());
        Button(dialog, QStringLiteral("OK"))->click();
    }
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, SettingsNotSavedMessage(u"確認の間隔は変更されていません。"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.cancelFlag());
    // A failed save must leave the old values whole, not just some of them.
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheck), QStringLiteral("1"));
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateInterval), QStringLiteral("3"));
}

TEST(UpdateIntervalDialogTest, CancelWritesNothing) {
    test::guiApp();
    SetUpdateSettings(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2007/01/01"), {});
    UpdateIntervalDialog dialog(nullptr, [] { return QDate(2007, 9, 28); });
    dialog.setDiscliption(UpdateIntervalMenuLead());
    EXPECT_TRUE(ShowsText(dialog, UpdateIntervalMenuLead()));
    // Moves the selection away from the stored interval first, so that a Cancel which saved anyway
    // would be noticed.
    dialog.intervalList()->setCurrentIndex(0);
    ASSERT_NE(Button(dialog, QStringLiteral("キャンセル")), nullptr);
    Button(dialog, QStringLiteral("キャンセル"))->click();
    EXPECT_TRUE(dialog.cancelFlag());
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheck), QStringLiteral("1"));
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateInterval), QStringLiteral("3"));
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheckDate), QStringLiteral("2007/01/01"));
}

TEST(UpdateCommandsTest, WithoutAnUpdaterTheMenuPointsToThePackageManager) {
    test::guiApp();
    SetUpdateSettings({}, {}, {}, {});
    RecordingMessageService messages;
    ScopedMessageService scoped(&messages);
    QWidget mainWindow;
    int closes = 0;
    // The callback would agree to close the main window, so a count of zero shows that it was
    // never asked, not that it refused.
    EXPECT_FALSE(RunUpdateCommand(&mainWindow, [&] {
        ++closes;
        return true;
    }));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("パッケージ管理")));
    EXPECT_EQ(closes, 0);
    // The command must hand the main window back usable even though no update was run.
    EXPECT_TRUE(mainWindow.isEnabled());
    // And the start-up asks nothing.
    messages.clear();
    EXPECT_FALSE(RunStartupUpdateCheck(QDate(2007, 10, 1)));
    EXPECT_EQ(messages.count(), 0u);
}

} // namespace
} // namespace nv
