// Every print preview under a window manager (Xvfb and openbox): it covers the whole screen while
// the main window is hidden behind it, so that no part of the screen is left empty, and closing
// it brings the main window back, active.

#include "desktop/desktop_program.h"

#include "frame/main/main_window.h"
#include "frame/print/preview_window.h"
#include "frame/session/session.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "reports/samples/sample_sim_reports.h"
#include "reports/windows/sim_report_windows.h"
#include "review/windows/data_review_service.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

using PreviewCoverTest = test::DesktopProgramTest;

PreviewWindow* PreviewOnScreen() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<PreviewWindow*>(widget); preview != nullptr && preview->isVisible())
            return preview;
    return nullptr;
}

QString FrameText(const QRect& r) {
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

TEST_F(PreviewCoverTest, EveryPreviewCoversTheScreenInPlaceOfTheMainWindow) {
    auto* reports = main->findChild<SimReportWindows*>();
    ASSERT_NE(reports, nullptr);
    struct Case {
        QString name;
        std::function<void()> open;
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
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    for (const std::int32_t kind : test::SampleSimReportKinds())
        cases.push_back({u"report of kind %1"_s.arg(kind), [this, kind, reports, &kept] {
                             auto report = std::make_shared<test::SampleSimReport>(
                                 test::MakeSampleSimReport(kind, session->model()));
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
        if (HasFatalFailure())
            return;
        PreviewWindow* shown = PreviewOnScreen();
        ASSERT_NE(shown, nullptr);
        const QPointer<PreviewWindow> preview(shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown, 3000));
        const QRect screen = shown->screen()->availableGeometry();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown->frameGeometry() == screen; }, 3000))
            << "the preview at " << FrameText(shown->frameGeometry()).toStdString() << " on a screen of "
            << FrameText(screen).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !main->isVisible(); }, 3000)) << "the main window stays";

        shown->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.isNull(); }, 3000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->isVisible(); }, 3000)) << "the main window is back";
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get(), 3000)) << "and active";
    }
}

} // namespace
