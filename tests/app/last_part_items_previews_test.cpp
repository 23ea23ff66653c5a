// The three preview families as they open in the composed program: the notice's page, the table
// of data changes and a simulation report each show their caption, their tools in their order
// with "PDF に保存" in every one, and their page and zoom texts; the notice is laid out portrait
// for pages 1 to 4 and landscape for pages 5 to 8.

#include "app/composition_root.h"
#include "frame/print/preview_window.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "reports/samples/preview_openers.h"
#include "reports/windows/sim_report_windows.h"
#include "review/windows/data_review_service.h"
#include "review/windows/data_review_window.h"
#include "simulation/models/definition_files.h"
#include "support/sample_main_window.h"
#include "support/test_environment.h"

#include <QAction>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The composed program over the sample company.
struct LastPartProgram : test::SampleMainWindow {
    LastPartProgram() {
        SetSimFileFolder(test::GeneratedTablesFolder() + u"/SimFile/"_s);
        recorder.setDefaultAnswer(Answer::OK);
        ComposeWindows(*main);
        opened = openSampleInMain();
    }
    ~LastPartProgram() {
        closeMain();
        SetSimFileFolder({});
    }
    bool opened = false;
};

QStringList ToolKeys(const PreviewWindow& preview) {
    QStringList keys;
    for (const QAction* action : preview.findChild<QToolBar*>()->actions())
        if (action->isSeparator() || !action->objectName().isEmpty()) // not the rows box
            keys << (action->isSeparator() ? u"|"_s : action->objectName());
    return keys;
}

void ClosePreview(PreviewWindow* preview) {
    const QPointer<PreviewWindow> shown(preview);
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }));
}

TEST(LastPartItems, EachPreviewFamilyOpensWithItsCaptionToolsAndTexts) {
    LastPartProgram program;
    ASSERT_TRUE(program.opened);
    MainWindow& main = *program.main;

    // The notice's page: no page moves, one page.
    ResultWindow* notice = main.findChild<ResultNoticeService*>()->show();
    ASSERT_NE(notice, nullptr);
    for (const int page : {1, 4, 5, 8}) {
        SCOPED_TRACE(page);
        notice->showPage(page);
        notice->preview();
        PreviewWindow* preview = test::PreviewOnScreen();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->windowTitle(), u"結果印刷プレビュー"_s);
        EXPECT_EQ(ToolKeys(*preview).join(u' '), u"print pdf pageset | zoom0 zoom1 | door"_s);
        EXPECT_EQ(preview->zoomText(), u"ズーム 100%"_s);
        EXPECT_EQ(preview->mintMaxPage(), 1);
        const TargetPage target = preview->targetPage();
        EXPECT_EQ(target.PageWidth > target.PageHeight, page >= 5) << "pages 5 to 8 landscape";
        ClosePreview(preview);
    }

    // The table of data changes: page moves from the review window's page.
    DataReviewService* review = ReviewServiceOf(main);
    ASSERT_NE(review->open(), nullptr);
    review->openChangePreview();
    PreviewWindow* table = review->preview();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowTitle(), u"印刷プレビュー"_s);
    EXPECT_EQ(ToolKeys(*table).join(u' '),
              u"print pdf pageset | page0 page1 page2 page3 | zoom0 zoom1 | door"_s);
    EXPECT_EQ(table->pageText(), u"1/%1ページ"_s.arg(table->mintMaxPage()));
    EXPECT_GE(table->mintMaxPage(), 6) << "five fixed pages and the roster";
    ClosePreview(table);

    // A simulation report: page moves, options and the rows box.
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    const std::vector<test::PreviewOpener> openers = test::EveryPreviewOpener(main, program.session, kept);
    const auto report = std::find_if(openers.begin(), openers.end(), [](const test::PreviewOpener& o) {
        return o.name.startsWith(u"report");
    });
    ASSERT_NE(report, openers.end());
    report->open();
    PreviewWindow* sim = test::PreviewOnScreen();
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(sim->windowTitle(), u"印刷プレビュー"_s);
    EXPECT_EQ(ToolKeys(*sim).join(u' ').toStdString(),
              "print pdf pageset | opt | page0 page1 page2 page3 | zoom0 zoom1 | door");
    EXPECT_EQ(sim->zoomText(), u"ズーム100%"_s);
    EXPECT_EQ(sim->pageText(), u"1/%1ページ"_s.arg(sim->mintMaxPage()));
    EXPECT_FALSE(sim->tool(u"page0"_s)->isEnabled());
    EXPECT_FALSE(sim->tool(u"page1"_s)->isEnabled());
    QComboBox* rows = sim->rowsBox();
    ASSERT_NE(rows, nullptr);
    QStringList entries;
    for (int i = 0; i < rows->count(); ++i)
        entries << rows->itemText(i);
    EXPECT_EQ(entries.join(u' '), u"200 150 100 50 20 10"_s);
    ClosePreview(sim);
}

} // namespace
