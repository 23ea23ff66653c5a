// The options dialog and its limit dialogs as the user works them on the composed program: opened
// by ツール → オプション (Alt+T, O), its pages walked, confirmed by Enter on OK or left by Esc, and what
// it kept read back from the settings a restarted program loads.

#include "app/composed_program_test.h"
#include "app/dialog_driving.h"
#include "frame/options/limit_dialog.h"
#include "frame/options/options_dialog.h"
#include "frame/session/session.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "platform/era_date.h"
#include "settings/settings_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

using test::KeyTarget;
using test::WhenShown;
constexpr int OptionsWaitMs = test::DialogWaitMs;

// Japanese text as an input method commits it into the focused field.
void TypeJapanese(QWidget& field, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&field, &commit);
}

class OptionsByUseTest : public test::ComposedProgramTest {
protected:
    void SetUp() override {
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    // ツール → オプション by its letters.
    void openOptions() {
        ASSERT_TRUE(test::BringToFront(*main));
        QTest::keyClick(KeyTarget(*main), Qt::Key_T, Qt::AltModifier);
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, OptionsWaitMs))
            << "Alt+T opened no menu";
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_O);
    }

    // Settings as the program loads them when it starts again.
    static AppSettings restartedSettings() {
        Session restarted;
        restarted.loadSettings();
        return restarted.settings();
    }
};

QString PrintedBaseDate(const Session& session) {
    const QString stored = session.data().KihonInfo.Dates[1];
    const auto date = ParseDateText(stored);
    return date ? EraDateText(*date) : stored;
}

// The print page's content box shows, for the first four corner items, what the notice prints for
// them: the trade name, the base date as an era date, today's date and the office name just typed.
TEST_F(OptionsByUseTest, ThePrintPageShowsWhatTheNoticePrintsForEachCornerItem) {
    const QString baseDate = PrintedBaseDate(session);
    ASSERT_FALSE(baseDate.isEmpty()) << "the sample has a base date";
    QStringList shown;
    bool readOnly = true;
    WhenShown<OptionsDialog> drive([&](OptionsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"オプション"_s);
        dialog.tabs()->setCurrentIndex(4);
        QLineEdit* office = dialog.authorBox(3);
        office->setFocus();
        TypeJapanese(*office, u"ノルヴェスタ会計事務所"_s);
        dialog.tabs()->setCurrentIndex(5);
        for (int item = 0; item < 4; ++item) {
            dialog.printItems()->setCurrentRow(item);
            shown << dialog.printContent()->text();
            readOnly = readOnly && dialog.printContent()->isReadOnly();
            // A picture of the page with each item, to look at, when asked for.
            const QString pictures = qEnvironmentVariable("NV_SCREENSHOT_DIR");
            if (!pictures.isEmpty())
                dialog.grab().save(pictures + u"/options-print-item%1.png"_s.arg(item));
        }
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
    });
    openOptions();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drive.seen() && QApplication::activeModalWidget() == nullptr; },
                                OptionsWaitMs));
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], session.data().KihonInfo.CompanyName[0]);
    EXPECT_EQ(shown[1], baseDate) << "the base date the notice prints";
    EXPECT_EQ(shown[2], EraDateText(QDate::currentDate()));
    EXPECT_EQ(shown[3], u"ノルヴェスタ会計事務所"_s);
    EXPECT_TRUE(readOnly);
}

