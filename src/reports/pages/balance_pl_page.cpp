/*
 * Draws the balance-sheet or profit-and-loss page from three parts: a plan of positions, a set of
 * columns and a source of rows. LabelItemColumns and CloseItemGroups finish the columns first,
 * because a page takes them over at construction and only reads them afterwards. pageCount,
 * logicalPage and layoutPage each raise the row count to at least 1 and must go on doing so alike,
 * or page numbers, paper size and drawn rows would disagree. layoutPage asks the row source for
 * texts and numbers and leaves a cell blank where there is none.
 */
#include "reports/pages/balance_pl_page.h"

#include "reports/pages/report_formats.h"
#include "reports/pages/sim_report_frame.h"

#include <algorithm>

namespace nv {

namespace {

constexpr double Inset = 56.7; // numbers end 1 mm inside their column
constexpr double ValuePoints = 11;

// A sum of the values there are; nullopt when there is none.
std::optional<std::int64_t> add(std::optional<std::int64_t> sum, std::optional<std::int64_t> value) {
    // A missing value leaves the sum as it was, so a column with no values stays nullopt and
    // prints blank, not 0. A sum of 5 and -5 is a real 0 and still counts as a value.
    if (!value)
        return sum;
    return sum.value_or(0) + *value;
}

} // namespace

// Only the first item of a column is compared, and a column without items, such as the tax column,
// never matches. The label spans from the first match to the last, so matching columns should be
// adjacent: with first items 2, 5 and 9 and the range 3 to 9 it covers columns 1 and 2.
void LabelItemColumns(BalancePlColumns& out, const QString& text, int from, int to) {
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t j = 0; j < out.columns.size(); ++j) {
        const std::vector<int>& members = out.columns[j].members;
        if (!members.empty() && members.front() >= from && members.front() <= to) {
            if (!first)
                first = j;
            last = j;
        }
    }
    if (first)
        out.groups.push_back({text, *first, last});
}

// Columns of groups A, A, B get false, true, true. A column without items keeps its flag and also
// ends the run to its left, and groupOf is called only for columns that have a first item.
void CloseItemGroups(BalancePlColumns& out, const std::function<int(int item)>& groupOf) {
    std::vector<BalancePlColumn>& columns = out.columns;
    for (std::size_t j = 0; j < columns.size(); ++j) {
        if (columns[j].members.empty())
            continue;
        const bool next = j + 1 < columns.size() && !columns[j + 1].members.empty();
        columns[j].closesGroup =
            !next || groupOf(columns[j + 1].members.front()) != groupOf(columns[j].members.front());
    }
}

// The rows must not be null: pageCount and layoutPage use them without a test.
BalancePlPage::BalancePlPage(BalancePlPlan plan, BalancePlColumns columns,
                             std::unique_ptr<BalancePlRows> rows, double baseWidth)
    : m_plan(std::move(plan)), m_columns(std::move(columns)), m_rows(std::move(rows)),
      m_baseWidth(baseWidth) {}

std::int32_t BalancePlPage::pageCount(const SimReportContext& context) const {
    return ReportPageCount(m_rows->count(), std::max(1, context.rows));
}

// Adds up the same widths layoutPage uses to place the columns, so the right edge of the box meets
// the last column.
double BalancePlPage::tableWidth(bool rankView) const {
    double width = (rankView ? 4 : 3) * m_plan.fixedWidth;
    for (const BalancePlColumn& c : m_columns.columns)
        width += c.width;
    return width;
}

QSizeF BalancePlPage::logicalPage(const SimReportContext& context) const {
    const double r = std::max(1, context.rows);
    // A table wider than the kind's page would run off the paper: the page grows to hold it, with
    // the table's left margin on its right too.
    const double needed = 2 * m_plan.left + tableWidth(context.rankView);
    // The height grows by about 268.04 a row, a little more than the 265.97 of a printed row. With
    // 50 rows the page is 1134 + 55 * 268.04 = 15876 high and the box takes 14628.35 of it.
    return {std::max(m_baseWidth, needed), 1134 + (r + 5) * 14742.0 / 55};
}

