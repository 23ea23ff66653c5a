/*
 * Drives the options dialog and its limit dialogs through their real widgets, then checks what
 * reaches the settings in memory, the review data and the saved settings. Most entries wait in the
 * dialog until confirm(), which saves them and only then reports success and a changed calculation
 * method. Colours, the data folder and the limits act on the settings at once, and reject() takes
 * back the colours but not the other two. Hooks such as chooseColor and the dialog runner answer
 * in place of modal windows, so no test waits for a user. The remaining tests measure the layout
 * of shown dialogs.
 */
#include "frame/options/dialog_runner.h"
#include "frame/options/limit_dialog.h"
#include "frame/options/options_dialog.h"
#include "platform/app_info.h"
#include "settings/settings_store.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/unwritable_settings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Gives each test default settings, a data folder that exists and a message service that records
// instead of showing boxes. The service is declared before the scope that points to it, so the
// scope ends first on destruction.
class OptionsDialogTest : public ::testing::Test {
protected:
    // The settings files of the three products are removed before loading, so values saved by an
    // earlier test cannot pass for defaults.
    void SetUp() override {
        test::guiApp();
        for (const QString& product :
             {AppTitle(), SettingsProduct::Sibling.toString(), SettingsProduct::Contact.toString()})
            QFile::remove(SettingsKey(product).fileName());
        LoadSettings(settings);
        // The trailing slash belongs to the stored form of the path; the tests compare the path
        // box with exactly this text.
        settings.AppOptions.DataPath = folder.path() + u'/';
    }

    QTemporaryDir folder;
    AppSettings settings;
    ShinsaData review;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
};

// Walks one complete OK. The entries are spread over several pages, and the result is read back
// with a new LoadSettings, so a value that only changed in memory would not pass.
TEST_F(OptionsDialogTest, ShowsTheNinePagesAndWritesThemOnOk) {
    OptionsDialog dialog(settings, review, {u"株式会社テスト"_s, {}, QDate(2026, 1, 5)});
    ASSERT_EQ(dialog.tabs()->count(), 9);
    EXPECT_EQ(dialog.tabs()->tabText(8), u"Y評点"_s);
    EXPECT_EQ(dialog.dataPathBox()->text(), folder.path() + u'/');
    // A new ShinsaData has X1Average 1, which the dialog shows as option 0 of method group 0.
    EXPECT_TRUE(dialog.methodOption(0, 0)->isChecked());
    EXPECT_EQ(dialog.printContent()->text(), u"株式会社テスト"_s);
    EXPECT_TRUE(dialog.printContent()->isReadOnly());

    bool signalled = false;
    QObject::connect(&dialog, &OptionsDialog::calculationMethodsChanged, [&signalled] { signalled = true; });
    dialog.openDlgBox()->setChecked(false);
    dialog.selectAllChecks(false);
    dialog.methodOption(0, 1)->setChecked(true);
    // The rows box is shared by the report titles. 33 is typed while title 2 is current, and going
    // back to title 0 must show that report's own count. The 33 has to be kept for report 2 at the
    // switch, since the later check finds it in SimPrint[2].
    dialog.reportTitles()->setCurrentIndex(2);
    dialog.rowsBox()->setText(u"33"_s);
    dialog.reportTitles()->setCurrentIndex(0);
    EXPECT_EQ(dialog.rowsBox()->text(), QString::number(settings.AppOptions.SimPrint[0].SimRow));
    dialog.authorBox(5)->setText(u"鈴木"_s);
    // The first print item shows the company name and is read-only. Item 4 takes free text, so the
    // box has to open for typing when the row changes.
    dialog.printItems()->setCurrentRow(4);
    EXPECT_FALSE(dialog.printContent()->isReadOnly());
    QTest::keyClicks(dialog.printContent(), u"Free"_s);
    dialog.confirm();

    EXPECT_TRUE(dialog.DlgOK());
    EXPECT_TRUE(dialog.methodsChanged());
    EXPECT_TRUE(signalled);
    // The option index is one less than the stored value: option 1 is stored as 2.
    EXPECT_EQ(review.X1Average, 2);
    AppSettings loaded;
    LoadSettings(loaded);
    EXPECT_FALSE(loaded.AppOptions.OpenDlg);
    EXPECT_FALSE(loaded.AppOptions.MiChk || loaded.AppOptions.RiChk || loaded.AppOptions.HikiChk);
    EXPECT_EQ(loaded.AppOptions.SimPrint[2].SimRow, 33);
    EXPECT_EQ(loaded.AppOptions.PrintItem[4].Naiyou, u"Free"_s);
    EXPECT_EQ(loaded.AuthorInfo.Namae, u"鈴木"_s);
}