// Esc leaves every option as it was; the same change and Enter (OK is the default button) keeps it
// for the next start, and a calculation method chosen on 激変緩和 goes into the data and the open
// notice at once.
TEST_F(OptionsByUseTest, EscDiscardsAndEnterKeepsTheOptionsAndTheMethodReachesTheNotice) {
    // The notice by 表示 → 審査結果.
    QTest::keyClick(KeyTarget(*main), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, OptionsWaitMs));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
    ResultWindow* notice = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            notice = main->findChild<ResultWindow*>();
            return notice != nullptr && notice->isVisible() && main->isEnabled();
        },
        OptionsWaitMs));
    const int period = session.data().CurPeriod;
    const int x1Before = session.data().ShinsaRecord[std::size_t(period)].X1Average;
    const int columnBefore = notice->pages().comparison.currentColumn;
    const bool openDlgBefore = session.settings().AppOptions.OpenDlg;
    ASSERT_FALSE(session.isDirty());

    // The first option toggled by its letter, a check cleared, then Esc.
    const auto change = [openDlgBefore](OptionsDialog& dialog) {
        QTest::keyClick(KeyTarget(dialog), Qt::Key_O, Qt::AltModifier);
        // A button's letter clicks it as the mouse does, a moment later.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return dialog.openDlgBox()->isChecked() != openDlgBefore; }, OptionsWaitMs))
            << "Alt+O toggled nothing";
        dialog.tabs()->setCurrentIndex(1);
        QTest::keyClick(KeyTarget(dialog), Qt::Key_R, Qt::AltModifier); // 全解除
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.checkBox(0)->isChecked(); }, OptionsWaitMs))
            << "Alt+R cleared nothing";
        dialog.tabs()->setCurrentIndex(2);
        QRadioButton* other = dialog.methodOption(0, dialog.methodOption(0, 0)->isChecked() ? 1 : 0);
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Space);
    };
    {
        WhenShown<OptionsDialog> drive([&](OptionsDialog& dialog) {
            change(dialog);
            QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
        });
        openOptions();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return drive.seen() && QApplication::activeModalWidget() == nullptr; }, OptionsWaitMs));
    }
    EXPECT_EQ(session.settings().AppOptions.OpenDlg, openDlgBefore);
    EXPECT_EQ(restartedSettings().AppOptions.OpenDlg, openDlgBefore);
    EXPECT_TRUE(restartedSettings().AppOptions.MiChk);
    EXPECT_EQ(session.data().ShinsaRecord[std::size_t(period)].X1Average, x1Before);
    EXPECT_FALSE(session.isDirty());

    {
        WhenShown<OptionsDialog> drive([&](OptionsDialog& dialog) {
            change(dialog);
            dialog.tabs()->setCurrentIndex(0);
            QTest::keyClick(KeyTarget(dialog), Qt::Key_Return);
        });
        openOptions();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return drive.seen() && QApplication::activeModalWidget() == nullptr; }, OptionsWaitMs));
    }
    EXPECT_EQ(session.settings().AppOptions.OpenDlg, !openDlgBefore);
    const AppSettings restarted = restartedSettings();
    EXPECT_EQ(restarted.AppOptions.OpenDlg, !openDlgBefore);
    EXPECT_FALSE(restarted.AppOptions.MiChk);
    EXPECT_FALSE(restarted.AppOptions.HikiChk);
    EXPECT_NE(session.data().ShinsaRecord[std::size_t(period)].X1Average, x1Before);
    // The method travels with the data: a change that is not marked would be lost on closing.
    EXPECT_TRUE(session.isDirty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice->pages().comparison.currentColumn != columnBefore; },
                                OptionsWaitMs))
        << "the notice still ticks the method it had";
}

// The limit dialogs opened from the オートシミュレーション設定 page by 設定...: the arrow keys step
// within 1 to 10, Enter keeps the value, and the options' Esc still writes it to the settings.
TEST_F(OptionsByUseTest, ALimitSetByItsArrowKeysIsKeptEvenWhenTheOptionsAreLeftByEsc) {
    const int before = session.settings().AppOptions.TaiMax[3];
    ASSERT_EQ(before, 5) << "the default of the capital increase";
    QString caption;
    QStringList steps;
    WhenShown<OptionsDialog> drive([&](OptionsDialog& dialog) {
        dialog.tabs()->setCurrentIndex(6);
        QTest::keyClick(KeyTarget(dialog), Qt::Key_T, Qt::AltModifier); // 貸借対照表(&T)
        QListWidget* list = dialog.taiList();
        EXPECT_EQ(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_End);
        EXPECT_EQ(list->currentRow(), 3);
        WhenShown<LimitDialog> limit([&](LimitDialog& limits) {
            caption = limits.windowTitle();
            LimitBox* box = limits.boxes().front();
            box->setFocus();
            for (int i = 0; i < 7; ++i)
                QTest::keyClick(box, Qt::Key_Up);
            steps << box->text();
            QTest::keyClick(box, Qt::Key_Down);
            steps << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QPushButton* settingsButton = nullptr;
        for (QPushButton* button : dialog.tabs()->currentWidget()->findChildren<QPushButton*>())
            if (button->text() == u"設定..."_s && settingsButton == nullptr)
                settingsButton = button;
        ASSERT_NE(settingsButton, nullptr);
        settingsButton->setFocus();
        QTest::keyClick(settingsButton, Qt::Key_Space);
        EXPECT_TRUE(limit.seen());
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
    });
    openOptions();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drive.seen() && QApplication::activeModalWidget() == nullptr; },
                                OptionsWaitMs));
    EXPECT_EQ(caption, u"増資シミュレーション"_s);
    EXPECT_EQ(steps, (QStringList{u"10"_s, u"9"_s}));
    EXPECT_EQ(session.settings().AppOptions.TaiMax[3], 9);
    EXPECT_EQ(restartedSettings().AppOptions.TaiMax[3], 9);
}

