/*
 * Lays out finished scores and working data as grids for the notice: the P table by trade, the Y
 * ratios and their input amounts, and the X2 and W items, along with two figures for the notice's
 * head. Each builder sets sizes and labels, then values, then colours, and returns the PageGrid by
 * value. Scores are taken from NoticeData as they are; only some averages and shares are worked
 * out here for display. Steps wrapped in bestEffort leave their own cells empty on failure, so the
 * rest of the grid still appears. The P grid depends on its order of filling and clearing.
 */
#include "notice/pages/score_grids.h"

#include "model/best_effort.h"
#include "model/company_data.h"
#include "model/decimal.h"
#include "model/equity_average.h"
#include "model/numeric.h"
#include "model/score_common.h"
#include "model/staff_average.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "model/working_data.h"
#include "notice/pages/notice_format.h"

#include <utility>
#include <vector>

namespace nv {

namespace {

const QString Br = QStringLiteral("\n");

QString res(int number) {
    return LoadResString(number);
}

QString scoreText(int value) {
    return QString::number(value);
}

// Sets flag and text together so that they cannot disagree; when the score is missing, the value
// passed in is ignored.
void setScore(PageGrid& g, int row, int column, int value, bool missing) {
    PageCell& cell = g.cell(row, column);
    cell.missing = missing;
    cell.text = missing ? MissingScoreText() : scoreText(value);
}

// ---- page 1 ----

void layoutP(PageGrid& g) {
    // Sets what does not depend on the data: rows 0 and 1 are headings, 2 to 33 the trades and the
    // other works, 34 the total. Some second-row headings written here are replaced by BuildPGrid
    // once the averaging period is known.
    g.columnWidths = {300, 300, 2100, 1100, 1900, 1900, 1900, 810, 810, 810, 810, 810};
    g.rowHeights[0] = 420;
    g.rowHeights[1] = 450;
    g.rowHeights[34] = 600;
    g.mergeRow[0] = true;
    for (int c = 0; c < 12; ++c)
        g.columnAlign[static_cast<std::size_t>(c)] =
            (c >= 4 && c <= 6) || (c >= 8 && c <= 10) ? CellAlign::Right : CellAlign::Centre;
    g.setText(0, 0, res(2300));
    g.setText(1, 0, res(2301));
    g.setText(0, 1, res(2302));
    g.setText(1, 1, res(2303));
    g.setText(1, 2, res(2304) + Br + u' ');
    // The blank lines push the text to the bottom of the upper cell and the top of the lower one,
    // so the two halves read as one heading.
    g.setText(0, 3, u' ' + Br + res(2305));
    g.setText(1, 3, res(2306) + Br + u' ');
    // The same text across the columns of a row flagged for merging makes a single group heading;
    // columns 8 to 11 work the same way.
    for (int c = 4; c <= 7; ++c)
        g.setText(0, c, res(2307));
    g.setText(1, 5, res(2309));
    g.setText(1, 6, res(2310));
    g.setText(1, 7, res(2311) + Br + res(2312));
    for (int c = 8; c <= 11; ++c)
        g.setText(0, c, res(2313));
    g.setText(1, 8, res(2314));
    g.setText(1, 9, res(2315));
    g.setText(1, 10, res(2316));
    g.setText(1, 11, res(2317));
    for (int r = 2; r <= 33; ++r)
        g.setText(r, 2, res(4000 + r - 2));
    g.setText(34, 2, res(2318));
    g.setText(34, 3, res(2319));
    g.setText(34, 7, res(2320) + Br + res(2321) + Br + res(2322));
}

// Writes columns 4 to 7 of a row: earlier period, base year, average and X1. The slot picks the
// data and the row only the place, since the two follow different orders. Each amount has its own
// bestEffort, so one failure does not empty the others.
void fillAmounts(PageGrid& g, const NoticeData& data, int row, int slot) {
    const ScoreContext& ctx = data.context;
    const ShinsaData& shinsa = data.shinsa();
    const auto s = static_cast<std::size_t>(slot);
    // Only the other-works row goes through the format that may leave a cell empty; trades and
    // total use the plain grouped one.
    const auto format = [&](const Decimal& v) {
        return slot == SlotOther ? FormatGroupedOrEmpty(v) : FormatGrouped(v);
    };
    const bool three = data.threeYear();
    bestEffort([&] {
        Decimal v;
        // With a two-year average the earlier period is a single year, shown as stored. With three
        // years, column 4 stands for two years and shows half their sum, 1000 and 2001 giving
        // 1500.5 before rounding. The total then comes from GetKojidakaTotal instead of its own
        // stored years.
        if (!three) {
            v = NumDec(shinsa.Kojidaka(s, 1));
        } else if (slot == SlotTotal) {
            const auto total = GetKojidakaTotal(ctx);
            if (!total)
                throw StepFailed{};
            v = *total;
        } else {
            v = score::roundByMode(score::half(NumDec(shinsa.Kojidaka(s, 1)) + NumDec(shinsa.Kojidaka(s, 2))),
                                   ctx.options.Fraction[0]);
        }
        g.setText(row, 4, format(v));
    });
    bestEffort([&] { g.setText(row, 5, format(NumDec(data.work().KojidakaAmount[s]))); });
    bestEffort([&] {
        std::optional<Decimal> v;
        // The earlier total counts twice because it is one figure for two years: a base year of
        // 3000 and an earlier total of 1500 give (3000 + 2 x 1500) / 3 = 2000. The other cases
        // leave the averaging to GetKojidakaAverage.
        if (three && slot == SlotTotal) {
            const auto total = GetKojidakaTotal(ctx);
            if (total)
                v = score::roundByMode((NumDec(data.work().KojidakaAmount[s]) + Decimal(2) * *total) /
                                           Decimal(3),
                                       ctx.options.Fraction[1]);
        } else {
            v = GetKojidakaAverage(ctx, slot, Decimal());
        }
        if (!v)
            throw StepFailed{};
        g.setText(row, 6, format(*v));
    });
    // The bound keeps the score index to the trades. In the total row column 7 holds a label from
    // layoutP, which a score written here would replace.
    if (slot <= 30)
        g.setText(row, 7, scoreText(data.scores.X1Score[s]));
}

// Keeps column 2, the trade's name, so the row stays readable. The missing flags are reset
// separately, as an emptied cell must not go on counting as a missing score.
void clearPRow(PageGrid& g, int row) {
    g.clearRow(row, 0, 1);
    g.clearRow(row, 3, 11);
    for (int c = 0; c < 12; ++c)
        g.cell(row, c).missing = false;
}

void colourP(PageGrid& g, const NoticeData& data) {
    g.fixedBack = data.graph(0);
    for (int r = 2; r <= 33; ++r) {
        for (int c : {3, 7, 11})
            g.cell(r, c).fore = data.graph(1);
        g.cell(r, 3).back = SystemColour::WindowBackground;
    }
    // The total row has nothing in these columns, so they are painted as unused area.
    for (int c : {0, 1, 11})
        g.cell(34, c).back = SystemColour::AppWorkspace;
}

} // namespace

// Adds the two heading rows to the display index. A slot that is not displayed gives -1, which
// BuildPGrid does not test for, so each trade it loops over needs a place in the display order.
int PGridRow(int slot) {
    if (slot == SlotTotal)
        return 34;
    const int index = DisplayIndex(slot);
    return index < 0 ? -1 : index + 2;
}

// The order matters: staff figures go in for every trade, rows of trades not applied for are then
// cleared, and the permit marks follow so that the clearing does not remove them. The other-works
// and total rows come last, followed by the colours.
PageGrid BuildPGrid(const NoticeData& data) {
    PageGrid g(35, 12, 2, 4);
    layoutP(g);
    const ShinsaData& shinsa = data.shinsa();
    const Scores& scores = data.scores;
    const WorkingData& work = data.work();
    // One flag for the whole table: either all applied trades show a P score or all show the
    // missing text.
    const bool pMissing = PMissing(scores);

    // Staff columns first; the rows of trades not applied are emptied afterwards.
    for (int i = 0; i < TradeCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const int row = PGridRow(i);
        for (int k = 0; k < 3; ++k)
            g.setText(row, 8 + k, QString::number(work.GijyutuCount(s, static_cast<std::size_t>(k))));
        g.setText(row, 11, scoreText(scores.ZScore[s]));
        // A subordinate trade's row is taken to be directly below its main trade. It shows dashes
        // for the staff counts and repeats the main trade's Z score, having no staff of its own
        // here.
        if (const int sub = SubTradeOf(i); sub >= 0) {
            for (int k = 0; k < 3; ++k)
                g.setText(row + 1, 8 + k, QStringLiteral("---"));
            g.setText(row + 1, 11, scoreText(scores.ZScore[s]));
        }
    }
    for (int k = 0; k < 3; ++k)
        g.setText(34, 8 + k, QString::number(work.GijyutuClassCount[static_cast<std::size_t>(k)]));
    // Row 33 belongs to the other works, which have no P score or staff figures; its amounts are
    // filled in near the end.
    clearPRow(g, 33);

    // The headings replace those of layoutP, because column 4 means one earlier year or the mean
    // of two, depending on the averaging period.
    if (!data.threeYear()) {
        g.setText(1, 4, QStringLiteral("前審査対象営業年度\n以    　    　　前"));
        g.setText(1, 6, QStringLiteral("2　年　平　均"));
    } else {
        g.setText(1, 4, QStringLiteral("前審査対象営業年度\n以    　      前*1"));
        g.setText(1, 6, QStringLiteral("3　年　平　均"));
    }
    g.setText(1, 11,
              !IsTwoPeriodStaffAverage(shinsa.Base) ? QStringLiteral("評　点(Z)")
                                                    : QStringLiteral("評　点(Z)*2"));

    for (int i = 0; i < TradeCount; ++i) {
        const int row = PGridRow(i);
        const int sub = SubTradeOf(i);
        // The main trade's flag decides for its subordinate row too: both are filled or both
        // cleared.
        if (shinsa.Base.AppliedTrade[static_cast<std::size_t>(i)] != 0) {
            g.setText(row, 0, QStringLiteral("*"));
            setScore(g, row, 3, scores.PScore[static_cast<std::size_t>(i)], pMissing);
            fillAmounts(g, data, row, i);
            if (sub >= 0) {
                setScore(g, row + 1, 3, scores.PScore[static_cast<std::size_t>(sub)], pMissing);
                fillAmounts(g, data, row + 1, sub);
            }
        } else {
            clearPRow(g, row);
            if (sub >= 0)
                clearPRow(g, row + 1);
        }
    }
    // Runs over all trades, so a permit mark appears even on the row of a trade not applied for.
    // Kinds other than 1 and 2 leave the cell empty.
    for (int i = 0; i < TradeCount; ++i) {
        const std::uint8_t kind = shinsa.Base.PermitKind[static_cast<std::size_t>(i)];
        if (kind == 1)
            g.setText(PGridRow(i), 1, QStringLiteral("般"));
        else if (kind == 2)
            g.setText(PGridRow(i), 1, QStringLiteral("特"));
    }
    fillAmounts(g, data, 33, SlotOther);
    fillAmounts(g, data, 34, SlotTotal);
    colourP(g, data);
    return g;
}

// Two halves side by side, columns 0 to 2 and 3 to 5, each with two blocks of three ratios
// followed by their group value in rows 4 and 8. The Y score stands alone at the bottom right.
PageGrid BuildYGrid(const NoticeData& data) {
    PageGrid g(10, 6, 1, 0);
    g.columnWidths = {2310, 1500, 1500, 2310, 1500, 1500};
    g.rowHeights[0] = 500;
    g.columnAlign = {CellAlign::Left, CellAlign::Right, CellAlign::Right,
                     CellAlign::Left, CellAlign::Right, CellAlign::Right};
    for (int half : {0, 3}) {
        g.setText(0, half, res(2350));
        g.setText(0, half + 1, res(2351));
        g.setText(0, half + 2, res(2352));
    }
    for (int r = 1; r <= 8; ++r) {
        g.setText(r, 0, res(2352 + r));
        g.setText(r, 3, res(2360 + r));
    }
    g.setText(9, 3, res(2369));

    const Scores& s = data.scores;
    const auto ratio = [&](int i) { return FormatFixed(s.YRatio[static_cast<std::size_t>(i)], 3); };
    const auto group = [&](int i) { return FormatFixed(s.YGroup[static_cast<std::size_t>(i)], 3); };
    // Ratios are read from index 1, groups from index 0. For k = 1, ratios 2 and 8 go to row 2 and
    // ratios 5 and 11 to row 6, left and right.
    for (int k = 0; k < 3; ++k) {
        g.setText(1 + k, 1, ratio(1 + k));
        g.setText(1 + k, 4, ratio(7 + k));
        g.setText(5 + k, 1, ratio(4 + k));
        g.setText(5 + k, 4, ratio(10 + k));
    }
    g.setText(4, 1, group(0));
    g.setText(4, 4, group(2));
    g.setText(8, 1, group(1));
    g.setText(8, 4, group(3));
    g.setText(9, 4, scoreText(s.YScore));

    g.fixedBack = data.graph(0);
    for (int r = 1; r <= 8; ++r) {
        g.cell(r, 0).back = data.graph(0);
        g.cell(r, 3).back = data.graph(0);
    }
    g.cell(9, 3).back = data.graph(0);
    for (int c = 0; c <= 2; ++c)
        g.cell(9, c).back = SystemColour::AppWorkspace;
    g.cell(9, 4).fore = data.graph(1);
    return g;
}

// Shows twenty of the Y inputs in two label and amount pairs per row. The index arrays match the
// order of the label strings: row 2 pairs string 2372 with input 4 and string 2382 with input 2,
// so a label and its index must move together.
PageGrid BuildYKingakuGrid(const NoticeData& data) {
    PageGrid g(10, 4, 0, 1);
    g.columnWidths = {2030, 1745, 2030, 1745};
    g.columnAlign = {CellAlign::Centre, CellAlign::Right, CellAlign::Centre, CellAlign::Right};
    static constexpr std::array<int, 10> left{19, 20, 4, 6, 24, 25, 33, 29, 36, 26};
    static constexpr std::array<int, 10> right{1, 0, 2, 9, 3, 5, 39, 34, 35, 15};
    for (int r = 0; r < 10; ++r) {
        const auto i = static_cast<std::size_t>(r);
        g.setText(r, 0, res(2370 + r));
        g.setText(r, 2, res(2380 + r));
        g.setText(r, 1, FormatGrouped(data.scores.YInputs[static_cast<std::size_t>(left[i])]));
        g.setText(r, 3, FormatGrouped(data.scores.YInputs[static_cast<std::size_t>(right[i])]));
        // Column 2 also holds labels but lies outside the fixed column, so it is coloured cell by
        // cell.
        g.cell(r, 2).back = data.graph(0);
    }
    g.fixedBack = data.graph(0);
    return g;
}

NoticeHeadFigures BuildNoticeHeadFigures(const NoticeData& data) {
    NoticeHeadFigures head;
    const CompanyData& company = data.company();
    const std::size_t cur = company.CurPeriod;
    const auto& summary = data.work().WorkSummary;
    // A sole proprietor's capital is the 元入金 line of its own statement, which the working
    // summary does not carry.
    const bool sole = company.PeriodInfo[cur].CompanyForm == 2;
    head.capital =
        FormatGroupedOrEmpty(sole ? NumDec(company.KojinZaimu[cur].BSValue[42]) : summary[siShihonkin]);
    // The sales total is the one Y divides by (its whole thousands): the completed amount is
    // taken the same way, so that equal figures give 100.0 at any size.
    const Decimal& sales = data.scores.YInputs[1];
    // With zero sales there is nothing to divide by, and the share keeps its default.
    if (!sales.isZero()) {
        bestEffort([&] {
            // The fraction is dropped before dividing: 750.9 completed against sales of 1000 gives
            // 750 x 100 / 1000 = 75.0.
            const Decimal completed = summary[siKojidaka].truncated();
            head.completedShare = FormatFixed(completed * Decimal(100) / sales, 1);
        });
    }
    return head;
}

// Builds X2 in rows 1 to 3 and W from row 6 down, with row 4 as a divider. The 2006 tables add a
// row and use other items from row 18 on, so the code below must keep to the same layout choice
// for labels, scores, colours and tall cells.
PageGrid BuildX2Grid(const NoticeData& data) {
    const bool rules2006 = data.tables().UseTables2006 != 0;
    const int rows = rules2006 ? 24 : 23;
    PageGrid g(rows, 3, 0, 0);
    g.columnWidths = {4000, 1700, 1200};
    g.columnAlign = {CellAlign::Left, CellAlign::Right, CellAlign::Right};
    for (int r : {0, 4, 5})
        g.rowHeights[static_cast<std::size_t>(r)] = 300;
    // Writes the text into both columns and flags the row for merging; the colouring further down
    // finds the group rows by that flag.
    const auto span = [&](int row, const QString& text) {
        g.setText(row, 0, text);
        g.setText(row, 1, text);
        g.mergeRow[static_cast<std::size_t>(row)] = true;
    };
    g.setText(0, 0, res(2400));
    g.setText(0, 1, res(2401));
    g.setText(0, 2, res(2402));
    span(3, res(2405));
    g.setText(5, 0, res(2406));
    g.setText(5, 1, res(2407));
    g.setText(5, 2, res(2408));
    for (int r = 6; r <= 12; ++r)
        g.setText(r, 0, res(2409 + r - 6));
    span(13, res(2416));
    g.setText(14, 0, res(2417));
    g.setText(15, 0, res(2418));
    span(16, res(2419));
    g.setText(17, 0, res(2420));
    // The W total is in the last row of either layout, 22 or 23.
    int wRow = 22;
    if (rules2006) {
        g.setText(18, 0, QStringLiteral("　　　公　認　会　計　士　等   の　数"));
        g.setText(19, 0, QStringLiteral("　　　二級登録経理試験合格者   の  数"));
        span(20, QStringLiteral("公　　 認　　 会　　 計　　 士　　 等　　 数"));
        g.setText(21, 0, QStringLiteral("　　　防　災　協　定　締　結　の　有　無"));
        span(22, QStringLiteral("防　災　活　動　へ　の　貢　献　の　状　況"));
        wRow = 23;
    } else {
        for (int r = 18; r <= 20; ++r)
            g.setText(r, 0, res(2421 + r - 18));
        span(21, res(2424));
    }
    span(wRow, res(2425));

    const Scores& s = data.scores;
    const ShinsaBaseData& base = data.shinsa().Base;
    const CompanyData& company = data.company();
    const WorkingData& work = data.work();

    // X2.
    bestEffort([&] {
        Decimal equity = s.YInputs[26];
        QString label = QStringLiteral("　　　自 　　己 　　資 　　本 　　額");
        // With two periods the shown equity is the truncated mean of the previous and current
        // figures: 1001 and 2000 give 1500. The form index picks the sole proprietor's figures or
        // the company's. Label and value are written last, so a failure leaves both cells empty.
        if (IsTwoPeriodEquityAverage(base)) {
            const std::size_t form = company.PeriodInfo[company.CurPeriod].CompanyForm == 2 ? 1 : 0;
            equity = ((NumDec(base.Equity(form, 1)) + equity) / Decimal(2)).truncated();
            label += QStringLiteral(" *3");
        }
        g.setText(1, 0, label);
        g.setText(1, 1, FormatGrouped(equity));
    });
    {
        std::int64_t count = work.SyokuinCount[0];
        QString label = QStringLiteral("　　　建　設　業　従　事　職　員　数 ");
        if (IsTwoPeriodStaffAverage(base)) {
            // Whole-number division drops a half: 20 and 15 give 17.
            count = (count + company.PeriodInfo[company.CurPeriod].Counts(1, 2)) / 2;
            label = QStringLiteral("　　　建　設　業　従　事　職　員　数 *2");
        }
        g.setText(2, 0, label);
        g.setText(2, 1, QString::number(count));
    }
    setScore(g, 1, 2, s.X2JikoScore, false);
    setScore(g, 2, 2, s.X2SyokuinScore, false);
    // Only the X2 total can be shown as missing; its two parts are always printed as numbers.
    setScore(g, 3, 2, s.X2Score, s.X2NoRow);

    // W.
    const auto answer = [](std::uint8_t v) {
        // Any value other than 0 and 1 reads as not applicable. The first two items use this;
        // items 3 to 6 know only yes and no.
        return v == 0 ? QStringLiteral("無") : v == 1 ? QStringLiteral("有") : QStringLiteral("適用除外");
    };
    g.setText(6, 1, answer(work.WFukushi[0]));
    g.setText(7, 1, answer(work.WFukushi[1]));
    g.setText(8, 1, QString::number(work.WFukushi[2]));
    for (int k = 3; k <= 6; ++k)
        g.setText(6 + k, 1,
                  work.WFukushi[static_cast<std::size_t>(k)] == 0 ? QStringLiteral("無")
                                                                  : QStringLiteral("有"));
    g.setText(13, 2, FloatText(s.WFukushiScore));
    // The float divisors keep the fraction that whole-number division would lose: 3 and 4 give
    // 3.50 here, and in the next row 15 and 10 give 25 / 20 = 1.25.
    g.setText(14, 1, FormatFixed(static_cast<double>((work.WSaigai[0] + work.WSaigai[1]) / 2.0f), 2));
    g.setText(15, 1, FormatFixed(static_cast<double>((work.WSaigai[2] + work.WSaigai[3]) / 20.0f), 2));
    setScore(g, 16, 2, s.WSaigaiScore, false);
    g.setText(17, 1, QString::number(base.EigyoYears) + QStringLiteral("年"));
    setScore(g, 17, 2, s.WEigyoScore, false);
    g.setText(18, 1, QString::number(work.WKeiri[0]));
    g.setText(19, 1, QString::number(work.WKeiri[1]));
    // The accounting score goes to row 20 or 21, as the group row that names it moves with the
    // layout. The disaster item exists only under the 2006 tables, and its points follow directly
    // from the flag.
    if (rules2006) {
        g.setText(21, 1, work.WBosai != 0 ? QStringLiteral("有") : QStringLiteral("無"));
        g.setText(22, 2, work.WBosai != 0 ? QStringLiteral("3") : QStringLiteral("0"));
        setScore(g, 20, 2, s.WKeiriScore, false);
    } else {
        setScore(g, 21, 2, s.WKeiriScore, false);
    }
    setScore(g, wRow, 2, s.WScore, s.WNoRow);

    // Colours.
    g.fixedBack = data.graph(0);
    const auto head = [&](int r, int c) { g.cell(r, c).back = data.graph(0); };
    for (int c = 0; c < 3; ++c) {
        head(0, c);
        head(5, c);
        g.cell(4, c).back = SystemColour::AppWorkspace;
    }
    for (int r : {1, 2, 6, 7, 8, 9, 10, 11, 12, 14, 15, 17, 18, 19})
        head(r, 0);
    // Row 20 is an ordinary label in the older layout but a group row in the 2006 one, where the
    // merge loop colours it.
    head(rules2006 ? 21 : 20, 0);
    // The group rows' labels span the label and value columns and are headings like the others.
    for (int r = 0; r < rows; ++r)
        if (g.mergeRow[static_cast<std::size_t>(r)])
            for (int c : {0, 1})
                head(r, c);
    g.cell(3, 2).fore = data.graph(1);
    g.cell(wRow, 2).fore = data.graph(1);
    // Taken once texts and merge flags are final, since a later change to either would not be
    // reflected in the spans.
    g.bodySpans = g.equalRowCells();
    // As on the official form, each block's points stand in one tall cell beside its rows, level
    // with the row that names them.
    const std::vector<std::pair<int, int>> blocks =
        rules2006 ? std::vector<std::pair<int, int>>{{6, 13}, {14, 16}, {18, 20}, {21, 22}}
                  : std::vector<std::pair<int, int>>{{6, 13}, {14, 16}, {18, 21}};
    // The score was written to the last row of each block, the group row, so each range has to end
    // there. Rows 6 to 13 make a cell 13 - 6 + 1 = 8 rows tall.
    for (const auto& [first, last] : blocks)
        g.tallCells.push_back({first, 2, last - first + 1, 1});
    return g;
}

} // namespace nv
