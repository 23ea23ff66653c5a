/*
 * Makes a sample report of a given kind: the kind's row in a table names a function that runs the
 * simulation on the company's model, and the page source is built from the request which that run
 * filled. The run functions set inputs in the sample's own state, start and run the simulation,
 * and point the request at the results. A false return stops the sample without a page source,
 * while a failed expectation alone is recorded and the work goes on. The request and the page
 * context keep pointers to the caller's model, which must outlive the sample.
 */
#include "reports/samples/sample_sim_reports.h"

#include "automatic/core/sub_simulation_run.h"
#include "model/rank_tables.h"
#include "model/tax_calc.h"
#include "reports/pages/asset_sale_reports.h"
#include "reports/pages/balance_pl_reports.h"
#include "reports/pages/statement_reports.h"
#include "reports/pages/trade_report_layouts.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/engine/family_module.h"
#include "simulation/financial/asset_sale/kotei_input.h"
#include "simulation/financial/depreciation/depreciation.h"
#include "simulation/financial/depreciation/syokyaku_input.h"
#include "simulation/financial/family_common.h"
#include "simulation/models/case_list.h"
#include "simulation/models/definition_files.h"
#include "simulation/models/families/families.h"
#include "simulation/models/limit_sheet.h"
#include "simulation/trade/gijyutu/gijyutu_search.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"
#include "simulation/trade/syokuin/syokuin_simulation.h"
#include "simulation/trade/trade_common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace nv::test {

using namespace Qt::StringLiterals;

// Defined where the owned types are complete, as the deleters of their smart pointers need. A move
// leaves the request's pointers good, because the state, the case list and the shown model stay at
// their heap addresses.
SampleSimReport::SampleSimReport() = default;
SampleSimReport::SampleSimReport(SampleSimReport&&) noexcept = default;
SampleSimReport::~SampleSimReport() = default;

