#pragma once

// The chain of totals of the statement pages: a change of a figure recomputes the total it belongs
// to, that total the next one, and so on up to the sheet's grand totals.  The formulas are a
// table (TotalSteps), so a test can read them beside the list the user sees.

#include <vector>

namespace nv {

struct ReviewModel;

// One term of a total: a summary item, or a cell of the base period's corporate balance sheet or
// profit-and-loss statement (thousand yen), added or subtracted.
struct TotalTerm {
    enum Source { Item, BalanceSheet, ProfitLoss };
    Source source = Item;
    int index = 0;
    int sign = 1;
};

struct TotalStep {
    int total = 0;             // the summary item computed
    std::vector<int> triggers; // the items whose change starts this step
    std::vector<TotalTerm> terms;
};

const std::vector<TotalStep>& TotalSteps();

// The step that a change of `item` starts; nullptr when none.
const TotalStep* StepTriggeredBy(int item);

// Runs the chain from a change of `item` on the working summary: each step stores its total and
// starts the step its total triggers.  After the net profit (item 60) the income table of the tax
// sheet takes the new net profit and the taxes are recomputed once the chain has ended.  Returns
// the totals in the order they were stored.  A step that cannot be computed (a figure too large)
// is skipped and the chain goes on from its total.
std::vector<int> RunTotals(ReviewModel& model, int item);

// The income table follows a new net profit: total = 1,000 x item 60, retained = total - outflow.
void LinkNetProfit(ReviewModel& model);

} // namespace nv