// The author page and the rows box as they are typed into: the digit boxes keep only digits, Enter
// and the arrows walk the boxes (Enter on the last one goes to OK without closing), the rows box
// keeps its number within 1 to 200 when left and does not close the dialog on Enter, and the edits
// of two report titles are both kept until OK.
TEST_F(OptionsByUseTest, AuthorBoxesAndRowsAreTypedAsTheUserTypesThem) {
    struct Seen {
        QString postal, phone, afterPaste;
        int afterEnter = -1, afterDown = -1, afterUp = -1; // the author box with the focus
        QString afterLastEnter;                            // the text of the control with the focus
        bool openAfterLastEnter = false;
        QString rowsHigh, rowsZero;
        bool openAfterRowsEnter = false;
        QString kind0Back;
        bool portraitAfterBack = false;
    } seen;
    WhenShown<OptionsDialog> drive([&](OptionsDialog& dialog) {
        dialog.tabs()->setCurrentIndex(4);
        QTest::keyClick(KeyTarget(dialog), Qt::Key_P, Qt::AltModifier); // 郵便番号(&P)
        QTest::keyClicks(KeyTarget(dialog), u"1a23"_s);
        seen.postal = dialog.authorBox(0)->text();
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Return);
        const auto focusedBox = [&dialog] {
            for (int i = 0; i < 16; ++i)
                if (QApplication::focusWidget() == dialog.authorBox(i))
                    return i;
            return -1;
        };
        seen.afterEnter = focusedBox();
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Down);
        seen.afterDown = focusedBox();
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Up);
        seen.afterUp = focusedBox();
        QTest::keyClick(KeyTarget(dialog), Qt::Key_T, Qt::AltModifier); // 電話番号(&T)
        QTest::keyClicks(KeyTarget(dialog), u"12a"_s);
        seen.phone = dialog.authorBox(6)->text();
        QApplication::clipboard()->setText(u"abc"_s);
        QTest::keyClick(KeyTarget(dialog), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Tab);
        seen.afterPaste = dialog.authorBox(6)->text();
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Z, Qt::AltModifier); // その他３(&Z)
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Return);
        seen.afterLastEnter = QApplication::focusWidget() != nullptr
                                  ? QApplication::focusWidget()->property("text").toString()
                                  : QString();
        seen.openAfterLastEnter = dialog.isVisible();

        dialog.tabs()->setCurrentIndex(5);
        QTest::keyClick(KeyTarget(dialog), Qt::Key_R, Qt::AltModifier); // 1ページの行数(&R)
        QTest::keyClicks(KeyTarget(dialog), u"350"_s);
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Return);
        seen.openAfterRowsEnter = dialog.isVisible();
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Tab);
        seen.rowsHigh = dialog.rowsBox()->text();
        // Kind 0 landscape with 200 rows, kind 3 with "0" rows, then back to kind 0.
        for (QRadioButton* option : dialog.findChildren<QRadioButton*>())
            if (option->text() == u"横"_s)
                option->click();
        dialog.reportTitles()->setCurrentIndex(3);
        QTest::keyClick(KeyTarget(dialog), Qt::Key_R, Qt::AltModifier);
        QTest::keyClicks(KeyTarget(dialog), u"0"_s);
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Tab);
        seen.rowsZero = dialog.rowsBox()->text();
        dialog.reportTitles()->setCurrentIndex(0);
        seen.kind0Back = dialog.rowsBox()->text();
        seen.portraitAfterBack = dialog.portrait()->isChecked();
        QPushButton* ok = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == u"OK"_s)
                ok = button;
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    openOptions();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drive.seen() && QApplication::activeModalWidget() == nullptr; },
                                OptionsWaitMs));
    EXPECT_EQ(seen.postal, u"123"_s) << "a letter in a digit box";
    EXPECT_EQ(seen.afterEnter, 1);
    EXPECT_EQ(seen.afterDown, 2);
    EXPECT_EQ(seen.afterUp, 1);
    EXPECT_EQ(seen.phone, u"12"_s);
    EXPECT_EQ(seen.afterPaste, u"12"_s) << "pasted letters in a digit box";
    EXPECT_EQ(seen.openAfterLastEnter, true) << "Enter in the last author box closed the options";
    EXPECT_EQ(seen.afterLastEnter, u"OK"_s);
    EXPECT_TRUE(seen.openAfterRowsEnter) << "Enter in the rows box closed the options";
    EXPECT_EQ(seen.rowsHigh, u"200"_s);
    EXPECT_EQ(seen.rowsZero, u"1"_s);
    EXPECT_EQ(seen.kind0Back, u"200"_s) << "kind 0 lost its rows when kind 3 was shown";
    EXPECT_FALSE(seen.portraitAfterBack) << "kind 0 lost its orientation when kind 3 was shown";
    const AppSettings saved = restartedSettings();
    EXPECT_EQ(saved.AuthorInfo.YubinNo[0], u"123"_s);
    EXPECT_EQ(saved.AuthorInfo.TelNo[0], u"12"_s);
    EXPECT_EQ(saved.AppOptions.SimPrint[0].SimRow, 200);
    EXPECT_EQ(saved.AppOptions.SimPrint[0].SimOrient, 1);
    EXPECT_EQ(saved.AppOptions.SimPrint[3].SimRow, 1);
}

