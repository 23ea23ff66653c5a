// The input pages of the completed-amount and works-choice simulations without widgets: the two
// trade lists, the limit grid's typed entries and the works grid with its derived rows and moves.

#include "simulation/models/trade_input.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nv {
namespace {

Decimal amount(const Tagged& t) {
    return t.toDecimal().value_or(Decimal(-999));
}

TEST(TradeChoiceTest, ChoosingStopsAtFiveAndGivingBackKeepsTheAppliedListSorted) {
    TradeChoice choice({80, 10, 50, 20, 30, 40, 60});
    EXPECT_EQ(choice.applied().front(), 10);
    choice.choose({}); // nothing chosen: no trade moves
    EXPECT_TRUE(choice.chosen().empty());
    EXPECT_EQ(choice.applied().size(), 7u);
    choice.choose({0});
    EXPECT_EQ(choice.chosen(), (std::vector<std::int16_t>{10}));
    choice.choose({5, 0, 2, 3, 4}); // 20, 40, 50, 60, 80: only four fit
    EXPECT_EQ(choice.chosen(), (std::vector<std::int16_t>{10, 20, 40, 50, 60}));
    EXPECT_EQ(choice.applied(), (std::vector<std::int16_t>{30, 80}));
    choice.choose({0});
    EXPECT_EQ(choice.chosen().size(), 5u) << "a sixth trade stays in the applied list";

    // The positions left, last first, so that the settings' later entries move up one by one.
    EXPECT_EQ(choice.unchoose({1, 3, 9}), (std::vector<std::size_t>{3, 1}));
    EXPECT_EQ(choice.chosen(), (std::vector<std::int16_t>{10, 40, 60}));
    EXPECT_EQ(choice.applied(), (std::vector<std::int16_t>{20, 30, 50, 80}));

    EXPECT_FALSE(choice.moveChosen(0, -1));
    EXPECT_FALSE(choice.moveChosen(2, +1));
    EXPECT_FALSE(choice.moveChosen(-1, +1));
    EXPECT_TRUE(choice.moveChosen(2, -1));
    EXPECT_EQ(choice.chosen(), (std::vector<std::int16_t>{10, 60, 40}));

    TradeChoice none({});
    none.choose({});
    EXPECT_TRUE(none.chosen().empty());
}

TEST(TradeChoiceTest, AnEarlierChoiceComesBackWithoutTradesThatAreNoLongerApplied) {
    const std::vector<std::int16_t> applied{80, 10, 50, 20, 30, 40, 60};
    const struct {
        std::vector<std::int16_t> earlier;
        std::vector<std::int16_t> chosen;
    } cases[] = {
        {{}, {}},
        {{50, 10}, {50, 10}},     // in the earlier priority order
        {{50, 0, 0, 0, 0}, {50}}, // the free positions of the settings
        {{70, 20, 20}, {20}},     // no longer applied, and a repeat
        {{80, 60, 50, 40, 30, 20}, {80, 60, 50, 40, 30}},
    };
    for (const auto& c : cases) {
        const TradeChoice choice(applied, c.earlier);
        EXPECT_EQ(choice.chosen(), c.chosen);
        std::vector<std::int16_t> all = choice.applied();
        all.insert(all.end(), c.chosen.begin(), c.chosen.end());
        EXPECT_EQ(all.size(), applied.size()) << "every applied trade stays in one of the lists";
        EXPECT_TRUE(std::is_sorted(choice.applied().begin(), choice.applied().end()));
    }
}

TEST(KojidakaCellTest, TypedEntriesSnapOntoTheGridAndTextThatIsNoAmountIsRefused) {
    KojidakaSimSetData set;
    set.GyosyuCount = 1;
    set.Gyosyu[0] = 10;
    set.Current[0] = Tagged(Decimal(100000));
    set.Lower[0] = set.Upper[0] = set.Current[0];
    EXPECT_FALSE(KojidakaCellEditable(set, 0, KojidakaColumn::Lower)) << "no limit while the step is 0";
    EXPECT_FALSE(KojidakaCellEditable(set, 0, KojidakaColumn::Current));
    ASSERT_TRUE(EditKojidakaCell(set, 0, KojidakaColumn::Step, QStringLiteral("3000")));
    const struct {
        const char* typed;
        bool upper;
        bool ok;
        std::int64_t stored;
    } cases[] = {
        {"12345", false, true, 13000}, // 655 from the grid point toward the current amount
        {"11500", false, true, 13000}, // exactly half a step: toward the current amount
        {"11000", false, true, 10000},
        {"12,5a", false, false, 10000},     // not a number: nothing stored
        {"", true, true, 1000},             // empty is 0, snapped onto the grid through 100,000
        {"99999999999", true, false, 1000}, // eleven digits cannot be typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int column = c.upper ? KojidakaColumn::Upper : KojidakaColumn::Lower;
        EXPECT_EQ(EditKojidakaCell(set, 0, column, QString::fromLatin1(c.typed)), c.ok);
        EXPECT_EQ(amount(c.upper ? set.Upper[0] : set.Lower[0]), Decimal(c.stored));
    }
    EXPECT_EQ(KojidakaCellText(set, 0, KojidakaColumn::Kind), QStringLiteral("010 土木一式"));
    EXPECT_EQ(KojidakaCellText(set, 0, KojidakaColumn::Lower), QStringLiteral("10,000"));
    // A step typed puts both limits back to the current amount.
    ASSERT_TRUE(EditKojidakaCell(set, 0, KojidakaColumn::Step, QStringLiteral("500")));
    EXPECT_EQ(amount(set.Lower[0]), Decimal(100000));
    EXPECT_EQ(amount(set.Upper[0]), Decimal(100000));
}

TEST(KojiSelWorksSheetTest, EntriesDeriveTheirRowsWhichShowOnceTheWorkWasEdited) {
    KojiSelSimSetData set;
    set.Current[0] = Tagged(Decimal(1234567));
    set.Work(1, 0) = Tagged(Decimal(500)); // a work loaded from a file: derived rows stay empty
    set.Work(1, 2) = Tagged(Decimal(500));
    KojiSelWorksSheet sheet(set);
    EXPECT_EQ(sheet.text(1, 0), QStringLiteral("1,234,567"));
    EXPECT_EQ(sheet.text(2, 0), QStringLiteral("0"));
    EXPECT_EQ(sheet.text(1, 2), QStringLiteral("500"));
    EXPECT_EQ(sheet.text(3, 2), QString());
    EXPECT_FALSE(sheet.editable(3, 1)) << "the receivable is derived";
    EXPECT_FALSE(sheet.editable(5, 0)) << "the current values are not entered";

    ASSERT_TRUE(sheet.edit(0, 1, QStringLiteral("050 とび・土工・コンクリート")));
    EXPECT_EQ(set.WorkGyosyu[0], 50);
    ASSERT_TRUE(sheet.edit(1, 1, QStringLiteral("8000")));
    ASSERT_TRUE(sheet.edit(2, 1, QStringLiteral("3000")));
    ASSERT_TRUE(sheet.edit(4, 1, QStringLiteral("1x")));  // not a number stores 0
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("5,000")); // 8,000 - 3,000
    EXPECT_EQ(sheet.text(9, 1), QStringLiteral("8,000")); // margin
    EXPECT_EQ(sheet.text(4, 1), QString());
    ASSERT_TRUE(sheet.edit(1, 1, QStringLiteral("99999999999")));
    EXPECT_EQ(amount(set.Work(0, 0)), Decimal(std::int64_t{9'999'999'999}));
    ASSERT_TRUE(sheet.edit(0, 1, QString()));
    EXPECT_EQ(set.WorkGyosyu[0], 0);
    EXPECT_TRUE(KojiSelWorksSheet::enterTarget(0, 1).row == 1);
}

TEST(KojiSelWorksSheetTest, EnterMovesDownSkippingTheDerivedRowsAndWrapsFromTheLastWork) {
    const struct {
        int row, column;
        int toRow, toColumn;
    } moves[] = {
        {0, 3, 1, 3}, {1, 3, 2, 3}, {2, 3, 4, 3},  {3, 3, 4, 1},   {4, 3, 5, 3},
        {6, 3, 7, 3}, {7, 3, 0, 4}, {7, 10, 0, 1}, {8, 3, -1, -1}, {9, 3, -1, -1},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(testing::Message() << m.row << "," << m.column);
        const KojiSelWorksSheet::Cell to = KojiSelWorksSheet::enterTarget(m.row, m.column);
        EXPECT_EQ(to.row, m.toRow);
        if (m.toRow >= 0) {
            EXPECT_EQ(to.column, m.toColumn);
        }
    }
}

} // namespace
} // namespace nv
