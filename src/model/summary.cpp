/*
 * Derives the summary figures of the periods from the corporate statements and fills the working
 * data kept beside them. BuildSummary takes the periods through buildPeriod one by one and, for a
 * company file, goes on to the working copy of period 0 and the starting figures of the tax sheet.
 * The loaders copy review inputs and the staff roster into the same working data, and InitWorkData
 * sets it to zeros. Figures that may fail are computed in separate steps, so one that cannot be
 * worked out keeps its former value.
 */
#include "model/summary.h"

#include "model/best_effort.h"
#include "model/numeric.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace nv {

namespace {

constexpr int UnpaidTaxFlag = 2; // line 69, unpaid corporate taxes
constexpr int UnpaidTaxLine = 69;

// Sum of the integer parts of the flagged lines of flags first..last, leaving out one flag.
Decimal sumAllowances(const CompanyData& data, int period, int first, int last, int skipFlag = -1) {
    const auto p = static_cast<std::size_t>(period);
    const ZaimuLineFlagsData& flags = data.ZaimuLineFlags[p];
    const auto& bs = data.HojinZaimu[p].BSValue;
    Decimal sum;
    for (int flag = first; flag <= last; ++flag) {
        // Only the value 1 marks an allowance; any other flag value leaves the line out.
        if (flag == skipFlag || flags[static_cast<std::size_t>(flag)] != 1) {
            continue;
        }
        // Each line is truncated before it is added: 1.6 and 1.6 give 2, not 3. The callers pass
        // flags within 0..17, which all stand for a line, so the -1 of ZaimuLineFlagLine never
        // becomes an index.
        sum += StepNumber(bs[static_cast<std::size_t>(ZaimuLineFlagLine(flag))]).truncated();
    }
    return sum;
}

// sumAllowances and GetZaimuCheckValue index by period without a check of their own, so the public
// functions ask here first.
bool validStatementPeriod(int period) {
    return period >= 0 && period < StatementPeriods;
}

// The integer part of a thousand-yen text of the settlement information; 0 for an empty text.
Decimal settlementAmount(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return Decimal();
    }
    const std::optional<Decimal> d = ParseNumberText(text);
    if (!d) {
        // A text that is no number must not pass for 0: the throw reaches the set step in
        // buildPeriod before its assignment, and the item stays as it was.
        throw StepFailed{};
    }
    return d->truncated();
}

Decimal fixThousandfold(const Decimal& thousandYen) {
    // Multiplying before truncating keeps the yen that a fraction of a thousand stands for: 1.2345
    // becomes 1234, not 1000.
    return (thousandYen * Decimal(1000)).truncated();
}