// A data folder that is gone is told once and replaced, and the replacement stays after Esc; a
// colour chosen in the colour dialog is taken back by Esc and kept by OK.
TEST_F(OptionsByUseTest, AGoneDataFolderIsReplacedAndAColourLastsOnlyThroughOk) {
    AppSettings settings = session.settings();
    {
        QTemporaryDir gone;
        settings.AppOptions.DataPath = gone.path() + u'/';
    }
    session.applySettings(settings);
    const std::int32_t storedColour = session.settings().AppOptions.GColor[0];
    const QColor chosen(0x12, 0x34, 0x56);
    ASSERT_NE(storedColour, SettingFromColor(chosen));
    const auto pickColour = [&chosen](OptionsDialog& dialog) {
        dialog.tabs()->setCurrentIndex(3);
        dialog.colorGroups()->setCurrentRow(0);
        dialog.colorItems()->setCurrentRow(0);
        QPushButton* pick = nullptr;
        for (QPushButton* button : dialog.tabs()->currentWidget()->findChildren<QPushButton*>())
            if (button->text() == u"▼"_s)
                pick = button;
        ASSERT_NE(pick, nullptr);
        WhenShown<QColorDialog> colours([&chosen](QColorDialog& colourDialog) {
            colourDialog.setCurrentColor(chosen);
            QTest::keyClick(KeyTarget(colourDialog), Qt::Key_Return);
        });
        pick->setFocus();
        QTest::keyClick(pick, Qt::Key_Space);
        EXPECT_TRUE(colours.seen()) << "▼ opened no colour dialog";
        EXPECT_EQ(dialog.colorLabel()->palette().color(QPalette::Window), chosen);
    };
    QString folderShown;
    {
        recorder.clear();
        WhenShown<OptionsDialog> drive([&](OptionsDialog& dialog) {
            folderShown = dialog.dataPathBox()->text();
            pickColour(dialog);
            QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
        });
        openOptions();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return drive.seen() && QApplication::activeModalWidget() == nullptr; }, OptionsWaitMs));
    }
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"指定された既定のパスが存在しないため、初期のパスに戻します。"_s);
    EXPECT_TRUE(QDir(folderShown).exists()) << folderShown.toStdString();
    EXPECT_EQ(session.settings().AppOptions.DataPath, folderShown) << "the replacement stays after Esc";
    EXPECT_EQ(session.settings().AppOptions.GColor[0], storedColour) << "Esc kept the colour";

    {
        recorder.clear();
        WhenShown<OptionsDialog> drive([&](OptionsDialog& dialog) {
            pickColour(dialog);
            QTest::keyClick(KeyTarget(dialog), Qt::Key_Return);
        });
        openOptions();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return drive.seen() && QApplication::activeModalWidget() == nullptr; }, OptionsWaitMs));
    }
    EXPECT_EQ(recorder.count(), 0u) << "the folder is told of once";
    EXPECT_EQ(session.settings().AppOptions.GColor[0], SettingFromColor(chosen));
    EXPECT_EQ(restartedSettings().AppOptions.GColor[0], SettingFromColor(chosen));
}

