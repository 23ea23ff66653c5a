// The program's one print state, composed: the notice, the table of changes and the simulation
// reports preview through the same print service, so that a margin set in the page setup of any
// preview is saved once and lays out every preview opened after it.

#include "app/composed_program_test.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_service.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "reports/windows/sim_report_windows.h"
#include "review/windows/data_review_service.h"
#include "review/windows/data_review_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Answers the next page setup with `leftMm` as the left margin.
void AnswerPageSetup(QTimer& answer, const QString& leftMm) {
    answer.setInterval(10);
    // The function returns before the first tick, so the text is captured by value. The timer is
    // captured by reference and belongs to the caller, who must keep it alive until the dialog has
    // been answered.
    QObject::connect(&answer, &QTimer::timeout, [&answer, leftMm] {
        // The cast gives null both while no modal window is up and while a modal window of another
        // class is, so the timer keeps polling until the page setup itself is active.
        auto* dialog = qobject_cast<PageSetupDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // Stopped before the dialog is touched, so that a further tick cannot answer a second
        // time.
        answer.stop();
        dialog->marginBox(2)->setText(leftMm);
        dialog->accept();
    });
    answer.start();
}

// Hidden previews are passed over. With two visible, the first in Qt's list would win, so the test
// closes one preview before it opens another. Null when none is visible.
PreviewWindow* OpenPreview() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<PreviewWindow*>(widget); preview != nullptr && preview->isVisible())
            return preview;
    return nullptr;
}

using PrintServiceTest = test::ComposedProgramTest;

TEST_F(PrintServiceTest, AMarginSetInAnyPreviewIsSavedOnceAndLaysOutEveryLaterPreview) {
    // The search goes down the whole object tree under the main window, so a second service owned
    // by a nested child would be counted too.
    EXPECT_EQ(main->findChildren<PrintService*>().size(), 1) << "one print state in the program";
    int saves = 0;
    QObject::connect(&session, &Session::settingsChanged, [&saves] { ++saves; });

    // The notice's preview: its page setup sets 20 mm.
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
    ASSERT_NE(notice, nullptr);
    notice->preview();
    QPointer<PreviewWindow> preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    {
        // The timer must be running before the page setup opens, because its ticks arrive while
        // the dialog is up. The block ends its life, so it cannot answer a later dialog.
        QTimer answer;
        AnswerPageSetup(answer, u"20"_s);
        preview->pageSetup();
    }
    // Settings keep hundredths of a millimetre: "20" typed becomes 2000.
    EXPECT_EQ(session.settings().PrintMargins.MarginLeft, 2000);
    EXPECT_EQ(saves, 1);
    preview->close();
    // Deferred deletions wait for an event loop, which the test body does not return to, so those
    // already posted are carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The table of changes opens with it.
    DataReviewService* review = ReviewServiceOf(*main);
    ASSERT_NE(review->open(), nullptr);
    review->openChangePreview();
    ASSERT_NE(review->preview(), nullptr);
    // The page is laid out in twips, 1440 to the inch, so 20 mm is about 1133.9; hence a
    // comparison with a tolerance.
    EXPECT_NEAR(review->preview()->targetPage().MarginLeft, 20 * TwipsPerMm, 1e-9);
    review->preview()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The page-setup command of the reports sets 15 mm; the notice's next preview has it.
    {
        QTimer answer;
        AnswerPageSetup(answer, u"15"_s);
        main->findChild<SimReportWindows*>()->pageSetup();
    }
    EXPECT_EQ(session.settings().PrintMargins.MarginLeft, 1500);
    notice->preview();
    preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_NEAR(preview->targetPage().MarginLeft, 15 * TwipsPerMm, 1e-9);
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A second session reads the stored settings afresh, which shows that the margin was written
    // and not merely held in memory.
    Session restarted;
    restarted.loadSettings();
    EXPECT_EQ(restarted.settings().PrintMargins.MarginLeft, 1500);
}

TEST_F(PrintServiceTest, TheChangeTableShowsOnePageAtATimeFromTheReviewWindowsPage) {
    DataReviewService* review = ReviewServiceOf(*main);
    DataReviewWindow* window = review->open();
    ASSERT_NE(window, nullptr);
    // Command 0 goes to the first page and 2 one page forward, so the window reaches page 3
    // wherever it opened: 1, 2, 3.
    window->ChangePage(0);
    window->ChangePage(2);
    window->ChangePage(2);
    ASSERT_EQ(window->mintCurpage(), 3);
    review->openChangePreview();
    PreviewWindow* preview = review->preview();
    ASSERT_NE(preview, nullptr);
    const int last = preview->mintMaxPage();
    ASSERT_GE(last, 6) << "five fixed pages and at least one roster page";
    EXPECT_EQ(preview->currentPage(), 3);
    EXPECT_EQ(preview->pageText(), QStringLiteral("3/%1ページ").arg(last));
    for (const char* key : {"page0", "page1", "page2", "page3"})
        ASSERT_NE(preview->tool(QString::fromLatin1(key)), nullptr) << key;
    EXPECT_TRUE(preview->tool(u"page0"_s)->isEnabled());
    preview->movePage(3);
    // One argument fills both markers: with six pages the text is "6/6ページ".
    EXPECT_EQ(preview->pageText(), QStringLiteral("%1/%1ページ").arg(last));
    EXPECT_FALSE(preview->tool(u"page2"_s)->isEnabled());
    EXPECT_FALSE(preview->tool(u"page3"_s)->isEnabled());
    preview->movePage(0);
    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_FALSE(preview->tool(u"page0"_s)->isEnabled());
    EXPECT_FALSE(preview->tool(u"page1"_s)->isEnabled());
    EXPECT_TRUE(preview->tool(u"page2"_s)->isEnabled());
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