// Fills column j of the summary. The order of the steps matters where item() reads back a cell of
// the same column: siHikiateRyudo has to be set before siSonotaRyudoFusai, and
// siShasaiChokiKariire and siHikiateKotei before siSonotaKoteiFusai. Otherwise the remainders
// would be taken from the figures of an earlier build.
void buildPeriod(const CompanyData& data, WorkingData& work, int j) {
    const auto pj = static_cast<std::size_t>(j);
    const HojinZaimuData& z = data.HojinZaimu[pj];
    auto& S = work.Summary;
    auto B = [&](int i) { return StepNumber(z.BSValue[static_cast<std::size_t>(i)]); };
    auto P = [&](int i) { return StepNumber(z.PLValue[static_cast<std::size_t>(i)]); };
    auto R = [&](int i) { return StepNumber(z.RiekiValue[static_cast<std::size_t>(i)]); };
    auto K = [&](int i) { return StepNumber(z.KengyoValue[static_cast<std::size_t>(i)]); };
    auto item = [&](int i) { return StepNumber(S(static_cast<std::size_t>(i), pj)); };
    auto set = [&](int i, auto compute) {
        // compute() finishes before the cell is assigned, so an exception from it leaves the old
        // value whole.
        bestEffort([&] { S(static_cast<std::size_t>(i), pj) = Tagged(compute()); });
    };
    // Plain copies keep the cell as it is stored.
    auto copy = [&](int i, const Tagged& cell) { S(static_cast<std::size_t>(i), pj) = cell; };
    auto bs = [&](int i) -> const Tagged& { return z.BSValue[static_cast<std::size_t>(i)]; };
    auto pl = [&](int i) -> const Tagged& { return z.PLValue[static_cast<std::size_t>(i)]; };
    auto ri = [&](int i) -> const Tagged& { return z.RiekiValue[static_cast<std::size_t>(i)]; };

    // Unpaid corporate taxes that the base period marks as an allowance count among the
    // allowances (item 18) and not as unpaid taxes (item 16).  The statement keeps the line and
    // the flag: the summary reads it as if the line were 0 and the flag clear, so building again
    // (after a simulation file was saved and opened) gives the same figures.
    const bool unpaidTaxAsAllowance = j == data.CurPeriod && data.ZaimuLineFlags[pj][UnpaidTaxFlag] == 1;
    auto B69 = [&]() { return unpaidTaxAsAllowance ? Decimal() : B(UnpaidTaxLine); };

    copy(siRyudoShisan, bs(18));
    copy(siGenkinYokin, bs(0));
    copy(siUketoriTegata, bs(1));
    set(siMisyunyuUrikake, [&] { return B(2) + B(3); });
    copy(siMiseiShisyutu, bs(6));
    set(siSonotaRyudoShisan, [&] { return B(18) - (B(0) + B(1) + B(2) + B(3)) - B(6) + B(17); });
    copy(siKashidaoreRyudo, bs(17));
    copy(siKoteiShisan, bs(51));
    copy(siKashidaoreToshi, bs(49));
    copy(siKurinobeShisan, bs(61));
    set(siKaigyoKaihatsu, [&] { return B(53) + B(54); });
    copy(siShisanGokei, bs(62));
    copy(siRyudoFusai, bs(81));
    copy(siShiharaiTegata, bs(63));
    set(siMibaraiKaikake, [&] { return B(64) + B(65); });
    copy(siTankiKariire, bs(66));
    if (unpaidTaxAsAllowance) {
        copy(siMibaraiHojinZei, Tagged(std::int16_t{0}));
    } else {
        copy(siMibaraiHojinZei, bs(UnpaidTaxLine));
    }
    copy(siMiseiUkeire, bs(71));
    set(siHikiateRyudo, [&] {
        if (unpaidTaxAsAllowance) {
            return sumAllowances(data, j, 0, 12, UnpaidTaxFlag) + B(UnpaidTaxLine);
        }
        return sumAllowances(data, j, 0, 12);
    });
    set(siSonotaRyudoFusai,
        [&] { return B(81) - B69() - B(71) - item(siHikiateRyudo) - (B(63) + B(64) + B(65) + B(66)); });
    copy(siKoteiFusai, bs(90));
    set(siShasaiChokiKariire, [&] { return B(82) + B(83) + B(84); });
    set(siHikiateKotei, [&] { return sumAllowances(data, j, 13, 17); });
    set(siSonotaKoteiFusai, [&] { return B(90) - item(siShasaiChokiKariire) - item(siHikiateKotei); });
    copy(siFusaiGokei, bs(91));
    copy(siShihonkin, bs(92));
    copy(siShinkabuHaraikomi, bs(93));
    copy(siShihonJoyo, bs(99));
    copy(siShihonJunbi, bs(94));
    copy(siSonotaShihonJoyo, bs(98));
    copy(siRiekiJoyo, bs(106));
    copy(siNiniTsumitate, bs(104));
    copy(siTaisyakuMisyobun, bs(105));
    copy(siShihonGokei, bs(111));
    copy(siFusaiShihonGokei, bs(112));
    set(siTegataWaribiki, [&] { return settlementAmount(data.PeriodInfo[pj].DiscountedNotes[0]); });
    copy(siUriage, pl(2));
    copy(siKojidaka, pl(0));
    copy(siKengyoUriage, pl(1));
    copy(siUriageGenka, pl(5));
    copy(siKojiGenka, pl(3));
    // The cost report of the base period serves every period.
    auto check = [&](int index) {
        // The parts come corrected from GetZaimuCheckValue, not straight from GenkaValue. No value
        // becomes StepFailed, so the item that asked for it is left alone.
        const std::optional<Tagged> value = GetZaimuCheckValue(data, index);
        if (!value) {
            throw StepFailed{};
        }
        return StepNumber(*value);
    };
    set(siZairyoGaichu, [&] { return check(0) + check(3) + check(2); });
    set(siKeihiRomu, [&] { return check(1) + check(4) - check(2); });
    // Part 2 is added to siZairyoGaichu and taken off siKeihiRomu above, so the two items together
    // still make parts 0, 1, 3 and 4.
    copy(siKengyoGenka, pl(4));
    set(siKengyoShiire, [&] { return K(1) + K(6) + K(9); });
    copy(siUriageSoRieki, pl(8));
    copy(siHankanhi, pl(37));
    copy(siEigyoRieki, pl(38));
    copy(siEigyogaiSyueki, pl(43));
    copy(siUketoriRisoku, pl(39));
    set(siSonotaEigyogaiSyueki, [&] { return P(43) - P(39); });
    copy(siEigyogaiHiyo, pl(50));
    copy(siShiharaiRisoku, pl(44));
    set(siSonotaEigyogaiHiyo, [&] { return P(50) - P(44); });
    copy(siKeijoRieki, pl(51));
    copy(siTokubetsuRieki, pl(57));
    copy(siTokubetsuSonshitsu, pl(62));
    copy(siZeibikimaeRieki, pl(63));
    copy(siHojinZeito, pl(64));
    copy(siHojinZeiChosei, pl(65));
    copy(siTokiJunRieki, pl(67));
    copy(siSonekiMisyobun, pl(75));
    set(siSyokyakuJisshi, [&] { return settlementAmount(data.PeriodInfo[pj].Depreciation[0]); });
    copy(siRiekiMisyobun, ri(0));
    copy(siTsumitateTorikuzushi, ri(4));
    copy(siTorikuzushiGokei, ri(5));
    copy(siRiekiShobun, ri(13));
    set(siJunbiTsumitate, [&] { return R(6) + R(9) + R(10) + R(11) + R(12); });
    set(siHaitoSyoyo, [&] { return R(7) + R(8); });
    copy(siJikiKurikoshi, ri(21));
    copy(siJoyoShobunMoto, ri(24));
    copy(siJoyoShobunGaku, ri(28));
    copy(siJoyoHaito, ri(25));
    set(siJoyoShobunSonota, [&] { return R(26) + R(27); });
    copy(siJoyoJikiKurikoshi, ri(29));
    copy(siRiekiJunbi, bs(100));
    copy(siTochiSaihyoka, bs(107));
    copy(siKabushikiHyoka, bs(108));
    copy(siJikoKabushiki, bs(110));
    copy(siZenkiKurikoshi, pl(68));
    copy(siJikoHaraikomi, bs(109));
}

} // namespace

