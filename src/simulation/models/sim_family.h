#pragma once

// What makes one single-item simulation family: the data and small functions that specialise the
// one generic input window and the one generic result window.  A family is described here, never
// copied: its grid rows and their edit limits, where its limits live in the simulation state, its
// base, automatic limits, start checks and run, and, for the result, how its cases read (score,
// tax change, item changes, the "*" mark), how a case is applied to a copy of the data for the P
// column and the preview, and how it is kept (log entry, tax sheet, flags).
//
// A family is a few small parts: the core every family has (checked when the family is
// registered), the input window's shape, the calculation window's, the result's columns, marks
// and records, which a family leaves at their defaults (no tax column, no filter, nothing written
// back) where it has none of them, and its printed report.
//
// Every member works on the simulation state and the review model and shows nothing: the windows
// show the messages a start or a run returns, and the Session brings previews and keeps to the
// user's data.

#include "model/decimal.h"
#include "model/review_model.h"
#include "model/tagged.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/case_scoring.h"
#include "simulation/engine/family_module.h"
#include "simulation/financial/family_common.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace nv {

// The limits an input window edits, by item, in the family's settings record.  `step` is the
// record's Tani.  Items without a lower or an upper limit of their own (the debts of the
// debt-forgiveness family have no upper limit) may point both spans at the same array.
struct SimLimits {
    std::span<Tagged> lower;
    std::span<Tagged> current;
    std::span<Tagged> upper;
    Tagged* step = nullptr;
};

// A cell of the input window's limit grid: a row from 0 and a column of the limit sheet; a row
// below 0 is no cell.
struct SimLimitCell {
    int row = -1;
    int column = -1;
    bool isValid() const { return row >= 0; }
    friend bool operator==(const SimLimitCell&, const SimLimitCell&) = default;
};

// One row of the limit grid below its heading row: a heading (item -1) or an item.
struct SimInputRow {
    QString text;    // the grid's text, with the leading blank of rows under a heading
    int item = -1;   // index into SimLimits, -1 for a heading row
    int digits = 10; // the longest entry of a limit
    Decimal maximum; // the largest limit an edit or "+" accepts
    // The flags before a definition file sets them (families without definition files keep them).
    bool lowerEditable = true;
    bool upperEditable = true;
    // A row without limits of its own that shows its current value as its lower and upper limit
    // (the period's depreciation, the sum of the shares).
    bool limitsShown = false;
};

// The sub-simulations a family offers through definition files beside the program.
struct SimCatalogue {
    QString prefix;           // "SimS", "SimT", "SimR"; empty: the family has no definition files
    QStringList tabs;         // captions of the tabs ("利益一定", "利益変動"); one list when empty
    QChar keyLetter;          // the key of a definition for the automatic limits: 's', 't', 'r'
    QString iconKey;          // the icon of the list items ("soneki", "taisyaku")
    QString fixedExplanation; // without definition files: the explanation shown ("saimu.html")
    // The variants a definition's SIMNUM may name (0 to variants - 1); a definition naming any
    // other is skipped.
    int variants = 1;
    // The window opens on the sub-simulation the full-automatic result hands over ("より詳しく",
    // through SimulationWindows::openHanded); false: it ignores the key and opens on the first one.
    bool opensHandedKey = false;
};

// The identity of the sub-simulation chosen in the input window.
struct SimChoice {
    QString name;     // SIMNAME, the name in the simulation log
    QString key;      // "s0003", "t0016"; empty without definition files
    int tab = 0;      // tab of the list
    int position = 0; // 0-based position in that tab's list
    int variant = 0;  // SIMNUM
};

// A result grid that the family lays out itself (the per-trade simulations: a group of columns
// per trade, more than one heading row).  Column 0 is the rank; the row of the unchanged data
// comes first below the headings, then a row per listed case.  The texts are read from the
// state the window was opened on; the layout is made once when the window opens.
struct SimResultColumn {
    QStringList headings; // one text per heading row
    int width = 900;      // twips
    bool centred = false;
    bool tradeHeading = false;        // the first heading is a trade ("130 ほ装"), in the trades' font
    std::function<QString()> current; // the unchanged data's row
    std::function<QString(std::int64_t c)> caseText; // a case's row
};
struct SimResultLayout {
    std::vector<SimResultColumn> columns;
    QString filterCaption; // the filter's check box, when the family has one
    QString noSelection;   // the warning of an apply without a case row
};

