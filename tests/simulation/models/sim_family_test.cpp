// A family lacking a part it needs is named when it is registered, not found out when a window
// first calls the missing part.

#include "simulation/models/sim_family.h"

#include "simulation/models/families/families.h"
#include "simulation/models/families/works_amount_families.h"

#include <gtest/gtest.h>

#include <functional>

namespace nv {
namespace {

std::vector<SimFamily> EveryFamily() {
    return {BalanceSheetFamily(),  ProfitLossFamily(),      AppropriationFamily(), DepreciationFamily(),
            AssetSaleFamily(),     SaleSelectionFamily(),   DebtForgivenessFamily(), SyokuinFamily(),
            KojidakaFamily(),      KojiSelFamily()};
}

TEST(SimFamilyTest, EveryFamilyOfTheProgramHasItsRequiredParts) {
    for (const SimFamily& family : EveryFamily())
        EXPECT_EQ(MissingFamilyParts(family), QStringList()) << family.title.toStdString();
}

TEST(SimFamilyTest, APartThatIsMissingIsNamed) {
    struct Case {
        const char* name;
        std::function<SimFamily()> family; // a family of the program with one part taken away
        QStringList missing;
    };
    const Case cases[] = {
        {"no run", [] {
             SimFamily f = ProfitLossFamily();
             f.core.run = nullptr;
             return f;
         },
         {QStringLiteral("core.run")}},
        {"no keep and no preview", [] {
             SimFamily f = DepreciationFamily();
             f.core.preview = nullptr;
             f.core.keep = nullptr;
             return f;
         },
         {QStringLiteral("core.preview"), QStringLiteral("core.keep")}},
        {"no title", [] {
             SimFamily f = BalanceSheetFamily();
             f.title.clear();
             return f;
         },
         {QStringLiteral("title")}},
        // Items without a grid of its own need the item columns.
        {"items without their change", [] {
             SimFamily f = AppropriationFamily();
             f.columns.itemDelta = nullptr;
             return f;
         },
         {QStringLiteral("columns.itemDelta")}},
        // A family that lays out its own grid lists its own cases, and needs no item columns.
        {"an own grid without its list", [] {
             SimFamily f = KojiSelFamily();
             f.ownGrid.list = nullptr;
             return f;
         },
         {QStringLiteral("ownGrid.list")}},
        // The variant that shows taxes (profit and loss, variant 1) needs each case's tax change.
        {"taxes shown without their change", [] {
             SimFamily f = ProfitLossFamily();
             f.tax.delta = nullptr;
             return f;
         },
         {QStringLiteral("tax.delta")}},
        {"a filter without its mark", [] {
             SimFamily f = KojidakaFamily();
             f.filter.profitUnchanged = nullptr;
             return f;
         },
         {QStringLiteral("filter.profitUnchanged")}},
        // A default cleared by hand is missing too.
        {"a default cleared", [] {
             SimFamily f = SyokuinFamily();
             f.records.setFilterCount = nullptr;
             return f;
         },
         {QStringLiteral("records.setFilterCount")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissingFamilyParts(c.family()), c.missing) << c.name;
}

TEST(SimFamilyTest, TheDefaultsDoNothing) {
    SimFamily f;
    SimulationState state;
    EXPECT_FALSE(f.tax.shown(0));
    EXPECT_FALSE(f.tax.shown(1));
    EXPECT_EQ(f.tax.current(ReviewModel{}), Decimal());
    EXPECT_FALSE(f.filter.shown(1));
    EXPECT_TRUE(f.input.notes(state, ReviewModel{}).isEmpty());
    state.SonekiSimSet.CurRank = 7;
    state.SonekiSimSet.FilterCount = 5;
    f.records.setCurRank(state, 3);
    f.records.setFilterCount(state, 2);
    EXPECT_EQ(state.SonekiSimSet.CurRank, 7);
    EXPECT_EQ(state.SonekiSimSet.FilterCount, 5);
}

TEST(SimFamilyTest, TheRefusalNamesTheFamilyAndWhatItLacks) {
    SimFamily f = ProfitLossFamily();
    EXPECT_EQ(IncompleteFamilyMessage(f, {QStringLiteral("core.run"), QStringLiteral("report.make")}),
              QStringLiteral("シミュレーション「損益計算書シミュレーション」を登録できません。"
                             "欠けている部分：core.run、report.make"));
    // Without a title the family is named by its kind.
    f.title.clear();
    EXPECT_TRUE(IncompleteFamilyMessage(f, {QStringLiteral("title")}).contains(QStringLiteral("「2」")));
}

} // namespace
} // namespace nv
