#include "reports/pages/statement_report_page.h"

#include "reports/pages/sim_report_frame.h"

#include <algorithm>
#include <cmath>

namespace nv {

namespace {

// Values end 1 mm inside their column's right edge.
constexpr double Inset = 56.7;
constexpr double BoxTop = 850;
// The rules below the box top count from the half twip the original frame starts at.
constexpr double RuleTop = 850.5;

QString ScoreText(double score) {
    return QString::number(static_cast<std::int64_t>(std::llround(score)));
}

} // namespace

StatementReport::StatementReport(const StatementMeasures& measures, StatementCases cases,
                                 std::vector<StatementAmount> amounts, StatementWindow window)
    : m_measures(measures), m_cases(std::move(cases)), m_amounts(std::move(amounts)),
      m_window(std::move(window)) {}

std::int32_t StatementReport::kind() const {
    return m_measures.kind;
}

std::int32_t StatementReport::pageCount(const SimReportContext& context) const {
    return ReportPageCount(m_cases.count, context.rows);
}

double StatementReport::left(const SimReportContext& context) const {
    return context.rankView ? m_measures.leftGraded : m_measures.left;
}

double StatementReport::width(const SimReportContext& context) const {
    const int fixed = context.rankView ? 4 : 3;
    return fixed * m_measures.fixedWidth + m_measures.taxWidth +
           static_cast<double>(m_amounts.size()) * m_measures.amountWidth;
}

QSizeF StatementReport::logicalPage(const SimReportContext& context) const {
    QSizeF page = SimPageSize(m_measures.kind, context.rows);
    // An item set longer than the page is wide would be cut at the paper's edge: the page grows
    // to hold the table with the same margin on its right as on its left.
    const double right = left(context) + width(context);
    if (right > page.width())
        page.setWidth(right + left(context));
    return page;
}

void StatementReport::layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const {
    const StatementMeasures& m = m_measures;
    const std::int32_t rows = std::max(0, context.rows);
    const bool graded = context.rankView;
    const double x0 = left(context);
    const double tableWidth = width(context);
    const double fw = m.fixedWidth;
    const double rankX = x0;
    const double scoreX = x0 + fw;
    const double pX = x0 + 2 * fw;
    const double gradeX = x0 + 3 * fw;
    const double taxX = x0 + (graded ? 4 : 3) * fw;
    const double amountsX = taxX + m.taxWidth;
    const double amountWidth = m.amountWidth;
    const auto amountX = [&](std::size_t j) { return amountsX + static_cast<double>(j) * amountWidth; };

    // Title block.
    out.textCenter(SimReportTitle(m.kind), x0, 170.1, tableWidth, 14).bold = true;
    out.text(SimReportSubtitle(m.kind), x0, 793.8, 12).bottomOnY = true;
    out.textRight(ReportUnitPageText(page), x0 + tableWidth, 793.8, 12).bottomOnY = true;

    // Headings of the fixed columns and of the tax column.
    const double hp = m.headingPoints;
    out.textCenter(QStringLiteral("総合"), rankX, m.upperY, fw, hp);
    out.textCenter(QStringLiteral("順位"), rankX, m.lowerY, fw, hp);
    out.textCenter(QStringLiteral("評点"), scoreX, m.oneLineY, fw, hp);
    out.textCenter(QString::fromUtf16(m.pHeading), pX, m.upperY, fw, hp);
    if (m_window.tradeSlot >= 0)
        out.textCenter(TradeLetterInBrackets(m_window.tradeSlot), pX, m.lowerY, fw, hp);
    if (graded)
        out.textCenter(QStringLiteral("格付"), gradeX, m.oneLineY, fw, hp);
    // The current row's texts stand in the middle of its band, between the heading rule and the
    // rule under it: lower, the commas of the amounts ran into that rule.
    const double currentTop = m.headerRule;
    const double currentBand = m.currentRule - m.headerRule;
    out.textCenter(QStringLiteral("現在値"), rankX, currentTop, fw, m.currentLabelPoints).middleHeight =
        currentBand;
    out.textCenter(QStringLiteral("税額"), taxX, m.upperY, m.taxWidth, hp);
    out.textCenter(m_window.retainedTax ? QStringLiteral("(留保金課税あり)")
                                        : QStringLiteral("(留保金課税なし)"),
                   taxX, m.lowerY, m.taxWidth, m.taxNotePoints);

    // Amount headings: a blank label leaves its heading empty.
    for (std::size_t j = 0; j < m_amounts.size(); ++j) {
        const StatementAmount& a = m_amounts[j];
        if (a.heading.lower.isEmpty()) {
            if (!a.heading.upper.trimmed().isEmpty())
                out.textCenter(a.heading.upper, amountX(j), m.oneLineY, amountWidth, m.labelPoints);
            continue;
        }
        out.textCenter(a.heading.upper, amountX(j), m.upperY, amountWidth, m.labelPoints);
        out.textCenter(a.heading.lower, amountX(j) - a.lowerShift, m.lowerY, amountWidth, m.labelPoints);
    }

    // The row of current values.
    const double vp = m.valuePoints;
    const auto pAndGrade = [&](std::optional<int> p, double y, double middle) {
        if (!p)
            return;
        out.textInCell(QString::number(*p), pX, gradeX - pX, y, vp, Inset).middleHeight = middle;
        if (graded)
            out.textCenter(ReportGrade(context, m_window.tradeSlot, *p), gradeX, y, fw, vp).middleHeight =
                middle;
    };
    out.textInCell(ScoreText(m_cases.curScore), scoreX, pX - scoreX, currentTop, vp, Inset).middleHeight =
        currentBand;
    pAndGrade(m_window.currentP, currentTop, currentBand);
    out.textInCell(ReportAmountText(ReportWhole(m_window.tax)), taxX, m.taxWidth, currentTop, vp, Inset)
        .middleHeight = currentBand;
    for (std::size_t j = 0; j < m_amounts.size(); ++j)
        out.textInCell(m_amounts[j].current, amountX(j), amountWidth, currentTop, vp, Inset).middleHeight =
            currentBand;

    // A row per case of the page.
    const std::int64_t first = ReportFirstItem(page, rows);
    for (std::int32_t k = 1; k <= rows; ++k) {
        const std::int64_t c = first + k - 1;
        if (c >= m_cases.count)
            break;
        // Every value of the row stands in the middle of the row's rules, commas and all.
        const double y = RuleTop + (k + m.caseRuleRows) * m.step;
        const auto inRow = [&](ReportText& t) { t.middleHeight = m.step; };
        if (m_cases.rank)
            inRow(out.textInCell(QString::number(m_cases.rank(c)), x0, fw, y, vp, Inset));
        if (m_cases.score) {
            const auto change = static_cast<std::int64_t>(std::llround(m_cases.score(c) - m_cases.curScore));
            inRow(out.textInCell(ReportScoreChangeText(change), scoreX, pX - scoreX, y, vp, Inset));
        }
        if (static_cast<std::size_t>(c) < m_window.casePs.size())
            pAndGrade(m_window.casePs[static_cast<std::size_t>(c)], y, m.step);
        if (m_cases.taxChange)
            if (const std::optional<std::int64_t> tax = m_cases.taxChange(c))
                inRow(out.textInCell(ReportChangeText(*tax), taxX, m.taxWidth, y, vp, Inset));
        for (std::size_t j = 0; j < m_amounts.size(); ++j)
            if (m_amounts[j].change)
                if (const std::optional<std::int64_t> value = m_amounts[j].change(c))
                    inRow(out.textInCell(ReportChangeText(*value), amountX(j), amountWidth, y, vp, Inset));
    }

    // Frame: every rule of the R rows, also where fewer cases remain.
    const double height = (rows + m.boxRows) * m.step;
    out.box(x0, BoxTop, tableWidth, height, 2);
    out.line(x0, m.headerRule, tableWidth, 0, 2);
    out.line(x0, m.currentRule, tableWidth, 0, 1);
    for (std::int32_t k = 1; k <= rows; ++k)
        out.line(x0, RuleTop + (k + m.caseRuleRows) * m.step, tableWidth, 0, 1);
    // Thin rules inside the fixed columns; thick ones from the last fixed column on.
    out.line(scoreX, BoxTop, 0, height, 1);
    out.line(pX, BoxTop, 0, height, 1);
    if (graded)
        out.line(gradeX, BoxTop, 0, height, 1);
    out.line(taxX, BoxTop, 0, height, 2);
    for (std::size_t j = 0; j < m_amounts.size(); ++j)
        out.line(amountX(j), BoxTop, 0, height, 2);

    out.text(SimReportFootnote(context.useTables2006), x0, RuleTop + height + 100, 10);
}

} // namespace nv
