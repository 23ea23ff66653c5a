#include "reports/pages/staff_reports.h"

#include "reports/pages/report_formats.h"
#include "reports/pages/sim_report_frame.h"
#include "simulation/core/simulation_state.h"
#include "simulation/trade/gijyutu/gijyutu_search.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nv {

namespace {

constexpr double Mm = 56.7;
constexpr int RosterLines = 20;
constexpr double RosterTop = 3969;
constexpr double Row = 405;

int rosterPages(const WorkingData* work) {
    return std::clamp<int>(work->GijyutuListPages, 0, static_cast<int>(work->GijyutuList.size()));
}

// A pair of trade numbers: "05 12", "05 ", " ".
QString pairText(const std::vector<GijyutuSimCodePage>& pages, int page, int line) {
    if (page < 0 || static_cast<std::size_t>(page) >= pages.size())
        return QStringLiteral(" ");
    const GijyutuSimCodePage& codes = pages[static_cast<std::size_t>(page)];
    return ReportTwoDigits(codes(0, static_cast<std::size_t>(line))) + QLatin1Char(' ') +
           ReportTwoDigits(codes(1, static_cast<std::size_t>(line)));
}

} // namespace

// ---- technical staff --------------------------------------------------------------------------

GijyutuReport::GijyutuReport(const SimulationState& state, const WorkingData& work)
    : m_state(state), m_work(work) {}

std::int32_t GijyutuReport::kind() const {
    return SimKinds::Gijyutu;
}

std::int32_t GijyutuReport::pageCount(const SimReportContext& context) const {
    return ReportPageCount(static_cast<std::int64_t>(RosterLines) * rosterPages(&m_work), context.rows, 2);
}

QSizeF GijyutuReport::logicalPage(const SimReportContext& context) const {
    const QSizeF page = SimPageSize(SimKinds::Gijyutu, context.rows);
    const double blocksBottom = RosterTop + (std::max(1, context.rows) + 2) * Row;
    return {page.width(), std::max(page.height(), blocksBottom + 170.1)};
}

