// The string table holds every text the appropriation, fixed-asset, sale selection, depreciation
// and debt-forgiveness windows take from it by number, and the families' own functions give the
// same texts.

#include "model/string_table.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/financial/appropriation/appropriation.h"
#include "simulation/financial/appropriation/rieki_input.h"
#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation/financial/asset_sale/kotei_input.h"
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"
#include "simulation/financial/depreciation/depreciation.h"
#include "simulation/financial/depreciation/syokyaku_input.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

// Texts are pinned to literals here, which gives the next test its footing: there most
// expectations are read from the table itself. Several captions stand under more than one number,
// such as 現在値 at 41251, 41411, 41457 and 41618, so changing a caption under one number leaves its
// twins as they were.
TEST(FamilyStringsTest, EveryCitedNumberResolvesToItsText) {
    // The comparison is exact, character by character. Full-width and half-width forms differ
    // (42201 is in half-width katakana, 42231 in full-width), as do ideographic and plain spaces.
    const std::pair<int, const char*> cited[] = {
        {40300, "項目"},
        {40301, "下限金額"},
        {40302, "現在金額"},
        {40303, "上限金額"},
        {40320, "減価償却実施額シミュレーション　－　減価償却費の入力"},
        {40321, "減価償却実施額シミュレーション　－　増減金額の設定"},
        {40450, "固定資産売却シミュレーション　－　物件データ入力"},
        {40451, "固定資産売却シミュレーション　－　上限・下限の設定"},
        {40452, "物件Ａ"},
        {40461, "物件Ｊ"},
        {40462, "売却する"},
        {40463, "売却予想価格"},
        {40464, "帳簿価格"},
        {40465, "売却予想損益"},
        {40466, "項目"},
        {40467, "下限金額"},
        {40468, "現在金額"},
        {40469, "上限金額"},
        {40470, "現金預金"},
        {40471, "短期借入金"},
        {40472, "長期借入金・社債等"},
        {40473, "売却固定資産選択シミュレーション　－　物件データ入力"},
        {41400, "評点"},
        {41407, "株主配当金・役員賞与金"},
        {41409, "次期繰越利益"},
        {41410, "配当金"},
        {41411, "現在値"},
        {41452, "労務費（労務外注費除く）・経費"},
        {41456, "当期減価償却実施額"},
        {41457, "現在値"},
        {41600, "評点"},
        {41601, "税額"},
        {41602, "Ａ"},
        {41605, "Ｄ"},
        {41611, "Ｊ"},
        {41612, "固定資産"},
        {41613, "特別利益"},
        {41614, "特別損失"},
        {41615, "現金預金"},
        {41616, "短期借入金"},
        {41617, "長期借入金・社債等"},
        {41618, "現在値"},
        {41619, "×"},
        {41620, "○"},
        {41700, "短期借入金"},
        {41704, "固定負債(その他)"},
        {42200, "下限が上限を上回っています。"},
        {42201, "ｼﾐｭﾚｰｼｮﾝできる組み合わせがありません。"},
        {42208, "株主配当金の上限が、配当可能額を上回っています。"},
        {42210, "減価償却費の合計と当期減価償却実施額が一致していません。"},
        {42216, "下限が現在値を上回っています。"},
        {42217, "配当金がその他資本剰余金を上回っています。"},
        {42231, "データ作成中"},
        {42281, "選択行の内容で結果通知書が表示されます。"},
        // The full-automatic result window and its row applications.
        {40100, "平成15年10月 1日施行"},
        {40101, "平成18年 5月 1日施行"},
        {41250, "工事種類"},
        {41251, "現在値"},
        {41252, "総合順位"},
        {41253, "増減金額"},
        {41254, "評点Ｐ"},
        {41255, "個別順位"},
        {41900, "流動資産"},
        {41935, "受取手形割引高"},
        {41962, "当期減価償却実施額"},
        {41975, "利益準備金"},
        {41979, "前期繰越利益"},
        {46000, "============================================================"},
        {46009, "利益処分"},
        {46010, "減価償却実施額"},
        {46014, "固定資産売却"},
        {46015, "売却固定資産選択"},
        {46016, "債務免除"},
        {46040, "シミュレーション名："},
        // The reverse calculation's catalogue: its first and last code, and the code beyond it.
        {44240, "k0001"},
        {44267, "d0001"},
        {44268, "h0001"},
        {44300, "完成工事高シミュレーション"},
        {551, "土木一式"},
    };
    // The number is streamed into the failure text, and EXPECT lets the loop go on, so one run
    // names each wrong entry.
    for (const auto& [number, text] : cited)
        EXPECT_EQ(LoadResString(number), QString::fromUtf8(text)) << number;
    // The depreciation grid's headings and labels, 40322 to 40333, all present.
    for (int n = 40322; n <= 40333; ++n)
        EXPECT_FALSE(LoadResString(n).isEmpty()) << n;
}

