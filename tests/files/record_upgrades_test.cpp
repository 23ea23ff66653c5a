// Upgrades of the older record shapes and the steps the readers run after reading.

#include "files/record_upgrades.h"
#include "model/company_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Filling and checking both go through this helper, so index 3 with the prefix "q" gives "q3" on
// either side of a comparison.
QString text(const char* prefix, std::size_t i) {
    return QString::fromLatin1(prefix) + QString::number(i);
}

// Values sit at high or scattered indexes so that a shifted or shortened copy shows. t18 is filled
// over its whole length, which lets the test tell carried texts from added ones.
ShokuinData7 oldestEntry() {
    ShokuinData7 e;
    e.t1 = u"山田"_s;
    e.t2 = {u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    e.n5[9] = 99;
    e.n8[1] = -4;
    for (std::size_t i = 0; i < e.t18.size(); ++i)
        e.t18[i] = text("q", i);
    e.n19 = 12;
    e.t22[9] = u"last"_s;
    return e;
}

} // namespace

TEST(RegisterUpgrades, OldestEntryPassesBothUpgradesWithItsTailEmpty) {
    const ShokuinData7 old = oldestEntry();
    const ShokuinData85 middle = UpgradeShokuin7(old);
    const ShokuinData current = UpgradeShokuin85(middle);
    EXPECT_EQ(current.t1, old.t1);
    EXPECT_EQ(current.t2, old.t2);
    EXPECT_EQ(current.n5, old.n5);
    EXPECT_EQ(current.n8, old.n8);
    EXPECT_EQ(current.n19, 12);
    EXPECT_EQ(current.t22, old.t22);
    // The oldest entry carries eight texts in t18 and the current one has sixteen: index 7 must be
    // "q7", while index 8 must be empty.
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(current.t18[i], i < 8 ? text("q", i) : QString()) << i;
    // The oldest entry supplies nothing for these three arrays, so they must come out as zeros.
    // The extra parentheses keep the commas of the array type from splitting the macro's
    // arguments.
    EXPECT_EQ(current.b23, (std::array<std::uint8_t, 31>{}));
    EXPECT_EQ(current.b24, (std::array<std::uint8_t, 31>{}));
    EXPECT_EQ(current.n25, (std::array<std::int16_t, 8>{}));
}

TEST(RegisterUpgrades, Entry85KeepsItsTailAndGainsEightEmptyTexts) {
    ShokuinData85 old = UpgradeShokuin7(oldestEntry());
    // Index 30 is the last of the 31 elements of b23 and index 7 the last of the eight in n25, so
    // a copy that ends one element early fails.
    old.b23[30] = 7;
    old.n25[7] = -1;
    const ShokuinData current = UpgradeShokuin85(old);
    EXPECT_EQ(current.b23[30], 7);
    EXPECT_EQ(current.n25[7], -1);
    EXPECT_TRUE(current.t18[15].isEmpty());

    auto d = std::make_unique<CompanyData>();
    // The overload for a whole list writes into the company and sets the count along with it. Its
    // last entry must equal the result of the single-entry overload.
    UpgradeShokuin85(std::vector<ShokuinData85>(3, old), *d);
    EXPECT_EQ(d->ShokuinListCount, 3);
    ASSERT_EQ(d->ShokuinList.size(), 3U);
    EXPECT_EQ(d->ShokuinList[2], current);
}

TEST(RegisterUpgrades, OrderIsRebuiltAsTheRegisterIndexes) {
    auto d = std::make_unique<CompanyData>();
    d->ShokuinList.assign(60, ShokuinData{});
    d->ShokuinListCount = 60;
    // The starting order is both too short and out of sequence, so the rebuild has to resize it to
    // the 60 entries as well as renumber it from 0 to 59.
    d->ShokuinOrder = {5, 3};
    RebuildShokuinOrder(*d);
    std::vector<std::int32_t> expected(60);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(d->ShokuinOrder, expected);
}

TEST(ReviewUpgrades, Shinsa7GainsEmptyWInputTexts) {
    ShinsaData7 old;
    // Base, Saigai, Kojidaka, X1Average and carried8 each get a value of their own, so their
    // comparisons below do not merely match two untouched records.
    old.Base.EigyoYears = 30;
    old.WInputs.Saigai[26] = 1.5F;
    old.Kojidaka(32, 2) = Tagged(9.0);
    old.X1Average = 2;
    old.carried8 = 3;
    const ShinsaData current = UpgradeShinsa7(old);
    EXPECT_EQ(current.Base, old.Base);
    EXPECT_EQ(current.WInputs.Saigai, old.WInputs.Saigai);
    EXPECT_EQ(current.WInputs.Fukushi, old.WInputs.Fukushi);
    EXPECT_EQ(current.WInputs.carried4, (std::array<Texts3, 10>{}));
    EXPECT_EQ(current.Kojidaka, old.Kojidaka);
    EXPECT_EQ(current.X1Average, 2);
    EXPECT_EQ(current.carried8, 3);
}

