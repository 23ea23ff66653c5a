// Every print preview the program opens stands in for the main window: it opens maximised, the
// main window is hidden while the preview is active, and it comes back, active, once the preview
// has closed.  One table over each opener: the result notice, the table of data changes, each
// simulation report and the full-automatic report.

#include "app/composed_program_test.h"
#include "frame/print/preview_window.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "reports/samples/sample_sim_reports.h"
#include "reports/windows/sim_report_windows.h"
#include "review/windows/data_review_service.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

using PreviewInPlaceTest = test::ComposedProgramTest;

// The preview on the screen, or nullptr.
PreviewWindow* PreviewOnScreen() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<PreviewWindow*>(widget); preview != nullptr && preview->isVisible())
            return preview;
    return nullptr;
}

TEST_F(PreviewInPlaceTest, EveryPreviewOpensMaximisedInPlaceOfTheMainWindowUntilItCloses) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), 3000));
    auto* reports = main->findChild<SimReportWindows*>();
    ASSERT_NE(reports, nullptr);

    struct Case {
        QString name;
        std::function<void()> open; // opens the preview as the program does
    };
    std::vector<Case> cases;
    cases.push_back({u"result notice"_s, [this] {
                         ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
                         ASSERT_NE(notice, nullptr);
                         notice->preview();
                     }});
    cases.push_back({u"change table"_s, [this] {
                         DataReviewService* review = ReviewServiceOf(*main);
                         ASSERT_NE(review->open(), nullptr);
                         review->openChangePreview();
                     }});
    // Each report keeps what it reads alive until the test ends.
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    for (const std::int32_t kind : test::SampleSimReportKinds())
        cases.push_back({u"report of kind %1"_s.arg(kind), [this, kind, reports, &kept] {
                             auto report = std::make_shared<test::SampleSimReport>(
                                 test::MakeSampleSimReport(kind, session.model()));
                             ASSERT_NE(report->source, nullptr);
                             kept.push_back(report);
                             reports->open(nullptr, report->request);
                         }});
    cases.push_back({u"full-automatic report"_s, [reports] {
                         OmakaseReportRequest request;
                         request.codes = {u"k0001"_s};
                         request.selectedCode = u"k0001"_s;
                         reports->openOmakase(nullptr, request);
                     }});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        c.open();
        if (testing::Test::HasFatalFailure())
            return;
        PreviewWindow* shown = PreviewOnScreen();
        ASSERT_NE(shown, nullptr);
        const QPointer<PreviewWindow> preview(shown);
        EXPECT_TRUE(shown->windowState().testFlag(Qt::WindowMaximized));
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown, 3000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !main->isVisible(); }, 3000))
            << "the main window is still shown behind the preview";

        shown->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.isNull(); }, 3000)) << "the preview is gone";
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->isVisible(); }, 3000)) << "the main window is back";
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get(), 3000)) << "and active";
    }
}

} // namespace
