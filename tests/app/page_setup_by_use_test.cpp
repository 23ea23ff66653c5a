// The page setup of every preview, worked by its keys on the composed program: a zoom chosen with
// Ctrl++ survives a page setup left by Esc; a margin typed in and confirmed by Enter lays out the
// page anew at 100 % with both zoom tools on, except in the whole full-automatic document, which
// keeps its zoom.  The margin is the program's from then on and is there after a restart.

#include "app/composed_program_test.h"
#include "app/dialog_driving.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/preview_window.h"
#include "reports/samples/preview_openers.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

using test::BringToFront;
using test::KeyTarget;
constexpr int SetupWaitMs = test::DialogWaitMs;

// Drives the page setup that `press` opens, once it is in front with the keyboard.
void InPageSetup(const std::function<void()>& press, const std::function<void(PageSetupDialog&)>& drive,
                 bool& seen) {
    // The page setup is modal and holds `press` until it closes, so it can only be worked from a
    // timer that fires inside its event loop. The timer lives on the stack: if `press` returns
    // without a dialog, the polling ends with this call and `seen` stays as the caller set it.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<PageSetupDialog*>(QApplication::activeModalWidget());
        // Another modal widget, or a page setup not yet on screen, is passed over and looked for
        // again at the next tick, 10 ms later.
        if (dialog == nullptr || !dialog->isVisible())
            return;
        // Stopped before the driving starts: `drive` may wait and so run the event loop, where a
        // further tick would drive the same dialog a second time.
        timer.stop();
        seen = true;
        EXPECT_TRUE(BringToFront(*dialog));
        drive(*dialog);
    });
    // Started first, because `press` does not come back while the dialog is open.
    timer.start();
    press();
}

// Adds no set-up of its own, so each test shows the main window itself before it sends keys.
class PageSetupByUseTest : public test::ComposedProgramTest {};

TEST_F(PageSetupByUseTest, EscKeepsTheZoomAndANewMarginLaysOutAtOneHundredPercent) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), SetupWaitMs));
    // Declared outside the loop so that what the openers put here outlives every preview opened
    // from it.
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    // The margin expected in the settings, in hundredths of a millimetre. It is carried from one
    // preview to the next, because each confirmed margin is the starting point of the following
    // round.
    int left = session.settings().PrintMargins.MarginLeft;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
        SCOPED_TRACE(opener.name.toStdString());
        const bool wholeDocument = opener.name == u"full-automatic report"_s;
        opener.open();
        // A guarded pointer, which turns null if closing the preview also deletes it; the wait at
        // the end of the round relies on that.
        QPointer<PreviewWindow> preview = test::PreviewOnScreen();
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(BringToFront(*preview));
        // Read before any zooming, so it is the text that a page laid out anew must show again.
        const QString atHundred = preview->zoomText();
        QTest::keyClick(KeyTarget(*preview), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(KeyTarget(*preview), Qt::Key_Plus, Qt::ControlModifier);
        const QString zoomed = preview->zoomText();
        ASSERT_NE(zoomed, atHundred) << "Ctrl++ zoomed nothing";

        bool seen = false;
        ASSERT_TRUE(BringToFront(*preview));
        InPageSetup([&] { QTest::keyClick(KeyTarget(*preview), Qt::Key_U, Qt::ControlModifier); },
                    [](PageSetupDialog& dialog) {
                        dialog.tabs()->setCurrentIndex(1);
                        QTest::keyClick(KeyTarget(dialog), Qt::Key_L, Qt::AltModifier);
                        // 30 mm would be stored as 3000, so a margin that slipped through Esc
                        // would show in the comparison with `left` below.
                        QTest::keyClicks(KeyTarget(dialog), u"30"_s);
                        QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
                    },
                    seen);
        ASSERT_TRUE(seen) << "Ctrl+U opened no page setup";
        EXPECT_EQ(preview->zoomText(), zoomed) << "Esc changed the zoom";
        EXPECT_EQ(session.settings().PrintMargins.MarginLeft, left) << "Esc changed the margin";

        // One millimetre more in each round, so that every preview has a real change to lay out.
        // From 1270, for example, `left` becomes 1370 and "13.7" is typed.
        left += 100;
        const QString typed = QString::number(left / 100.0);
        seen = false;
        ASSERT_TRUE(BringToFront(*preview));
        InPageSetup([&] { QTest::keyClick(KeyTarget(*preview), Qt::Key_U, Qt::ControlModifier); },
                    [&typed](PageSetupDialog& dialog) {
                        dialog.tabs()->setCurrentIndex(1);
                        QTest::keyClick(KeyTarget(dialog), Qt::Key_L, Qt::AltModifier);
                        // Box 2 is the left margin. The focus is checked first, since digits typed
                        // into another box would change the wrong margin.
                        EXPECT_EQ(QApplication::focusWidget(), dialog.marginBox(2));
                        QTest::keyClicks(KeyTarget(dialog), typed);
                        QTest::keyClick(KeyTarget(dialog), Qt::Key_Return);
                    },
                    seen);
        ASSERT_TRUE(seen);
        EXPECT_EQ(session.settings().PrintMargins.MarginLeft, left);
        // The preview holds its page in twips, so the hundredths are turned into millimetres and
        // then scaled; 1370 gives 13.7 times TwipsPerMm. The tolerance only absorbs floating-point
        // rounding.
        EXPECT_NEAR(preview->targetPage().MarginLeft, left / 100.0 * TwipsPerMm, 1e-6);
        if (wholeDocument) {
            EXPECT_EQ(preview->zoomText(), zoomed) << "the whole document keeps its zoom";
        } else {
            EXPECT_EQ(preview->zoomText(), atHundred) << "the page is laid out anew at 100 %";
            EXPECT_TRUE(preview->tool(u"zoom0"_s)->isEnabled());
            EXPECT_TRUE(preview->tool(u"zoom1"_s)->isEnabled());
        }
        preview->close();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Hidden and deleted both count as closed, so the test does not depend on which of
                // the two the window does.
                const PreviewWindow* shown = preview.data();
                return shown == nullptr || !shown->isVisible();
            },
            SetupWaitMs));
        // Qt holds back deletions asked for with deleteLater until control returns to the proper
        // event loop. They are carried out here so that no closed preview lingers into the next
        // round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(BringToFront(*main));
    }
    // A new session knows only what was stored, so this finds the margin of the last round on disk
    // and not in memory.
    Session restarted;
    restarted.loadSettings();
    EXPECT_EQ(restarted.settings().PrintMargins.MarginLeft, left);
}