// A label with an access key shows the key underlined, never a literal "&": each has a buddy.
// Every page's tab is in view side by side, none behind the tab bar's scroll arrows.
TEST_F(OptionsDialogTest, EveryTabIsInViewWithoutScrolling) {
    // The owner has a fixed size, so the dialog opens over a window of known dimensions.
    QWidget owner;
    owner.resize(1000, 700);
    owner.show();
    OptionsDialog dialog(settings, review, {}, &owner);
    dialog.show();
    // The tab rectangles are only meaningful once the show and layout events have been handled.
    QApplication::processEvents();
    const QTabBar* bar = dialog.findChild<QTabWidget*>()->tabBar();
    ASSERT_EQ(bar->count(), 9);
    for (int i = 0; i < bar->count(); ++i) {
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
    }
    // QTabBar keeps its scroll arrows as tool button children even when they are hidden, so
    // visibility is tested and not their presence.
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) {
        EXPECT_FALSE(arrow->isVisible()) << "a scroll arrow of the tabs";
    }
    // Widening the dialog until the tabs fit must not push it beyond the screen.
    EXPECT_LE(dialog.frameGeometry().width(), dialog.screen()->availableGeometry().width());
    dialog.reject();
}

TEST_F(OptionsDialogTest, EveryAccessKeyLabelHasAField) {
    OptionsDialog dialog(settings, review, {});
    int labels = 0;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // In rich text an ampersand starts a character entity and not an access key, so such
        // labels are left out.
        if (!label->text().contains(u'&') || label->textFormat() == Qt::RichText)
            continue;
        ++labels;
        EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
    }
    // Without this count the test would also pass if the loop found no label to check.
    EXPECT_GT(labels, 3);
}

// A colour picked before a cancelled second pick must survive that second pick, yet go away when
// the whole dialog is cancelled.
TEST_F(OptionsDialogTest, CancelDiscardsColoursEvenAfterTheColourDialogWasCancelled) {
    const AppOptionsData before = settings.AppOptions;
    OptionsDialog dialog(settings, review, {});
    dialog.chooseColor = [](QWidget*) { return std::optional<QColor>(QColor(1, 2, 3)); };
    // Row 2 of colour group 1 is entry 4 of GColor, so this group begins at entry 2.
    dialog.colorGroups()->setCurrentRow(1);
    dialog.colorItems()->setCurrentRow(2);
    dialog.pickColor();
    // The colour is stored with red in the lowest byte: QColor(1, 2, 3) gives 0x030201, not
    // 0x010203.
    EXPECT_EQ(settings.AppOptions.GColor[4], 0x030201);
    EXPECT_EQ(dialog.colorLabel()->palette().color(QPalette::Window), QColor(1, 2, 3));
    // An empty optional stands for the colour dialog being cancelled; the colour picked before
    // stays.
    dialog.chooseColor = [](QWidget*) { return std::optional<QColor>(); };
    dialog.pickColor();
    EXPECT_EQ(settings.AppOptions.GColor[4], 0x030201);
    // The folder dialog is started without the trailing slash of the stored path, and its answer
    // gets one added: "/tmp" becomes "/tmp/".
    dialog.chooseFolder = [this](const QString& title, const QString& start) {
        EXPECT_EQ(title, u"既定のフォルダを選択してください"_s);
        EXPECT_EQ(start, folder.path());
        return u"/tmp"_s;
    };
    dialog.browseDataFolder();
    EXPECT_EQ(dialog.dataPathBox()->text(), u"/tmp/"_s);
    dialog.reject();
    EXPECT_FALSE(dialog.DlgOK());
    AppOptionsData expected = before;
    expected.DataPath = u"/tmp/"_s; // chosen with 参照..., it took effect at once
    EXPECT_EQ(settings.AppOptions, expected);
}