// The parts every family must have: where its limits live, its base, its run, how its cases read
// and how one is previewed and kept.  A family lacking any of them is refused when it is
// registered (MissingFamilyParts), not found out when a window first calls the part.
struct SimFamilyCore {
    std::function<SimLimits(SimulationState&)> limits;
    // The input window's load: the current values from the open data, every limit at its current
    // value.
    std::function<void(SimulationState&, const ReviewModel&)> setBase;
    // The run on the open data: walk, messages, scoring and ranking.  `settings.variant` is the
    // choice's variant; the window wires the progress, Cancel and walkDone.
    std::function<RunVerdict(const ReviewModel&, SimulationState&, const RunSettings& settings)> run;
    std::function<std::int64_t(const SimulationState&)> count;           // Count of the last run
    std::function<double(const SimulationState&, std::int64_t c)> score; // case c's Score
    std::function<double(const SimulationState&)> curScore;              // CurScore
    std::function<void(SimulationState&, std::int64_t c, std::int32_t rank)> setRank;
    // The preview: the case applied to the model, whose working data is the unchanged data when it
    // is called (the Session recalculates afterwards).  The full apply of the family.
    std::function<void(ReviewModel&, const SimulationState&, std::int64_t c, int variant)> preview;
    // Keeping a case: the log entry, the full apply, the tax sheet, the flags (DataDirty,
    // SimHistoryExists).  The model holds the unchanged data when it is called.
    std::function<void(ReviewModel&, SimulationState&, std::int64_t c, const SimChoice& choice)> keep;
};

// The input window's shape and the input parts a family may leave out.
struct SimInputParts {
    // The limit grid's heading row: "項目", "下限金額", "現在金額", "上限金額"; with a whole column,
    // its heading second.  A heading of two lines has them parted by "\n".
    QStringList headings;
    std::vector<SimInputRow> rows;
    // The width of the label column (twips); 0: 3,000 beside whole amounts, 3,150 beside the
    // limits alone.
    int labelWidth = 0;
    // The height of the limit grid's heading row (twips); 0: 480 where a heading takes two lines,
    // else 360.
    int headingHeight = 0;
    // A read-only column between the labels and the limits with each item's whole amount, where
    // the limits are of a part of it (the depreciation each cost item contains); unset: none.
    std::function<Decimal(const SimulationState&, int item)> wholeAmount;
    // Where Enter moves from a cell of the limit grid (see SimLimitSheet::enterTarget).  Every
    // family with limits states its own walk (most take SimLimitSheet::EnterWalk); unset: Enter
    // is dropped.
    std::function<SimLimitCell(int row, int column, int rows)> enterMove;
    // Whether the window has a step and a limit grid (the sale selection has neither).
    bool hasLimits = true;
    // Whether the maximised window keeps its control box (the debt forgiveness): its minimise,
    // restore and close buttons; false: it has none and closes by its own commands.
    bool controlBox = false;
    // Whether the window's figures are amounts in thousand yen ("単位：千円"; the employee count's
    // are persons).
    bool amounts = true;
    // Choosing another definition keeps the limits it leaves open and puts only the locked ones
    // back to their current values (the appropriation); false: every limit goes back.
    bool definitionKeepsLimits = false;
    // Opening the window leaves the limits as the last opening left them (the depreciation, whose
    // shares and limits are the user's own split); false: every limit starts at its current value.
    bool openingKeepsLimits = false;
    // How far the bar between the settings and the explanation may be dragged: at least
    // `splitTopTwips` below the window's top edge (or below its tool bar, or below the strip that
    // stands above the grid of the page shown) and `splitBottomTwips` above its bottom edge.
    enum class SplitFrom { WindowTop, ToolBar, StepStrip };
    SplitFrom splitFrom = SplitFrom::WindowTop;
    int splitTopTwips = 1805;
    int splitBottomTwips = 800;
    // Notes shown under the step (the distributable amount of the appropriation); none by default.
    std::function<QStringList(const SimulationState&, const ReviewModel&)> notes =
        [](const SimulationState&, const ReviewModel&) { return QStringList(); };
    // The upper column, read only, where the family's items have no upper limit of their own
    // (the debt forgiveness's largest forgiveness, current less lower); unset: the upper limits.
    std::function<Decimal(const SimulationState&, int item)> upperShown;
    // A typed limit on the row's grid (unset: SnapToStep of the step grid).
    std::function<Decimal(const Decimal& value, const Decimal& current, const Decimal& step,
                          const Decimal& maximum)>
        snap;
    // The automatic limits of a sub-simulation: false when it has none (the window says so).
    // Unset: the family has none and the "auto" tool stays off.
    std::function<bool(SimulationState&, const SimChoice& choice, const ReviewModel&, const AppOptionsData&)>
        autoRange;
    // Whether the "auto" tool is offered for a sub-simulation (unset: whenever autoRange is set).
    std::function<bool(const SimChoice& choice)> autoAvailable;
    // The start command: the checks (a refusal carries its message), the limits back to the
    // current values when the step is not positive, and the number of combinations.  The window
    // stores the count into SimComboCount.  Unset: StartOdometerFamily.
    std::function<StartResult(SimulationState&, const ReviewModel&, const SimChoice& choice)> start;
};

