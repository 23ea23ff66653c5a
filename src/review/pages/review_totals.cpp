/*
 * Recomputes the totals that depend on a changed figure, driven by a table of steps that is built
 * once. RunTotals looks up the step the changed item triggers, sums its terms, stores the total in
 * the working summary and looks up the step that this total triggers, until there is none. If the
 * chain passed the net profit, the tax sheet is then relinked and recalculated. Steps that fail
 * are passed over, so a later total can rest on an older figure.
 */
#include "review/pages/review_totals.h"

#include "model/best_effort.h"
#include "model/numeric.h"
#include "model/review_model.h"
#include "model/tax_calc.h"

#include <initializer_list>

namespace nv {

namespace {

TotalTerm I(int item, int sign = 1) {
    return {TotalTerm::Item, item, sign};
}
TotalTerm BS(int cell) {
    return {TotalTerm::BalanceSheet, cell, 1};
}
TotalTerm PL(int cell, int sign = 1) {
    return {TotalTerm::ProfitLoss, cell, sign};
}
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i)
        r.push_back(i);
    return r;
}
std::vector<TotalTerm> Sum(std::initializer_list<int> items) {
    std::vector<TotalTerm> t;
    for (int i : items)
        t.push_back(I(i));
    return t;
}

std::vector<TotalStep> BuildSteps() {
    std::vector<TotalStep> s;
    // Item 6 triggers the step like the others but is subtracted; triggers say what starts a step,
    // terms what goes into it.
    s.push_back({0, Range(1, 6), {I(1), I(2), I(3), I(4), I(5), I(6, -1)}});
    {
        // Balance-sheet cells are read when the step runs but trigger nothing: item 8 alone starts
        // this one.
        std::vector<TotalTerm> t{BS(34)};
        for (int c = 40; c <= 48; ++c)
            t.push_back(BS(c));
        t.push_back(I(8, -1));
        s.push_back({7, {8}, t});
    }
    s.push_back({9, {10}, {I(10), BS(52), BS(54), BS(55), BS(56), BS(59), BS(60)}});
    s.push_back({11, {0, 7, 9}, Sum({0, 7, 9})});
    s.push_back({12, Range(13, 19), Sum({13, 14, 15, 16, 17, 18, 19})});
    s.push_back({20, Range(21, 23), Sum({21, 22, 23})});
    s.push_back({24, {12, 20}, Sum({12, 20})});
    s.push_back({27, {28, 29}, Sum({28, 29})});
    s.push_back({30, {31, 32, 75}, Sum({75, 31, 32})});
    s.push_back({33, {25, 26, 27, 30, 76, 77, 78}, {I(25), I(26), I(27), I(30), I(76), I(77), I(78, -1)}});
    s.push_back({34, {24, 33}, Sum({24, 33})});
    s.push_back({36, {37, 38}, Sum({37, 38})});
    s.push_back({40, {41, 42}, Sum({41, 42})});
    s.push_back({39, {40, 43}, Sum({40, 43})});
    s.push_back({45, {36, 39}, {I(36), I(39, -1)}});
    s.push_back({47, {45, 46}, {I(45), I(46, -1)}});
    s.push_back({48, {49, 50}, Sum({49, 50})});
    s.push_back({51, {52, 53}, Sum({52, 53})});
    s.push_back({54, {47, 48, 51}, {I(47), I(48), I(51, -1)}});
    s.push_back({57, {54, 55, 56}, {I(54), I(55), I(56, -1)}});
    s.push_back({60, {57, 58, 59}, {I(57), I(58, -1), I(59, -1)}});
    s.push_back({61, {60, 79}, {I(60), I(79), PL(69), PL(70), PL(71), PL(72), PL(73, -1), PL(74, -1)}});
    s.push_back({65, {63, 64}, Sum({63, 64})});
    s.push_back({66, {67, 68}, Sum({67, 68})});
    s.push_back({69, {65, 66}, {I(65), I(66, -1)}});
    s.push_back({71, {72, 73}, Sum({72, 73})});
    s.push_back({74, {70, 71}, {I(70), I(71, -1)}});
    return s;
}

Decimal TermValue(const ReviewModel& model, const TotalTerm& term) {
    switch (term.source) {
    case TotalTerm::Item:
        return model.work.WorkSummary[static_cast<std::size_t>(term.index)];
    case TotalTerm::BalanceSheet:
        return StepNumber(model.data->HojinZaimu[0].BSValue[static_cast<std::size_t>(term.index)]);
    case TotalTerm::ProfitLoss:
        return StepNumber(model.data->HojinZaimu[0].PLValue[static_cast<std::size_t>(term.index)]);
    }
    return {};
}

} // namespace

const std::vector<TotalStep>& TotalSteps() {
    static const std::vector<TotalStep> steps = BuildSteps();
    return steps;
}

const TotalStep* StepTriggeredBy(int item) {
    // The first match wins, so an item must stand in the triggers of one step at most; in a second
    // step it would have no effect.
    for (const TotalStep& step : TotalSteps()) {
        for (int trigger : step.triggers) {
            if (trigger == item)
                return &step;
        }
    }
    return nullptr;
}

void LinkNetProfit(ReviewModel& model) {
    ZeigakuSheetData& sheet = model.ZeigakuSheet;
    bestEffort([&] {
        const Decimal total = Decimal(1000) * model.work.WorkSummary[siTokiJunRieki];
        sheet.NetProfit[0] = Tagged(total);
        // Element 2, the outflow, is kept and the retained part gives way: an item of 500 with an
        // outflow of 120,000 gives 500,000 and 380,000.
        sheet.NetProfit[1] = Tagged(total - NumDec(sheet.NetProfit[2]));
    });
}

std::vector<int> RunTotals(ReviewModel& model, int item) {
    std::vector<int> order;
    bool netProfitChanged = false;
    // A change of item 37 runs through 36, 45, 47, 54, 57, 60 and 61, where it ends because no
    // step has 61 as a trigger.
    const TotalStep* step = StepTriggeredBy(item);
    // The chain is finite (every step names a later total), but a guard keeps a table mistake
    // from looping.
    for (int guard = 0; step != nullptr && guard < 64; ++guard) {
        bestEffort([&] {
            Decimal total;
            for (const TotalTerm& term : step->terms) {
                const Decimal v = TermValue(model, term);
                total = term.sign < 0 ? total - v : total + v;
            }
            // Stored after all terms are summed, so a step that fails midway leaves the old total
            // and is missing from `order`.
            model.work.WorkSummary[static_cast<std::size_t>(step->total)] = total;
            order.push_back(step->total);
        });
        if (step->total == siTokiJunRieki)
            netProfitChanged = true;
        step = StepTriggeredBy(step->total);
    }
    if (netProfitChanged) {
        // The link comes first so that the taxes are worked out from the new net profit; separate
        // bestEffort calls let the second run even if the first fails.
        LinkNetProfit(model);
        bestEffort([&] { CalcZeigakuAll(model.ZeigakuSheet, model.taxRates, model.work); });
    }
    return order;
}

} // namespace nv
