/*
 * Checks the dialog that sets orientation and rows per page for each kind of simulation printout,
 * and the reading of the rows text behind it. Edits stay in the dialog while the user moves
 * between kinds; they reach the caller's settings on accept, and only if saving succeeds. The
 * tests compare the caller's settings with a freshly built set to show that nothing leaked out
 * early, after a cancel or after a failed save.
 */
#include "frame/print/print_options_dialog.h"
#include "settings/settings_store.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/unwritable_settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace nv;

namespace {

// Each kind gets values of its own, so a mix-up between kinds shows: kind 0 is portrait with 30
// rows, kind 1 landscape with 31, kind 11 landscape with 41.
AppSettings Settings() {
    AppSettings settings;
    for (int kind = 0; kind < SimPrintCount; ++kind) {
        SimPrintSetting& entry = settings.AppOptions.SimPrint[static_cast<std::size_t>(kind)];
        entry.SimName = QStringLiteral("シミュレーション%1").arg(kind);
        entry.SimOrient = kind % 2;
        entry.SimRow = 30 + kind;
    }
    return settings;
}

} // namespace

TEST(SimRowsFromText, RoundsHalvesToEvenAndLimits) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> rows;
        const char* shown;
    };
    // A half goes to the even neighbour: 1.5 and 2.5 both give 2, 3.5 gives 4. Results are held
    // between 1 and 200. Text without a number gives no value, yet is shown as "1".
    const Case cases[] = {
        {"0", 1, "1"},    {"999", 200, "200"}, {"1.5", 2, "2"}, {"2.5", 2, "2"}, {"3.5", 4, "4"},
        {"45", 45, "45"}, {" 7 ", 7, "7"},     {"", {}, "1"},   {"..", {}, "1"}, {"200", 200, "200"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SimRowsFromText(QString::fromLatin1(c.text)), c.rows) << c.text;
        EXPECT_EQ(NormalisedSimRowsText(QString::fromLatin1(c.text)), QString::fromLatin1(c.shown)) << c.text;
    }
    // The preview's rows box reads the same way from 5 rows up.
    const struct {
        const char* text;
        std::optional<std::int32_t> rows;
    } preview[] = {{"3", 5}, {"5.5", 6}, {"6.5", 6}, {"250", 200}, {"abc", {}}, {"1e300", 200}};
    // With a lower limit of 5, 3 becomes 5. The 1e300 case needs the limit applied before the
    // conversion to a 32-bit integer, which could not hold it.
    for (const auto& c : preview)
        EXPECT_EQ(SimRowsFromText(QString::fromLatin1(c.text), PreviewMinRows), c.rows) << c.text;
}

TEST(PrintOptionsDialog, EditsOfSeveralKindsAreKeptAndOkStoresAndSavesThem) {
    nv::test::guiApp();
    AppSettings settings = Settings();
    PrintOptionsDialog dialog(settings, 0, false);
    EXPECT_EQ(dialog.kindList()->count(), 12);
    EXPECT_EQ(dialog.kindList()->currentIndex(), 0);
    EXPECT_TRUE(dialog.portraitOption()->isChecked());
    EXPECT_EQ(dialog.rowsBox()->text(), QStringLiteral("30"));

    dialog.landscapeOption()->setChecked(true);
    dialog.rowsBox()->setText(QStringLiteral("2.5"));
    // Changing the kind puts the edits of kind 0 aside and shows kind 1, whose untouched values
    // are landscape and 31 rows.
    dialog.kindList()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.landscapeOption()->isChecked());
    EXPECT_EQ(dialog.rowsBox()->text(), QStringLiteral("31"));
    dialog.portraitOption()->setChecked(true);
    dialog.rowsBox()->setText(QStringLiteral("999"));
    dialog.kindList()->setCurrentIndex(0);
    EXPECT_TRUE(dialog.landscapeOption()->isChecked());
    // The 2.5 typed earlier comes back as the rounded 2, not as the text that was entered.
    EXPECT_EQ(dialog.rowsBox()->text(), QStringLiteral("2"));
    EXPECT_EQ(settings.AppOptions.SimPrint, Settings().AppOptions.SimPrint); // nothing stored yet

    dialog.accept();
    EXPECT_TRUE(dialog.DlgOK());
    EXPECT_EQ(settings.AppOptions.SimPrint[0].SimOrient, 1);
    EXPECT_EQ(settings.AppOptions.SimPrint[0].SimRow, 2);
    EXPECT_EQ(settings.AppOptions.SimPrint[1].SimOrient, 0);
    EXPECT_EQ(settings.AppOptions.SimPrint[1].SimRow, 200);
    // Loaded into a fresh object, so the values can only come from the stored settings and not
    // from the ones in memory.
    AppSettings saved;
    LoadSettings(saved);
    EXPECT_EQ(saved.AppOptions.SimPrint[0].SimRow, 2);
    EXPECT_EQ(saved.AppOptions.SimPrint[1].SimRow, 200);
}