// How the calculation window runs a family.
struct SimProgressLook {
    // Whether the run shows the progress window (the employee count scores its few hundred cases
    // at once, without one).
    bool hasProgress = true;
    // Whether Cancel asks before it stops the walk (false: it stops at once), and the status while
    // the cases are scored and sorted (empty: the usual one).
    bool cancelAsks = true;
    QString sortingStatus;
    // A run that kept no case (and was not cancelled) still opens the result window, with its
    // heading rows alone (the per-trade simulations); false: nothing opens.
    bool noCaseOpensResult = false;
};

// The columns of item changes a result window shows: `items` of the family, a label and a change
// per item.  With items, itemLabel, itemCurrent and itemDelta are required (unless the family
// lays out its own grid).
struct SimItemColumns {
    int items = 0;
    std::function<QString(int item)> itemLabel;
    std::function<Decimal(const SimulationState&, int item)> itemCurrent;
    std::function<Decimal(const SimulationState&, std::int64_t c, int item)> itemDelta;
    // The items that get a column, from the items whose lower or upper flag is set in the input
    // window, in item order (unset: exactly those).  The balance sheet's bill discounting puts
    // cash and notes first.
    std::function<std::vector<int>(const std::vector<bool>& flagged, int variant)> shownItems;

    // Where an item column depends on the run or the settings (unset: the members above).  The
    // label by the state (the debt forgiveness's gain, booked where the user chose); the current
    // row's figure from the unchanged data (items that are no limits of the record); a case's
    // text where it is no amount (the sale selection's sold and kept marks); the columns by the
    // state (the sale selection's candidates).
    std::function<QString(const SimulationState&, int item)> itemLabelIn;
    // nullopt: the cell stays empty (the sale selection's candidates).
    std::function<std::optional<Decimal>(const SimulationState&, const WorkingData& unchanged, int item)>
        itemCurrentIn;
    std::function<QString(const SimulationState&, std::int64_t c, int item)> itemText;
    std::function<std::vector<int>(const SimulationState&)> shownItemsIn;

    // The width of an item column (twips), and the items shown as a mark rather than an amount
    // (the sale selection's sold and kept): a narrow column with the mark centred.
    int itemWidth = 1500;
    std::function<bool(int item)> itemIsMark;
};

// The tax column: shown for the variants where `shown` is true (none by default), with each case's
// change of the taxes (required where shown) and the taxes of the unchanged data for the current
// row (thousand yen; zero by default).
struct SimTaxColumn {
    std::function<bool(int variant)> shown = [](int) { return false; };
    std::function<Decimal(const SimulationState&, std::int64_t c)> delta;
    std::function<Decimal(const ReviewModel&)> current = [](const ReviewModel&) { return Decimal(); };
    // The tax cells are written without a format (digits and a minus sign, no separators, no plus
    // sign), the unchanged row's and the cases' alike.
    bool unformatted = false;
};

// The "*" mark and the filter: true for a case whose profit stays (shown with "*", kept by the
// filter), for the variants where `shown` is true (none by default; `profitUnchanged` is required
// where shown).
struct SimProfitFilter {
    std::function<bool(int variant)> shown = [](int) { return false; };
    std::function<bool(const SimulationState&, std::int64_t c)> profitUnchanged;
};

// What the listing writes back into a family's records besides the ranks; by default nothing.
struct SimListRecords {
    // The rank of the unchanged data among the cases (CurRank).
    std::function<void(SimulationState&, std::int32_t rank)> setCurRank = [](SimulationState&, std::int32_t) {
    };
    // The number of cases left by the filter (FilterCount).
    std::function<void(SimulationState&, std::int32_t count)> setFilterCount = [](SimulationState&,
                                                                                  std::int32_t) {};
};