// OK that cannot save says so and changes nothing; the dialog stays for another try or キャンセル.
TEST_F(OptionsDialogTest, OkThatCannotSaveKeepsTheOptionsAndTheDialogOpen) {
    // This copy is compared as a whole later, so a change to any compared setting during the
    // failed save is noticed.
    const AppSettings before = settings;
    OptionsDialog dialog(settings, review, {});
    dialog.show();
    bool signalled = false;
    QObject::connect(&dialog, &OptionsDialog::calculationMethodsChanged, [&signalled] { signalled = true; });
    dialog.openDlgBox()->setChecked(false);
    dialog.methodOption(0, 1)->setChecked(true);
    dialog.authorBox(5)->setText(u"鈴木"_s);
    {
        // Saving is blocked only inside this block. The second confirm() below runs after the
        // guard has ended and can therefore succeed with the same entries.
        test::ScopedUnwritableSettings unwritable;
        ASSERT_TRUE(unwritable.blocked());
        dialog.confirm();
    }
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, SettingsNotSavedMessage(u"オプションは変更されていません。"));
    EXPECT_EQ(messages.last().icon, MessageIcon::Critical);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.DlgOK());
    EXPECT_FALSE(signalled);
    EXPECT_EQ(settings, before);
    EXPECT_EQ(review.X1Average, 1) << "the calculation method of the data stays as well";
    EXPECT_FALSE(dialog.openDlgBox()->isChecked()) << "the entries stay for another try";

    dialog.confirm();
    EXPECT_TRUE(dialog.DlgOK());
    EXPECT_TRUE(signalled);
    AppSettings loaded;
    LoadSettings(loaded);
    EXPECT_FALSE(loaded.AppOptions.OpenDlg);
    EXPECT_EQ(loaded.AuthorInfo.Namae, u"鈴木"_s);
}

// The limit dialogs write to the settings when they are confirmed, independently of the OK of the
// options dialog around them.
TEST_F(OptionsDialogTest, LimitDialogsOpenForTheSelectedSimulation) {
    OptionsDialog dialog(settings, review, {});
    std::vector<QString> captions;
    // The runner takes the place of running the dialog modally: it fills the boxes, confirms and
    // hands back the result. The cast to a reference throws if some other dialog is opened.
    ScopedDialogRunner runner([&captions](QDialog& shown) {
        captions.push_back(shown.windowTitle());
        auto& limits = dynamic_cast<LimitDialog&>(shown);
        for (LimitBox* box : limits.boxes())
            box->setText(u"15"_s);
        limits.confirm();
        return limits.result();
    });
    // Row 3 of the first list edits TaiMax[3] alone, while row 1 of the second edits the four
    // entries SonMin[4] to SonMin[7]. The typed 15 is brought down to 10 in both.
    dialog.taiList()->setCurrentRow(3);
    dialog.openLimitDialog(true);
    dialog.sonList()->setCurrentRow(1);
    dialog.openLimitDialog(false);
    EXPECT_EQ(captions, (std::vector<QString>{u"増資シミュレーション"_s, u"利益変動型シミュレーション"_s}));
    EXPECT_EQ(settings.AppOptions.TaiMax, (std::array<std::int16_t, 4>{5, 5, 5, 10}));
    EXPECT_EQ(settings.AppOptions.SonMin, (std::array<std::int16_t, 8>{3, 3, 3, 3, 10, 10, 10, 10}));

    // With no row selected there is nothing to edit, so a message appears instead of a limit
    // dialog.
    dialog.sonList()->setCurrentRow(-1);
    dialog.sonList()->clearSelection();
    dialog.openLimitDialog(false);
    EXPECT_EQ(messages.last().text, u"リストからシミュレーションを選択してください。"_s);
    // Cancelling the options still writes the confirmed limits to the saved settings.
    dialog.reject();
    EXPECT_EQ(GetRegString(AppTitle(), SettingsSection::Options, u"TaiMax3"), u"10"_s);
    EXPECT_EQ(GetRegString(AppTitle(), SettingsSection::Options, u"SonMin7"), u"10"_s);
}

