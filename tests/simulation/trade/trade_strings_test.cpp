// Every string number that the per-trade simulations show, log or check resolves to its text.

#include "model/string_table.h"
#include "simulation/trade/trade_common.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace nv {
namespace {

std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

TEST(TradeStringsTest, EveryCitedNumberHasItsText) {
    std::vector<int> numbers{40100, 40101, 42200, 42231, 46000, 46006, 46011, 46012, 46013, 46030,
                             46031, 46032, 46033, 46034, 46035, 46060, 46061, 46070, 46071, 46072,
                             46073, 46080, 46081, 42204, 42205, 42207, 42214, 42215, 42281, 42282,
                             40350, 40351, 40400, 40401, 40102, 40103, 41256, 41257, 750};
    for (const auto& range :
         {Range(40150, 40157), Range(41250, 41255), Range(40352, 40372), Range(41502, 41523),
          Range(41550, 41559), Range(551, 578), Range(41900, 41980), Range(40000, 40027)})
        numbers.insert(numbers.end(), range.begin(), range.end());
    for (const int n : numbers)
        EXPECT_FALSE(LoadResString(n).isEmpty()) << n;
    EXPECT_EQ(LoadResString(40353), QStringLiteral("未成工事Ａ"));
    EXPECT_EQ(LoadResString(41511), QStringLiteral("Ｊ"));
    // The reports' one-character trade names, alone and in one text, and their texts by number.
    EXPECT_EQ(LoadResString(750),
              QStringLiteral("土建大左と石屋電管夕鋼筋ほし板ガ塗防内機絶通園井具水消清プ法橋"));
    EXPECT_EQ(LoadResString(40000), QStringLiteral("土"));
    EXPECT_EQ(LoadResString(40027), QStringLiteral("清"));
    EXPECT_EQ(LoadResString(41257), QStringLiteral("１００％外注費"));
    EXPECT_EQ(LoadResString(40102),
              QStringLiteral("※平成15年10月 1日施行の経審に従って評点を算出しています。"));
    EXPECT_EQ(LoadResString(42215), QStringLiteral("未成工事支出金が売上原価を上回ってます。"));
    // The summary labels by item number that the works-choice bookings name.
    EXPECT_EQ(LoadResString(41900 + 37), QStringLiteral("完成工事高"));
    EXPECT_EQ(LoadResString(40152), QStringLiteral("完成工事高シミュレーション　－　増減金額の設定"));
}

// The printed reports of these simulations and of the full-automatic results.
TEST(TradeStringsTest, EveryNumberTheReportsCiteHasItsText) {
    std::vector<int> numbers{750, 40102, 40103, 41256, 41257, 41321};
    for (const auto& range : {Range(40000, 40027), Range(41301, 41321), Range(41351, 41361),
                              Range(41401, 41410), Range(41451, 41456), Range(41700, 41704)})
        numbers.insert(numbers.end(), range.begin(), range.end());
    for (const int n : numbers)
        EXPECT_FALSE(LoadResString(n).isEmpty()) << n;
    // The row masks of the balance-sheet codes t0001 to t0016 (21 items) and of the
    // profit-and-loss codes s0001 to s0009, s1001 and s1002 (11 items).
    for (const auto& [range, length] :
         {std::pair{Range(44400, 44415), 21}, std::pair{Range(44420, 44430), 11}})
        for (const int n : range) {
            const QString mask = LoadResString(n);
            EXPECT_EQ(mask.size(), length) << n;
            EXPECT_TRUE(mask.contains(u'1')) << n;
            for (const QChar c : mask)
                EXPECT_TRUE(c == u'0' || c == u'1') << n;
        }
    // The statement reports split these labels over two heading lines by their characters.
    EXPECT_EQ(LoadResString(41303), QStringLiteral("完成工事未収入金・売掛金"));
    EXPECT_EQ(LoadResString(41309), QStringLiteral("工事未払金・買掛金"));
    EXPECT_EQ(LoadResString(41321), QStringLiteral("受取手形割引高"));
    EXPECT_EQ(LoadResString(41353), QStringLiteral("材料費・外注費・労務外注費"));
    EXPECT_EQ(LoadResString(41355), QStringLiteral("販売費及び一般管理費"));
    EXPECT_EQ(LoadResString(41357), QStringLiteral("営業外収益（その他）"));
    EXPECT_EQ(LoadResString(40000), QStringLiteral("土"));
    EXPECT_EQ(LoadResString(40027), QStringLiteral("清"));
    EXPECT_EQ(LoadResString(750).size(), 31);
    EXPECT_EQ(LoadResString(750).mid(30), QStringLiteral("橋"));
    EXPECT_EQ(LoadResString(40102),
              QStringLiteral("※平成15年10月 1日施行の経審に従って評点を算出しています。"));
    EXPECT_EQ(LoadResString(40103),
              QStringLiteral("※平成18年 5月 1日施行の経審に従って評点を算出しています。"));
    EXPECT_EQ(LoadResString(41257), QStringLiteral("１００％外注費"));
    // The appropriation's item labels: a blank for the items the report leaves unheaded.
    const std::pair<int, const char*> labels[] = {{41401, " "},
                                                  {41407, "株主配当金・役員賞与金"},
                                                  {41408, " "},
                                                  {41409, "次期繰越利益"},
                                                  {41410, "配当金"},
                                                  {41453, "販売費及び一般管理費"},
                                                  {41454, "営業外費用（その他）"},
                                                  {41455, "特別損失"},
                                                  {41456, "当期減価償却実施額"},
                                                  {41701, "長期借入金・社債等"},
                                                  {41703, "流動負債(その他)"}};
    for (const auto& [number, text] : labels)
        EXPECT_EQ(LoadResString(number), QString::fromUtf8(text)) << number;
}

TEST(TradeTextTest, TradeTextsAndTheCodesAndRanksReadBackFromThem) {
    EXPECT_EQ(TradeText(10), QStringLiteral("010 土木一式"));
    EXPECT_EQ(TradeText(999), QString());
    EXPECT_EQ(TradeCodeFromText(QStringLiteral("050 とび・土工・コンクリート")),
              std::optional<std::int16_t>(50));
    EXPECT_EQ(TradeCodeFromText(QStringLiteral("999 x")), std::nullopt);
    EXPECT_EQ(TradeCodeFromText(QStringLiteral("01")), std::nullopt);
    EXPECT_EQ(TradeCodeFromText(QStringLiteral("-10 x")), std::nullopt);
    EXPECT_EQ(RankFromCell(QStringLiteral("*12"), 20), std::optional<std::int32_t>(12));
    EXPECT_EQ(RankFromCell(QStringLiteral("7"), 20), std::optional<std::int32_t>(7));
    EXPECT_EQ(RankFromCell(QStringLiteral("21"), 20), std::nullopt);
    EXPECT_EQ(RankFromCell(QStringLiteral("0"), 20), std::nullopt);
    EXPECT_EQ(RankFromCell(QStringLiteral("現在値"), 20), std::nullopt);
    EXPECT_EQ(RankFromCell(QString(), 20), std::nullopt);
}

TEST(TargetPickTest, TheReversePickTakesTheNearestRowOnTheTargetsSide) {
    struct Case {
        std::vector<std::int32_t> p;
        std::int32_t target;
        std::int32_t now;
        std::int64_t row;
        bool found;
    };
    const Case cases[] = {
        {{900, 880, 880, 860}, 880, 870, 1, true}, // the first of several equal P
        {{900, 880, 860, 840}, 870, 890, 2, true}, // below the current P: the highest at or below
        {{900, 880, 860, 840}, 870, 850, 1, true}, // above it: the lowest at or above
        {{900, 880, 860}, 950, 870, 0, false},     // above every P: the top row, missed
        {{900, 880, 860}, 800, 870, 2, false},     // below every P: the last row, missed
        {{900, 880, 860}, 800, 700, 2, true},      // every P at or above the target
        {{900, 880, 860}, 950, 990, 0, true},      // every P at or below the target
        {{900}, 950, 870, 0, false},
        {{}, 900, 870, -1, false},
    };
    for (const Case& c : cases) {
        const TargetPick pick = PickRowForTargetP(c.p, c.target, c.now);
        EXPECT_EQ(pick.row, c.row) << c.target << " " << c.now;
        EXPECT_EQ(pick.found, c.found) << c.target << " " << c.now;
        if (c.row >= 0) {
            EXPECT_EQ(pick.p, c.p[static_cast<std::size_t>(c.row)]);
        }
    }
}

} // namespace
} // namespace nv