TEST(ReviewUpgrades, Roster7OfTwoPagesBecomesTwoPagesOfTwentyLines) {
    GijyutuData7 old;
    old.Roster.resize(2, RosterLinesPerPage);
    // Roster indexes are page, then line, both from 0: (1, 19) is the last line of the second page
    // and fails if pages or lines are cut short or swapped.
    old.Roster(1, 19).PersonName[0] = u"佐藤"_s;
    old.Roster(1, 19).QualCode[4] = 127;
    old.Roster(0, 0).ContMark = u"+"_s;
    old.PersonCount(2, 27) = 4;
    old.ClassCount[1] = 6;
    GijyutuData target;
    // The target already holds a text in a member that the old lines do not fill. The loop over
    // all cells below fails if the upgrade leaves it there.
    target.Roster(0, 0).carried7[3] = u"stale"_s;
    UpgradeGijyutu7(old, 2, target);
    ASSERT_EQ(target.Roster.count1, 2);
    ASSERT_EQ(target.Roster.count2, 20);
    EXPECT_EQ(target.Roster(1, 19).PersonName[0], u"佐藤"_s);
    EXPECT_EQ(target.Roster(1, 19).QualCode[4], 127);
    EXPECT_EQ(target.Roster(0, 0).ContMark, u"+"_s);
    for (const auto& line : target.Roster.cells)
        EXPECT_EQ(line.carried7, (std::array<QString, 10>{}));
    EXPECT_EQ(target.PersonCount(2, 27), 4);
    EXPECT_EQ(target.ClassCount[1], 6);
}

TEST(OtherUpgrades, AdditionTextsAndGroupColumns) {
    ShinsaAddition80Data old;
    old.Texts[4][30] = u"end"_s;
    old.Number = 8;
    old.Amounts(32, 2) = Tagged(1.0);
    const ShinsaAdditionData current = UpgradeShinsaAddition80(old);
    EXPECT_EQ(current.Texts[4][30], u"end"_s);
    EXPECT_TRUE(current.Texts[4][31].isEmpty());
    EXPECT_EQ(current.Number, 8);
    EXPECT_EQ(current.Amounts, old.Amounts);

    ZaimuDetailGroups84Data groups;
    groups.Amount3[30] = u"3"_s;
    ZaimuDetailGroupsData target;
    target.Label[0] = u"建物"_s;
    // Unlike the two upgrades that return a new record, this one copies into an existing record,
    // and the label already in the target must survive it.
    CopyDetailGroups84(groups, target);
    EXPECT_EQ(target.Amount3[30], u"3"_s);
    EXPECT_EQ(target.Label[0], u"建物"_s);

    ExtraEntry85Data extra;
    extra.Texts = {u"1"_s, u"2"_s, u"3"_s};
    const ExtraEntryData entry = UpgradeExtraEntry85(extra);
    // The three old texts take the first three of five places, and the last two stay empty.
    EXPECT_EQ(entry.Texts, (std::array<QString, 5>{u"1"_s, u"2"_s, u"3"_s, {}, {}}));
}

