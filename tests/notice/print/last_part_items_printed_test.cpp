// Printed pages read back from the recording canvas for what they must say: the table of data
// changes by the rules edition and by unit, and the notice's comparison page with its marks.

#include "frame/print/print_document.h"
#include "frame/print/recording_text.h"
#include "notice/print/notice_print.h"
#include "notice/print/sample_notice.h"
#include "review/windows/change_table_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// A4 without margins: a millimetre of the layouts is a millimetre of the paper.
TargetPage BlankA4() {
    return MarginsFromHundredthsMm(0, 0, 0, 0);
}

QStringList Texts(const std::vector<RecordedItem>& items) {
    QStringList texts;
    for (const RecordedItem& item : items)
        if (item.kind == RecordedItem::Kind::Text)
            texts.append(item.text);
    return texts;
}

// The lowest edge (millimetres of the paper) of the boxes on a recorded page.
double LowestBoxEdgeMm(const std::vector<RecordedItem>& items) {
    double lowest = 0;
    for (const RecordedItem& item : items)
        if (item.kind == RecordedItem::Kind::Rect)
            lowest = std::max(lowest, item.rect.bottom());
    return lowest / (TwipsPerInch / 25.4);
}

// Page 5 of the table of changes follows the rules edition: under the 2006 rules it goes on
// after the accountants with the disaster-prevention section down to 157 mm; under the 2003 rules
// it ends after the accountant section at 137.75 mm.
TEST(LastPartItems, ChangeTableOtherItemsPageFollowsTheRulesEdition) {
    test::guiApp();
    test::SampleNotice notice;
    ASSERT_TRUE(notice.ok);
    const struct {
        int edition;
        double frameBottomMm;
        QString accountants;
        bool bosai;
    } editions[] = {{1, 157, u"公認会計士等数"_s, true}, {0, 137.75, u"建設業経理事務士等数"_s, false}};
    for (const auto& e : editions) {
        SCOPED_TRACE(e.edition);
        notice.model.tables.UseTables2006 = e.edition;
        ChangeTableSource source(notice.model, false);
        const std::vector<RecordedItem> page = RecordSourcePage(source, 5, BlankA4());
        const QStringList texts = Texts(page);
        EXPECT_TRUE(texts.contains(u"その他の審査項目"_s));
        EXPECT_TRUE(texts.contains(e.accountants)) << texts.join(u' ').toStdString();
        EXPECT_EQ(texts.contains(u"防災活動への貢献の状況"_s), e.bosai);
        EXPECT_NEAR(LowestBoxEdgeMm(page), e.frameBottomMm, 0.3);
        // The page of other items has no unit.
        EXPECT_FALSE(texts.contains(u"単位：千円"_s));
    }
}

// The statement pages follow the unit of the data review; the page of the trades' completed
// amounts stays in thousand yen.
TEST(LastPartItems, ChangeTableTradePageStaysInThousandYenInTheYenMode) {
    test::guiApp();
    test::SampleNotice notice;
    ASSERT_TRUE(notice.ok);
    ChangeTableSource source(notice.model, true);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(Texts(RecordSourcePage(source, page, BlankA4())).contains(u"単位：円"_s)) << page;
    const QStringList trades = Texts(RecordSourcePage(source, 4, BlankA4()));
    EXPECT_TRUE(trades.contains(u"単位：千円"_s));
    EXPECT_TRUE(trades.contains(u"工事種類別完成工事高"_s));
    EXPECT_TRUE(trades.contains(u"建設工事の種類"_s));
}

// Page 4 marks the one method combination in force with "●", the highest score of each row with
// "○", and explains both marks under the table.
TEST(LastPartItems, ComparisonPageMarksTheMethodInForceAndTheRowMaxima) {
    test::guiApp();
    test::SampleNotice notice;
    ASSERT_TRUE(notice.ok);
    const auto source = MakeNoticePageSource(4, notice.data());
    const QStringList texts = Texts(RecordSourcePage(*source, 1, BlankA4()));
    EXPECT_EQ(texts.count(u"●"_s), 1);
    EXPECT_GE(texts.count(u"○"_s), 1);
    EXPECT_TRUE(texts.contains(u"○はその業種の最高点"_s));
    EXPECT_TRUE(texts.contains(u"太字は計算に必要なデータが入力されているもの"_s));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith(u"激変緩和措置：総合評点(Ｐ)比較表："_s);
    }));
}

} // namespace
} // namespace nv
