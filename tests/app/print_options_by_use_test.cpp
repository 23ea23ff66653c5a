// The print options of the report previews, worked by Ctrl+O on the composed program: the dialog
// opens on the kind shown, a number of rows typed with a fraction is rounded as it is kept, OK
// lays the report out again with that many rows a page and keeps it after a restart, Esc changes
// nothing; the whole full-automatic document offers the rows but not the orientation.

#include "app/composed_program_test.h"
#include "app/dialog_driving.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_options_dialog.h"
#include "reports/samples/preview_openers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int RowsWaitMs = test::DialogWaitMs;

QPushButton* ButtonCalled(QWidget& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

class PrintOptionsByUseTest : public test::ComposedProgramTest {};

TEST_F(PrintOptionsByUseTest, RowsTypedInThePrintOptionsLayTheReportOutAgain) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), RowsWaitMs));
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    int reports = 0;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
        opener.open();
        QPointer<PreviewWindow> preview = test::PreviewOnScreen();
        ASSERT_NE(preview, nullptr);
        const bool offered = preview->tool(u"opt"_s) != nullptr;
        const bool wholeDocument = opener.name == u"full-automatic report"_s;
        if (offered) {
            SCOPED_TRACE(opener.name.toStdString());
            ++reports;
            ASSERT_TRUE(test::BringToFront(*preview));
            const AppSettings before = session.settings();
            const int pagesBefore = preview->mintMaxPage();
            int kind = -1;
            // Esc first: nothing changes.
            test::WhenShown<PrintOptionsDialog> leave([&](PrintOptionsDialog& dialog) {
                EXPECT_EQ(dialog.windowTitle(), u"印刷オプション"_s);
                kind = dialog.kindList()->currentIndex();
                EXPECT_EQ(dialog.portraitOption()->isEnabled(), !wholeDocument);
                EXPECT_EQ(dialog.landscapeOption()->isEnabled(), !wholeDocument);
                QTest::keyClick(test::KeyTarget(dialog), Qt::Key_R, Qt::AltModifier);
                QTest::keyClicks(test::KeyTarget(dialog), u"3"_s);
                QTest::keyClick(test::KeyTarget(dialog), Qt::Key_Escape);
            });
            QTest::keyClick(test::KeyTarget(*preview), Qt::Key_O, Qt::ControlModifier);
            ASSERT_TRUE(leave.seen()) << "Ctrl+O opened no print options";
            ASSERT_GE(kind, 0);
            // The dialog opens on the kind the preview shows (kind 11 included, which the options
            // dialog does not list).
            if (opener.name.startsWith(u"report of kind "_s)) {
                EXPECT_EQ(kind, opener.name.mid(15).toInt());
            }
            EXPECT_EQ(session.settings().AppOptions.SimPrint[std::size_t(kind)].SimRow,
                      before.AppOptions.SimPrint[std::size_t(kind)].SimRow);
            EXPECT_EQ(preview->mintMaxPage(), pagesBefore);

            // "2.5" typed is kept as 2 (halves to even): the fewest rows the report can have but one.
            ASSERT_TRUE(test::BringToFront(*preview));
            test::WhenShown<PrintOptionsDialog> confirm([&](PrintOptionsDialog& dialog) {
                QTest::keyClick(test::KeyTarget(dialog), Qt::Key_R, Qt::AltModifier);
                EXPECT_EQ(QApplication::focusWidget(), dialog.rowsBox());
                QTest::keyClicks(test::KeyTarget(dialog), u"2.5"_s);
                QTest::keyClick(test::KeyTarget(dialog), Qt::Key_Return);
                EXPECT_TRUE(dialog.isVisible()) << "Enter in the rows box closed the dialog";
                QPushButton* ok = ButtonCalled(dialog, u"OK"_s);
                ASSERT_NE(ok, nullptr);
                QTest::mouseClick(ok, Qt::LeftButton);
            });
            QTest::keyClick(test::KeyTarget(*preview), Qt::Key_O, Qt::ControlModifier);
            ASSERT_TRUE(confirm.seen());
            EXPECT_EQ(session.settings().AppOptions.SimPrint[std::size_t(kind)].SimRow, 2);
            Session restarted;
            restarted.loadSettings();
            EXPECT_EQ(restarted.settings().AppOptions.SimPrint[std::size_t(kind)].SimRow, 2);
            // The sample full-automatic document holds no saved result rows to spread.
            if (!wholeDocument) {
                const PreviewWindow* shown = preview.data();
                ASSERT_NE(shown, nullptr) << "the preview closed";
                EXPECT_GT(shown->mintMaxPage(), pagesBefore) << "two rows a page take more pages";
            }
        }
        preview->close();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const PreviewWindow* shown = preview.data();
                return shown == nullptr || !shown->isVisible();
            },
            RowsWaitMs));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(test::BringToFront(*main));
    }
    EXPECT_GT(reports, 1);
}

} // namespace