// The P column of the chosen trade.
struct SimPColumn {
    // The case on a workspace made from the unchanged data (every figure X2 and Y read, then
    // CalcYInputs), as the family's score apply does.  Must not change the state.  Unset: the
    // family has no P column.
    std::function<void(ScoreWorkspace&, const SimulationState&, std::int64_t c, int variant)> scoreApply;
    // Stores a case's P where the family's case records keep it (unset: nowhere, and the records
    // are left alone).
    std::function<void(SimulationState&, std::int64_t c, std::int32_t p)> setP;
};

// A family that lays out its own grid and lists its own rows (the per-trade simulations):
// `layout` from the unchanged data when the window opens; `list` ranks every case and returns the
// listed ones (only the marked ones when `filterOn`), with the rank of the unchanged data (0 when
// none is listed).  Both or neither; unset: the generic columns and listing.
struct SimOwnGrid {
    std::function<SimResultLayout(SimulationState&, const ReviewModel& unchanged, const AppOptionsData&)>
        layout;
    std::function<std::vector<std::int64_t>(SimulationState&, bool filterOn, std::int32_t& currentRank)> list;
};

// What a result window shows around its cases where a family's differs from the financial
// simulations' (empty or false members keep those).  The employee count ranks by 0.1 X2 alone,
// heads its rank column and shows its counts before the score.
struct SimResultLook {
    QString rankHeading;     // the rank column's heading ("順位"); empty: none
    QString scoreHeading;    // "評点(0.1X2)"; empty: string 41350
    QString scoreFormula;    // "評点＝0.1Ｘ2"; empty: "評点＝0.1Ｘ2＋0.2Ｙ"
    QString notes;           // the notes under the head strip; empty: the financial notes
    QString backTip;         // the tip of "再設定"; empty: "金額設定画面に戻ります"
    QString applyTip;        // the tip of "適用"; empty: "選択している金額を適用します"
    QString legend;          // a key to the marks of the cases (Label1); empty: none
    bool itemsFirst = false; // the item columns stand between the rank and the score
    // The rank column as wide as 「現在値」, the item and score columns as their headings, each
    // with 100 twips to spare; unset: the widths of the family's columns.
    bool headingWidths = false;
    bool scoreInMessage = false; // lblMsg "現在値：N位  S点" in place of "現在値：N位"
    // The unchanged row shows the figures of the listed case that changes nothing, and only its
    // label when no listed case leaves the data as it is.
    bool currentFromListedCase = false;
    // No case is ever the unchanged data: lblMsg stays hidden.
    bool noCurrentMessage = false;
    // The edition of the scoring rules (lblX1) gets its text but stays hidden.
    bool editionHidden = false;
    // A line of counts in the head strip (lblNin); unset: none.
    std::function<QString(const SimulationState&, const ReviewModel&)> counts;
};

// The printed report of a family's result.  The report pages sit above this floor: the layer that
// registers the family with the windows names the maker (the windows refuse a family without one).
struct SimReportRequest;
class SimReportLayout;
using SimReportMaker = std::function<std::unique_ptr<SimReportLayout>(const SimReportRequest&)>;
struct SimReportPart {
    SimReportMaker make;
};

struct SimFamily {
    std::int32_t kind = 0; // SimKind (SimKinds::...)
    QString title;         // "損益計算書シミュレーション": message titles
    QString inputCaption;  // "損益計算書シミュレーション　－　増減金額の設定"
    QString resultCaption; // "損益計算書シミュレーション　－　結果の表示"
    // The name of the grid in the settings' column widths (ColWidth section), per window.
    QString widthKey;

    SimCatalogue catalogue;
    SimFamilyCore core; // required

    // ---- Input and run ----
    SimInputParts input;
    SimProgressLook progress;

    // ---- Result ----
    SimItemColumns columns;
    SimTaxColumn tax;
    SimProfitFilter filter;
    SimListRecords records;
    SimPColumn pColumn;
    SimOwnGrid ownGrid;
    SimResultLook look;
    SimReportPart report;
};

// The required parts `family` lacks, by name ("core.run", "columns.itemDelta", "title"): the core,
// the item columns' functions where it has items and no grid of its own, the tax change where a
// variant shows taxes, the profit mark where a variant filters, both halves of an own grid.  The
// report is not among them: the automatic runs use families without one.
QStringList MissingFamilyParts(const SimFamily& family);
// The message refusing a family that lacks `missing`.
QString IncompleteFamilyMessage(const SimFamily& family, const QStringList& missing);

// The default start of an odometer family: a lower limit above its upper limit is refused with
// "<label>の下限が上限を上回っています。", every limit back to its current value when the step
// is not positive, and the count of combinations of the limits.
StartResult StartOdometerFamily(const SimFamily& family, SimulationState& state);

} // namespace nv
