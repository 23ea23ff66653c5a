/*
 * Turns an indicator number from 0 to 11 into the texts that explain it. One static table holds
 * the layout of each formula as terms and operator labels, and BuildYDerivation copies the entry
 * into numbered display slots, filling in figures from the working summary or the scores' Y
 * inputs. The formula as a sentence comes separately from the string table through YFormulaText,
 * which also feeds the card grid. A changed formula therefore has to be changed in the layout
 * table and in the strings alike.
 */
#include "notice/pages/y_derivation.h"
#include "notice/pages/index_cast.h"

#include "model/string_table.h"
#include "notice/pages/notice_format.h"

#include <vector>

namespace nv {

namespace {

// A term of the tables below: a Y input by number, or one of the two sales figures of the
// working summary.
struct TermSpec {
    const char* name;
    int input; // Y input number; -1 completed-construction sales, -2 side-business sales
    YSource source;
};

struct IndicatorSpec {
    const char* lead;
    // Position decides the place: term n goes to box n. The copy into the nine boxes has no bounds
    // check, so a list must not exceed nine terms.
    std::vector<TermSpec> terms;
    // The operator labels 0..9; nullptr hides one.
    std::array<const char*, 10> operators;
};

// Negative, so that these two markers cannot collide with a Y input number, which starts at 0.
constexpr int K = -1;
constexpr int U = -2;
constexpr YSource BS = YSource::BalanceSheet;
constexpr YSource PL = YSource::ProfitLoss;
constexpr YSource GEN = YSource::CostReport;
constexpr YSource KEN = YSource::SideBusiness;
constexpr YSource APR = YSource::Appropriation;
constexpr YSource APP = YSource::Analysis;

// Terms that recur in several formulas are defined once, so that name, input number and source
// agree wherever they appear.
const TermSpec Kojidaka{"完成工事高", K, PL};
const TermSpec Kengyo{"兼業事業売上高", U, PL};
const TermSpec Uketori{"受取手形", 16, BS};
const TermSpec Misyunyu{"完成工事未収入金\r\n・売掛金", 17, BS};
const TermSpec Misei{"未成工事支出金", 20, BS};
const TermSpec Jiko{"自己資本", 26, BS};

// Indexed by the zero-based indicator. A shorter operator list leaves the remaining pointers null,
// so the first entry shows labels 0 to 2 and hides 3 to 9. A gap before a later label needs an
// explicit nullptr, as in the fifth entry, where label 6 is hidden but 7 and 8 are shown; ""
// instead keeps a label visible but blank.
const std::array<IndicatorSpec, 12>& specs() {
    static const std::array<IndicatorSpec, 12> table{{
        {"＝", {{"営業利益", 0, PL}, Kojidaka, Kengyo}, {"／(", " ＋", ")×100"}},
        {"＝", {{"経常利益", 2, PL}, {"負債資本合計\r\n(２期平均)", 7, BS}}, {" ／", "×100"}},
        {"＝(",
         {{"当期利益", 9, PL},
          {"法人税等調整額", 10, PL},
          {"当期減価償却実施額", 11, APP},
          {"引当金増加額", 12, BS},
          {"株主配当金・\r\n役員賞与金", 13, APR},
          Kojidaka,
          Kengyo},
         {" ＋", " ＋", "", " ＋", " －", ")／(", " ", " ＋", ")×100"}},
        {"＝(",
         {Uketori,
          Misyunyu,
          Misei,
          {"支払手形", 21, BS},
          {"工事未払金・\r\n買掛金", 22, BS},
          {"未成工事受入金", 25, BS},
          Kojidaka,
          Kengyo},
         {" ＋", " ＋", "", " －", " －", " －", ")／", " ((", " ＋", ")÷12)"}},
        {"＝(",
         {Uketori, Misyunyu, Misei, {"未成工事受入金", 25, BS}, Kojidaka, Kengyo, Misei},
         {" ＋", " ＋", "", " －", ")／(", " ＋", nullptr, " ＋", ")×100"}},
        {"＝(", {Uketori, Misyunyu, Kojidaka, Kengyo}, {" ＋", ")／((", "", "＋", ")÷12)"}},
        {"＝", {Jiko, {"負債資本合計", 3, BS}}, {" ／", "×100"}},
        {"＝(",
         {{"短期借入金", 27, BS},
          {"長期借入金・\r\n社債等", 28, BS},
          {"受取手形割引高", 29, APP},
          Kojidaka,
          Kengyo},
         {" ＋", " ＋", ")", "／((", " ＋", ")÷12)"}},
        {"＝(",
         {{"支払利息", 34, PL}, {"受取利息配当金", 35, PL}, Kojidaka, Kengyo},
         {" －", ")／(", "", "＋", ")×100"}},
        {"＝", {Jiko, {"固定資産合計", 4, BS}}, {" ／", "×100"}},
        {"＝(", {Jiko, {"固定負債合計", 36, BS}, {"固定資産合計", 4, BS}}, {" ＋", ")／", "×100"}},
        {"＝((",
         {Kojidaka,
          Kengyo,
          {"材料費・外注費・\r\n労務外注費", 37, GEN},
          {"仕入高・材料費・\r\n外注加工費", 38, KEN},
          {"固定資産合計\r\n(２期平均)", 8, BS}},
         {" ＋", ")－(", "", " ＋", "))／", "×100"}},
    }};
    return table;
}

// Operator labels are listed in the order they stand: 0 to 2 in row 1, 3 to 6 in row 2, 7 to 9
// in row 3; the tables above give them in reading order, which is that order.

} // namespace

ColourValue YSourceColour(YSource source) {
    switch (source) {
    case YSource::BalanceSheet:
        return 0xC0FFFF;
    case YSource::ProfitLoss:
        return 0xC0FFC0;
    case YSource::CostReport:
        return 0xFFC0C0;
    case YSource::SideBusiness:
        return 0xFFC0FF;
    case YSource::Appropriation:
        return 0xFFFFC0;
    case YSource::Analysis:
        return 0xC0E0FF;
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return White;
}

QString YSourceLegend(YSource source) {
    switch (source) {
    case YSource::BalanceSheet:
        return QStringLiteral("貸借対照表");
    case YSource::ProfitLoss:
        return QStringLiteral("損益計算書");
    case YSource::CostReport:
        return QStringLiteral("完成工事原価報告書");
    case YSource::SideBusiness:
        return QStringLiteral("兼業事業売上原価報告書");
    case YSource::Appropriation:
        return QStringLiteral("利益処分");
    case YSource::Analysis:
        return QStringLiteral("状況分析申請書");
    }
    return {};
}

// The strings run without a gap from 9619 to 9634, and indicators 2, 3, 4 and 7 take two each,
// which shifts the offset for those after them. Indicator 4 reads 9625 and 9626, 5 reads 9627, 7
// reads 9629 and 9630, and 8 reads 9631.
QString YFormulaText(int indicator, const QString& join) {
    switch (indicator) {
    case 0:
    case 1:
        return LoadResString(9619 + indicator);
    case 2:
    case 3:
    case 4:
        return LoadResString(9617 + 2 * indicator) + join + LoadResString(9618 + 2 * indicator);
    case 5:
    case 6:
        return LoadResString(9622 + indicator);
    case 7:
        return LoadResString(9629) + join + LoadResString(9630);
    default:
        return LoadResString(9623 + indicator);
    }
}

// The number shown is one higher than the index: indicator 0 gives "X1：" with string 9607.
QString YIndicatorTitle(int indicator) {
    return QStringLiteral("X") + QString::number(indicator + 1) + QStringLiteral("：") +
           LoadResString(9607 + indicator);
}

YDerivation BuildYDerivation(const Scores& scores, const WorkingData& work, int indicator) {
    YDerivation d;
    const QString name = LoadResString(9607 + indicator);
    d.caption = QStringLiteral("Ｙ評点計算確認画面 －") + name;
    d.title = YIndicatorTitle(indicator);
    d.formula = YFormulaText(indicator);
    // at() throws std::out_of_range for an index past the twelfth entry.
    const IndicatorSpec& spec = specs().at(idx(indicator));
    d.lead = QString::fromUtf8(spec.lead);
    std::size_t t = 0;
    for (const TermSpec& term : spec.terms) {
        // The markers must be tested first, because K and U are negative and no valid index into
        // YInputs.
        const Decimal figure = term.input == K   ? work.WorkSummary[siKojidaka]
                               : term.input == U ? work.WorkSummary[siKengyoUriage]
                                                 : scores.YInputs[idx(term.input)];
        // Cutting before formatting keeps the figure from being rounded up: 1234.9 shows as 1,234.
        d.terms[t++] = YTerm{QString::fromUtf8(term.name), FormatGrouped(figure.truncated()), term.source};
    }
    for (std::size_t o = 0; o < spec.operators.size(); ++o) {
        // A null pointer leaves the slot as nullopt, while an empty string still sets it.
        if (spec.operators[o] != nullptr)
            d.operators[o] = QString::fromUtf8(spec.operators[o]);
    }
    return d;
}

PageGrid BuildYFormulaCard() {
    PageGrid g(13, 3, 1, 1);
    g.columnWidths = {720, 480, 6705};
    // Row n shows indicator n - 1, so these are the rows of indicators 2, 3, 4 and 7, whose
    // formulas have two lines. Keep the list in step with YFormulaText.
    for (int r : {3, 4, 5, 8})
        g.rowHeights[idx(r)] = 450;
    g.mergeColumn[0] = true;
    g.setText(0, 1, QStringLiteral("記号"));
    g.setText(0, 2, QStringLiteral("算出式"));
    static const std::array<const char*, 4> groups{"収益性", "流動性", "安定性", "健全性"};
    for (int n = 1; n <= 12; ++n) {
        // Integer division gives three rows to a group: rows 1 to 3 yield 0, row 4 yields 1. The
        // name is written in each row because the spans below are formed from equal cells.
        g.setText(n, 0, QString::fromUtf8(groups[idx((n - 1) / 3)]));
        g.setText(n, 1, QStringLiteral("X") + QString::number(n));
        g.setText(n, 2, YFormulaText(n - 1));
    }
    // Each group name stands once, over its three indicators.
    g.bodySpans = g.equalFixedBodyCells();
    return g;
}

QStringList YFormulaCardNotes() {
    // Display text only: nothing here calculates with these coefficients, so a change to the
    // calculation has to be repeated by hand. X1 to X12 are the one-based numbers of the grid's
    // rows.
    return {QStringLiteral("収益性＝0.10403×X1＋0.03219×X2＋0.06474×X3－0.52301"),
            QStringLiteral("流動性＝0.13201×X4＋0.06263×X5＋0.16302×X6－1.21835"),
            QStringLiteral("安定性＝0.00969×X7－0.16104×X8－0.36901×X9＋0.43437"),
            QStringLiteral("健全性＝0.00107×X10＋0.00229×X11＋0.00071×X12－0.94023"),
            QStringLiteral("A＝0.708×収益性－0.291×流動性＋0.721×安定性＋0.419×健全性＋0.255"),
            QStringLiteral("Y＝215.3×A＋720（法人）　　Y＝215.3×A＋420（個人）")};
}

} // namespace nv
