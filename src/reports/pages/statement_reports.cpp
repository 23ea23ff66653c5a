/*
 * Builds the appropriation, depreciation and debt-forgiveness reports, which share one page plan
 * and differ in measures, items and headings. Each maker checks the request, picks its item
 * numbers and a heading function, and hands them to StatementOf with the case records of the
 * state. StatementOf fills in the current figures at once but wraps the per-case figures in
 * functions, which the page layout calls later. The state and its case records must therefore
 * outlive the returned report.
 */
#include "reports/pages/statement_reports.h"

#include "model/string_table.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/pages/statement_report_page.h"
#include "simulation/models/case_list.h"

#include <algorithm>

namespace nv {

namespace {

// About 278.2 twips a row, against about 320.9 for StatementWideStep.
constexpr double NarrowStep = 14742.0 / 53;

// What differs between the three pages.
constexpr StatementMeasures RiekiPage{.kind = SimKinds::Rieki,
                                      .left = 1134,
                                      .leftGraded = 850,
                                      .fixedWidth = 793.8,
                                      .taxWidth = 1587.6,
                                      .amountWidth = 1701,
                                      .pHeading = u"Ｐ点",
                                      .headingPoints = 10,
                                      .labelPoints = 9,
                                      .taxNotePoints = 8,
                                      .currentLabelPoints = 9,
                                      .valuePoints = 11,
                                      .upperY = 878.85,
                                      .lowerY = 1073.0208,
                                      .oneLineY = 992.25,
                                      .currentY = 1378.9868,
                                      .firstCaseY = 1684.9528,
                                      .step = NarrowStep,
                                      .boxRows = 2.8,
                                      .headerRule = 1296,
                                      .currentRule = 1602,
                                      .caseRuleRows = 1.8};

// Dividends and bonuses: the appropriation's one label on two lines.
constexpr int RiekiDividends = 6;
// In twips, 1.5 mm: the lower line is centred this far to the left of the column's centre.
constexpr double RiekiDividendsShift = 85.05;

// The appropriation's items as the result window lists them, in item order whatever order they
// were edited in.
std::vector<int> RiekiItemSet(const SimCaseList* cases) {
    std::vector<int> items;
    // Without a case list there are no items, so the page has no amount columns.
    if (cases == nullptr)
        return items;
    for (const int item : cases->shownItems())
        if (item >= 0 && item < static_cast<int>(RiekiItems))
            items.push_back(item);
    // std::unique drops only neighbouring duplicates, so the sort has to come first: 6, 2, 6
    // becomes 2, 6, 6 and then 2, 6.
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

StatementAmount RiekiHeading(int item) {
    StatementAmount a;
    // The item number is the offset into the string table, so the dividends item 6 takes string
    // 41407.
    const QString label = LoadResString(41401 + item);
    if (item == RiekiDividends) {
        a.heading = SplitHeading(label, 6);
        a.lowerShift = RiekiDividendsShift;
    } else {
        a.heading = {label, {}};
    }
    return a;
}

// The depreciation's five amounts and the debt forgiveness's gain with its five debts: always
// all of them.
std::vector<int> AllItems(int count) {
    // The item numbers are simply 0 to count - 1, which the heading functions use as indexes.
    std::vector<int> items(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        items[static_cast<std::size_t>(i)] = i;
    return items;
}

QString AmountText(const std::optional<Decimal>& amount) {
    // A missing amount prints as an empty cell, not as zero.
    return amount ? ReportAmountText(ReportWhole(*amount)) : QString();
}

// The current figure of an item: the one the result window's current row shows.
std::optional<Decimal> CurrentOf(const SimCaseList& list, const SimulationState& state, int item) {
    // currentItem takes a position in the shown list, not an item number: with 4, 1 shown, item 1
    // is read at position 1. An item that is not shown is read from the state by its number
    // instead.
    const std::vector<int>& shown = list.shownItems();
    const auto at = std::find(shown.begin(), shown.end(), item);
    if (at != shown.end())
        return list.currentItem(static_cast<int>(at - shown.begin()));
    return list.family().columns.itemCurrent(state, item);
}

// A kind's page: its measures, the items it shows with their headings, and the cases and
// figures of its family as the result window reads them.
template <class Case>
std::unique_ptr<SimReportLayout> StatementOf(const SimReportRequest& request,
                                             const StatementMeasures& measures,
                                             const std::vector<Case>& records, const std::vector<int>& items,
                                             const std::function<StatementAmount(int item)>& heading) {
    // The report keeps `measures` by reference, so a caller must pass a constant that lives as
    // long as the program, not a temporary.
    StatementWindow window;
    window.tax = request.tax;
    window.retainedTax = request.retainedTax;
    window.tradeSlot = request.tradeSlot;
    window.casePs = ReportCasePs(request);
    StatementCases cases;
    std::vector<StatementAmount> amounts;
    // From here on amounts[j] belongs to items[j]; the loop further down relies on the two running
    // in step.
    for (const int item : items)
        amounts.push_back(heading(item));

    // Without a case list the count stays 0 and the functions stay unset, so the page prints its
    // headings and frame with no case rows.
    if (request.cases != nullptr) {
        const SimCaseList& list = *request.cases;
        // A trade named in the request wins; the list's own trade only fills in for a negative
        // slot.
        if (window.tradeSlot < 0)
            window.tradeSlot = list.trade();
        window.currentP = list.currentP();
        // The family's parts are copied: the report may outlive the window's list.
        const SimFamilyCore core = list.family().core;
        const SimTaxColumn tax = list.family().tax;
        const SimItemColumns columns = list.family().columns;
        const SimulationState* state = request.state;
        // The upper bound keeps the rank lookup inside the records: a count of 120 with 100
        // records gives 100 cases. It is taken once, here, so the records must not shrink while
        // the report is in use. A family without a count function gets no cases.
        cases.count = std::clamp<std::int64_t>(core.count ? core.count(*state) : 0, 0,
                                               static_cast<std::int64_t>(records.size()));
        cases.curScore = core.curScore ? core.curScore(*state) : 0.0;
        // Captures the vector by reference and reads the rank only when a row is laid out.
        cases.rank = [&records](std::int64_t c) {
            return static_cast<std::int64_t>(records[static_cast<std::size_t>(c)].Rank);
        };
        // A function left unset makes the layout skip that column's case cells. The captured copy
        // of the family's function does not depend on the list, but the state is held as a bare
        // pointer.
        if (core.score)
            cases.score = [state, f = core.score](std::int64_t c) { return f(*state, c); };
        if (tax.delta)
            cases.taxChange = [state, f = tax.delta](std::int64_t c) -> std::optional<std::int64_t> {
                return ReportWhole(f(*state, c));
            };
        for (std::size_t j = 0; j < amounts.size(); ++j) {
            const int item = items[j];
            amounts[j].current = AmountText(CurrentOf(list, *state, item));
            // `item` is captured by value because each column needs its own number after the loop
            // has moved on. Unlike currentItem, itemDelta takes the item number, not the position
            // in the list.
            if (columns.itemDelta)
                amounts[j].change = [state, item,
                                     f = columns.itemDelta](std::int64_t c) -> std::optional<std::int64_t> {
                    return ReportWhole(f(*state, c, item));
                };
        }
    }
    return std::make_unique<StatementReport>(measures, std::move(cases), std::move(amounts),
                                             std::move(window));
}

} // namespace

std::unique_ptr<SimReportLayout> MakeRiekiReport(const SimReportRequest& request) {
    // A request of another kind, or one without a state, yields no report; past this test the
    // state can be dereferenced freely.
    if (request.state == nullptr || request.kind != SimKinds::Rieki)
        return nullptr;
    return StatementOf(request, RiekiPage, request.state->RiekiSimCases, RiekiItemSet(request.cases),
                       RiekiHeading);
}

std::unique_ptr<SimReportLayout> MakeSyokyakuReport(const SimReportRequest& request) {
    if (request.state == nullptr || request.kind != SimKinds::Syokyaku)
        return nullptr;
    const std::vector<ColumnHeading> headings = SyokyakuAmountHeadings();
    // The lambda may hold `headings` by reference because StatementOf calls it only while building
    // the columns, before this function returns. SyokyakuItems must not exceed the number of
    // headings, as the index is not checked.
    return StatementOf(request, SyokyakuMeasures, request.state->SyokyakuSimCases,
                       AllItems(static_cast<int>(SyokyakuItems)), [&headings](int item) {
                           return StatementAmount{headings[static_cast<std::size_t>(item)], 0, {}, {}};
                       });
}

std::unique_ptr<SimReportLayout> MakeSaimuReport(const SimReportRequest& request) {
    if (request.state == nullptr || request.kind != SimKinds::Saimu)
        return nullptr;
    const std::vector<ColumnHeading> debts = SaimuDebtHeadings();
    // Only the value 1 selects the non-operating heading. It is read once here, so the heading
    // stays as it was when the report was made.
    const bool nonOperating = request.state->SaimuBookNonOperating == 1;
    // The gain first, then the debts.
    return StatementOf(request, SaimuMeasures, request.state->SaimuSimCases,
                       AllItems(static_cast<int>(SaimuItems) + 1), [&debts, nonOperating](int item) {
                           StatementAmount a;
                           // The gain takes number 0 and pushes the debts up by one, so item 1
                           // prints debts[0] and item 5 prints debts[4].
                           a.heading = item == 0 ? ColumnHeading{SaimuGainHeading(nonOperating), {}}
                                                 : debts[static_cast<std::size_t>(item - 1)];
                           return a;
                       });
}

} // namespace nv