void GijyutuReport::layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const {
    const std::int32_t n = std::max(1, context.rows);
    constexpr double X0 = 567;
    constexpr double Right = 11226.6; // the end of the summary's columns
    out.textCenter(SimReportTitle(SimKinds::Gijyutu), X0, 283.5, Right - X0, 14).bold = true;
    out.textRight(QString::number(page) + QStringLiteral("ページ"), Right, 793.8, 12);

    // Summary of the chosen trades.
    static constexpr std::array<double, 4> summaryCols{1020.6, 3402, 3118.5, 3118.5};
    static constexpr std::array<const char16_t*, 4> summaryHeads{
        u"優先度", u"工事の種類", u"Ｚ(変更後←変更前)", u"数値(変更後←変更前)"};
    double x = X0;
    for (std::size_t c = 0; c < summaryCols.size(); ++c) {
        out.textCenter(QString::fromUtf16(summaryHeads[c]), x, 1190.7, summaryCols[c], 12);
        x += summaryCols[c];
    }
    {
        const SimulationState& s = m_state;
        const int chosen = std::clamp<int>(s.GijyutuSimGyosyu[5], 0, 5);
        for (int i = 0; i < chosen; ++i) {
            const int number = s.GijyutuSimGyosyu[static_cast<std::size_t>(i)];
            if (number < 1 || number > TradeCount)
                continue;
            const auto slot = static_cast<std::size_t>(number - 1);
            const double y = 1134 + Row * (i + 1) + Mm;
            out.textRight(QString::number(i + 1), 1530.9, y, 12);
            out.text(GijyutuTradeText(number), 1644.3, y, 12);
            out.text(QString::number(s.GijyutuSimZAfter[slot]) + QStringLiteral("←") +
                         QString::number(s.GijyutuSimZBefore[slot]),
                     5046.3, y, 12);
            out.text(QString::number(s.GijyutuSimValAfter[slot]) + QStringLiteral("←") +
                         QString::number(s.GijyutuSimValBefore[slot]),
                     8164.8, y, 12);
        }
    }
    out.box(X0, 1134, 10489.5, 2430, 2);
    out.line(X0, 1539, 10489.5, 0, 2);
    for (double y : {1944.0, 2349.0, 2754.0, 3159.0})
        out.line(X0, y, 10489.5, 0, 1);
    out.line(1587.6, 1134, 0, 2430, 2);
    out.line(4989.6, 1134, 0, 2430, 1);
    out.line(8108.1, 1134, 0, 2430, 1);

    // Roster blocks.
    constexpr double BlockPitch = 6237;
    constexpr double BlockWidth = 5670;
    const int pages = rosterPages(&m_work);
    std::int64_t lineIndex = 2LL * n * (page - 1);
    int rosterPage = static_cast<int>(std::min<std::int64_t>(lineIndex / RosterLines, pages));
    int line = static_cast<int>(lineIndex % RosterLines);
    bool ended = rosterPage >= pages;
    for (int block = 0; block < 2; ++block) {
        const double bx = X0 + block * BlockPitch;
        out.textCenter(QStringLiteral("頁"), bx, 4171, 567, 12);
        out.textCenter(QStringLiteral("行"), bx + 567, 4171, 567, 12);
        out.textCenter(QStringLiteral("名　前"), bx + 1134, 4171, 2268, 12);
        out.textCenter(QStringLiteral("業種コード"), bx + 3402, 4025.7, 2268, 12);
        out.textCenter(QStringLiteral("変更後"), bx + 3402, 4430.7, 1134, 12);
        out.textCenter(QStringLiteral("変更前"), bx + 4536, 4430.7, 1134, 12);
        for (int r = 1; r <= n && !ended; ++r) {
            if (line > RosterLines - 1) {
                line = 0;
                ++rosterPage;
                if (rosterPage >= pages) {
                    ended = true;
                    break;
                }
            }
            const double y = RosterTop + Row * (r + 1) + Mm;
            out.textRight(QString::number(rosterPage + 1), bx + 567 - Mm, y, 12);
            out.textRight(QString::number(line + 1), bx + 1134 - Mm, y, 12);
            const QString name =
                m_work.GijyutuList[static_cast<std::size_t>(rosterPage)][static_cast<std::size_t>(line)]
                    .LineName;
            out.text(name, bx + 1134 + Mm, y, 12);
            out.text(pairText(m_state.GijyutuSimNewCode, rosterPage, line), bx + 3402 + Mm, y, 12);
            out.text(pairText(m_state.GijyutuSimOldCode, rosterPage, line), bx + 4536 + Mm, y, 12);
            ++line;
        }
        const double height = (n + 2) * Row;
        out.box(bx, RosterTop, BlockWidth, height, 2);
        out.line(bx, 4779, BlockWidth, 0, 2);
        for (int l = 3; l <= n + 1; ++l)
            out.line(bx, RosterTop + Row * l, BlockWidth, 0, 1);
        out.line(bx + 567, RosterTop, 0, height, 1);
        out.line(bx + 1134, RosterTop, 0, height, 2);
        out.line(bx + 3402, RosterTop, 0, height, 1);
        out.line(bx + 4536, 4779, 0, RosterTop + height - 4779, 1);
    }
}

// ---- employee count ---------------------------------------------------------------------------

SyokuinReport::SyokuinReport(const SyokuinSimSetData& set, const std::vector<SyokuinSimCaseData>& cases,
                             std::vector<std::optional<std::int32_t>> casePs, int trade)
    : m_set(set), m_cases(cases), m_p(std::move(casePs)), m_trade(trade) {}

std::int32_t SyokuinReport::kind() const {
    return SimKinds::Syokuin;
}

std::int32_t SyokuinReport::pageCount(const SimReportContext& context) const {
    return ReportPageCount(m_set.Count, context.rows, 2);
}