namespace {

constexpr int Lower = SimLimitSheet::LowerColumn;
constexpr int Upper = SimLimitSheet::UpperColumn;

RunSettings Unattended(int variant = 0) {
    RunSettings settings;
    settings.variant = variant;
    settings.automaticMode = true;
    return settings;
}

// A limit moved `steps` times by "+" or "-" (as far as the sheet takes it).
void Move(SimLimitSheet& sheet, int row, int column, int direction, int steps) {
    for (int i = 0; i < steps; ++i)
        sheet.stepLimit(row, column, direction);
}

// A result of 0 is also the fallback when no trade is applied or the code has no slot, so it does
// not prove that slot 0 is applied.
int FirstAppliedSlot(const ReviewModel& model) {
    const std::vector<std::int16_t> codes = AppliedTradeCodes(*model.data);
    return codes.empty() ? 0 : ConstructionSlotOfCode(codes.front()).value_or(0);
}

// The request of a financial kind from the result window's list.
void RequestFromCases(SampleSimReport& r, const ReviewModel& model, bool balancePl) {
    // The state and the list are only pointed at, but the trade and the tax are taken as they
    // stand now; call this after the list has been filled and its P column worked out.
    r.request.kind = r.cases->family().kind;
    r.request.state = r.state.get();
    r.request.model = &model;
    r.request.cases = r.cases.get();
    r.request.tradeSlot = r.cases->trade();
    r.request.tax = r.cases->currentTax();
    r.request.retainedTax = r.state->RyuhoTaxOn;
    // The statement and asset families skip this, so their requests keep the default filter and
    // item columns.
    if (balancePl) {
        r.request.filterOn = r.cases->filterOn();
        r.request.itemColumns = static_cast<std::int32_t>(r.cases->shownItems().size());
    }
}

bool Kojidaka(SampleSimReport& r, const ReviewModel& model) {
    SimulationState& state = *r.state;
    KojidakaSimSetData& set = state.KojidakaSimSet;
    const std::vector<std::int16_t> applied = AppliedTradeCodes(*model.data);
    // A gtest assertion cannot return from a function with a result, so the condition is checked
    // twice: once for the test's record and once to leave before `applied[1]` is read.
    EXPECT_GE(applied.size(), 2U);
    if (applied.size() < 2)
        return false;
    const std::int16_t codes[] = {applied[0], applied[1]};
    TakeKojidakaTrades(set, codes, model.work);
    SetKojidakaCostRatio(set, model.work);
    // Each trade spans three steps either way: a current amount of 125,430.6 is cut to 125,430 and
    // gets the limits 95,430 and 155,430. The flag of the limit call picks the lower limit with
    // false and the upper with true.
    for (std::size_t t = 0; t < 2; ++t) {
        const Decimal step(10000);
        const Decimal current = set.Current[t].toDecimal().value_or(Decimal(0)).truncated();
        EditKojidakaStep(set, t, step);
        EditKojidakaLimit(set, t, false, current - Decimal(30000));
        EditKojidakaLimit(set, t, true, current + Decimal(30000));
    }
    EXPECT_TRUE(StartKojidakaSimulation(set).ok);
    EXPECT_EQ(RunKojidakaSimulation(model, state, Unattended()), RunVerdict::Shown);
    set.CurP = KojidakaCurrentP(model, set);
    FillKojidakaList(state, false, 20);
    r.request.kind = SimKinds::Kojidaka;
    r.request.state = &state;
    return true;
}

bool KojiSel(SampleSimReport& r, const ReviewModel& model) {
    SimulationState& state = *r.state;
    KojiSelSimSetData& set = state.KojiSelSimSet;
    set.Current = KojiSelCurrentValues(model.work);
    const std::vector<std::int16_t> applied = AppliedTradeCodes(*model.data);
    EXPECT_GE(applied.size(), 2U);
    if (applied.size() < 2)
        return false;
    const std::int16_t priority[] = {applied[0], applied[1]};
    TakeKojiSelPriority(set, priority);
    // One row for each work. Its six amounts go to the items 0, 1, 3, 4, 5 and 6, so item 2 is not
    // typed: in the first row 12000 lands in item 3, not in item 2.
    const std::int64_t works[][6] = {{30000, 5000, 12000, 6000, 1500, 8000},
                                     {18000, 2000, 7000, 4000, 900, 5000},
                                     {42000, 9000, 17000, 9000, 2100, 12000},
                                     {9000, 1000, 3500, 2000, 450, 2500}};
    for (std::size_t w = 0; w < 4; ++w) {
        // The works alternate between the two priority trades: works 0 and 2 get the first, 1 and
        // 3 the second.
        EditKojiSelTrade(set, w, applied[w % 2]);
        const int items[] = {0, 1, 3, 4, 5, 6};
        for (std::size_t i = 0; i < 6; ++i)
            EditKojiSelAmount(set, w, items[i], QString::number(works[w][i]));
    }
    const KojiSelStart start = StartKojiSelSimulation(set);
    EXPECT_TRUE(start.ok) << start.message.toStdString();
    EXPECT_EQ(RunKojiSelSimulation(model, state, Unattended()), RunVerdict::Shown);
    SetKojiSelCurrentP(model, set);
    FillKojiSelList(state);
    r.request.kind = SimKinds::KojiSel;
    r.request.state = &state;
    r.request.tax = model.work.WorkSummary[siHojinZeito];
    return true;
}

bool Gijyutu(SampleSimReport& r, const ReviewModel& model) {
    SimulationState& state = *r.state;
    RecordGijyutuBefore(model, state);
    const std::vector<int> applied = GijyutuAppliedTrades(*model.data);
    EXPECT_FALSE(applied.empty());
    if (applied.empty())
        return false;
    // At most three trades are searched; with two applied, the smaller of 3 and 2 keeps the range
    // inside the vector.
    const std::vector<int> chosen(applied.begin(),
                                  applied.begin() + std::min<std::size_t>(3, applied.size()));
    const GijyutuSearchResult search = SearchGijyutu(model, state, chosen);
    // A search without combinations is accepted: nothing is reassigned and the report is still
    // made.
    if (!state.GijyutuSimCombos.empty()) {
        EXPECT_TRUE(ReassignGijyutu(model, state, search, 1));
    }
    // The report reads the roster as the preview of the result shows it.
    r.shown = std::make_unique<ReviewModel>();
    // The caller's model is const, so the new codes go into a copy. Only `work` is copied; the
    // other parts of `shown` keep their defaults, and the rank tables of the page come from the
    // caller's model.
    r.shown->work = model.work;
    PutGijyutuNewCodes(r.shown->work, model.tables, state);
    r.request.kind = SimKinds::Gijyutu;
    r.request.state = &state;
    r.request.model = r.shown.get();
    return true;
}

bool Syokuin(SampleSimReport& r, const ReviewModel& model) {
    SimulationState& state = *r.state;
    EXPECT_TRUE(StartSyokuinAutomatic(model, state).ok);
    FillSyokuinList(state);
    // The P values are worked out for slot 0, and the request's trade slot below has to name the
    // same one.
    const SyokuinP p = SyokuinPColumn(model, state, 0);
    r.request.kind = SimKinds::Syokuin;
    r.request.state = &state;
    r.request.tradeSlot = 0;
    // The values go into the request itself, since `p` ends with this function.
    for (const std::int16_t value : p.cases)
        r.request.casePs.emplace_back(value);
    return true;
}

// Runs a balance-sheet or profit-and-loss family with each item of `spans` between its current
// amount less `below` and plus `above` steps of 10,000 thousand yen (never below 0), and lists
// the cases as the result window does, with P for the company's first applied trade.
bool BalancePl(SampleSimReport& r, const ReviewModel& model, const SimFamily& family, int variant,
               const std::vector<std::tuple<int, int, int>>& spans) {
    SimulationState& state = *r.state;
    // The base comes first, because the current amounts read below are taken from the state it
    // fills.
    family.core.setBase(state, model);
    // Though const itself, `limits` gives access to the step and limits held in the state; what is
    // assigned through it is what the start command reads.
    const SimLimits limits = family.core.limits(state);
    const Decimal step(10000);
    *limits.step = Tagged(step);
    std::vector<bool> flags(limits.current.size(), false);
    // The span {0, 2, 2} on a current amount of 15,000 gives a lower limit of 0, since 15,000 less
    // 20,000 is negative, and an upper one of 35,000. A `below` of 0 lets the item only rise.
    // Items without a span keep the limits the base gave them and are not shown as columns.
    for (const auto& [item, below, above] : spans) {
        const auto i = static_cast<std::size_t>(item);
        const Decimal current = RecordAmount(limits.current[i]).truncated();
        limits.lower[i] = Tagged(std::max(Decimal(), current - step * Decimal(below)));
        limits.upper[i] = Tagged(current + step * Decimal(above));
        flags[i] = true;
    }
    SimChoice choice;
    // The start, the run and the case list must all get the same variant, or the list would read
    // the cases by another variant's rules.
    choice.variant = variant;
    const StartResult start = family.input.start(state, model, choice);
    EXPECT_TRUE(start.ok) << start.message.toStdString();
    EXPECT_EQ(family.core.run(model, state, Unattended(variant)), RunVerdict::Shown);
    // The list is built on a copy kept in the sample, because `family` can be a temporary of the
    // caller that is gone when the report is read. The copy must therefore be made before the
    // list.
    r.family = std::make_unique<SimFamily>(family);
    r.cases = std::make_unique<SimCaseList>(*r.family, state, variant, model);
    r.cases->setShownItems(flags);
    r.cases->fill(false);
    const std::vector<int> applied = AppliedTradeSlots(*model.data);
    EXPECT_FALSE(applied.empty());
    // AppliedTradeSlots already gives slots, so no code is converted here as FirstAppliedSlot
    // does.
    r.cases->fillP(applied.empty() ? 0 : applied.front(), 1);
    EXPECT_GT(r.cases->rowCount(), 20);
    RequestFromCases(r, model, true);
    return true;
}

// The start command, the run and the result window's list with its P column, as the windows
// make them.
bool RunFromSheet(SampleSimReport& r, const ReviewModel& model, const SimFamily& family,
                  SimLimitSheet& sheet) {
    SimulationState& state = *r.state;
    // The sheet is needed only up to the flagged items below: the limits it edited are in the
    // state, and the sample keeps nothing that refers to it.
    const StartResult start = sheet.start(model, {});
    EXPECT_TRUE(start.ok) << start.message.toStdString();
    // A refused start ends the sample here, before a run on limits that were not accepted.
    if (!start.ok)
        return false;
    EXPECT_EQ(family.core.run(model, state, Unattended()), RunVerdict::Shown);
    r.family = std::make_unique<SimFamily>(family);
    r.cases = std::make_unique<SimCaseList>(*r.family, state, 0, model);
    r.cases->setShownItems(sheet.flaggedItems());
    r.cases->fill(false);
    r.cases->fillP(FirstAppliedSlot(model), 1);
    RequestFromCases(r, model, false);
    return true;
}

// Starts and runs a statement family with the limits `edit` sets, and lists its cases with P of
// the first applied trade.
bool Statement(SampleSimReport& r, const ReviewModel& model, const SimFamily& family,
               const std::function<bool(SimLimitSheet&)>& edit) {
    SimulationState& state = *r.state;
    // The order is fixed: the base fills the state, the sheet opens on it, `edit` moves the
    // limits, and only then does the start command read them.
    family.core.setBase(state, model);
    SimLimitSheet sheet(family, state);
    if (!edit(sheet) || !RunFromSheet(r, model, family, sheet))
        return false;
    EXPECT_GT(r.cases->rowCount(), 1);
    return true;
}

bool Appropriation(SampleSimReport& r, const ReviewModel& model) {
    // More dividends against less carried-forward profit (the first definition).
    return Statement(r, model, AppropriationFamily(), [](SimLimitSheet& sheet) {
        SimDefinition dividends;
        // In both strings the ones stand at places 7 and 10, counted from 0; these are the rows
        // moved below, so the strings and the row numbers have to change together.
        dividends.rowDown = u"0000000100100"_s;
        dividends.rowUp = u"0000000100100"_s;
        sheet.applyDefinition(dividends);
        // The step is set before the moves because they go by it: six moves shift a limit by up to
        // 6,000.
        sheet.setStepText(u"1000"_s);
        Move(sheet, 7, Upper, 1, 6);   // 株主配当金・役員賞与金
        Move(sheet, 10, Lower, -1, 6); // 次期繰越利益
        return true;
    });
}

bool Depreciation(SampleSimReport& r, const ReviewModel& model) {
    SimulationState& state = *r.state;
    return Statement(r, model, DepreciationFamily(), [&state](SimLimitSheet& sheet) {
        // The period's depreciation split 60:40 over the labour costs and the selling and general
        // costs, each share moved three tenths either way.
        SyokyakuSimSetData& set = state.SyokyakuSimSet;
        // The entry after the cost rows holds the total of the period.
        const std::int64_t total = RecordAmount(set.ItemTotal[SyokyakuCostRows]).truncated().toInt64();
        EXPECT_GT(total, 10);
        // A total below 10 would make the step, total / 10, zero, and the limits could not move.
        if (total <= 10)
            return false;
        // The second share is the remainder, not 40 percent worked out anew, so rounding cannot
        // break the sum: a total of 1,005 splits into 603 and 402. With the step of 100, three
        // moves ask for limits of 303 and 903 on the first share.
        EXPECT_TRUE(TypeSyokyakuShare(set, 0, QString::number(total * 6 / 10)));
        EXPECT_TRUE(TypeSyokyakuShare(set, 1, QString::number(total - total * 6 / 10)));
        sheet.setStepText(QString::number(total / 10));
        for (const int row : {0, 1}) {
            Move(sheet, row, Lower, -1, 3);
            Move(sheet, row, Upper, 1, 3);
        }
        return true;
    });
}

bool DebtForgiveness(SampleSimReport& r, const ReviewModel& model) {
    return Statement(r, model, DebtForgivenessFamily(), [](SimLimitSheet& sheet) {
        sheet.setStepText(u"1000"_s);
        // Only the lower limits move, by up to four steps of 1,000, so the cases go down from the
        // current debts; the upper limits stay where the base put them.
        for (const int row : {0, 1})
            Move(sheet, row, Lower, -1, 4);
        return true;
    });
}

// Offers assets `assets` for sale, each booked at a tenth of the fixed assets less a step and
// priced above or below that.
bool Offer(SimulationState& state, const ReviewModel& model, std::initializer_list<int> assets) {
    KoteiSimSetData& set = state.KoteiSimSet;
    const Decimal fixed = model.work.WorkSummary[siKoteiShisan].truncated();
    EXPECT_GT(fixed, Decimal(100));
    if (!(fixed > Decimal(100)))
        return false;
    int i = 0;
    for (const int a : assets) {
        // Books differ by 7 from one asset to the next, and gains alternate with losses. With
        // fixed assets of 50,000 the first is booked at 5,000 and priced at 7,500; the second is
        // booked at 4,993 and priced at 3,744.75 before the price becomes text.
        const Decimal book = (fixed / Decimal(10)).truncated() - Decimal(i * 7);
        const Decimal price = i % 2 == 0 ? book + book / Decimal(2) : book - book / Decimal(4);
        EXPECT_TRUE(TypeKoteiAssetAmount(set, a, KoteiAssetRow::Price, UnformattedAmountText(price)));
        EXPECT_TRUE(TypeKoteiAssetAmount(set, a, KoteiAssetRow::Book, UnformattedAmountText(book)));
        set.SellFlag[static_cast<std::size_t>(a)] = True16;
        ++i;
    }
    return true;
}

bool AssetSale(SampleSimReport& r, const ReviewModel& model) {
    SimulationState& state = *r.state;
    const SimFamily family = AssetSaleFamily();
    // The assets are loaded into the state before the base is set and before Offer types prices
    // and books over them.
    LoadKoteiAssets(state);
    family.core.setBase(state, model);
    SimLimitSheet sheet(family, state);
    if (!Offer(state, model, {0, 2}))
        return false;
    // Repay the loans by steps down to what the proceeds allow.
    const Decimal proceeds =
        RecordAmount(state.KoteiSimSet.Asset(0, 0)) + RecordAmount(state.KoteiSimSet.Asset(2, 0));
    // A quarter of the proceeds makes about four steps from a loan's current amount to its lower
    // limit. Proceeds of 11,245 give a step of 2,811. The two assets summed above are those
    // offered, so both places change together.
    const Decimal step = (proceeds / Decimal(4)).truncated();
    EXPECT_TRUE(sheet.setStepText(UnformattedAmountText(step)));
    for (int loan = 1; loan <= 2; ++loan) {
        const Decimal current = RecordAmount(sheet.current(loan));
        // With the same proceeds a loan of 20,000 may fall to 8,755, while one of 8,000 stops at 0
        // instead of going negative.
        const Decimal lower = std::max(Decimal(0), current - proceeds);
        sheet.commitEdit(loan, SimLimitSheet::LowerColumn, UnformattedAmountText(lower));
    }
    if (!RunFromSheet(r, model, family, sheet))
        return false;
    EXPECT_GT(state.KoteiSimSet.Count, 1);
    return true;
}

bool SaleSelection(SampleSimReport& r, const ReviewModel& model) {
    SimulationState& state = *r.state;
    const SimFamily family = SaleSelectionFamily();
    family.core.setBase(state, model);
    SimLimitSheet sheet(family, state);
    if (!Offer(state, model, {0, 3, 5, 8}))
        return false;
    // The order is put into the state before the start command, which RunFromSheet gives.
    state.KoteiSimSet.RepayOrder = {1, 2, 0};
    if (!RunFromSheet(r, model, family, sheet))
        return false;
    // Each of the four offered assets is either sold or kept, which makes 2 x 2 x 2 x 2 = 16
    // cases; offering another number of assets changes this count.
    EXPECT_EQ(state.KoteiSimSet.Count, 16);
    return true;
}

// Ties a kind to its page settings, to the function that runs it and to the one that lays it out.
// `run` returns false when the sample cannot be made; `make` is called only after it returned
// true.
struct KindSample {
    std::int32_t kind;
    const char16_t* fileName;
    const char16_t* title;
    std::int32_t rows;
    bool landscape;
    bool (*run)(SampleSimReport&, const ReviewModel&);
    // The report the kind's family names.
    std::unique_ptr<SimReportLayout> (*make)(const SimReportRequest&);
};

// Both the list of kinds and the lookup read this table, so a new kind needs just a row here. A
// kind must stand in one row only, as the lookup takes the first match.
const KindSample Samples[] = {
    {SimKinds::Kojidaka, u"completed-amount-report.pdf", u"完成工事高(直前第一期)シミュレーション結果", 20,
     true, Kojidaka, MakeKojidakaReport},
    {SimKinds::Taisyaku, u"balance-sheet-report.pdf", u"貸借対照表シミュレーション結果", 20, true,
     [](SampleSimReport& r, const ReviewModel& m) {
         // Cash and notes paid into the capital reserve, the legal reserve and short-term debt:
         // the two reserves print in the merged columns 資本剰余金 and 利益剰余金.
         return BalancePl(r, m, BalanceSheetFamily(), 0,
                          {{0, 2, 2}, {1, 1, 1}, {9, 0, 2}, {15, 0, 2}, {17, 0, 2}});
     },
     MakeBalancePlReport},
    {SimKinds::Soneki, u"profit-loss-report.pdf", u"損益計算書シミュレーション結果", 20, true,
     [](SampleSimReport& r, const ReviewModel& m) {
         // The cost-change variant: the taxes move with the costs; "*" marks the cases whose
         // profit stays.
         return BalancePl(r, m, ProfitLossFamily(), 1, {{2, 2, 2}, {3, 2, 2}, {4, 2, 2}});
     },
     MakeBalancePlReport},
    {SimKinds::Rieki, u"appropriation-report.pdf", u"利益処分シミュレーション結果", 50, false, Appropriation,
     MakeRiekiReport},
    {SimKinds::Syokyaku, u"depreciation-report.pdf", u"減価償却実施額シミュレーション結果", 50, false,
     Depreciation, MakeSyokyakuReport},
    {SimKinds::KojiSel, u"works-choice-report.pdf", u"未成・完成工事選択シミュレーション結果", 20, true,
     KojiSel, MakeKojiSelReport},
    {SimKinds::Gijyutu, u"technical-staff-report.pdf", u"その他の技術職員シミュレーション結果", 20, false,
     Gijyutu, MakeGijyutuReport},
    {SimKinds::Syokuin, u"employee-count-report.pdf", u"職員数(建設業従事)シミュレーション結果", 60, false,
     Syokuin, MakeSyokuinReport},
    {SimKinds::Kotei, u"asset-sale-report.pdf", u"固定資産売却シミュレーション結果", 40, true, AssetSale,
     MakeAssetSaleReport},
    {SimKinds::KoteiSel, u"sale-selection-report.pdf", u"売却固定資産選択シミュレーション結果", 40, true,
     SaleSelection, MakeSaleSelectionReport},
    {SimKinds::Saimu, u"debt-forgiveness-report.pdf", u"債務免除シミュレーション結果", 50, false,
     DebtForgiveness, MakeSaimuReport},
};

} // namespace

