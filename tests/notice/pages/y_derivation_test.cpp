/*
 * Checks how the Y indicators are presented: the derivation page of one indicator, and the card
 * listing the formulas of X1 to X12. The derivation tests fill scores and work figures with
 * recognisable numbers, build a page from them and compare its texts, terms and operators. The
 * card test needs no figures, as its grid is built without input.
 */
#include "notice/pages/y_derivation.h"

#include "model/score_fixtures.h"
#include "model/string_table.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

// Input for the derivation tests; each test builds its own, so no state passes between them.
struct Figures {
    Scores scores;
    std::unique_ptr<WorkingData> work = std::make_unique<WorkingData>();
    Figures() {
        // Each input carries its own index, so a printed figure tells which input was read: 1,016
        // is input 16.
        for (int i = 0; i < YInputCount; ++i)
            scores.YInputs[static_cast<std::size_t>(i)] = Decimal(1000 + i);
        // The fraction .9 with both signs tells cutting from rounding (1,235) and from flooring
        // (-1,235).
        work->WorkSummary[siKojidaka] = test::dec("1234.9");
        work->WorkSummary[siKengyoUriage] = test::dec("-1234.9");
    }
};

// Counts the terms that hold a value, wherever they stand; a hidden term is an empty optional.
int visibleTerms(const YDerivation& d) {
    int n = 0;
    for (const auto& t : d.terms)
        n += t.has_value() ? 1 : 0;
    return n;
}

TEST(YDerivationTest, TermsOperatorsAndFiguresOfAnIndicator) {
    Figures f;
    // The index counts from 0, so 3 asks for X4.
    const YDerivation x4 = BuildYDerivation(f.scores, *f.work, 3);
    EXPECT_EQ(x4.caption, QStringLiteral("Ｙ評点計算確認画面 －必要運転資金月商倍率"));
    EXPECT_EQ(x4.title, QStringLiteral("X4：必要運転資金月商倍率"));
    EXPECT_EQ(x4.lead, QStringLiteral("＝("));
    EXPECT_EQ(x4.formula, LoadResString(9623) + QStringLiteral("\r\n") + LoadResString(9624));
    // Fatal on a mismatch, because the lines below dereference the optional terms.
    ASSERT_EQ(visibleTerms(x4), 8);
    EXPECT_EQ(x4.terms[0]->name, QStringLiteral("受取手形"));
    EXPECT_EQ(x4.terms[0]->figure, QStringLiteral("1,016"));
    EXPECT_EQ(x4.terms[1]->name, QStringLiteral("完成工事未収入金\r\n・売掛金"));
    EXPECT_EQ(x4.terms[5]->figure, QStringLiteral("1,025"));
    // The sales figures are cut toward zero: 1,234.9 shows 1,234 and -1,234.9 shows -1,234.
    EXPECT_EQ(x4.terms[6]->figure, QStringLiteral("1,234"));
    EXPECT_EQ(x4.terms[7]->figure, QStringLiteral("-1,234"));
    EXPECT_EQ(x4.terms[6]->source, YSource::ProfitLoss);
    EXPECT_EQ(YSourceColour(x4.terms[0]->source), 0xC0FFFF);
    const std::array<std::optional<QString>, 10> ops{
        QStringLiteral(" ＋"),  QStringLiteral(" ＋"), QString(),
        QStringLiteral(" －"),  QStringLiteral(" －"), QStringLiteral(" －"),
        QStringLiteral(")／"),  QStringLiteral(" (("), QStringLiteral(" ＋"),
        QStringLiteral(")÷12)")};
    EXPECT_EQ(x4.operators, ops);

    // X7 has two terms: every other box and operator is hidden.
    const YDerivation x7 = BuildYDerivation(f.scores, *f.work, 6);
    EXPECT_EQ(visibleTerms(x7), 2);
    EXPECT_EQ(x7.operators[1], QStringLiteral("×100"));
    for (std::size_t o = 2; o < 10; ++o)
        EXPECT_FALSE(x7.operators[o].has_value()) << o;

    // X5's row 2 ends with its last sales term.
    const YDerivation x5 = BuildYDerivation(f.scores, *f.work, 4);
    // Presence goes by slot, not by count: operator 6 is hidden although operator 8 is shown.
    EXPECT_EQ(visibleTerms(x5), 7);
    EXPECT_FALSE(x5.operators[6].has_value());
    EXPECT_EQ(x5.operators[8], QStringLiteral(")×100"));

    // Every indicator divides by both sales figures where it divides by sales.
    for (int k : {0, 2, 3, 4, 5, 7, 8, 11}) {
        const YDerivation d = BuildYDerivation(f.scores, *f.work, k);
        // A hidden term adds 0, since t is tested before its name is read.
        int sales = 0;
        for (const auto& t : d.terms)
            sales +=
                t && (t->name == QStringLiteral("完成工事高") || t->name == QStringLiteral("兼業事業売上高"));
        EXPECT_EQ(sales, 2) << "X" << k + 1;
    }
}

TEST(YFormulaCardTest, GroupsAndFormulas) {
    const PageGrid g = BuildYFormulaCard();
    // One heading row and twelve indicators, so row n below holds Xn.
    ASSERT_EQ(g.rows(), 13);
    EXPECT_EQ(g.text(0, 1), QStringLiteral("記号"));
    EXPECT_EQ(g.text(0, 2), QStringLiteral("算出式"));
    EXPECT_TRUE(g.mergeColumn[0]);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(g.text(n, 1), QStringLiteral("X") + QString::number(n));
        const bool twoLines = n == 3 || n == 4 || n == 5 || n == 8;
        EXPECT_EQ(g.text(n, 2).contains(QStringLiteral("\r\n")), twoLines) << n;
        EXPECT_EQ(g.rowHeights[static_cast<std::size_t>(n)], twoLines ? 450 : 0) << n;
    }
    EXPECT_EQ(g.text(1, 0), g.text(3, 0));
    EXPECT_EQ(g.text(4, 0), QStringLiteral("流動性"));
    EXPECT_EQ(g.text(12, 0), QStringLiteral("健全性"));
    EXPECT_EQ(YFormulaCardNotes().size(), 6);
}

} // namespace
} // namespace nv
