/*
 * Reads trade codes and ranks back from text, and supplies the tax changes, P values, target picks
 * and walk messages that the trade simulations share. The text readers give nullopt for anything
 * that fails a check, so a caller gets either a usable slot, code or rank or nothing. A tax change
 * is sought in the workspace's memo first, then on the prepared form, and last on the sheet.
 * Current P is built in a fixed order: base, Z, Y inputs, then the score per slot.
 */
#include "simulation/trade/trade_common.h"

#include "model/best_effort.h"
#include "model/score_engine.h"
#include "model/string_table.h"
#include "model/tax_form.h"
#include "model/trade_slots.h"
#include "platform/message_service.h"
#include "simulation/financial/family_common.h"

namespace nv {

std::optional<int> ConstructionSlotOfCode(std::int16_t code) {
    if (code <= 0)
        return std::nullopt;
    // The slot is turned back into a code and compared, so an unknown code that falls to slot 0 is
    // refused while code 10 itself passes.
    const std::int16_t slot = GyosyuIndexFromCode(code);
    // GyosyuIndexFromCode answers 0 for an unknown code as for code 10 itself.
    if (slot < 0 || slot >= TradeCount || GyosyuCodeFromIndex(slot) != code)
        return std::nullopt;
    return slot;
}

QString TradeText(std::int16_t code) {
    const std::optional<int> slot = ConstructionSlotOfCode(code);
    if (!slot)
        return {};
    return GyosyuCodeText(code) + QLatin1Char(' ') + GyosyuName(*slot);
}

std::optional<std::int16_t> TradeCodeFromText(const QString& text) {
    const QString head = text.left(3);
    if (head.size() != 3)
        return std::nullopt;
    // Each character must be an ASCII digit because toInt would also accept a sign or leading
    // blanks, as in "+10". "010 土木一式" gives 10, and three digits always fit 16 bits.
    for (const QChar c : head)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const auto code = static_cast<std::int16_t>(head.toInt());
    if (!ConstructionSlotOfCode(code))
        return std::nullopt;
    return code;
}

std::optional<std::int32_t> RankFromCell(const QString& text, std::int64_t count) {
    QStringView digits(text);
    digits = digits.trimmed();
    if (digits.startsWith(u'*'))
        digits = digits.mid(1);
    // Nine digits reach at most 999,999,999, so the cast to 32 bits below cannot overflow whatever
    // `count` is. Just one star is dropped, so "**12" fails the digit check.
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const std::int64_t rank = digits.toLongLong();
    if (rank < 1 || rank > count)
        return std::nullopt;
    return static_cast<std::int32_t>(rank);
}

namespace {

// Thousand yen to yen, with the fraction of a yen cut off: 1.2345 becomes 1234.5 and then 1234.
Decimal thousandfold(const Decimal& v) {
    return (Decimal(1000) * v).truncated();
}

// Tries the tax change on the prepared form without touching the working sheet. Each nullopt,
// whether from a setting, an unusable form or an amount that is not usable as whole yen, sends the
// caller to the sheet calculation instead.
std::optional<Decimal> wholeNumberTaxDelta(ScoreWorkspace& ws, const Decimal& yen) {
    if (!ws.wholeNumberTaxes)
        return std::nullopt;
    const PreparedTaxForm& form = ws.taxForm();
    if (!form.usable())
        return std::nullopt;
    const std::optional<std::int64_t> whole = PreparedTaxForm::wholeYen(yen);
    if (!whole)
        return std::nullopt;
    const std::optional<std::int64_t> payable = form.payableYen(form.sheetIncome(), *whole, *whole);
    if (!payable)
        return std::nullopt;
    return form.taxTotal(*payable) - SheetTaxTotal(ws.base.sheet);
}

} // namespace

Decimal ProfitChangeTaxDelta(ScoreWorkspace& ws, const Decimal& profitChange,
                             const std::function<void()>& book) {
    // A remembered change returns before `book` is called, as does one solved on the prepared
    // form. Callers therefore cannot count on the working summary holding the case's figures
    // afterwards.
    if (ws.memoTaxes) {
        const auto known = ws.taxesByProfitChange.find(profitChange);
        if (known != ws.taxesByProfitChange.end())
            return known->second.first;
    }
    Decimal t;
    bestEffort([&] {
        const Decimal yen = thousandfold(profitChange);
        if (const std::optional<Decimal> whole = wholeNumberTaxDelta(ws, yen)) {
            t = *whole;
            return;
        }
        // The figures have to be booked before CaseTaxDelta, which works from them.
        if (book)
            book();
        // The workspace is reused between cases, so the sheet starts again from the base;
        // otherwise the entries of an earlier case would carry into this tax.
        ws.sheet = ws.base.sheet;
        t = CaseTaxDelta(ws, yen, Decimal(), yen);
    });
    if (ws.memoTaxes)
        ws.taxesByProfitChange.emplace(profitChange, std::pair{t, t});
    return t;
}

TradeZScores BaseZScores(const ScoreBase& base) {
    // CalcZ gets a copy of the working data, so the const base stays as it was for later scoring.
    WorkingData work = base.work;
    Scores scores;
    CalcZ(ScoreContext{base.company, work, base.tables, base.options}, scores);
    return scores.ZScore;
}

std::vector<std::int16_t> CurrentTradeP(const ReviewModel& model, std::span<const int> tradeSlots) {
    const ScoreBase base = MakeScoreBase(model);
    const TradeZScores z = BaseZScores(base);
    WorkingData work = base.work;
    Scores scores;
    const ScoreContext context{base.company, work, base.tables, base.options};
    // The Y inputs have to be in `scores` before ScoreTradeP reads them. The increments are one
    // zero per slot, and the result follows the order of `tradeSlots`.
    CalcYInputs(context, scores);
    std::vector<std::int16_t> p(tradeSlots.size());
    const std::vector<Decimal> increments(tradeSlots.size());
    ScoreTradeP(context, scores, z, TradePChange{}, tradeSlots, increments, p);
    return p;
}

// The scans expect P to fall down the list, as they stop at the first row across the target. An
// exact match is looked for first, so they handle only targets that no row hits.
TargetPick PickRowForTargetP(std::span<const std::int32_t> p, std::int32_t targetP, std::int32_t nowP) {
    TargetPick pick;
    const auto n = static_cast<std::int64_t>(p.size());
    if (n == 0)
        return pick;
    const auto at = [&](std::int64_t r) { return p[static_cast<std::size_t>(r)]; };
    const auto choose = [&](std::int64_t r) {
        pick.row = r;
        pick.p = at(r);
    };
    for (std::int64_t r = 0; r < n; ++r)
        if (at(r) == targetP) {
            pick.found = true;
            choose(r);
            return pick;
        }
    // With P 900, 850, 800, a current P of 850 and a target of 820, row 2 qualifies and row 1 does
    // not, so the pick is row 2 with 800. A target of 700 is met by no row and takes row 2 as
    // missed.
    if (targetP < nowP) {
        for (std::int64_t r = n - 1; r >= 0; --r) {
            if (at(r) <= targetP) {
                pick.found = true;
                if (r == 0)
                    choose(0);
            } else if (pick.found) {
                choose(r + 1);
                break;
            } else if (r == 0) {
                choose(n - 1);
            }
        }
    } else {
        // Also taken when the target equals a current P that is not listed. In the same list a
        // target of 870 picks row 0 with 900, and 950 takes row 0 as missed.
        for (std::int64_t r = 0; r < n; ++r) {
            if (at(r) >= targetP) {
                pick.found = true;
                // When even the last row qualifies, no later row can end the scan, so the pick is
                // made here.
                if (r == n - 1)
                    choose(n - 1);
            } else if (pick.found) {
                choose(r - 1);
                break;
            } else if (r == n - 1) {
                choose(0);
            }
        }
    }
    return pick;
}

RunVerdict AcceptTradeWalk(const EnumerationResult& walk, std::int64_t cap, std::int64_t comboCount,
                           const RunSettings& settings, SimulationState& state, std::int32_t& count) {
    // Stored before walkDone and before any return, so the count is set for an empty or declined
    // run too.
    count = static_cast<std::int32_t>(walk.kept);
    if (settings.walkDone)
        settings.walkDone(walk);
    if (walk.kept == 0) {
        ShowMessage(QStringLiteral("シミュレーションできる組み合わせが存在しません。"), MessageIcon::Warning);
        return RunVerdict::NoCase;
    }
    // Reaching the cap does not end the run: 1,000 kept of 1,024 with a cap of 1,000 shows this
    // notice and then, outside the automatic modes, the question with 1000/1024.
    if (cap > 0 && walk.kept >= cap)
        ShowMessage(QStringLiteral("件数が%1件になったので処理は中断されました。").arg(cap),
                    MessageIcon::Warning);
    if (!settings.automaticMode) {
        const QString question = QStringLiteral("シミュレーション件数は%1/%2件です\n表示しますか？")
                                     .arg(walk.kept)
                                     .arg(comboCount);
        if (ShowMessage(question, MessageIcon::Warning, MessageButtons::OKCancel) != Answer::OK) {
            state.SimCancel = true;
            return RunVerdict::Declined;
        }
    }
    state.SimCancel = false;
    return RunVerdict::Shown;
}

QString TradeRankingStatusText(std::int16_t code) {
    // A code that names no construction trade leaves just the leading text, since TradeText is
    // then empty.
    return QStringLiteral("個別順位判定中  ") + TradeText(code);
}

QString TradeSortingStatusText() {
    return QStringLiteral("データの並べ替えをしています...");
}

} // namespace nv
