#include "notice/pages/x1_table_dialog.h"
#include "notice/pages/index_cast.h"

#include "model/numeric.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "notice/pages/notice_format.h"
#include "notice/pages/rank_pages.h"

namespace nv {

namespace {

// The needed average for P-converted X1 `target` as the dialog scans the brackets.
std::optional<Decimal> neededDown(const ScoringTables& tables, int x1, std::int64_t target) {
    const auto& t = tables.X1Table;
    for (int r = 0; r < X1TableRows; ++r) {
        const X1TableRow& row = t[idx(r)];
        if (static_cast<double>(row.FixedScore) * 0.35 > static_cast<double>(target))
            continue;
        if (r == 0)
            return Decimal();
        const std::optional<Decimal> d = x1 == t[X1TableRows - 1].FixedScore
                                             ? std::optional<Decimal>(Decimal())
                                             : BracketAmount(row, target);
        // An amount at the bound of the bracket above reaches the target there: the least X1 of a
        // P value can be the fixed score at a bracket's lower bound, which the bracket below meets
        // only at that bound.
        if (d && Decimal(row.Bound) <= *d && *d <= Decimal(t[idx(r - 1)].Bound))
            return d;
    }
    return Decimal();
}

Decimal neededUp(const ScoringTables& tables, int x1, const Decimal& average, std::int64_t target) {
    const auto& t = tables.X1Table;
    for (int r = 0; r < X1TableRows; ++r) {
        const X1TableRow& row = t[idx(r)];
        if (static_cast<double>(row.FixedScore) * 0.35 > static_cast<double>(target))
            continue;
        if (r == 0) {
            if (x1 != row.FixedScore)
                return Decimal(row.Bound);
            return average >= Decimal(row.Bound) ? Decimal(std::int64_t{row.Bound} + 1) : average;
        }
        const std::optional<Decimal> u = BracketAmount(row, target);
        if (u && *u >= Decimal(row.Bound))
            return *u;
    }
    return Decimal(1);
}

} // namespace

TableDialogModel BuildX1TableDialog(const NoticeData& data, int slot, const QString& averageText) {
    TableDialogModel model;
    model.caption = QStringLiteral("年間平均完成工事高評点：") + LoadResString(551 + slot);
    model.amountLabel = QStringLiteral("年間平均完成工事高：　") + averageText + QStringLiteral("千円");
    model.note = QStringLiteral(
        "*完成工事高はP点換算したX1評点を増減する場合に基準決算の完成工事高に必要な過不足金額です。\n"
        "*P点換算したX1評点は小数点以下切捨てで計算しています。");
    PageGrid& g = model.grid = PageGrid(16, 6, 1, 0);
    g.columnWidths = {690, 1950, 690, 1950, 690, 1950};
    g.rowHeights[0] = 480;
    // The grid is 4,545 twips high: each line one line of text high.
    for (int line = 1; line <= 15; ++line)
        g.rowHeights[idx(line)] = (4545 - 480) / 15;
    g.columnAlign.assign(6, CellAlign::Right);
    for (int c = 0; c < 6; c += 2) {
        g.setText(0, c, QStringLiteral("Ｐ換算\n評点"));
        g.setText(0, c + 1, QStringLiteral("完成工事高（千円）"));
    }
    const Decimal average = GetKojidakaAverage(data.context, slot, Decimal()).value_or(Decimal());
    const Decimal base = NumDec(data.shinsa().Kojidaka(idx(slot), 0));
    const int x1 = data.scores.X1Score[idx(slot)];
    const std::int64_t b = X1PartOfP(x1);
    const Decimal m(data.threeYear() ? 3 : 2);
    for (int line = 1; line <= 15; ++line) {
        for (int pair = 0; pair < 3; ++pair) {
            const std::int64_t v = b + 22 - 15 * pair - (line - 1);
            Decimal needed;
            if (v < b)
                needed = neededDown(data.tables(), x1, v).value_or(Decimal());
            else if (v > b)
                needed = neededUp(data.tables(), x1, average, v);
            else
                needed = average.truncated();
            QString text = QStringLiteral("0");
            if (v >= 199 && v <= 897) {
                const Decimal change = m * (needed - average);
                if (base + change >= Decimal())
                    text = FormatGrouped(change);
            }
            g.setText(line, 2 * pair, QString::number(v));
            g.setText(line, 2 * pair + 1, text);
        }
    }
    g.cell(8, 2).back = Aqua;
    g.cell(8, 3).back = Aqua;
    return model;
}

QString ZBracketLabel(const ScoringTables& tables, int row) {
    const auto& z = tables.ZTable;
    const std::int32_t bound = z[idx(row)].Bound;
    if (row == 0)
        return QString::number(bound) + QStringLiteral("以上");
    const QString upper = QString::number(z[idx(row - 1)].Bound);
    // The lowest row takes every value below the one above it.
    if (row == ZTableRows - 1 && bound <= 0)
        return upper + QStringLiteral("未満");
    // The upper bound stands right-aligned in five places, so that the brackets of a column line
    // up at "以上" as the printed tables of the rules have them.
    return QString::number(bound) + QStringLiteral("以上　") + upper.rightJustified(5, u' ') +
           QStringLiteral("未満");
}

TableDialogModel BuildZTableDialog(const NoticeData& data, int slot, const QString& valueText) {
    TableDialogModel model;
    model.caption = QStringLiteral("技術力評点：") + LoadResString(551 + slot);
    model.amountLabel = QStringLiteral("技術職員数値：　") + valueText;
    PageGrid& g = model.grid = PageGrid(11, 6, 1, 0);
    g.columnWidths = {1950, 690, 1950, 690, 1950, 690};
    g.rowHeights[0] = 480;
    // The grid is 3,195 twips high: each line one line of text high, so that a bracket stands on
    // one line and its column widens to it.
    for (int line = 1; line <= 10; ++line)
        g.rowHeights[idx(line)] = (3195 - 480) / 10;
    g.columnAlign = {CellAlign::Centre, CellAlign::Right,  CellAlign::Centre,
                     CellAlign::Right,  CellAlign::Centre, CellAlign::Right};
    const auto& z = data.tables().ZTable;
    for (int pair = 0; pair < 3; ++pair) {
        g.setText(0, 2 * pair, LoadResString(9750));
        g.setText(0, 2 * pair + 1, QStringLiteral("Ｐ換算\n評点"));
        for (int line = 1; line <= 10; ++line) {
            const int row = line - 1 + 10 * pair;
            g.setText(line, 2 * pair, ZBracketLabel(data.tables(), row));
            g.setText(line, 2 * pair + 1,
                      QString::number(static_cast<std::int64_t>(0.2 * z[idx(row)].Score)));
        }
    }
    if (slot >= 0 && slot < TradeCount) {
        for (int n = 0; n < ZTableRows; ++n) {
            if (z[idx(n)].Score == data.scores.ZScore[idx(slot)]) {
                g.cell(n % 10 + 1, 2 * (n / 10)).back = Aqua;
                g.cell(n % 10 + 1, 2 * (n / 10) + 1).back = Aqua;
                break;
            }
        }
    }
    return model;
}

} // namespace nv