// The label functions are compared with LoadResString at a base number plus an index. The order of
// items, assets and rows is therefore tied to the order of the numbers: inserting an item in the
// middle shifts the label of each one after it.
TEST(FamilyStringsTest, TheFamiliesLabelsAreTheTablesTexts) {
    // The appropriation grid: its headings, then its row captions.
    const char* const riekiTexts[] = {"項目",
                                      "下限金額",
                                      "現在金額",
                                      "上限金額",
                                      "当期未処分利益",
                                      "任意積立金",
                                      " 合計（利益処分可能額）",
                                      "当期未処分利益",
                                      "任意積立金取崩額",
                                      " 合計",
                                      "社外流出",
                                      "　株主配当金・役員賞与金",
                                      "社内留保",
                                      " 利益準備金・資本金・積立金",
                                      "次期繰越利益",
                                      "その他資本剰余金処分額",
                                      "　配当金"};
    // Seventeen texts cover 40300 to 40316. The leading spaces, plain or ideographic, are
    // indentation stored in the table and must stay.
    for (int n = 0; n < static_cast<int>(std::size(riekiTexts)); ++n)
        EXPECT_EQ(LoadResString(40300 + n), QString::fromUtf8(riekiTexts[n])) << 40300 + n;
    // Item 0 starts at 41401 because 41400 is the score heading 評点. Item 6 is then 41407,
    // 株主配当金・役員賞与金, and item 9 is 41410, 配当金.
    for (int i = 0; i < static_cast<int>(RiekiItems); ++i)
        EXPECT_EQ(RiekiItemLabel(i), LoadResString(41401 + i)) << i;
    // Asset 0 is 物件Ａ at 40452 and Ａ at 41602, and asset 9 is 物件Ｊ at 40461 and Ｊ at 41611. An index
    // of 10 would run into unrelated texts, 売却する and 固定資産.
    for (int a = 0; a < static_cast<int>(KoteiAssets); ++a) {
        EXPECT_EQ(KoteiAssetHeading(a), LoadResString(40452 + a)) << a;
        EXPECT_EQ(KoteiAssetLetter(a), LoadResString(41602 + a)) << a;
    }
    // Row 0 is 固定資産 at 41612, and the cash and loan rows follow as 3 to 5 at 41615 to 41617.
    for (int r = 0; r < static_cast<int>(KoteiRepayRows); ++r)
        EXPECT_EQ(KoteiRowLabel(r), LoadResString(41612 + r)) << r;
    // From row 3 on the same labels exist a second time, from 40470 for row 3 to 40472 for row 5.
    // The first three rows have no twin there, since 40467 to 40469 are the limit headings, so the
    // loop starts at 3.
    for (int r = 3; r < static_cast<int>(KoteiRepayRows); ++r)
        EXPECT_EQ(KoteiRowLabel(r), LoadResString(40470 + r - 3)) << r;
    // The asset rows are named by an enumeration, so its first and last captions, 40462 and 40465,
    // are checked one by one.
    EXPECT_EQ(KoteiAssetRowLabel(KoteiAssetRow::Sell), LoadResString(40462));
    EXPECT_EQ(KoteiAssetRowLabel(KoteiAssetRow::Gain), LoadResString(40465));
    // Pages count from 1, so page 1 takes 40450 and page 2 takes 40451.
    EXPECT_EQ(KoteiPageCaption(1), LoadResString(40450));
    EXPECT_EQ(KoteiPageCaption(2), LoadResString(40451));
    EXPECT_EQ(KoteiSelCaption(), LoadResString(40473));
    // Row 4 lands on 41456, 当期減価償却実施額; the number after it is already the heading 現在値.
    for (int r = 0; r < static_cast<int>(SyokyakuItems); ++r)
        EXPECT_EQ(SyokyakuRowLabel(r), LoadResString(41452 + r)) << r;
    // The base is one below the first caption because pages count from 1: page 1 gives 40320 and
    // page 2 gives 40321.
    for (int p = 1; p <= 2; ++p)
        EXPECT_EQ(SyokyakuPageCaption(p), LoadResString(40319 + p)) << p;
    // Index 4 gives 41704, 固定負債(その他).
    for (int i = 0; i < static_cast<int>(SaimuItems); ++i)
        EXPECT_EQ(SaimuDebtLabel(i), LoadResString(41700 + i)) << i;
    // The value of a kind doubles as its offset into the table: a kind of value 3 takes 46009,
    // 利益処分. Renumbering a kind therefore changes the number its log title is read from.
    for (std::int32_t kind :
         {SimKinds::Rieki, SimKinds::Syokyaku, SimKinds::Kotei, SimKinds::KoteiSel, SimKinds::Saimu})
        EXPECT_EQ(SimLogTitle(kind), LoadResString(46006 + kind)) << kind;
}

} // namespace
} // namespace nv
