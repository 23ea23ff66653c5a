#include "files/detail_aggregation.h"

#include "model/numeric.h"

#include <cmath>
#include <initializer_list>

namespace nv {

using namespace Qt::StringLiterals;

std::optional<QString> DetailNumberText(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // Negative zero also compares equal to 0, so it is written as "0" and not as "-0".
    if (value == 0)
        return u"0"_s;
    // Fifteen digits round away binary noise: 0.1 + 0.2 becomes "0.3". Whole numbers stay plain
    // below 1e15; from there on 'g' switches to an exponent, and 1e15 ends up as "1E+15".
    QString text = QString::number(value, 'g', 15);
    text.replace(u'e', u'E');
    return text;
}

namespace {

bool isNumeric(const QString& text) {
    return ParseNumberText(text).has_value();
}

// A list of line texts: lines are read as numbers (a text that is not a number counts as 0) and
// written as the plain text of a number.
template <std::size_t N> class TextLines {
public:
    explicit TextLines(std::array<QString, N>& lines) : m_lines(lines) {}

    double operator[](std::size_t line) const { return NumText(m_lines[line]); }
    // A value that is not finite leaves the line's previous text in place. Otherwise the old text
    // is replaced, not added to.
    void set(std::size_t line, double value) {
        if (const auto text = DetailNumberText(value))
            m_lines[line] = *text;
    }
    // Takes the text over unparsed, so its stored spelling survives; it becomes a number only when
    // a later sum reads the line.
    void copy(std::size_t line, const QString& text) { m_lines[line] = text; }
    double sum(std::initializer_list<std::size_t> lines) const {
        double total = 0;
        for (std::size_t line : lines)
            total += (*this)[line];
        return total;
    }
    // Lines first..last, without the lines in `except`.
    double range(std::size_t first, std::size_t last, std::initializer_list<std::size_t> except = {}) const {
        double total = 0;
        for (std::size_t line = first; line <= last; ++line) {
            bool skipped = false;
            for (std::size_t e : except)
                skipped = skipped || e == line;
            if (!skipped)
                total += (*this)[line];
        }
        return total;
    }

private:
    // Refers to the caller's array, so each set is visible at once to the next read, which the
    // chained totals rely on. The array must outlive this object.
    std::array<QString, N>& m_lines;
};

// The detail rows of one statement: cells (item, row) whose numeric texts are added up.
template <std::size_t Items, std::size_t Rows> class DetailRows {
public:
    explicit DetailRows(const Grid2<QString, Items, Rows>& cells) : m_cells(cells) {}

    double cell(std::size_t item, std::size_t row) const { return NumText(m_cells(item, row)); }
    // Rows first..last of `item`; the row `subtracted` (if any) counts negative.
    double rows(std::size_t item, std::size_t first, std::size_t last, std::size_t subtracted = Rows) const {
        double total = 0;
        for (std::size_t row = first; row <= last; ++row) {
            if (!isNumeric(m_cells(item, row)))
                continue;
            // The default for `subtracted` is Rows, one past the last row index, so no row matches
            // it and all are added. With rows(35, 0, 3, 2) and cells 100, 20, 30 and 5 the result
            // is 100 + 20 - 30 + 5 = 95.
            total += row == subtracted ? -cell(item, row) : cell(item, row);
        }
        return total;
    }

private:
    const Grid2<QString, Items, Rows>& m_cells;
};

// One group step: item i, rows a..b -> line k.
struct Group {
    std::size_t item;
    std::size_t first;
    std::size_t last;
    std::size_t line;
};

// Runs the steps in list order. Each one overwrites its target line, so two entries naming the
// same line would keep only the later sum; one item may still be split over several lines, as item
// 53 is.
template <class Rows, class Lines>
void groups(const Rows& rows, Lines& lines, std::initializer_list<Group> list) {
    for (const Group& g : list)
        lines.set(g.line, rows.rows(g.item, g.first, g.last));
}

// Every step is best effort: a failing step is skipped and the next one runs.
template <class Step> void bestEffort(Step&& step) {
    // Lines written before an exception stay as they are; only the rest of the step is lost.
    try {
        step();
    } catch (...) {
    }
}

void corporateBalanceSheet(CompanyData& d) {
    DetailRows rows(d.ZaimuDetailTable.Amount);
    TextLines lines(d.ZaimuDetailList151.Amount);

    // Current assets; line 3 is never filled, line 12 is the allowance for bad debts.
    groups(rows, lines,
           {{0, 0, 8, 0},
            {1, 0, 2, 1},
            {2, 0, 2, 2},
            {4, 0, 2, 4},
            {5, 0, 0, 5},
            {6, 0, 2, 6},
            {7, 0, 4, 7},
            {8, 0, 1, 8},
            {9, 0, 3, 9},
            {10, 0, 1, 10},
            {11, 0, 10, 11},
            {12, 0, 1, 12}});
    lines.set(13, lines.range(0, 11, {3}) - lines[12]);

    // Tangible fixed assets, by class from the group detail: first, third and second column.
    const ZaimuDetailGroupsData& g = d.ZaimuDetailGroups;
    const auto columnSum = [](const std::array<QString, 31>& column, std::size_t first, std::size_t last) {
        double total = 0;
        for (std::size_t row = first; row <= last; ++row) {
            if (isNumeric(column[row]))
                total += NumText(column[row]);
        }
        return total;
    };
    const auto assetClass = [&](std::size_t first, std::size_t last, std::size_t line) {
        lines.set(line, columnSum(g.Amount1, first, last));
        lines.set(line + 1, columnSum(g.Amount3, first, last));
        lines.set(line + 2, columnSum(g.Amount2, first, last));
    };
    assetClass(0, 4, 14);
    assetClass(5, 9, 17);
    assetClass(10, 12, 20);
    lines.copy(23, g.Amount1[13]);
    lines.copy(24, g.Amount3[13]);
    lines.copy(25, g.Amount2[13]);
    lines.copy(26, g.Amount2[14]);
    lines.copy(27, g.Amount2[15]);
    // Lines of the same column lie three apart, so each of these sums runs down one column across
    // the four classes.
    lines.set(28, lines.sum({14, 17, 20, 23}));
    lines.set(29, lines.sum({15, 18, 21, 24}));
    lines.set(30, lines.sum({16, 19, 22, 25}));
    lines.set(31, lines.sum({30, 26, 27}));

    // Intangible fixed assets.
    groups(rows, lines, {{13, 0, 0, 32}, {14, 0, 0, 33}, {15, 0, 0, 34}, {16, 0, 7, 35}});
    lines.set(36, lines.sum({32, 33, 34, 35}));

    // Investments and other assets; line 44 is the allowance.
    groups(rows, lines,
           {{17, 0, 1, 37},
            {18, 0, 2, 38},
            {19, 0, 2, 39},
            {20, 0, 2, 40},
            {21, 0, 0, 41},
            {22, 0, 1, 42},
            {23, 0, 7, 43},
            {24, 0, 0, 44}});
    lines.set(45, lines.range(37, 43) - lines[44]);
    lines.set(46, lines.sum({31, 36, 45}));

    // Deferred assets.
    groups(rows, lines,
           {{25, 0, 0, 47},
            {26, 0, 0, 48},
            {27, 0, 1, 49},
            {28, 0, 0, 50},
            {29, 0, 0, 51},
            {30, 0, 0, 52},
            {31, 0, 0, 53}});
    lines.set(54, lines.range(47, 53));
    lines.set(55, lines.sum({13, 46, 54}));

    // Current liabilities; line 58 is never filled.
    groups(rows, lines,
           {{32, 0, 0, 56},
            {33, 0, 2, 57},
            {34, 0, 4, 59},
            {35, 0, 2, 60},
            {36, 0, 2, 61},
            {37, 0, 2, 62},
            {38, 0, 1, 63},
            {39, 0, 1, 64},
            {40, 0, 4, 65},
            {41, 0, 1, 66},
            {42, 0, 3, 67},
            {43, 0, 7, 68}});
    lines.set(69, lines.range(56, 68, {58}));

    // Fixed liabilities.
    groups(rows, lines,
           {{44, 0, 0, 70}, {45, 0, 0, 71}, {46, 0, 1, 72}, {47, 0, 1, 73}, {48, 0, 3, 74}, {49, 0, 3, 75}});
    lines.set(76, lines.range(70, 75));
    lines.set(77, lines.sum({69, 76}));

    // Capital.  Lines 98 and 99 stand outside the run 78..97 but belong to the other-capital-
    // surplus and voluntary-reserve subtotals; line 95 (own shares) is subtracted.
    groups(rows, lines,
           {{50, 0, 0, 78},
            {51, 0, 2, 79},
            {52, 0, 3, 80},
            {53, 0, 0, 81},
            {53, 1, 1, 82},
            {53, 2, 2, 98},
            {54, 0, 0, 85},
            {55, 0, 0, 86},
            {55, 1, 1, 87},
            {55, 2, 2, 88},
            {55, 3, 3, 99},
            {56, 0, 0, 90},
            {57, 0, 0, 92},
            {58, 0, 0, 93},
            {59, 0, 3, 94},
            {60, 0, 3, 95}});
    lines.set(83, lines.sum({81, 82, 98}));
    lines.set(84, lines.sum({80, 81, 82, 98}));
    lines.set(89, lines.sum({86, 87, 88, 99}));
    lines.set(91, lines.sum({85, 89, 90}));
    lines.set(96, lines.sum({78, 79, 80, 81, 82, 98, 85, 86, 87, 88, 99, 90, 92, 93, 94}) - lines[95]);
    lines.set(97, lines.sum({77, 96}));
}

// Each result line feeds the next: 8, 31, 40, 47, 51 and finally 58. A changed row near the top
// therefore moves every one of them.
void corporateProfitAndLoss(CompanyData& d) {
    DetailRows rows(d.ZaimuDetailTable101.Amount);
    TextLines lines(d.ZaimuDetailList101.Amount);

    groups(rows, lines, {{0, 0, 2, 0}, {1, 0, 2, 1}, {2, 0, 1, 3}, {3, 0, 1, 4}});
    lines.set(2, lines.sum({0, 1}));
    lines.set(5, lines.sum({3, 4}));
    lines.set(6, lines[0] - lines[3]);
    lines.set(7, lines[1] - lines[4]);
    lines.set(8, lines.sum({6, 7}));

    groups(rows, lines,
           {{4, 0, 1, 9},   {5, 0, 6, 10},  {6, 0, 2, 11},  {7, 0, 1, 12},  {8, 0, 2, 13},  {9, 0, 2, 14},
            {10, 0, 4, 15}, {11, 0, 4, 16}, {12, 0, 3, 17}, {13, 0, 3, 18}, {14, 0, 4, 19}, {15, 0, 3, 20},
            {16, 0, 2, 21}, {17, 0, 5, 22}, {18, 0, 1, 23}, {19, 0, 3, 24}, {20, 0, 0, 25}, {21, 0, 1, 26},
            {22, 0, 2, 27}, {23, 0, 2, 28}, {24, 0, 14, 29}});

    // The expense total less what is transferred out of the expenses.
    double transferred = 0;
    for (const HankanTransferRow& row : d.HankanTransferTable.Rows) {
        for (const Tagged& amount : row.Amount)
            transferred += NumVar(amount);
    }
    lines.set(30, lines.range(9, 29) - transferred);
    lines.set(31, lines[8] - lines[30]);

    groups(rows, lines,
           {{25, 0, 3, 32}, {26, 0, 4, 33}, {27, 0, 2, 35}, {28, 0, 1, 36}, {29, 0, 1, 37}, {30, 0, 13, 38}});
    lines.set(34, lines.sum({32, 33}));
    lines.set(39, lines.sum({35, 36, 37, 38}));
    lines.set(40, lines[31] + lines[34] - lines[39]);

    groups(rows, lines, {{31, 0, 0, 41}, {32, 0, 5, 42}});
    lines.set(43, lines.sum({41, 42}));

    groups(rows, lines, {{33, 0, 0, 44}, {34, 0, 3, 45}});
    // Row 2 of item 35 is the tax refund.
    lines.set(48, rows.rows(35, 0, 3, 2));
    groups(rows, lines,
           {{36, 0, 1, 49},
            {37, 0, 0, 52},
            {38, 0, 0, 53},
            {39, 0, 0, 54},
            {40, 0, 0, 55},
            {41, 0, 0, 56},
            {42, 0, 0, 57}});
    // These four lines must keep this order: 47 reads 46, and 51 reads both 47 and 50.
    lines.set(46, lines.sum({44, 45}));
    lines.set(47, lines[40] + lines[43] - lines[46]);
    lines.set(50, lines.sum({48, 49}));
    lines.set(51, lines[47] - lines[50]);
    lines.set(58, lines.sum({51, 52, 53, 54, 55}) - lines[56] - lines[57]);
}

void soleProprietorBalanceSheet(CompanyData& d) {
    DetailRows rows(d.KojinDetailTableBS.Amount);
    TextLines lines(d.KojinDetailListBS.Amount);

    groups(rows, lines,
           {{0, 0, 6, 0},
            {1, 0, 1, 1},
            {2, 0, 2, 2},
            {4, 0, 1, 4},
            {5, 0, 1, 5},
            {6, 0, 1, 6},
            {7, 0, 9, 7},
            {8, 0, 0, 8}});
    lines.set(9, lines.range(0, 7, {3}) - lines[8]);

    groups(rows, lines,
           {{9, 0, 3, 10},
            {10, 0, 2, 11},
            {11, 0, 3, 12},
            {12, 0, 0, 13},
            {13, 0, 0, 14},
            {14, 0, 2, 15},
            {15, 0, 4, 16}});
    lines.set(17, lines.range(10, 16));
    lines.set(18, lines.sum({9, 17}));

    // Line 21 and item 18 are not used.
    groups(rows, lines,
           {{16, 0, 0, 19},
            {17, 0, 1, 20},
            {19, 0, 0, 22},
            {20, 0, 3, 23},
            {21, 0, 1, 24},
            {22, 0, 2, 25},
            {23, 0, 2, 26},
            {24, 0, 9, 27}});
    lines.set(28, lines.range(19, 27, {21}));

    groups(rows, lines, {{25, 0, 0, 29}, {26, 0, 4, 30}});
    lines.set(31, lines.sum({29, 30}));
    lines.set(32, lines.sum({28, 31}));

    // Line 35, the owner's drawings, is subtracted.
    groups(rows, lines, {{27, 0, 0, 33}, {28, 0, 0, 34}, {29, 0, 0, 35}, {30, 0, 0, 36}});
    lines.set(37, lines[33] + lines[34] - lines[35] + lines[36]);
    lines.set(38, lines.sum({32, 37}));
}

void soleProprietorProfitAndLoss(CompanyData& d) {
    DetailRows rows(d.KojinDetailTablePL.Amount);
    TextLines lines(d.KojinDetailListPL.Amount);

    groups(
        rows, lines,
        {{0, 0, 1, 0}, {1, 0, 1, 1}, {2, 0, 3, 3}, {3, 0, 2, 4}, {4, 0, 2, 6}, {5, 0, 7, 7}, {6, 0, 1, 9}});
    lines.set(2, lines.sum({0, 1}));
    // Line 5 (subcontracted labour included in line 4) is not part of the cost.
    lines.set(8, lines.sum({3, 4, 6, 7}));
    if (isNumeric(d.KojinDetailTablePL.Amount(3, 1)))
        lines.set(5, rows.cell(3, 1));
    lines.set(10, lines.sum({8, 9}));
    lines.set(11, lines[0] - lines[8]);
    lines.set(12, lines[1] - lines[9]);
    lines.set(13, lines.sum({11, 12}));

    groups(rows, lines,
           {{7, 0, 2, 14},
            {8, 0, 1, 15},
            {9, 0, 1, 16},
            {10, 0, 2, 17},
            {11, 0, 2, 18},
            {12, 0, 3, 19},
            {13, 0, 3, 20},
            {14, 0, 3, 21},
            {15, 0, 1, 22},
            {16, 0, 2, 23},
            {17, 0, 1, 24},
            {18, 0, 3, 25},
            {19, 0, 0, 26},
            {20, 0, 2, 27},
            {21, 0, 2, 28},
            {22, 0, 8, 29}});
    lines.set(30, lines.range(14, 29));
    lines.set(31, lines[13] - lines[30]);

    groups(rows, lines, {{23, 0, 1, 32}, {24, 0, 1, 33}, {25, 0, 2, 35}, {26, 0, 5, 36}});
    lines.set(34, lines.sum({32, 33}));
    lines.set(37, lines.sum({35, 36}));
    lines.set(38, lines[31] + lines[34] - lines[37]);
}

// The counterpart of DetailRows::rows for Tagged values; `last` is included and must lie inside
// the array.
template <std::size_t N>
double values(const std::array<Tagged, N>& group, std::size_t first, std::size_t last) {
    double total = 0;
    for (std::size_t i = first; i <= last; ++i)
        total += NumVar(group[i]);
    return total;
}

void costReport(CompanyData& d) {
    const GenkaDetailData& g = d.GenkaDetail;
    auto& list = d.GenkaDetailList.Value;
    const auto material = [&](std::size_t i) { return NumVar(g.Group1.Value[i]); };
    // Opening stock, purchases, temporary materials, less closing stock, other.
    list[0] = Tagged(material(0) + material(1) + material(2) - material(3) + material(4));
    list[1] = Tagged(values(g.Group2.Value, 0, 14));
    list[2] = Tagged(values(g.Group2.Value, 11, 14));
    list[3] = Tagged(values(g.Group3.Value, 0, 3));
    list[4] = Tagged(values(g.Group4.Value, 0, 36));
    list[5] = Tagged(values(g.Group4.Value, 12, 20));
    list[30] = d.HojinZaimu[0].GenkaValue[30];
}

void profitAppropriation(CompanyData& d) {
    auto& list = d.RiekiDetailList.Value;
    for (std::size_t line = 0; line < list.size(); ++line)
        list[line] = d.RiekiDetailValues.Value(line, 0);
    // Reads the list being built and not the source, so v(4) below returns the sum just stored.
    const auto v = [&](std::size_t line) { return NumVar(list[line]); };

    // The unappropriated profit: the base period's balance-sheet cell (thousand yen) when it is
    // not 0, else the line of the detailed balance sheet (yen).
    const double cell = NumVar(d.HojinZaimu[0].BSValue[105]);
    const double unappropriated = cell != 0 ? 1000 * cell : NumText(d.ZaimuDetailList151.Amount[90]);

    list[4] = Tagged(v(1) + v(2) + v(3));
    list[5] = Tagged(unappropriated + v(4));
    list[13] = Tagged(v(6) + v(7) + v(8) + v(9) + v(10) + v(11) + v(12));
    list[20] = Tagged(v(14) + v(15) + v(16) + v(17) + v(18) + v(19));
    list[21] = Tagged(unappropriated + v(4) - v(13) + v(20));
}

void sideBusinessCost(CompanyData& d) {
    auto& list = d.KengyoDetailList.Value;
    for (std::size_t line = 0; line < list.size(); ++line)
        list[line] = d.KengyoDetail.Value(line, 0);
    const auto v = [&](std::size_t line) { return NumVar(list[line]); };

    list[10] = Tagged(v(6) + v(7) + v(8));
    list[12] = Tagged(v(10) + v(11));
    list[14] = Tagged(v(12) - v(13));
    list[2] = Tagged(v(14));
    list[3] = Tagged(v(0) + v(1) + v(2));
    list[5] = Tagged(v(3) - v(4));
}

} // namespace

void CalcZaimuDetails(CompanyData& d) {
    // Clearing first means a statement that fails midway shows empty lines and not sums of an
    // earlier run. The lists of profitAppropriation and sideBusinessCost are absent because those
    // functions overwrite every line themselves.
    bestEffort([&] {
        d.ZaimuDetailList151 = {};
        d.ZaimuDetailList101 = {};
        d.KojinDetailListBS = {};
        d.KojinDetailListPL = {};
        d.GenkaDetailList = {};
    });
    bestEffort([&] { corporateBalanceSheet(d); });
    bestEffort([&] { corporateProfitAndLoss(d); });
    bestEffort([&] { soleProprietorBalanceSheet(d); });
    bestEffort([&] { soleProprietorProfitAndLoss(d); });
    bestEffort([&] { costReport(d); });
    bestEffort([&] { profitAppropriation(d); });
    bestEffort([&] { sideBusinessCost(d); });
}

} // namespace nv