// The kinds come in the order of the table, which is also the order in which the preview openers
// list them.
std::vector<std::int32_t> SampleSimReportKinds() {
    std::vector<std::int32_t> kinds;
    for (const KindSample& s : Samples)
        kinds.push_back(s.kind);
    return kinds;
}

SampleSimReport MakeSampleSimReport(std::int32_t kind, const ReviewModel& model) {
    SampleSimReport r;
    r.kind = kind;
    const auto it = std::find_if(std::begin(Samples), std::end(Samples),
                                 [kind](const KindSample& s) { return s.kind == kind; });
    // An unknown kind fails the running test and gives back a sample with its kind set but no
    // source.
    if (it == std::end(Samples)) {
        ADD_FAILURE() << "no sample report of kind " << kind;
        return r;
    }
    r.fileName = QString::fromUtf16(it->fileName);
    r.title = QString::fromUtf16(it->title);
    r.rows = it->rows;
    r.landscape = it->landscape;
    // As the result window does when it opens: the tax heading says whether the company pays the
    // retained-earnings tax.
    r.state->RyuhoTaxOn = IsRyuhoKazei(model.ZeigakuSheet) != 0;
    // `source` stays null after a failed run, which is how a caller can tell; the file name and
    // the title are already filled.
    if (!it->run(r, model))
        return r;
    // The runs that do not go through RequestFromCases leave this flag out, so it is put in here
    // for all kinds.
    r.request.retainedTax = r.state->RyuhoTaxOn;
    SimReportContext context;
    context.rows = r.rows;
    context.useTables2006 = model.tables.UseTables2006;
    context.rankTables = &model.ranks;
    r.request.make = it->make;
    // Comes last, as the layout is made from the request: the run's results and `make` have to be
    // in it by now.
    r.source = std::make_unique<SimReportSource>(kind, MakeSimReportLayout(r.request), context, r.landscape);
    return r;
}

} // namespace nv::test