void BuildSummary(const CompanyData& data, WorkingData& work, ZeigakuSheetData& sheet, int kind) {
    for (int j = 0; j < SummaryPeriods; ++j) {
        buildPeriod(data, work, j);
    }
    if (kind != SummaryFromCompanyFile) {
        return;
    }

    for (std::size_t i = 0; i < SummaryItemCount; ++i) {
        // The working copy is taken from period 0, whichever period CurPeriod names.
        bestEffort([&] { work.WorkSummary[i] = StepNumber(work.Summary(i, 0)); });
    }

    // Starting figures of the tax sheet, in yen.
    const auto& W = work.WorkSummary;
    // The order of the tax sheet steps counts: TaxAddition[1] is worked out from the [0] written
    // just before it and from [2], which is not set here and enters as the sheet holds it. With
    // 1,200 and -200 thousand yen, [0] becomes 1,000,000 yen.
    bestEffort([&] {
        sheet.TaxAddition[0] =
            Tagged(fixThousandfold(W[siHojinZeiChosei]) + fixThousandfold(W[siHojinZeito]));
    });
    bestEffort([&] {
        sheet.TaxAddition[1] =
            Tagged((StepNumber(sheet.TaxAddition[0]) - StepNumber(sheet.TaxAddition[2])).truncated());
    });
    bestEffort([&] { sheet.DepreciationYen = Tagged(fixThousandfold(W[siSyokyakuJisshi])); });
    bestEffort([&] { sheet.NetProfit[0] = Tagged(fixThousandfold(W[siTokiJunRieki])); });
    bestEffort([&] { sheet.NetProfit[2] = Tagged(fixThousandfold(W[siHaitoSyoyo])); });
    // Comes last of the three because it subtracts the NetProfit[2] set above from NetProfit[0].
    bestEffort([&] {
        sheet.NetProfit[1] =
            Tagged((StepNumber(sheet.NetProfit[0]) - StepNumber(sheet.NetProfit[2])).truncated());
    });

    // A current period beyond the review records falls back to record 0 instead of indexing past
    // them.
    const std::size_t cur = data.CurPeriod < ReviewPeriods ? data.CurPeriod : 0;
    const auto& equity = data.ShinsaRecord[cur].Base.Equity;
    for (std::size_t p = 0; p < 2; ++p) {
        for (std::size_t f = 0; f < 2; ++f) {
            // The indexes change places: equity holds the item first and the period second,
            // SummaryExtra the other way round.
            work.SummaryExtra(p, f) = equity(f, p);
        }
    }
}