// The profit-varying entry of 損益計算書 opens the four lower limits 4 to 7 with their defaults; a
// count typed above 10 is put right when the box is left, and OK keeps it for that group only.
TEST_F(OptionsByUseTest, TheProfitVaryingLimitsAreTheirOwnFourEntries) {
    const auto before = session.settings().AppOptions.SonMin;
    QString caption;
    QStringList shown;
    QString putRight;
    WhenShown<OptionsDialog> drive([&](OptionsDialog& dialog) {
        dialog.tabs()->setCurrentIndex(6);
        QTest::keyClick(KeyTarget(dialog), Qt::Key_S, Qt::AltModifier); // 損益計算書(&S)
        QListWidget* list = dialog.sonList();
        EXPECT_EQ(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentRow(), 1);
        WhenShown<LimitDialog> limit([&](LimitDialog& limits) {
            caption = limits.windowTitle();
            for (const LimitBox* box : limits.boxes())
                shown << box->text();
            LimitBox* third = limits.boxes().at(2);
            third->setFocus();
            third->selectAll();
            QTest::keyClicks(third, u"15"_s);
            QTest::keyClick(third, Qt::Key_Tab);
            putRight = third->text();
            QTest::keyClick(KeyTarget(limits), Qt::Key_Return);
        });
        QPushButton* settingsButton = nullptr;
        for (QPushButton* button : dialog.tabs()->currentWidget()->findChildren<QPushButton*>())
            if (button->text() == u"設定..."_s)
                settingsButton = button; // the second: 損益計算書's
        ASSERT_NE(settingsButton, nullptr);
        settingsButton->setFocus();
        QTest::keyClick(settingsButton, Qt::Key_Space);
        EXPECT_TRUE(limit.seen());
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Return);
    });
    openOptions();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drive.seen() && QApplication::activeModalWidget() == nullptr; },
                                OptionsWaitMs));
    EXPECT_EQ(caption, u"利益変動型シミュレーション"_s);
    QStringList defaults;
    for (std::size_t i = 4; i < 8; ++i)
        defaults << QString::number(before[i]);
    EXPECT_EQ(shown, defaults);
    EXPECT_EQ(shown, (QStringList{u"7"_s, u"7"_s, u"7"_s, u"7"_s})) << "the defaults of a fresh user";
    EXPECT_EQ(putRight, u"10"_s);
    auto expected = before;
    expected[6] = 10;
    EXPECT_EQ(session.settings().AppOptions.SonMin, expected);
    EXPECT_EQ(restartedSettings().AppOptions.SonMin, expected);
}

// A data folder chosen with 参照... in the folder chooser is the program's at once: it stays after
// Esc, and the box shows it with its trailing separator.
TEST_F(OptionsByUseTest, AFolderChosenWithBrowseStaysAfterEsc) {
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    QString shown;
    bool chooserSeen = false;
    WhenShown<OptionsDialog> drive([&](OptionsDialog& dialog) {
        QPushButton* browse = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == u"参照..."_s)
                browse = button;
        ASSERT_NE(browse, nullptr);
        WhenShown<QFileDialog> chooser([&](QFileDialog& folders) {
            chooserSeen = true;
            EXPECT_EQ(folders.windowTitle(), u"既定のフォルダを選択してください"_s);
            // The folder typed into the name box and chosen by Enter.
            folders.setDirectory(chosen.path());
            auto* name = folders.findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_NE(name, nullptr);
            name->setFocus();
            name->setText(chosen.path());
            QTest::keyClick(name, Qt::Key_Return);
        });
        browse->setFocus();
        QTest::keyClick(browse, Qt::Key_Space);
        shown = dialog.dataPathBox()->text();
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
    });
    openOptions();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drive.seen() && QApplication::activeModalWidget() == nullptr; },
                                OptionsWaitMs));
    ASSERT_TRUE(chooserSeen) << "参照... opened no folder chooser";
    EXPECT_EQ(shown, chosen.path() + u'/');
    EXPECT_EQ(session.settings().AppOptions.DataPath, chosen.path() + u'/');
}

} // namespace