void BalancePlPage::layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const {
    const BalancePlPlan& plan = m_plan;
    const BalancePlRows& rows = *m_rows;
    const bool grade = context.rankView;
    const int fixed = grade ? 4 : 3;
    const std::int32_t r = std::max(1, context.rows);
    const double x0 = plan.left;
    const double fw = plan.fixedWidth;
    const double tw = tableWidth(grade);
    const double itemsLeft = x0 + fixed * fw;
    // Left edges run parallel to the columns: lefts[j] belongs to columns[j] for headings, values
    // and rules alike.
    std::vector<double> lefts;
    for (double x = itemsLeft; const BalancePlColumn& c : m_columns.columns) {
        lefts.push_back(x);
        x += c.width;
    }

    // Title block: the unit text and the page number share the subtitle's line when the item
    // columns are wider than two.  Else the page number has a line of its own at the right, whose
    // top reaches up beside the title: the title is then centred over the table left of it.
    const bool wide = tw > fw * fixed + 2 * m_columns.itemWidth;
    const QString pageNumber = ReportPageText(page);
    const double titleWidth = wide ? tw : tw - ReportTextWidth(pageNumber, 12) - Inset;
    out.textCenter(SimReportTitle(plan.kind), x0, wide ? plan.titleTopWide : plan.titleTopNarrow, titleWidth,
                   14)
        .bold = true;
    out.text(SimReportSubtitle(plan.kind), x0, plan.unitBottom, 12).bottomOnY = true;
    const QString unit = QStringLiteral("[金額単位:千円]");
    if (wide) {
        out.textRight(unit + plan.unitGap + pageNumber, x0 + tw, plan.unitBottom, 12).bottomOnY = true;
    } else {
        out.textRight(pageNumber, x0 + tw, plan.narrowPageBottom, 12).bottomOnY = true;
        out.textRight(unit, x0 + tw, plan.unitBottom, 12).bottomOnY = true;
    }

    // Headings of the fixed columns.
    const double hp = plan.headerPoints;
    out.textCenter(QStringLiteral("総合"), x0, plan.headerUpper, fw, hp);
    out.textCenter(QStringLiteral("順位"), x0, plan.headerLower, fw, hp);
    out.textCenter(QStringLiteral("評点"), x0 + fw, plan.headerOne, fw, hp);
    out.textCenter(QStringLiteral("P点"), x0 + 2 * fw, plan.headerUpper, fw, hp);
    // Without a trade (or its letter) the P column has no trade to name.
    if (const QString letter = TradeShortName(rows.trade()); !letter.isEmpty())
        out.textCenter(QStringLiteral("(") + letter + QStringLiteral(")"), x0 + 2 * fw, plan.headerLower, fw,
                       hp);
    if (grade)
        out.textCenter(QStringLiteral("格付"), x0 + 3 * fw, plan.headerOne, fw, hp);
    out.textCenter(QStringLiteral("現在値"), x0, plan.currentY, fw, hp);

    // Group labels and column headings.
    for (const BalancePlGroupLabel& g : m_columns.groups) {
        // Skips a label whose range is reversed or ends past the last column, because both ends
        // are used as indexes below. Without columns no label is drawn.
        if (g.first > g.last || g.last >= lefts.size())
            continue;
        const double span = lefts[g.last] + m_columns.columns[g.last].width - lefts[g.first];
        out.textCenter(g.text, lefts[g.first], m_columns.groupTop, span, m_columns.groupPoints);
    }
    for (std::size_t j = 0; j < m_columns.columns.size(); ++j)
        for (const BalancePlHeading& h : m_columns.columns[j].headings)
            out.textCenter(h.text, lefts[j], h.top, m_columns.columns[j].width, h.points);

    const auto value = [&](const QString& text, std::size_t j, double y) {
        const BalancePlColumn& c = m_columns.columns[j];
        out.textInCell(text, lefts[j], c.width, y, ValuePoints, Inset);
    };
    // Serves the current row and the case rows alike, since the row source takes Current as a row
    // number. A missing P leaves its cell blank.
    const auto pAndGrade = [&](std::int64_t row, double y) {
        const std::optional<std::int64_t> p = rows.p(row);
        out.textInCell(p ? QString::number(*p) : QString(), x0 + 2 * fw, fw, y, ValuePoints, Inset);
        if (grade)
            out.textCenter(rows.grade(row, context), x0 + 3 * fw, y, fw, ValuePoints);
    };

    // The current row.
    out.textInCell(rows.currentScore(), x0 + fw, fw, plan.currentY, ValuePoints, Inset);
    pAndGrade(BalancePlRows::Current, plan.currentY);
    for (std::size_t j = 0; j < m_columns.columns.size(); ++j) {
        const BalancePlColumn& c = m_columns.columns[j];
        std::optional<std::int64_t> amount;
        if (c.tax)
            amount = rows.currentTax();
        // Current amounts are looked up by item number (members), changes in the case rows by
        // position in the source's item list (listed). A column that merges items needs both lists
        // filled for the same items, or its amount and its changes would cover different sums.
        for (const int item : c.members)
            amount = add(amount, rows.currentAmount(item));
        if (amount)
            value(ReportAmountText(*amount), j, plan.currentY);
    }

    // One page of cases.
    const std::int64_t first = ReportFirstItem(page, r);
    for (std::int32_t k = 0; k < r; ++k) {
        const std::int64_t row = first + k;
        // The last page may be short: with first 20, 10 rows a page and 23 cases, rows 20 to 22
        // are drawn and row 23 ends the loop.
        if (row >= rows.count())
            break;
        // Counts from the top of the page, not from the first case, so each page starts at
        // firstRowY.
        const double y = plan.firstRowY + k * BalancePlRowStep;
        out.textInCell(rows.rank(row), x0, fw, y, ValuePoints, Inset);
        if (const std::optional<std::int64_t> score = rows.scoreChange(row))
            out.textInCell(ReportScoreChangeText(*score), x0 + fw, fw, y, ValuePoints, Inset);
        pAndGrade(row, y);
        for (std::size_t j = 0; j < m_columns.columns.size(); ++j) {
            const BalancePlColumn& c = m_columns.columns[j];
            std::optional<std::int64_t> change;
            if (c.tax)
                change = rows.taxChange(row);
            for (const std::size_t listed : c.listed)
                change = add(change, rows.itemChange(row, listed));
            if (change)
                value(ReportChangeText(*change), j, y);
        }
    }

    // The frame: R rows of rules on every page, also when fewer cases remain.
    const double height = (r + 5) * BalancePlRowStep;
    out.box(x0, plan.boxTop, tw, height, 2);
    out.line(x0, plan.thickRule, tw, 0, 2);
    out.line(x0, plan.bandRule, tw, 0, 1);
    out.line(x0, plan.currentRule, tw, 0, 1);
    for (std::int32_t k = 0; k < r; ++k)
        out.line(x0, plan.firstRowRule + k * BalancePlRowStep, tw, 0, 1);
    // The short verticals start at bandRule, below the top of the box, so their length is trimmed
    // separately. It uses the same r as the box and grows with it row for row.
    const double shortLength = (r + plan.shortRows) * BalancePlRowStep - plan.shortTrim;
    for (int c = 1; c < fixed; ++c)
        out.line(x0 + c * fw, plan.bandRule, 0, shortLength, 1);
    out.line(itemsLeft, plan.boxTop, 0, height, 2);
    for (std::size_t j = 0; j < m_columns.columns.size(); ++j) {
        const double right = lefts[j] + m_columns.columns[j].width;
        // A closing rule runs the full height because it also parts the group labels above
        // bandRule. The thin ones start below that band so as not to cut through a label that
        // spans several columns.
        if (m_columns.columns[j].closesGroup)
            out.line(right, plan.boxTop, 0, height, 2);
        else
            out.line(right, plan.bandRule, 0, shortLength, 1);
    }
    out.text(SimReportFootnote(context.useTables2006), plan.footnoteX, plan.footnoteBase + height + 100, 10);
}

} // namespace nv
