#include "reports/pages/kojisel_report.h"

#include "model/string_table.h"
#include "model/trade_slots.h"
#include "reports/pages/sim_report_frame.h"
#include "simulation/core/simulation_records.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"

#include <algorithm>
#include <array>

namespace nv {

namespace {

QString amountText(const Tagged& value) {
    const auto whole = ReportWhole(value);
    return whole ? ReportAmountText(*whole) : QString();
}

QString changeText(const Tagged& value) {
    const auto whole = ReportWhole(value);
    return whole ? ReportChangeText(*whole) : QString();
}

// The grade of P for an official trade code (a sub-trade takes its parent's table).
QString grade(const SimReportContext& context, std::int16_t code, int p) {
    return ReportGrade(context, code / 10 - 1, p);
}

} // namespace

KojiSelReport::KojiSelReport(const KojiSelSimSetData& set, const std::vector<KojiSelSimCaseData>& cases,
                             std::int64_t tax, bool retainedTax)
    : m_set(set), m_cases(cases), m_tax(tax), m_retainedTax(retainedTax) {}

std::int32_t KojiSelReport::kind() const {
    return SimKinds::KojiSel;
}

std::int32_t KojiSelReport::pageCount(const SimReportContext& context) const {
    return ReportPageCount(m_set.Count, context.rows);
}

QSizeF KojiSelReport::logicalPage(const SimReportContext& context) const {
    return SimPageSize(SimKinds::KojiSel, context.rows);
}

void KojiSelReport::layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const {
    const std::int32_t n = std::max(1, context.rows);
    constexpr double X0 = 567;
    constexpr double Q = 14175.0 / 55;
    const KojiSelSimSetData& set = m_set;
    const std::vector<KojiSelTrade> priority = KojiSelPriority(set);
    const std::vector<std::size_t> shown = KojiSelShownPositions(set);
    const int works = std::clamp<int>(set.WorkCount, 0, KojiSelWorks);
    const bool rv = context.rankView;
    const double rankW = rv ? 453.6 : 567;
    const double pW = rv ? 453.6 : 567;
    const double gradeW = 453.6;
    constexpr double TaxW = 793.8;
    const double workW = rv ? 340.2 : 396.9;
    const double itemW = rv ? 963.9 : 1247.4;
    const double tradeGroup = shown.size() * (pW + (rv ? gradeW : 0));
    const double xTax = X0 + rankW + tradeGroup;
    const double xWorks = xTax + TaxW;
    const double xItems = xWorks + works * workW;
    const double width = xItems + 9 * itemW - X0;

    out.textCenter(SimReportTitle(SimKinds::KojiSel), X0, 340.2, width, 14).bold = true;
    out.text(SimReportSubtitle(SimKinds::KojiSel), X0, 1077.3, 12).bottomOnY = true;
    out.textRight(QString::number(page) + QStringLiteral("ページ"), X0 + width, 1077.3, 12).bottomOnY = true;

    // Heading block.
    const double hs = rv ? 8.1 : 9;
    constexpr double First = 1237.091;
    constexpr double Upper = 1546.3636;
    constexpr double Lower = 1752.5454;
    constexpr double OneLine = 1623.6818;
    if (tradeGroup > 0)
        out.textCenter(QStringLiteral("評点Ｐ"), X0 + rankW, First, tradeGroup, hs);
    out.textCenter(QStringLiteral("税額"), xTax, First, TaxW, hs);
    if (works > 0)
        out.textCenter(QStringLiteral("工事"), xWorks, First, works * workW, hs);
    out.textCenter(QStringLiteral("項目"), xItems, First, 9 * itemW, hs);
    out.textCenter(QStringLiteral("総合"), X0, Upper, rankW, hs);
    out.textCenter(QStringLiteral("順位"), X0, Lower, rankW, hs);
    out.textCenter(QStringLiteral("(留保金"), xTax, Upper, TaxW, 8);
    out.textCenter(m_retainedTax ? QStringLiteral("課税あり)") : QStringLiteral("課税なし)"), xTax, Lower,
                   TaxW, 8);
    const QString shortNames = LoadResString(750);
    const auto pLeft = [&](std::size_t j) { return X0 + rankW + j * (pW + (rv ? gradeW : 0)); };
    for (std::size_t j = 0; j < shown.size(); ++j) {
        const std::int16_t code = priority[shown[j]].code;
        out.textCenter(GyosyuCodeText(code), pLeft(j), Upper, pW, hs);
        out.textCenter(shortNames.mid(GyosyuIndexFromCode(code), 1), pLeft(j), Lower, pW, hs);
        if (rv)
            out.textCenter(QStringLiteral("格付"), pLeft(j) + pW, OneLine, gradeW, hs);
    }
    for (int l = 0; l < works; ++l)
        out.textCenter(LoadResString(41502 + set.WorkIndex[static_cast<std::size_t>(l)]), xWorks + l * workW,
                       OneLine, workW, hs);
    struct Heading {
        const char16_t* upper;
        const char16_t* lower;
    };
    static constexpr std::array<Heading, 9> items{{{u"完成工事高", nullptr},
                                                   {u"未成工事", u"受入金"},
                                                   {u"完成工事未収", u"入金・売掛金"},
                                                   {u"材料費・", u"外注費"},
                                                   {u"労務費・経費", nullptr},
                                                   {u"販売費及び", u"一般管理費"},
                                                   {u"未成工事", u"支出金"},
                                                   {u"工事未払金", u"・買掛金"},
                                                   {u"差引利益", nullptr}}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double x = xItems + i * itemW;
        if (items[i].lower == nullptr) {
            out.textCenter(QString::fromUtf16(items[i].upper), x, OneLine, itemW, hs);
        } else {
            out.textCenter(QString::fromUtf16(items[i].upper), x, Upper, itemW, hs);
            out.textCenter(QString::fromUtf16(items[i].lower), x, Lower, itemW, hs);
        }
    }

    // Current row.
    constexpr double CurrentY = 2108.209;
    out.textCenter(rv ? QStringLiteral("現在") : QStringLiteral("現在値"), X0, CurrentY, rankW, hs);
    for (std::size_t j = 0; j < shown.size(); ++j) {
        if (j < set.CurP.size()) {
            out.textRight(QString::number(set.CurP[j]), pLeft(j) + pW - 56.7, CurrentY, 9);
            if (rv)
                out.textCenter(grade(context, priority[shown[j]].code, set.CurP[j]), pLeft(j) + pW, CurrentY,
                               gradeW, 9);
        }
    }
    out.textRight(ReportAmountText(m_tax), xTax + TaxW - 56.7, CurrentY, 9);
    for (std::size_t i = 0; i < KojiSelAmounts; ++i)
        out.textRight(amountText(set.Current[i]), xItems + (i + 1) * itemW - 56.7, CurrentY, 9);

    // Case rows.
    const std::int64_t count = std::min<std::int64_t>(set.Count, static_cast<std::int64_t>(m_cases.size()));
    for (std::int32_t r = 1; r <= n; ++r) {
        const std::int64_t index = static_cast<std::int64_t>(page - 1) * n + r - 1;
        if (index >= count)
            break;
        const KojiSelSimCaseData& c = m_cases[static_cast<std::size_t>(index)];
        const double y = 2467.9963642467155 + (r - 1) * Q;
        out.textRight(QString::number(c.Rank), X0 + rankW - 56.7, y, 9);
        for (std::size_t j = 0; j < shown.size(); ++j) {
            const int p = c.P[shown[j]];
            out.textRight(QString::number(p), pLeft(j) + pW - 56.7, y, 9);
            if (rv)
                out.textCenter(grade(context, priority[shown[j]].code, p), pLeft(j) + pW, y, gradeW, 9);
        }
        out.textRight(changeText(c.TaxDelta), xTax + TaxW - 56.7, y, 9);
        for (int l = 0; l < works; ++l) {
            const auto w = static_cast<std::size_t>(
                std::clamp<int>(set.WorkIndex[static_cast<std::size_t>(l)], 0, KojiSelWorks - 1));
            out.textCenter(c.Choice[w] != 0 ? QStringLiteral("○") : QStringLiteral("×"), xWorks + l * workW,
                           y, workW, 9);
        }
        for (std::size_t i = 0; i < KojiSelAmounts; ++i)
            out.textRight(changeText(c.Delta[i]), xItems + (i + 1) * itemW - 56.7, y, 9);
    }

    // Frame.
    const double height = (n + 5) * Q;
    constexpr double Below = 1469.0454545454545;
    const double shortLine = height - 335.0454545454545;
    out.box(X0, 1134, width, height, 2);
    out.line(X0, 1984.5, width, 0, 2);
    out.line(X0, 2377.2763630260124, width, 0, 1);
    out.line(X0, 1134 + 5 * Q, width, 0, 1);
    out.line(X0, Below, width, 0, 1);
    for (int k = 1; k <= n + 1; ++k)
        out.line(X0, 1134 + (k + 4) * Q, width, 0, 1);
    out.line(X0 + rankW, 1134, 0, height, 2);
    std::vector<double> tradeEdges;
    for (std::size_t j = 0; j < shown.size(); ++j) {
        tradeEdges.push_back(pLeft(j) + pW);
        if (rv)
            tradeEdges.push_back(pLeft(j) + pW + gradeW);
    }
    for (std::size_t e = 0; e < tradeEdges.size(); ++e) {
        if (e + 1 < tradeEdges.size())
            out.line(tradeEdges[e], Below, 0, shortLine, 1);
        else
            out.line(tradeEdges[e], 1134, 0, height, 1);
    }
    out.line(xWorks, 1134, 0, height, 2);
    for (int l = 1; l < works; ++l)
        out.line(xWorks + l * workW, Below, 0, shortLine, 1);
    if (works > 0)
        out.line(xItems, 1134, 0, height, 2);
    for (int i = 1; i <= 9; ++i)
        out.line(xItems + i * itemW, Below, 0, shortLine, 1);
    out.text(SimReportFootnote(context.useTables2006), X0, 1134 + height + 100, 10);
}

} // namespace nv