QSizeF SyokuinReport::logicalPage(const SimReportContext& context) const {
    return SimPageSize(SimKinds::Syokuin, context.rows);
}

std::optional<std::int32_t> SyokuinReport::pOfCase(std::int64_t index) const {
    for (std::int64_t i = std::min<std::int64_t>(index, static_cast<std::int64_t>(m_p.size()) - 1); i >= 0;
         --i)
        if (m_p[static_cast<std::size_t>(i)])
            return m_p[static_cast<std::size_t>(i)];
    return std::nullopt;
}

void SyokuinReport::layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const {
    const std::int32_t n = std::max(1, context.rows);
    constexpr double Q = 17010.0 / 53;
    const bool rv = context.rankView;
    const double x0 = rv ? 170.1 : 737.1;
    std::vector<double> cols{1077.3, 1530.9, 1530.9, 1077.3, 1077.3};
    if (rv)
        cols.push_back(567);
    double blockWidth = 0;
    for (double w : cols)
        blockWidth += w;
    const double width = 2 * blockWidth + 170.1;

    out.textCenter(SimReportTitle(SimKinds::Syokuin), x0, 283.5, width, 14).bold = true;
    out.text(SimReportSubtitle(SimKinds::Syokuin), x0, 1020.6, 12).bottomOnY = true;
    out.textRight(QString::number(page) + QStringLiteral("ページ"), x0 + width, 1020.6, 12).bottomOnY = true;

    const QString pHeading = QStringLiteral("Ｐ点(") + TradeShortName(m_trade) + QStringLiteral(")");
    std::vector<QString> heads{QStringLiteral("順位"), QStringLiteral("職員数(人)"),
                               QStringLiteral("増減人数(人)"), QStringLiteral("評点"), pHeading};
    if (rv)
        heads.push_back(QStringLiteral("格付"));
    const std::int64_t count = std::min<std::int64_t>(m_set.Count, static_cast<std::int64_t>(m_cases.size()));
    const double e = Q * (n + 1.5);
    for (int block = 0; block < 2; ++block) {
        const double bx = x0 + block * (blockWidth + 170.1);
        double cx = bx;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            out.textCenter(heads[c], cx, 1134, cols[c], 11).middleHeight = 481.4150943396226;
            cx += cols[c];
        }
        for (int r = 1; r <= n; ++r) {
            const std::int64_t index = 2LL * n * (page - 1) + static_cast<std::int64_t>(block) * n + r - 1;
            if (index >= count)
                break;
            const SyokuinSimCaseData& c = m_cases[static_cast<std::size_t>(index)];
            const double top = 1615.4150943396226 + (r - 1) * Q;
            std::vector<QString> values{QString::number(c.Rank), ReportAmountText(c.Staff),
                                        ReportChangeText(c.Delta),
                                        ReportChangeText(std::llround(c.Score - m_set.CurScore))};
            const std::optional<std::int32_t> p = pOfCase(index);
            const bool hasP = p.has_value();
            values.push_back(hasP ? QString::number(*p) : QString());
            double right = bx;
            for (std::size_t k = 0; k < values.size(); ++k) {
                right += cols[k];
                out.textRight(values[k], right - Mm, top, 13).middleHeight = Q;
            }
            if (rv && hasP)
                out.textCenter(ReportGrade(context, m_trade, *p), right, top, cols.back(), 13).middleHeight =
                    Q;
        }
        out.box(bx, 1134, blockWidth, e, 2);
        out.line(bx, 1615.4150943396226, blockWidth, 0, 2);
        for (int l = 1; l <= n - 1; ++l)
            out.line(bx, 1936.3584905660377 + (l - 1) * Q, blockWidth, 0, 1);
        double vx = bx;
        for (std::size_t c = 0; c < 5; ++c) { // after every column up to P
            vx += cols[c];
            out.line(vx, 1134, 0, e, c == 0 ? 2 : 1);
        }
    }
    out.text(SimReportFootnote(context.useTables2006), x0, 1134 + e + 100, 10);
}

} // namespace nv
