/*
 * Builds a list of closures, one for each print preview, which open nothing until a caller invokes
 * them, and finds the preview window that such a call put on the screen. The closures hold the
 * main window, the session and `kept` by reference, so the list must not outlive them. A
 * simulation report is made from the session's model at the moment its opener runs.
 */
#include "reports/samples/preview_openers.h"

#include "frame/main/child_capabilities.h"
#include "frame/main/main_window.h"
#include "frame/print/preview_window.h"
#include "frame/session/session.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "reports/windows/sim_report_windows.h"
#include "review/windows/data_review_service.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace nv::test {

using namespace Qt::StringLiterals;

std::vector<PreviewOpener> EveryPreviewOpener(MainWindow& main, const Session& session,
                                              std::vector<std::shared_ptr<SampleSimReport>>& kept) {
    auto* reports = main.findChild<SimReportWindows*>();
    EXPECT_NE(reports, nullptr);
    std::vector<PreviewOpener> openers;
    openers.push_back({u"result notice"_s,
                       [&main] {
                           ResultWindow* notice = main.findChild<ResultNoticeService*>()->show();
                           ASSERT_NE(notice, nullptr);
                           notice->preview();
                       },
                       [&main] { return main.childOfKind(ChildKind::ResultNotice); }});
    openers.push_back({u"change table"_s,
                       [&main] {
                           DataReviewService* review = ReviewServiceOf(main);
                           ASSERT_NE(review->open(), nullptr);
                           review->openChangePreview();
                       },
                       [&main] { return main.childOfKind(ChildKind::DataReview); }});
    // The openers above do without the report windows; returning here keeps the ones below from
    // capturing a null pointer.
    if (reports == nullptr)
        return openers;
    for (const std::int32_t kind : SampleSimReportKinds())
        openers.push_back({u"report of kind %1"_s.arg(kind),
                           [&session, kind, reports, &kept] {
                               // The report lives on the heap, so when `kept` grows only the
                               // pointers move and the request handed to the preview stays at its
                               // address.
                               auto report = std::make_shared<SampleSimReport>(
                                   MakeSampleSimReport(kind, session.model()));
                               // A kind whose run failed has no source; the assertion then leaves
                               // the lambda before anything is kept or opened.
                               ASSERT_NE(report->source, nullptr);
                               kept.push_back(report);
                               reports->open(nullptr, report->request);
                           },
                           {}});
    openers.push_back({u"full-automatic report"_s,
                       [reports] {
                           OmakaseReportRequest request;
                           request.codes = {u"k0001"_s};
                           request.selectedCode = u"k0001"_s;
                           reports->openOmakase(nullptr, request);
                       },
                       {}});
    return openers;
}

// Takes the first visible preview among the application's top-level widgets; one that is closed
// but not yet deleted is hidden and so passed over.
PreviewWindow* PreviewOnScreen() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<PreviewWindow*>(widget); preview != nullptr && preview->isVisible())
            return preview;
    return nullptr;
}

} // namespace nv::test
