/*
 * Reads and writes the amounts behind the statement grid. For display, the row map names a trade
 * slot or a summary item, RowValue fetches the stored amount for the column, and unit conversion
 * and formatting make the text. For an entry, the typed number is converted to the stored unit and
 * saved; then the figures that depend on it follow: the trade total for a trade row, or the chain
 * of totals and the tax sheet's income table for a summary row.
 */
#include "review/pages/statement_page.h"

#include "model/amount_units.h"
#include "model/best_effort.h"
#include "model/numeric.h"
#include "model/review_model.h"
#include "model/tax_calc.h"
#include "model/trade_slots.h"
#include "review/pages/review_totals.h"
#include "review/pages/statement_rows.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/simulation_log.h"

namespace nv {

namespace {

Decimal Stored(const Tagged& value) {
    return NumDec(value);
}

QString Display(const Decimal& stored, std::uint8_t yenMode) {
    const std::optional<Decimal> shown = AmountToDisplay(Tagged(stored), yenMode).toDecimal();
    // An amount that yields no number after the conversion is shown as 0, not as an empty cell.
    return shown ? FormatAmount(*shown) : QStringLiteral("0");
}

// The stored value of a cell's column: period slot 2, 1, 0 or the working value.
Decimal RowValue(const ReviewModel& model, const StatementRow& r, int column) {
    const std::size_t year = column == scYear2 ? 2 : column == scYear1 ? 1 : 0;
    if (r.tradeSlot >= 0) {
        const auto slot = static_cast<std::size_t>(r.tradeSlot);
        if (column == scCurrent)
            return Stored(model.work.KojidakaAmount[slot]);
        return Stored(model.data->ShinsaRecord[0].Kojidaka(slot, year));
    }
    // The row must carry a slot or an item: a heading has -1 in both, and the cast would turn that
    // into an index far out of range.
    const auto item = static_cast<std::size_t>(r.summaryItem);
    if (column == scCurrent)
        return model.work.WorkSummary[item];
    return Stored(model.work.Summary(item, year));
}

} // namespace

bool IsGreyStatementRow(const CompanyData& data, int row) {
    const StatementRow r = StatementRowAt(row);
    if (r.heading)
        return true;
    // A sub-trade follows its parent's application: row 96 is greyed by trade 4 although its
    // amount has a slot of its own. Row 121 has -1 here and so stays open.
    if (r.tradeSlot >= 0 && r.appliedTrade >= 0)
        return data.ShinsaRecord[0].Base.AppliedTrade[static_cast<std::size_t>(r.appliedTrade)] == 0;
    return false;
}

QString StatementCellText(const ReviewModel& model, int row, int column, std::uint8_t yenMode) {
    if (column == scCaption)
        return StatementCaption(row);
    // The grey test also keeps headings away from RowValue, which needs a valid index.
    if (row < 1 || row >= StatementRowCount || column < 0 || column >= StatementColumnCount ||
        IsGreyStatementRow(*model.data, row))
        return {};
    const StatementRow r = StatementRowAt(row);
    QString text;
    bestEffort([&] {
        // The subtraction is done in the stored unit and converted once. Truncating before
        // FormatAmount matters because that rounds: a difference of -1.9 shows as -1, not -2.
        if (column == scChange) {
            // The difference is shown truncated toward zero in the unit shown.
            const Decimal diff = RowValue(model, r, scCurrent) - RowValue(model, r, scBefore);
            const std::optional<Decimal> shown = AmountToDisplay(Tagged(diff), yenMode).toDecimal();
            text = FormatAmount(shown ? shown->truncated() : Decimal());
        } else {
            text = Display(RowValue(model, r, column), yenMode);
        }
    });
    return text;
}

QString StatementYenEditText(const ReviewModel& model, int row) {
    const StatementRow r = StatementRowAt(row);
    QString text;
    // Stored amounts are in thousand yen, so 1234.5 becomes "1234500"; fractions of a yen are cut
    // off.
    bestEffort([&] { text = (RowValue(model, r, scCurrent) * Decimal(1000)).truncated().toString(); });
    return text;
}

std::optional<Decimal> ParseEntryText(const QString& text) {
    // Clearing a cell therefore stores zero instead of being refused as not a number.
    if (text.trimmed().isEmpty())
        return Decimal();
    return ParseNumberText(text);
}

QString FormatAmount(const Decimal& value) {
    return FormatLogAmount(value);
}

void MarkReviewChange(SimulationState& state) {
    state.SimHistoryExists = true;
    state.KojidakaGyosyuReset = true;
}

// A trade row recomputes its total whatever `autoCalc` says and returns an empty list; the list
// names summary items only.
std::vector<int> ApplyStatementEntry(ReviewModel& model, SimulationState& state, int row,
                                     const Decimal& entered, std::uint8_t yenMode, bool autoCalc) {
    std::vector<int> totals;
    const StatementRow r = StatementRowAt(row);
    const Tagged amount = InputToAmount(Tagged(entered), yenMode);
    if (r.tradeSlot >= 0) {
        model.work.KojidakaAmount[static_cast<std::size_t>(r.tradeSlot)] = amount;
        bestEffort([&] {
            // The total counts the 28 trades only: the sub-trades are inside their parents and
            // other work is no trade.
            Decimal sum;
            for (int slot = 0; slot < TradeCount; ++slot)
                sum = sum + Stored(model.work.KojidakaAmount[static_cast<std::size_t>(slot)]);
            model.work.KojidakaAmount[SlotTotal] = Tagged(sum);
        });
        MarkReviewChange(state);
        return totals;
    }
    // A heading leaves here before anything is stored or flagged.
    if (r.summaryItem < 0)
        return totals;
    const int item = r.summaryItem;
    auto& summary = model.work.WorkSummary;
    ZeigakuSheetData& sheet = model.ZeigakuSheet;
    const Decimal thousand(1000);
    const auto excessOf = [&](const Decimal& depreciation) {
        const Decimal excess = thousand * depreciation - NumDec(sheet.DepreciationYen);
        return excess.isNegative() ? Decimal() : excess;
    };
    // Both old values must be read before the new figure is stored below, because the tax sheet is
    // later moved by the difference between old and new.
    Decimal oldExcess;
    Decimal oldDividend;
    bestEffort([&] {
        oldExcess = excessOf(summary[siSyokyakuJisshi]);
        oldDividend = thousand * summary[siHaitoSyoyo];
    });
    summary[static_cast<std::size_t>(item)] = Stored(amount);
    // The totals run before the tax links, so the tax calculation gets the working data with its
    // totals already updated.
    if (autoCalc)
        totals = RunTotals(model, item);
    bestEffort([&] {
        if (item == siTokiJunRieki) {
            LinkNetProfit(model);
            CalcZeigakuAll(sheet, model.taxRates, model.work);
        } else if (item == siSyokyakuJisshi) {
            // Only the share caused by depreciation is exchanged; other additions stay. With a
            // total of 80,000 yen and an excess going from 50,000 to 70,000, the total becomes
            // 100,000, and the retained part is that less the outflow.
            const Decimal additions =
                NumDec(sheet.TaxAddition[0]) + excessOf(summary[siSyokyakuJisshi]) - oldExcess;
            sheet.TaxAddition[0] = Tagged(additions);
            sheet.TaxAddition[1] = Tagged(additions - NumDec(sheet.TaxAddition[2]));
            CalcZeigakuAll(sheet, model.taxRates, model.work);
        } else if (item == siHaitoSyoyo) {
            // The outflow moves by the change in dividends, in yen: 300,000 with dividends going
            // from 200 to 250 thousand gives 350,000. It stops at zero, and the retained part
            // takes the rest of the unchanged total.
            Decimal outflow = NumDec(sheet.NetProfit[2]) + thousand * summary[siHaitoSyoyo] - oldDividend;
            if (outflow.isNegative())
                outflow = Decimal();
            sheet.NetProfit[2] = Tagged(outflow);
            sheet.NetProfit[1] = Tagged(NumDec(sheet.NetProfit[0]) - outflow);
            CalcZeigakuAll(sheet, model.taxRates, model.work);
        }
    });
    // The flags are set even when the entry equals the old figure, as the two are not compared.
    MarkReviewChange(state);
    return totals;
}

} // namespace nv
