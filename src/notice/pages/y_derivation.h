#pragma once

// What the two Y explanation windows of the notice's page 2 show: for one management indicator,
// its formula as text and laid out as term boxes with the company's figures (the derivation
// viewer), and the fixed card of how Y is built from the twelve indicators (the formula view).

#include "model/scores.h"
#include "model/working_data.h"
#include "notice/pages/page_grid.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace nv {

// The document a figure comes from; each has its colour and legend text.
enum class YSource { BalanceSheet, ProfitLoss, CostReport, SideBusiness, Appropriation, Analysis };

ColourValue YSourceColour(YSource source);
QString YSourceLegend(YSource source);

struct YTerm {
    QString name;   // a two-line name is joined by CR LF
    QString figure; // "#,##0" of the figure cut toward zero
    YSource source = YSource::BalanceSheet;
};

struct YDerivation {
    QString caption; // of the window: "Ｙ評点計算確認画面 －" + the indicator's name
    QString title;   // "X1：売上高営業利益率"
    QString formula;
    QString lead; // before term 0
    // Term boxes 0..8, three per row; nullopt hides the box.
    std::array<std::optional<YTerm>, 9> terms{};
    // Operator labels 0..9 (0 to 2 right of terms 0 to 2, 3 left of term 3, 4 to 6 right of terms
    // 3 to 5, 7 left of term 6, 8 and 9 right of terms 6 and 7); nullopt hides the label, an empty
    // text shows it blank.
    std::array<std::optional<QString>, 10> operators{};
};

// Indicator 0..11 (X1 to X12) from the scores' Y inputs and the working summary.
YDerivation BuildYDerivation(const Scores& scores, const WorkingData& work, int indicator);

// The formula text of indicator 0..11; where it has two string-table lines they are joined by
// `join` (a line break for the grids, nothing for the word-wrapped formula window).
QString YFormulaText(int indicator, const QString& join = QStringLiteral("\r\n"));
// "X1：" and the indicator's name, for indicator 0..11.
QString YIndicatorTitle(int indicator);

// The formula view's grid: a header row, the twelve indicators with their group and formula.
PageGrid BuildYFormulaCard();
// The five group formulas and the formula of Y below the grid.
QStringList YFormulaCardNotes();

} // namespace nv