TEST_F(OptionsDialogTest, LimitBoxesArePutRightAsTheUserTypes) {
    // A copy is edited, so the fixture's settings stay as they were loaded.
    AppOptionsData options = settings.AppOptions;
    LimitDialog dialog(options, LimitKind::Tai, 0);
    LimitBox* box = dialog.boxes().front();
    EXPECT_EQ(box->text(), u"5"_s);
    // The arrow keys step by one but stop at the ends of the range 1 to 10.
    box->setText(u"10"_s);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), u"10"_s);
    box->setText(u"1"_s);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->text(), u"1"_s);
    box->clear();
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), u""_s) << "Backspace leaves the box empty for typing";
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_EQ(box->text(), u"1"_s) << "any other key puts it right at once";
    // The 7 is left unconfirmed, so after reject() the option still holds 5.
    box->setText(u"7"_s);
    dialog.reject();
    EXPECT_EQ(options.TaiMax[0], 5);
}

// Each limit box has its up-down control right against it, as high as the box, and its unit just
// after: the dialog's width (the instruction line) makes no gap inside a row.
TEST_F(OptionsDialogTest, EachLimitBoxHasItsArrowsAndUnitRightBesideIt) {
    AppOptionsData options = settings.AppOptions;
    for (const LimitKind kind : {LimitKind::Tai, LimitKind::Son}) {
        for (const int mode : {0, 3}) {
            // The second kind has modes 0 and 1 only, so mode 3 is passed over, as mode 1 would be
            // for spacing. Three dialogs are measured.
            if (kind == LimitKind::Son && mode > 1)
                continue;
            LimitDialog dialog(options, kind, mode);
            dialog.show();
            QApplication::processEvents();
            const char* name = kind == LimitKind::Tai ? "Tai" : "Son";
            // Boxes, arrows and labels sit in different parents. Their rectangles are compared
            // only after being mapped to the dialog's coordinates.
            const auto inDialog = [&dialog](const QWidget* w) {
                return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size());
            };
            const QString unit = kind == LimitKind::Tai && mode == 3 ? u"倍"_s : u"割"_s;
            for (LimitBox* box : dialog.boxes()) {
                const QRect field = inDialog(box);
                // The search is limited to the box's parent, which must hold just this box's two
                // arrows; their united rectangle is treated as one control.
                const QList<QToolButton*> arrows = box->parentWidget()->findChildren<QToolButton*>();
                ASSERT_EQ(arrows.size(), 2) << name;
                QRect control;
                for (const QToolButton* arrow : arrows)
                    control |= inDialog(arrow);
                // QRect::right() is the last pixel inside the rectangle, so the control touching
                // the field starts at right() + 1. One pixel of difference is allowed.
                EXPECT_LE(std::abs(control.left() - (field.right() + 1)), 1) << name << " " << mode;
                EXPECT_EQ(control.top(), field.top()) << name << " " << mode;
                EXPECT_EQ(control.bottom(), field.bottom()) << name << " " << mode;
                // The unit of the row: the label on the box's line to its right.
                const QLabel* unitLabel = nullptr;
                // Rows can share the same unit text, so the label is picked by its vertical
                // centre, less than 4 pixels from that of the box.
                for (const QLabel* label : dialog.findChildren<QLabel*>())
                    if (label->text() == unit &&
                        std::abs(inDialog(label).center().y() - field.center().y()) < 4)
                        unitLabel = label;
                ASSERT_NE(unitLabel, nullptr) << name << " " << mode;
                const int gap = inDialog(unitLabel).left() - control.right();
                EXPECT_GT(gap, 0) << name << " " << mode;
                EXPECT_LE(gap, 16) << name << " " << mode;
            }
            dialog.reject();
        }
    }
}

} // namespace
} // namespace nv