TEST(PeriodDates, FilledFromBasicInformationInTwoVariants) {
    auto d = std::make_unique<CompanyData>();
    d->KihonInfo.PeriodName = u"第10期"_s;
    // The entries x, y and z are decoys. Index 1 is the E expected in EndDate[0], and index 3 is
    // the F expected in OtherDate[0].
    d->KihonInfo.Dates = {u"S"_s, u"E"_s, u"x"_s, u"F"_s, u"y"_s, u"z"_s};
    d->KihonExt.PeriodNames = {u"第9期"_s, u"第8期"_s};
    d->KihonExt.DatesPeriod1 = {u"S1"_s, u"E1"_s, u"F1"_s};
    d->KihonExt.DatesPeriod2 = {u"S2"_s, u"E2"_s, u"F2"_s};
    d->PeriodDates.PeriodText[1] = u"kept"_s;
    d->PeriodDates.OtherDate[2] = u"kept too"_s;

    // This variant fills the first period and the start and end dates of the later ones, but must
    // leave the two "kept" texts alone.
    FillPeriodDates80(*d);
    const PeriodDatesData& p = d->PeriodDates;
    EXPECT_EQ(p.PeriodText[0], u"第10期"_s);
    EXPECT_EQ(p.OtherDate[0], u"F"_s);
    EXPECT_EQ(p.StartDate[1], u"S1"_s);
    EXPECT_EQ(p.EndDate[2], u"E2"_s);
    EXPECT_EQ(p.PeriodText[1], u"kept"_s);
    EXPECT_EQ(p.OtherDate[2], u"kept too"_s);

    // Running on the same record shows the difference between the variants: the texts that the
    // first call kept must now be replaced. p is a reference, so it sees the new values.
    FillPeriodDates(*d);
    EXPECT_EQ(p.PeriodText[1], u"第9期"_s);
    EXPECT_EQ(p.PeriodText[2], u"第8期"_s);
    EXPECT_EQ(p.OtherDate[1], u"F1"_s);
    EXPECT_EQ(p.OtherDate[2], u"F2"_s);
    EXPECT_EQ(p.EndDate[0], u"E"_s);
}

TEST(SonotaLines, CopiedFromTheBalanceSheetsOfTheFirstThreePeriods) {
    auto d = std::make_unique<CompanyData>();
    // An untouched company serves as the yardstick for unfilled entries, so the test need not know
    // what their empty state looks like.
    const auto empty = std::make_unique<CompanyData>();
    for (std::size_t s = 0; s < 5; ++s) {
        for (std::size_t i = 0; i < 121; ++i)
            d->HojinZaimu[s].BSValue[i] = Tagged(static_cast<double>(1000 * s + i));
        for (std::size_t i = 0; i < 131; ++i)
            d->HojinZaimu[s].BSLabel[i] = text("h", 1000 * s + i);
        for (std::size_t i = 0; i < 61; ++i) {
            d->KojinZaimu[s].BSValue[i] = Tagged(static_cast<double>(1000 * s + i));
            d->KojinZaimu[s].BSLabel[i] = text("k", 1000 * s + i);
        }
    }
    BuildSonotaLines(*d);

    // One stretch of balance sheet lines: value and label are the source indexes of its first
    // line. They are kept apart because labels and amounts are numbered differently, for example
    // 87 against 91.
    struct Run {
        bool hojin;
        std::size_t run;
        std::size_t count;
        std::size_t value;
        std::size_t label;
    };
    const Run runs[] = {
        {true, 0, 5, 11, 12},  {true, 1, 1, 38, 38},  {true, 2, 1, 47, 48},
        {true, 3, 5, 75, 78},  {true, 4, 2, 87, 91},  {false, 0, 3, 7, 8},
        {false, 1, 1, 19, 21}, {false, 2, 3, 31, 34}, {false, 3, 2, 37, 41},
    };
    for (std::size_t s = 0; s < 3; ++s) {
        for (const Run& r : runs) {
            for (std::size_t i = 0; i < r.count; ++i) {
                const Tagged& value =
                    r.hojin ? d->OtherLineHojin[s].Value[r.run][i] : d->OtherLineKojin[s].Value[r.run][i];
                const QString& name =
                    r.hojin ? d->OtherLineHojin[s].Name[r.run][i] : d->OtherLineKojin[s].Name[r.run][i];
                // Period number and source index can both be read from the value. In period 2, the
                // run that starts at 75 and 78 must hold 2079 and "h2082" as its fifth entry.
                EXPECT_EQ(value, Tagged(static_cast<double>(1000 * s + r.value + i)));
                EXPECT_EQ(name, text(r.hojin ? "h" : "k", 1000 * s + r.label + i));
            }
        }
        // Entries beyond the runs keep their empty state.
        EXPECT_EQ(d->OtherLineHojin[s].Name[0][5], empty->OtherLineHojin[s].Name[0][5]);
        EXPECT_EQ(d->OtherLineHojin[s].Value[5], empty->OtherLineHojin[s].Value[5]);
        EXPECT_EQ(d->OtherLineKojin[s].Name[1][1], empty->OtherLineKojin[s].Name[1][1]);
    }
    // The sheets of periods 3 and 4 were filled too, so empty lines here prove that copying stops
    // after the third period.
    for (std::size_t s = 3; s < 5; ++s) {
        EXPECT_EQ(d->OtherLineHojin[s], empty->OtherLineHojin[s]);
        EXPECT_EQ(d->OtherLineKojin[s], empty->OtherLineKojin[s]);
    }
}