std::optional<Decimal> SumCurrentAllowances(const CompanyData& data, int period) {
    if (!validStatementPeriod(period)) {
        return std::nullopt;
    }
    // A failure on any flagged line gives no value at all rather than a partial sum.
    try {
        return sumAllowances(data, period, 0, 12);
    } catch (const StepFailed&) {
    } catch (const DecimalError&) {
    }
    return std::nullopt;
}

std::optional<Decimal> SumFixedAllowances(const CompanyData& data, int period) {
    if (!validStatementPeriod(period)) {
        return std::nullopt;
    }
    try {
        return sumAllowances(data, period, 13, 17);
    } catch (const StepFailed&) {
    } catch (const DecimalError&) {
    }
    return std::nullopt;
}

// Returns a cost report value of the base period, corrected where a correction applies. Indexes
// 0..6 are scaled when G[30] is not zero and G[28] differs from G[29]; otherwise the stored cell
// comes back unchanged. With G[6] = 1000 and a difference of 100, a part of 300 becomes 330 and
// index 6 gives 1100.
std::optional<Tagged> GetZaimuCheckValue(const CompanyData& data, int index) {
    if (index < 0 || !validStatementPeriod(data.CurPeriod)) {
        return std::nullopt;
    }
    const auto& G = data.HojinZaimu[data.CurPeriod].GenkaValue;
    if (static_cast<std::size_t>(index) >= G.size()) {
        return std::nullopt;
    }
    const Tagged& stored = G[static_cast<std::size_t>(index)];
    try {
        // The index is tested first, so lines from 7 on are returned without G[30] being read as a
        // number.
        if (index >= 7 || StepNumber(G[30]).isZero()) {
            return stored;
        }
        const Decimal d = StepNumber(G[28]) - StepNumber(G[29]);
        if (d.isZero()) {
            return stored;
        }
        const Decimal g6 = StepNumber(G[6]);
        // Each part grows with the corrected total in the ratio (G6 + d) / G6.
        std::array<Decimal, 6> a;
        for (std::size_t k = 0; k < 6; ++k) {
            const Decimal g = StepNumber(G[k]);
            // Multiplying before dividing puts the rounding at the end of the step. G[6] is the
            // divisor, and a decimal error raised here ends in no value.
            a[k] = g + g * d / g6;
        }
        const Decimal total = g6 + d;
        // The largest of the four outer parts (the first of equals) takes the rounding
        // difference, so that the four add up to the total exactly.
        constexpr std::array<std::size_t, 4> outer{0, 1, 3, 4};
        std::size_t largest = outer[0];
        for (std::size_t k : outer) {
            // The strict comparison keeps the first of equal parts.
            if (a[k] > a[largest]) {
                largest = k;
            }
        }
        Decimal others;
        for (std::size_t k : outer) {
            if (k != largest) {
                others += a[k];
            }
        }
        // Parts of 1, 1, 1 and 0 with a total raised from 3 to 4 become 1.333... three times; the
        // first is then replaced by 4 less the other three. Parts 2 and 5 take no share in this.
        a[largest] = total - others;
        if (index == 6) {
            return Tagged(total);
        }
        return Tagged(a[static_cast<std::size_t>(index)]);
    } catch (const StepFailed&) {
    } catch (const DecimalError&) {
    }
    return std::nullopt;
}