// The page setup of ファイル → ページ設定 (Alt+F, U) typed into: a margin that is no number, or one
// beyond 100 mm, is refused with its message and keeps the focus (a typing slip is not turned
// into the default margin behind the user's back),
// リセット asks first and then only fills the boxes, so that Esc keeps every margin; Enter keeps
// the margins typed, also after a restart.
TEST_F(PageSetupByUseTest, TheMarginsOfTheFileMenusPageSetupAreTypedAndChecked) {
    main->show();
    ASSERT_TRUE(BringToFront(*main));
    const PrintMarginsData before = session.settings().PrintMargins;
    // A failed ASSERT in here leaves only this lambda. The dialog is then never seen, and the
    // check of `shown` after InPageSetup ends the test.
    const auto openPageSetup = [this] {
        ASSERT_TRUE(BringToFront(*main));
        QTest::keyClick(KeyTarget(*main), Qt::Key_F, Qt::AltModifier);
        // The menu has to be up before its letter is sent, as the U goes to the popup itself.
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, SetupWaitMs));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_U);
    };
    // Filled while the dialog is open, because focus and box texts can no longer be read once it
    // has closed; the checks follow afterwards.
    struct Seen {
        bool focusKeptOnText = false;
        bool focusKept = false;
        QStringList afterReset;
    } seen;
    bool shown = false;
    recorder.clear();
    // Answers are used up in the order the messages come: OK for the text, OK for the range, Yes
    // for the reset. A step that brings one more message has to add its answer at the right place.
    recorder.queueAnswers({Answer::OK, Answer::OK, Answer::Yes});
    InPageSetup(
        openPageSetup,
        [&seen](PageSetupDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"ページ設定"_s);
            dialog.tabs()->setCurrentIndex(1);
            QTest::keyClick(KeyTarget(dialog), Qt::Key_T, Qt::AltModifier); // 上(&T)
            QTest::keyClicks(KeyTarget(dialog), u"abc"_s);
            // Leaving the box is what has its content checked, so Tab brings the message and the
            // focus must still be on box 0 afterwards.
            QTest::keyClick(KeyTarget(dialog), Qt::Key_Tab);
            seen.focusKeptOnText = QApplication::focusWidget() == dialog.marginBox(0);
            // The refused text stands selected: what is typed next replaces it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.marginBox(0)->selectedText() == u"abc"_s; },
                                        SetupWaitMs));
            // Replaces the selected "abc" and leaves a valid 5, so that Alt+B can move on without
            // another message.
            QTest::keyClicks(KeyTarget(dialog), u"5"_s);
            QTest::keyClick(KeyTarget(dialog), Qt::Key_B, Qt::AltModifier); // 下(&B)
            // 150 is a number but lies above the limit of 100, which leads to the second message
            // and not the first.
            QTest::keyClicks(KeyTarget(dialog), u"150"_s);
            QTest::keyClick(KeyTarget(dialog), Qt::Key_Tab);
            seen.focusKept = QApplication::focusWidget() == dialog.marginBox(1);
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.marginBox(1)->selectedText() == u"150"_s; },
                                        SetupWaitMs));
            // Valid again for the same reason as above: a box still holding 150 would be refused
            // when Alt+E is pressed and upset the queue of answers.
            QTest::keyClicks(KeyTarget(dialog), u"5"_s);
            QTest::keyClick(KeyTarget(dialog), Qt::Key_E, Qt::AltModifier); // リセット(&E)...
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return dialog.marginBox(2)->text() == u"12.7"_s; }, SetupWaitMs));
            // The top and bottom boxes held 5 until now, so 12.7 in both shows that the reset
            // filled them and not just the box waited for.
            for (int i = 0; i < 4; ++i)
                seen.afterReset << dialog.marginBox(i)->text();
            QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
        },
        shown);
    ASSERT_TRUE(shown) << "Alt+F, U opened no page setup";
    EXPECT_TRUE(seen.focusKeptOnText) << "a margin of abc let the focus go";
    EXPECT_TRUE(seen.focusKept) << "a margin of 150 mm let the focus go";
    // Exactly three: neither the corrected entries nor the Esc after the reset brought a message.
    ASSERT_EQ(recorder.count(), 3u);
    EXPECT_EQ(recorder.requests()[0].text, u"余白には数値を入力してください。"_s);
    EXPECT_EQ(recorder.requests()[1].text, u"余白の位置は 0 ～ 100 mm の範囲にしてください。"_s);
    EXPECT_EQ(recorder.requests()[1].title, u"ページ設定"_s);
    EXPECT_EQ(recorder.requests()[2].text, u"余白の設定を初期値に戻します。\nよろしいですか？"_s);
    EXPECT_EQ(recorder.requests()[2].buttons, MessageButtons::YesNo);
    EXPECT_EQ(seen.afterReset, (QStringList{u"12.7"_s, u"12.7"_s, u"12.7"_s, u"12.7"_s}));
    EXPECT_EQ(session.settings().PrintMargins.MarginTOP, before.MarginTOP) << "Esc changed a margin";
    EXPECT_EQ(session.settings().PrintMargins.MarginBottom, before.MarginBottom);
    EXPECT_EQ(session.settings().PrintMargins.MarginLeft, before.MarginLeft);

    // InPageSetup only ever sets the flag, so it is cleared here; otherwise the first dialog would
    // vouch for the second.
    shown = false;
    InPageSetup(
        openPageSetup,
        [](PageSetupDialog& dialog) {
            dialog.tabs()->setCurrentIndex(1);
            QTest::keyClick(KeyTarget(dialog), Qt::Key_R, Qt::AltModifier); // 右(&R)
            // Less than half of the smallest stored step: 0.004 mm is 0.4 hundredths, which is
            // kept as 0.
            QTest::keyClicks(KeyTarget(dialog), u"0.004"_s);
            QTest::keyClick(KeyTarget(dialog), Qt::Key_L, Qt::AltModifier); // 左(&L)
            // The upper limit itself is allowed: 100 mm is accepted and stored as 10000.
            QTest::keyClicks(KeyTarget(dialog), u"100"_s);
            QTest::keyClick(KeyTarget(dialog), Qt::Key_T, Qt::AltModifier);
            QTest::keyClicks(KeyTarget(dialog), u"12.7"_s);
            QTest::keyClick(KeyTarget(dialog), Qt::Key_Return);
        },
        shown);
    ASSERT_TRUE(shown);
    EXPECT_EQ(session.settings().PrintMargins.MarginRight, 0);
    EXPECT_EQ(session.settings().PrintMargins.MarginLeft, 10000);
    EXPECT_EQ(session.settings().PrintMargins.MarginTOP, 1270);
    Session restarted;
    restarted.loadSettings();
    EXPECT_EQ(restarted.settings().PrintMargins.MarginLeft, 10000);
    EXPECT_EQ(restarted.settings().PrintMargins.MarginTOP, 1270);
}

