/*
 * Compares the figures of the entered statements, first as a quick test and then as the contents
 * of two detail windows. FindInputProblems collects finding texts in two lists, and
 * ConfirmInputFindings takes the user through them, consistency before completeness, until each is
 * accepted or one is cancelled. BuildStatementCheck and BuildCompletenessCheck prepare what the
 * detail windows show. Nothing is written back to the company or working data. Comparisons go
 * through differ, and the equity comes from StatementEquity in both the quick test and the window,
 * so a change to either reaches both.
 */
#include "notice/pages/input_checks.h"
#include "notice/pages/index_cast.h"

#include "model/amount_units.h"
#include "model/numeric.h"
#include "model/summary.h"
#include "model/trade_slots.h"
#include "notice/pages/notice_format.h"

namespace nv {

namespace {

// A summary item by its integer part.
Decimal item(const WorkingData& work, int i) {
    return work.WorkSummary[idx(i)].truncated();
}

Decimal whole(const Tagged& value) {
    return NumDec(value).truncated();
}

// The fraction is cut off, not rounded: 1234.9 and 1234.0 agree, while 1233.9 and 1234.0 differ
// although they are closer.
bool differ(const Decimal& a, const Decimal& b) {
    return a.truncated() != b.truncated();
}

QString message(const QString& head, const QStringList& lines) {
    QString text = head + QStringLiteral("\r\r");
    for (const QString& line : lines)
        text += line + u'\r';
    return text;
}

} // namespace

// Each term loses its fraction before it is added, so two terms of 10.6 make 20 and not 21.
// Truncating the finished sum instead could move the result by a thousand yen or more and raise a
// mismatch.
Decimal StatementEquity(const CompanyData& company, const WorkingData& work) {
    Decimal sum;
    for (int i : {25, 26, 27, 75, 31, 76, 77, 80, 67})
        sum += item(work, i);
    sum -= item(work, 78);
    sum -= item(work, 64);
    const HojinZaimuData& statements = company.HojinZaimu[company.CurPeriod];
    // These six rows are the withdrawals that BuildStatementCheck lists in rows 2 to 7 of
    // ssRieki3; all of them reduce the equity.
    for (int r = 14; r <= 19; ++r)
        sum -= whole(statements.RiekiValue[idx(r)]);
    sum -= item(work, 72);
    sum += item(work, 69);
    return sum;
}

// Each test runs only when its option is switched on, so an empty result can also mean that tests
// were turned off. The order of the tests is the order of the lines in the message.
InputFindings FindInputProblems(const CompanyData& company, const WorkingData& work,
                                const AppOptionsData& options, bool simRunDone) {
    InputFindings findings;
    const std::size_t base = company.CurPeriod;
    // The previous period is stored one place after the base period. From base index 2 on, the
    // completeness tests are left out and that list stays empty.
    if (company.CurPeriod < 2) {
        const HojinZaimuData& previous = company.HojinZaimu[base + 1];
        if (options.KoteiChk && NumDec(previous.BSValue[51]).isZero())
            findings.completeness << QStringLiteral("[貸借対照表] 前期固定資産が入力されていません。");
        if (options.FusaiChk && NumDec(previous.BSValue[112]).isZero())
            findings.completeness << QStringLiteral("[貸借対照表] 前期負債資本が入力されていません。");
        if (options.HikiChk) {
            // Two cells count in any case, the other eighteen lines only where the previous
            // period's flag is 1. The finding is raised when the total is zero, so a single amount
            // of 5 in cell 17, with the rest at zero, is enough to prevent it.
            Decimal sum = NumDec(previous.BSValue[17]) + NumDec(previous.BSValue[49]);
            const ZaimuLineFlagsData& flags = company.ZaimuLineFlags[base + 1];
            for (int i = 0; i <= 17; ++i) {
                // Turns the flag's position into a value cell in three runs with gaps between
                // them: 0 to 3 give 67 to 70, 4 to 12 give 72 to 80, and 13 to 17 give 85 to 89.
                // BuildCompletenessCheck uses the same offsets, so both have to change together.
                const int cell = i <= 3 ? 67 + i : i <= 12 ? 68 + i : 72 + i;
                const Tagged& value = previous.BSValue[idx(cell)];
                if (flags[idx(i)] == 1 && !value.isEmpty())
                    sum += NumDec(value);
            }
            if (sum.isZero())
                findings.completeness << QStringLiteral("[貸借対照表] 前期引当金が入力されていません。");
        }
    }

    // Two comparisons are enough for three figures: if the first equals the second and the second
    // the third by integer part, the first and third agree as well.
    if (options.MiChk && (differ(work.WorkSummary[siTaisyakuMisyobun], work.WorkSummary[siSonekiMisyobun]) ||
                          differ(work.WorkSummary[siSonekiMisyobun], work.WorkSummary[siRiekiMisyobun])))
        findings.consistency << QStringLiteral(
            "当期未処分利益（貸借対照表、損益計算書、利益処分）が一致していません。");
    if (options.SiChk && differ(work.WorkSummary[siFusaiShihonGokei], work.WorkSummary[siShisanGokei]))
        findings.consistency << QStringLiteral("資産合計と負債資本合計（貸借対照表）が一致していません。");
    if (!simRunDone) {
        const ShinsaData& shinsa = company.ShinsaRecord[base];
        if (options.GenChk) {
            // Without a value from the cost report the comparison is made with zero, so any cost
            // of a thousand yen or more in the working summary then becomes a finding.
            const std::optional<Tagged> cost = GetZaimuCheckValue(company, 6);
            if (differ(cost ? NumDec(*cost) : Decimal(), work.WorkSummary[siKojiGenka]))
                findings.consistency << QStringLiteral(
                    "完成工事原価（損益計算書、完成工事原価報告書）が一致していません。");
        }
        if (options.KenChk &&
            differ(NumDec(company.HojinZaimu[base].KengyoValue[5]), work.WorkSummary[siKengyoGenka]))
            findings.consistency << QStringLiteral(
                "兼業事業売上原価（損益計算書、兼業事業売上原価報告書）が一致していません。");
        // Sets the stored total over all trades against the turnover in the working summary.
        if (options.KojidakaChk &&
            differ(NumDec(shinsa.Kojidaka(SlotTotal, 0)), work.WorkSummary[siKojidaka]))
            findings.consistency << QStringLiteral(
                "完成工事高（損益計算書、工事種類別完成工事高）が一致していません。");
        if (options.JikoChk && differ(NumDec(shinsa.Base.Equity(0, 0)), StatementEquity(company, work)))
            findings.consistency << QStringLiteral(
                "自己資本額（貸借対照表と利益処分からの算出、経営規模等評価申請書）が一致していません。");
    }
    return findings;
}

QString ConsistencyMessage(const QStringList& lines) {
    return message(QStringLiteral("下記データが一致していません。"), lines);
}

QString CompletenessMessage(const QStringList& lines) {
    return message(QStringLiteral("下記データが入力されていない可能性があります。"), lines);
}

// Both messages are prepared before the first box is shown. With no findings at all no window
// opens and the answer is true.
bool ConfirmInputFindings(const InputFindings& findings, InputCheckDialogs& dialogs) {
    const std::array<std::pair<const QStringList*, QString>, 2> lists{
        std::pair{&findings.consistency, ConsistencyMessage(findings.consistency)},
        std::pair{&findings.completeness, CompletenessMessage(findings.completeness)}};
    // The index is also the number handed to showDetails, so the order of the array must stay
    // consistency, then completeness.
    for (int list = 0; list < 2; ++list) {
        const auto& [lines, text] = lists[idx(list)];
        if (lines->isEmpty())
            continue;
        // Looking at the details does not settle a list: the same box comes back afterwards and is
        // asked again. Cancel ends the whole conversation, and any other answer goes on to the
        // next list.
        for (;;) {
            const InputCheckDialogs::Choice choice = dialogs.showCheckBox(text);
            if (choice == InputCheckDialogs::Cancel)
                return false;
            if (choice != InputCheckDialogs::Details)
                break;
            dialogs.showDetails(list);
        }
    }
    return true;
}

// Fills the figures grid by grid and then draws the verdicts from the amounts in thousand yen, not
// from the formatted texts. The unit mode therefore changes what is shown but never whether two
// figures agree.
StatementCheckModel BuildStatementCheck(const CompanyData& company, const WorkingData& work,
                                        bool simRunDone) {
    StatementCheckModel model;
    const std::uint8_t mode = company.YenMode;
    const std::size_t base = company.CurPeriod;
    const HojinZaimuData& statements = company.HojinZaimu[base];
    // Takes an amount in thousand yen and converts it to the company's unit before grouping.
    // Passing an amount that is already converted would scale it twice.
    const auto shown = [&](const Decimal& thousands) {
        return FormatGrouped(NumDec(AmountToDisplay(Tagged(thousands), mode)));
    };
    const auto summary = [&](SummaryItem i) { return work.WorkSummary[idx(i)]; };
    // The grid name and row tell the window where the figure belongs, so they must match its
    // layout. Grid names are plain ASCII; the captions are Japanese and need the UTF-8 conversion.
    const auto add = [&](const char* grid, int row, const char* name, const Decimal& thousands) {
        model.figures.push_back({QString::fromLatin1(grid), row, QString::fromUtf8(name), shown(thousands)});
    };
    const auto cell = [](const Tagged& v) { return NumDec(v); };

    add("ssSisan", 1, "Ⅰ流動資産合計", summary(siRyudoShisan));
    add("ssSisan", 2, "Ⅱ固定資産合計", summary(siKoteiShisan));
    // The subtotal lines of the balance sheet (有形固定資産計, 無形固定資産計 and 投資その他の資産計):
    // a value cell stands one before its label row, as 固定資産合計 (51) and the investments'
    // 貸倒引当金 (49) that the summary reads.
    add("ssSisan", 3, "　(1)有形固定資産合計", cell(statements.BSValue[32]));
    add("ssSisan", 4, "　(2)無形固定資産合計", cell(statements.BSValue[39]));
    add("ssSisan", 5, "　(3)投資等計", cell(statements.BSValue[50]));
    add("ssSisan", 6, "Ⅲ繰延資産合計", summary(siKurinobeShisan));
    add("ssSisan", 15, "資産合計", summary(siShisanGokei));
    add("ssFusai", 1, "Ⅰ流動負債合計", summary(siRyudoFusai));
    add("ssFusai", 2, "Ⅱ固定負債合計", summary(siKoteiFusai));
    add("ssFusai", 3, "負債合計", summary(siFusaiGokei));
    add("ssFusai", 5, "Ⅰ資本金", summary(siShihonkin));
    add("ssFusai", 6, "Ⅱ新株式払込金", summary(siShinkabuHaraikomi));
    add("ssFusai", 7, "Ⅲ資本剰余金", summary(siShihonJoyo));
    add("ssFusai", 8, "Ⅳ利益剰余金", summary(siRiekiJoyo));
    add("ssFusai", 9, "土地再評価差額金", summary(siTochiSaihyoka));
    add("ssFusai", 10, "株式等評価差額金", summary(siKabushikiHyoka));
    add("ssFusai", 11, "Ⅴ自己株式払込金", summary(siJikoHaraikomi));
    add("ssFusai", 12, "Ⅵ自己株式　　　　 　△", summary(siJikoKabushiki));
    add("ssFusai", 13, "資本合計", summary(siShihonGokei));
    add("ssFusai", 15, "負債資本合計", summary(siFusaiShihonGokei));
    // The items of the equity computation (its third page).
    add("ssTai3", 1, "Ⅰ資本金", summary(siShihonkin));
    add("ssTai3", 2, "Ⅱ新株式払込金", summary(siShinkabuHaraikomi));
    add("ssTai3", 3, "Ⅲ資本剰余金", summary(siShihonJoyo));
    add("ssTai3", 4, "Ⅳ利益準備金", summary(siRiekiJunbi));
    add("ssTai3", 5, "　任意積立金計", summary(siNiniTsumitate));
    add("ssTai3", 6, "土地再評価差額金", summary(siTochiSaihyoka));
    add("ssTai3", 7, "株式等評価差額金", summary(siKabushikiHyoka));
    add("ssTai3", 8, "Ⅴ自己株式払込金", summary(siJikoHaraikomi));
    add("ssTai3", 9, "Ⅵ自己株式　　  　△", summary(siJikoKabushiki));
    const auto& rieki = statements.RiekiValue;
    // Amounts of the appropriation statement come straight from its cells, while the lines that
    // have a summary item are read from the working summary.
    add("ssRieki2", 1, "Ⅲ利益準備金", cell(rieki[6]));
    add("ssRieki2", 2, "　資本金", cell(rieki[9]));
    add("ssRieki2", 3, "　準備金", cell(rieki[10]));
    add("ssRieki2", 4, "　積立金", cell(rieki[11]));
    add("ssRieki2", 5, "　別途積立金", cell(rieki[12]));
    add("ssRieki2", 6, "Ⅳ次期繰越利益", summary(siJikiKurikoshi));
    add("ssRieki3", 1, "Ⅱ任意積立金取崩額", cell(rieki[4]));
    add("ssRieki3", 2, "Ⅲ準備金取崩額", cell(rieki[14]));
    add("ssRieki3", 3, "　積立金取崩額", cell(rieki[15]));
    add("ssRieki3", 4, "　別途積立金取崩額", cell(rieki[16]));
    add("ssRieki3", 5, "　その他資本剰余金取崩額", cell(rieki[17]));
    add("ssRieki3", 6, "　利益準備金取崩額", cell(rieki[18]));
    add("ssRieki3", 7, "　資本準備金取崩額", cell(rieki[19]));
    add("ssRieki3", 8, "配当金", summary(siJoyoHaito));
    add("ssTai2", 1, "当期未処分利益", summary(siTaisyakuMisyobun));
    add("ssRieki", 1, "当期未処分利益", summary(siRiekiMisyobun));
    add("ssSoneki", 1, "完成工事高", summary(siKojidaka));
    add("ssSoneki", 2, "完成工事原価", summary(siKojiGenka));
    add("ssSoneki", 3, "兼業事業売上原価", summary(siKengyoGenka));
    add("ssSoneki", 4, "当期利益", summary(siTokiJunRieki));
    add("ssSoneki", 5, "当期未処分利益", summary(siSonekiMisyobun));

    // The per-trade total is always thousand yen; after a simulation the working summary's.
    const Decimal perTrade =
        simRunDone ? summary(siKojidaka) : NumDec(company.ShinsaRecord[base].Kojidaka(SlotTotal, 0));
    // Added directly because add would convert the amount to the unit mode, and this figure has to
    // stay in thousand yen. Only the simulated total loses its fraction for display.
    model.figures.push_back({QStringLiteral("ssKanko"), 1, QStringLiteral("完成工事高計"),
                             FormatGrouped(simRunDone ? perTrade.truncated() : perTrade)});
    // After a simulation the summary's own cost stands in for the report, so the comparison
    // further down finds agreement. Otherwise the report's value is used, or zero when there is
    // none, just as in FindInputProblems.
    Decimal costReport = summary(siKojiGenka);
    if (!simRunDone) {
        const std::optional<Tagged> cost = GetZaimuCheckValue(company, 6);
        costReport = cost ? NumDec(*cost) : Decimal();
    }
    add("ssKanGen", 1, "完成工事原価", costReport);
    const Decimal kengyoReport = cell(statements.KengyoValue[5]);
    add("ssKenGen", 1, "兼業事業売上原価", kengyoReport);

    // The mismatch flag picks the sentence and is also kept beside it, so text and colour cannot
    // contradict each other. The first sentence is the one for agreement.
    const auto verdict = [](bool mismatch, const char* agree, const char* disagree) {
        return StatementVerdict{QString::fromUtf8(mismatch ? disagree : agree), mismatch};
    };
    model.assets =
        verdict(differ(summary(siShisanGokei), summary(siFusaiShihonGokei)),
                "･資産合計と負債資本合計は一致しています。", "･資産合計と負債資本合計が一致していません!!");
    // The same pair of comparisons as in FindInputProblems; the window and the quick test would
    // contradict each other if only one were changed.
    model.unappropriated = verdict(differ(summary(siTaisyakuMisyobun), summary(siSonekiMisyobun)) ||
                                       differ(summary(siSonekiMisyobun), summary(siRiekiMisyobun)),
                                   "･貸借対照表と損益計算書と利益処分の当期未処分利益は一致しています。",
                                   "･貸借対照表と損益計算書と利益処分の当期未処分利益が一致していません!!");
    model.kojidaka = verdict(differ(summary(siKojidaka), perTrade),
                             "･損益計算書と工事種類別完成工事高の完工高は一致しています。",
                             "･損益計算書と工事種類別完成工事高の完工高が一致していません!!");
    model.kojiGenka = verdict(differ(summary(siKojiGenka), costReport),
                              "･損益計算書と完成工事原価報告書の完成工事原価は一致しています。",
                              "･損益計算書と完成工事原価報告書の完成工事原価が一致していません!!");
    model.kengyoGenka = verdict(differ(summary(siKengyoGenka), kengyoReport),
                                "･損益計算書と兼業事業売上原価報告書の兼業事業売上原価は一致しています。",
                                "･損益計算書と兼業事業売上原価報告書の兼業事業売上原価が一致していません!!");

    // The application's equity is the review record's, the figure the pre-check compares.
    const Decimal application = NumDec(company.ShinsaRecord[base].Base.Equity(0, 0)).truncated();
    // After a simulation the equity is not recomputed: the application's figure is used on both
    // sides, and the verdict reports agreement.
    const Decimal fromStatements = simRunDone ? application : StatementEquity(company, work);
    model.applicationEquity = FormatGrouped(application);
    model.statementEquity = FormatGrouped(fromStatements);
    model.equity = verdict(differ(application, fromStatements),
                           "･経営事項審査申請書と財務諸表の自己資本額は一致しています。",
                           "･経営事項審査申請書と財務諸表の自己資本額が一致していません!!");
    model.unitCaption = mode == 2 ? QStringLiteral("円") : QStringLiteral("千円");
    return model;
}

// Sets the previous period's amounts beside those of the base period for the allowance lines, and
// lists a few main balance sheet lines with the previous amount alone.
CompletenessCheckModel BuildCompletenessCheck(const CompanyData& company) {
    CompletenessCheckModel model;
    const std::uint8_t mode = company.YenMode;
    const std::size_t base = company.CurPeriod;
    const HojinZaimuData& now = company.HojinZaimu[base];
    const HojinZaimuData& previous = company.HojinZaimu[base + 1];
    // A zero amount becomes an empty text, so a line without an entry stays visibly blank in the
    // window.
    const auto amount = [&](const Tagged& value) {
        const Decimal v = NumDec(AmountToDisplay(value, mode));
        return v.isZero() ? QString() : FormatGrouped(v);
    };
    // Pairs of a label row and a value cell, which are numbered separately. A cell of -1 marks a
    // line that is shown by its name with no amount.
    for (const auto& [label, cell] : std::initializer_list<std::pair<int, int>>{
             {0, -1}, {18, 17}, {20, -1}, {50, 49}, {52, 51}, {118, -1}, {119, 111}})
        model.balanceSheet.emplace_back(previous.BSLabel[idx(label)],
                                        cell < 0 ? QString() : amount(previous.BSValue[idx(cell)]));
    // The name comes from the base period's labels for both columns. Each column looks at its own
    // period's flag, so a line that is an allowance in one period only has an amount there and
    // nullopt in the other.
    const auto line = [&](int label, int cell, int flag) {
        AllowanceLine l;
        l.name = now.BSLabel[idx(label)];
        if (company.ZaimuLineFlags[base + 1][idx(flag)] == 1)
            l.previous = amount(previous.BSValue[idx(cell)]);
        if (company.ZaimuLineFlags[base][idx(flag)] == 1)
            l.base = amount(now.BSValue[idx(cell)]);
        return l;
    };
    // The flags fall into the same three runs as in FindInputProblems. For example i = 4 takes
    // label 75 and cell 72, and i = 13 takes label 89 and cell 85; the first two runs are current
    // liabilities, the last is fixed.
    for (int i = 0; i <= 3; ++i)
        model.current.push_back(line(70 + i, 67 + i, i));
    for (int i = 4; i <= 12; ++i)
        model.current.push_back(line(71 + i, 68 + i, i));
    for (int i = 13; i <= 17; ++i)
        model.fixed.push_back(line(76 + i, 72 + i, i));
    model.unitCaption = mode == 2 ? QStringLiteral("円") : QStringLiteral("千円");
    return model;
}

} // namespace nv
