#include "notice/pages/notice_pages.h"

#include "model/hyoten_loader.h"
#include "model/numeric.h"
#include "model/review_model.h"
#include "notice/pages/input_checks.h"
#include "notice/pages/score_grids.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

// The bundled sample company through one refresh: the pages agree with each other.
TEST(SampleNoticeTest, OneRefreshFillsEveryPageConsistently) {
    ReviewModel model;
    ASSERT_TRUE(LoadHyotenTables(model.tables, test::GeneratedTablesFolder()));
    ASSERT_TRUE(test::OpenPreparedCompany(test::SampleCompanyPath(), model));
    AppOptionsData options;
    for (int i = 0; i < GColorCount; ++i)
        options.GColor[static_cast<std::size_t>(i)] = DefaultGColor(i);
    NoticePages pages;
    RefreshNotice(*model.data, model.work, model.tables, model.options, options, model.scores,
                  NoticeViewState{}, pages);

    const int current = pages.comparison.currentColumn;
    for (int slot : {0, 1, 4, 12}) {
        const int row = PGridRow(slot);
        EXPECT_EQ(pages.p.text(row, 0), QStringLiteral("*")) << slot;
        const QString p = pages.p.text(row, 3);
        EXPECT_EQ(p, QString::number(model.scores.PScore[static_cast<std::size_t>(slot)])) << slot;
        EXPECT_GT(p.toInt(), 0) << slot;
        // Page 4's column of the methods in force shows the same P.
        EXPECT_EQ(pages.hikaku.text(4 + DisplayIndex(slot), current), p) << slot;
        EXPECT_EQ(pages.kojidaka.text(2 + DisplayIndex(slot), 5), pages.p.text(row, 6))
            << "the average amount";
    }
    // Every period the methods need is entered: page 4 marks no column as lacking its data.
    for (std::size_t c = 0; c < pages.comparison.lacking.size(); ++c)
        EXPECT_FALSE(pages.comparison.lacking[c]) << "column " << c + 1;
    EXPECT_EQ(pages.x2.rows(), 24);
    EXPECT_EQ(pages.editionNote, QStringLiteral("※平成18年 5月 1日施行の経審に従って評点を計算しています"));
    EXPECT_EQ(pages.y.text(9, 4), QString::number(model.scores.YScore));
    EXPECT_EQ(pages.gijyutu.text(1, 2), QString::number(model.scores.GijyutuValue[0]));
}

// The sample is a consistent company: with every check switched on, the checks before the notice
// find nothing, and its management indicators come out between their limits.
TEST(SampleNoticeTest, TheInputChecksFindNothingAndTheIndicatorsAreWithinTheirLimits) {
    ReviewModel model;
    ASSERT_TRUE(LoadHyotenTables(model.tables, test::GeneratedTablesFolder()));
    ASSERT_TRUE(test::OpenPreparedCompany(test::SampleCompanyPath(), model));
    AppOptionsData options;
    for (bool* check : {&options.SiChk, &options.MiChk, &options.GenChk, &options.KenChk, &options.JikoChk,
                        &options.KojidakaChk, &options.HikiChk, &options.KoteiChk, &options.FusaiChk})
        *check = true;
    const InputFindings findings = FindInputProblems(*model.data, model.work, options, false);
    EXPECT_TRUE(findings.consistency.isEmpty()) << findings.consistency.join(u'\n').toStdString();
    EXPECT_TRUE(findings.completeness.isEmpty()) << findings.completeness.join(u'\n').toStdString();

    // Every period balances.
    for (int period = 0; period < 3; ++period) {
        const auto& summary = model.work.Summary;
        const auto p = static_cast<std::size_t>(period);
        EXPECT_EQ(NumDec(summary(siShisanGokei, p)), NumDec(summary(siFusaiShihonGokei, p))) << period;
        EXPECT_GT(NumDec(summary(siShisanGokei, p)), Decimal()) << period;
    }
    for (int i = 1; i <= YIndicatorCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_GE(model.scores.YRatioView[k], YRatioMin[k]) << "X" << i;
        EXPECT_LE(model.scores.YRatioView[k], YRatioMax[k]) << "X" << i;
    }
    EXPECT_GT(model.scores.YScore, 700);
}

} // namespace
} // namespace nv