// Esc in the page setup cancels it there and then, whatever a margin box holds: 「abc」 typed into
// a margin is no entry to check once the user gives the dialog up, so no message comes before the
// dialog goes, and every margin stays as it was.  (The margin was checked on the way out and
// refused with its message first.)
TEST_F(PageSetupByUseTest, EscWithTextInAMarginCancelsWithoutAWord) {
    main->show();
    ASSERT_TRUE(BringToFront(*main));
    const PrintMarginsData before = session.settings().PrintMargins;
    recorder.clear();
    recorder.setDefaultAnswer(Answer::OK);
    bool shown = false;
    bool closed = false;
    bool typed = false;
    // Sent straight to the command router, because this test is about leaving the dialog and not
    // about the menu keys.
    InPageSetup([this] { main->router().dispatch(u"IDM_PAGESETTING"_s); },
                [&](PageSetupDialog& dialog) {
                    dialog.tabs()->setCurrentIndex(1);
                    QTest::keyClick(KeyTarget(dialog), Qt::Key_T, Qt::AltModifier); // 上(&T)
                    QTest::keyClicks(KeyTarget(dialog), u"abc"_s);
                    // Without the bad text standing in the focused box, Esc would have nothing to
                    // check and the test would pass without proving anything.
                    typed = dialog.marginBox(0)->text() == u"abc"_s &&
                            QApplication::focusWidget() == dialog.marginBox(0);
                    // Connected before Esc is pressed, so that the end of the dialog cannot be
                    // missed.
                    QObject::connect(&dialog, &QDialog::finished, [&closed] { closed = true; });
                    QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
                },
                shown);
    ASSERT_TRUE(shown) << "the page setup never came up";
    ASSERT_TRUE(typed) << "「abc」 did not stand in the top margin";
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, SetupWaitMs)) << "Esc left the page setup open";
    // The text after << is evaluated only when the comparison fails, so last() is not asked of an
    // empty recorder.
    EXPECT_EQ(recorder.count(), 0u) << recorder.last().text.toStdString();
    EXPECT_EQ(session.settings().PrintMargins.MarginTOP, before.MarginTOP);
    EXPECT_EQ(session.settings().PrintMargins.MarginBottom, before.MarginBottom);
    EXPECT_EQ(session.settings().PrintMargins.MarginLeft, before.MarginLeft);
    EXPECT_EQ(session.settings().PrintMargins.MarginRight, before.MarginRight);
}