TEST(PrintOptionsDialog, CancelLeavesTheOptionsAsTheyWere) {
    nv::test::guiApp();
    AppSettings settings = Settings();
    PrintOptionsDialog dialog(settings, 0, false);
    dialog.rowsBox()->setText(QStringLiteral("5"));
    // Moving to another kind makes the dialog take in the 5 typed for kind 0, and the cancel must
    // discard that as well.
    dialog.kindList()->setCurrentIndex(3);
    dialog.reject();
    EXPECT_FALSE(dialog.DlgOK());
    EXPECT_EQ(settings.AppOptions.SimPrint, Settings().AppOptions.SimPrint);
}

TEST(PrintOptionsDialog, OkThatCannotSaveKeepsTheOptionsAndTheDialogOpen) {
    nv::test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    AppSettings settings = Settings();
    PrintOptionsDialog dialog(settings, 0, false);
    // Shown first, because the later check that the dialog stayed open relies on it being visible.
    dialog.show();
    dialog.rowsBox()->setText(QStringLiteral("5"));
    {
        // Settings cannot be saved until this scope ends, so the second accept further down can
        // succeed.
        nv::test::ScopedUnwritableSettings unwritable;
        ASSERT_TRUE(unwritable.blocked());
        dialog.accept();
    }
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, SettingsNotSavedMessage(u"印刷の設定は変更されていません。"));
    EXPECT_FALSE(dialog.DlgOK());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(settings.AppOptions.SimPrint, Settings().AppOptions.SimPrint);

    // The 5 is not typed again: the refused save left the edit in the dialog, ready for another
    // try.
    dialog.accept();
    EXPECT_TRUE(dialog.DlgOK());
    EXPECT_EQ(settings.AppOptions.SimPrint[0].SimRow, 5);
}

TEST(PrintOptionsDialog, AllSubSimulationsLockTheOrientationButNotTheRows) {
    nv::test::guiApp();
    AppSettings settings = Settings();
    PrintOptionsDialog dialog(settings, 11, true);
    EXPECT_EQ(dialog.kindList()->currentIndex(), 11); // kind 11 is shown when it is the current one
    EXPECT_EQ(dialog.rowsBox()->text(), QStringLiteral("41"));
    EXPECT_FALSE(dialog.portraitOption()->isEnabled());
    EXPECT_FALSE(dialog.landscapeOption()->isEnabled());
    EXPECT_TRUE(dialog.rowsBox()->isEnabled());
    dialog.rowsBox()->setText(QStringLiteral("12"));
    // The kind was not changed after the edit, so accept itself has to pick up the text in the
    // rows box.
    dialog.accept();
    EXPECT_EQ(settings.AppOptions.SimPrint[11].SimRow, 12);
}

TEST(PrintOptionsDialog, EnterInTheRowsBoxDoesNotCloseTheDialog) {
    nv::test::guiApp();
    AppSettings settings = Settings();
    PrintOptionsDialog dialog(settings, 0, false);
    dialog.show();
    dialog.rowsBox()->setFocus();
    QTest::keyClicks(dialog.rowsBox(), QStringLiteral("a5"));
    // Return in a line edit normally goes on to a dialog's default button, which would accept and
    // close it.
    QTest::keyClick(dialog.rowsBox(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.DlgOK());
    EXPECT_FALSE(dialog.rowsBox()->text().contains(u'a')); // letters are refused
}