// Reads the number at the start of a text and ignores what follows it: " 1,234.5 abc" gives
// 1234.5. A text without a leading number gives 0, while a number too large for a double gives no
// value, so callers can tell the two apart.
std::optional<double> LeadingNumber(QStringView text) {
    qsizetype pos = 0;
    const qsizetype n = text.size();
    // Reading past the end yields a zero character, which matches none of the tests, so the
    // look-ahead below needs no bounds checks.
    auto at = [&](qsizetype i) { return i < n ? text[i].unicode() : char16_t{0}; };
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    while (pos < n && (at(pos) == u' ' || at(pos) == u'\t' || at(pos) == u'\r' || at(pos) == u'\n')) {
        ++pos;
    }
    const qsizetype start = pos;
    if (at(pos) == u'+' || at(pos) == u'-') {
        ++pos;
    }
    // Thousands commas between digits belong to the number: an amount typed as "1,234" is 1,234
    // thousand yen, not 1.
    bool anyDigit = false;
    // A comma is taken only after a digit and before another: "12,,3" stops at 12, and ",5" holds
    // no number. The grouping is not checked, so "1,2" reads as 12.
    while (isDigit(at(pos)) || (anyDigit && at(pos) == u',' && isDigit(at(pos + 1)))) {
        if (at(pos) != u',') {
            anyDigit = true;
        }
        ++pos;
    }
    if (at(pos) == u'.') {
        ++pos;
        while (isDigit(at(pos))) {
            ++pos;
            anyDigit = true;
        }
    }
    if (!anyDigit) {
        return 0.0;
    }
    if (at(pos) == u'e' || at(pos) == u'E') {
        qsizetype e = pos + 1;
        if (at(e) == u'+' || at(e) == u'-') {
            ++e;
        }
        // The exponent belongs to the number only if a digit follows: "2e3" is 2000, but "3e" and
        // "3e+" stay 3.
        if (isDigit(at(e))) {
            while (isDigit(at(e))) {
                ++e;
            }
            pos = e;
        }
    }
    bool ok = false;
    const double value = text.mid(start, pos - start).toString().remove(u',').toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void LoadKojidakaAmounts(const CompanyData& data, WorkingData& work) {
    const auto& kojidaka = data.ShinsaRecord[0].Kojidaka;
    for (std::size_t s = 0; s < KojidakaSlots; ++s) {
        const Tagged& cell = kojidaka(s, 0);
        std::optional<double> value;
        if (cell.isText()) {
            value = LeadingNumber(cell.asText());
        } else if (cell.isEmpty()) {
            value = 0.0;
        } else {
            value = cell.toDouble();
        }
        // Without a value the slot keeps its former amount: "abc" stores 0, "1e999" leaves the
        // slot untouched.
        if (value) {
            work.KojidakaAmount[s] = Tagged(*value);
        }
    }
}

void LoadSonotaItems(const CompanyData& data, WorkingData& work) {
    const WInputData& w = data.ShinsaRecord[0].WInputs;
    for (std::size_t i = 0; i < work.WFukushi.size(); ++i) {
        work.WFukushi[i] = w.Fukushi[i];
    }
    for (std::size_t i = 0; i < work.WSaigai.size(); ++i) {
        // Takes every second entry from 24 on: 24, 26, 28 and so forth.
        work.WSaigai[i] = w.Saigai[24 + 2 * i];
    }
    for (std::size_t i = 0; i < work.WKeiri.size(); ++i) {
        work.WKeiri[i] = w.Keiri[i];
    }
    work.WBosai = data.ShinsaExtraItems[3];
}

// Replaces the working roster and counts with the stored ones of period 0, then lets the hook work
// on the result. An empty hook is allowed and leaves the stored counts standing.
void LoadGijyutuData(const CompanyData& data, WorkingData& work, const CountGijyutuHook& countGijyutu) {
    const GijyutuData& record = data.GijyutuRecord[0];
    const std::int16_t pages = data.GijyutuPages[0];
    // A page count below 1 cannot size the roster: the working roster stays as it was.
    if (pages >= 1) {
        work.GijyutuListPages = pages;
        work.GijyutuList.assign(static_cast<std::size_t>(pages), GijyutuPage{});
    }

    for (std::size_t t = 0; t < GijyutuTrades; ++t) {
        for (std::size_t c = 0; c < GijyutuClasses; ++c) {
            // The record is indexed by class and then trade, the working table by trade and then
            // class.
            work.GijyutuCount(t, c) = record.PersonCount(c, t);
        }
    }
    for (std::size_t c = 0; c < GijyutuClasses; ++c) {
        work.GijyutuClassCount[c] = record.ClassCount[c];
    }

    // Only the pages and lines that the stored roster holds are copied; the rest stay empty.
    const DynGrid2<GijyutuLineStoredData>& roster = record.Roster;
    const std::size_t storedPages = roster.count1 > 0 ? static_cast<std::size_t>(roster.count1) : 0;
    const std::size_t storedLines = roster.count2 > 0 ? static_cast<std::size_t>(roster.count2) : 0;
    // The smallest of the three limits holds: with 3 pages asked for and 2 stored, the third stays
    // empty. Raising a negative page count to 0 before the cast keeps it from wrapping to a huge
    // number.
    const std::size_t copyPages =
        std::min({work.GijyutuList.size(), storedPages, static_cast<std::size_t>(std::max<int>(pages, 0))});
    const std::size_t copyLines = std::min<std::size_t>(storedLines, GijyutuLinesPerPage);
    // Fewer cells than pages times lines would let the index run past the end, so such a roster is
    // not copied at all.
    if (roster.cells.size() >= storedPages * storedLines) {
        for (std::size_t page = 0; page < copyPages; ++page) {
            for (std::size_t line = 0; line < copyLines; ++line) {
                const GijyutuLineStoredData& from = roster(page, line);
                GijyutuLineData& to = work.GijyutuList[page][line];
                // The space is added even when both name parts are empty, so an unused stored line
                // gets a name of one space, not an empty text.
                to.LineName = from.PersonName[0] + QLatin1Char(' ') + from.PersonName[1];
                to.LineMark = from.ContMark;
                to.LineTrade = from.TradeNo;
                to.LineQual = from.QualCode;
            }
        }
    }

    // Runs after the counts and the roster are in place, so what it writes to them is not
    // overwritten below; SyokuinCount is filled only afterwards.
    if (countGijyutu) {
        countGijyutu(work);
    }

    work.SyokuinCount[0] = data.PeriodInfo[0].Counts(0, 2);
    work.SyokuinCount[1] = data.PeriodInfo[0].Counts(0, 4);
}

// Decides what a later step that fails leaves behind: 0 instead of a figure from earlier work.
// Cells get a 16-bit zero rather than an empty value, and the roster starts with one blank page to
// match its page count of 1.
void InitWorkData(WorkingData& work) {
    const Tagged zero(std::int16_t{0});
    work.Summary.fill(zero);
    work.WorkSummary.fill(Decimal());
    work.SummaryExtra.fill(zero);
    work.KojidakaAmount.fill(zero);
    work.WFukushi.fill(0);
    work.WSaigai.fill(0.0F);
    work.WKeiri.fill(0);
    work.WBosai = 0;
    work.GijyutuCount.fill(0);
    work.GijyutuClassCount.fill(0);
    work.SyokuinCount.fill(0);
    work.GijyutuListPages = 1;
    work.GijyutuList.assign(1, GijyutuPage{});
}

} // namespace nv