// The orientation chosen in a report's page setup (横(&A), then Enter) turns the report's page and
// becomes its kind's, kept for the next start; 縦(&O) turns it back.
TEST_F(PageSetupByUseTest, TheOrientationChosenForAReportIsItsKinds) {
    main->show();
    ASSERT_TRUE(BringToFront(*main));
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    int reports = 0;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
        // Only the previews of numbered report kinds are taken, as the orientation checked below
        // is stored by that number.
        if (!opener.name.startsWith(u"report of kind "_s))
            continue;
        SCOPED_TRACE(opener.name.toStdString());
        // The prefix is 15 characters long, so "report of kind 3" leaves "3", the index into
        // SimPrint.
        const int kind = opener.name.mid(15).toInt();
        opener.open();
        QPointer<PreviewWindow> preview = test::PreviewOnScreen();
        ASSERT_NE(preview, nullptr);
        PreviewWindow* shown = preview.data();
        ++reports;
        const bool wasLandscape = session.settings().AppOptions.SimPrint[std::size_t(kind)].SimOrient == 1;
        // The opposite orientation comes first, so both rounds make a real change, and the second
        // puts the kind back as it was found.
        for (const bool landscape : {!wasLandscape, wasLandscape}) {
            ASSERT_TRUE(BringToFront(*shown));
            bool seen = false;
            InPageSetup([&] { QTest::keyClick(KeyTarget(*shown), Qt::Key_U, Qt::ControlModifier); },
                        [landscape](PageSetupDialog& dialog) {
                            dialog.tabs()->setCurrentIndex(0);
                            QTest::keyClick(KeyTarget(dialog), landscape ? Qt::Key_A : Qt::Key_O,
                                            Qt::AltModifier);
                            // A button's letter clicks it a moment later. Enter sent before the
                            // option is checked would confirm the old orientation.
                            EXPECT_TRUE(QTest::qWaitFor(
                                [&] {
                                    return (landscape ? dialog.landscapeOption() : dialog.portraitOption())
                                        ->isChecked();
                                },
                                SetupWaitMs));
                            QTest::keyClick(KeyTarget(dialog), Qt::Key_Return);
                        },
                        seen);
            ASSERT_TRUE(seen);
            EXPECT_EQ(session.settings().AppOptions.SimPrint[std::size_t(kind)].SimOrient, landscape ? 1 : 0);
            const TargetPage page = shown->targetPage();
            // Compares the page's real proportions, so a setting that was stored without turning
            // the page is noticed.
            EXPECT_EQ(page.PageWidth > page.PageHeight, landscape);
            // Loaded anew in both rounds, so turning the page back is shown to be stored as well
            // as turning it.
            Session restarted;
            restarted.loadSettings();
            EXPECT_EQ(restarted.settings().AppOptions.SimPrint[std::size_t(kind)].SimOrient,
                      landscape ? 1 : 0);
        }
        shown->close();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const PreviewWindow* still = preview.data();
                return still == nullptr || !still->isVisible();
            },
            SetupWaitMs));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(BringToFront(*main));
    }
    // Guards the filter by name: if no opener matched the prefix, the loop would skip them all and
    // check nothing.
    EXPECT_GT(reports, 1);
}

} // namespace
