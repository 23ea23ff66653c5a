/*
 * Searches a list of sub-simulations for a case that brings the chosen trade's P to the target,
 * working on a private copy of the model and the simulation state. begin fills the copy and takes
 * the snapshot, search runs the entries and sends each kept case through apply so that the next
 * entry builds on it, and finish moves the result into the Session. m_begun, m_finished and the
 * presence of m_model turn search and finish away before begin and after finish. keep or discard
 * then settles the logs and the user's choice.
 */
#include "automatic/core/gyakusan_run.h"

#include "automatic/core/omakase_driver.h"
#include "automatic/core/omakase_result_file.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "automatic/core/sub_simulation_run.h"
#include "frame/session/session.h"
#include "model/best_effort.h"
#include "model/score_engine.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "platform/file_utils.h"
#include "platform/text_codec.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/financial/family_common.h"
#include "simulation/models/case_selection.h"
#include "simulation/models/families/families.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"

#include <QFile>

#include <limits>

namespace nv {

namespace {

constexpr int FirstCodeString = 44240;
constexpr std::int32_t KojidakaKind = 0; // SimKind of the completed-amount simulation

} // namespace

QString GyakusanCode(int position) {
    if (position < 0 || position >= GyakusanCatalogueSize)
        return {};
    return LoadResString(FirstCodeString + position);
}

// Only a reference to the Session is held, so the Session must outlive the run.
GyakusanRun::GyakusanRun(Session& session, GyakusanRequest request)
    : m_session(session), m_request(std::move(request)) {}

// Defined here because the header only forward-declares SessionSnapshot, and the unique_ptr needs
// the complete type to delete it.
GyakusanRun::~GyakusanRun() = default;

// Both kinds of entry change the copy through this method. The scores are recalculated at once
// because the next entry reads them, and m_changed later tells finish that model data has to go
// back too.
void GyakusanRun::apply(const std::function<void(ReviewModel&, SimulationState&)>& change) {
    // As the Session keeps a case: the change, the changed mark, every score afresh.
    change(*m_model, m_state);
    m_state.DataDirty = true;
    CalcAllScores(m_model->context(), m_model->scores);
    m_changed = true;
}

const GyakusanOutcome& GyakusanRun::run(const GyakusanHooks& hooks) {
    if (m_begun)
        return m_outcome;
    begin();
    search(hooks);
    finish();
    return m_outcome;
}

void GyakusanRun::begin() {
    if (m_begun)
        return;
    m_begun = true;
    // The run works on the user's data, never on a case another window has on show.
    m_session.endPreview();
    const WorkingData& work = m_session.work();
    m_tmpSK = work.WorkSummary;
    for (std::size_t i = 0; i < m_tmpKD.size(); ++i)
        m_tmpKD[i] = RecordAmount(work.KojidakaAmount[i]);
    // The log of an earlier run goes first, so that the snapshot holds none and a discarded
    // result takes this run's log with it.
    QFile::remove(SimLogPath(SimLogFile::Reverse));
    m_before = m_session.takeSnapshot();

    const ReviewModel& model = m_session.model();
    // The contents behind the data pointer are copied, not the pointer, so that cases kept by the
    // search do not write into the Session's own data.
    m_model = std::make_unique<ReviewModel>();
    *m_model->data = *model.data;
    m_model->work = model.work;
    m_model->ZeigakuSheet = model.ZeigakuSheet;
    m_model->taxRates = model.taxRates;
    m_model->scores = model.scores;
    m_model->tables = model.tables;
    m_model->ranks = model.ranks;
    m_model->options = model.options;
    m_state = m_session.simulation();
    // Copied by value so that the search need not read the Session's settings from another thread.
    m_options = m_session.settings().AppOptions;
    m_wasRunning = m_state.GyakusanRunning;
    // Every case of the run is kept in reverse mode: no question, the reverse log.
    m_state.GyakusanRunning = true;
    // The string table is read by the search: loaded here, before another thread reads it.
    (void)LoadResString(44300);
}

void GyakusanRun::search(const GyakusanHooks& hooks) {
    if (!m_begun || !m_model)
        return;
    // A position outside the catalogue yields an empty code and is passed over like a skipped one.
    for (const int position : m_request.order) {
        const QString code = GyakusanCode(position);
        if (code.isEmpty() || HasSkipMarker(code))
            continue;
        bestEffort([&] { runEntry(code, hooks); });
        // Entries report only through m_outcome, so the flag is tested after each of them.
        if (m_outcome.reached)
            break;
    }
}

void GyakusanRun::finish() {
    if (!m_begun || m_finished || !m_model)
        return;
    m_finished = true;
    // The records of the families that ran and their cases, as the search left them; the flags
    // as the Session has them.
    const bool running = m_session.simulation().GyakusanRunning;
    // This moves m_state out and is therefore good for one call; just one of the two branches
    // below uses it, and m_finished bars a second finish. The copy's running flag was forced to
    // true in begin, hence the Session's own value is put back over it.
    const auto records = [this, running](SimulationState& s) {
        s = std::move(m_state);
        s.GyakusanRunning = running;
    };
    if (m_changed) {
        // The scores, tables, ranks and options of the copy stay behind; only the inputs a kept
        // case can change are handed over.
        m_session.applyCase([&](ReviewModel& model, SimulationState& s) {
            *model.data = *m_model->data;
            model.work = m_model->work;
            model.ZeigakuSheet = m_model->ZeigakuSheet;
            model.taxRates = m_model->taxRates;
            records(s);
        });
    } else {
        // No case was kept, so the model stays untouched, but the records of the families that ran
        // still reach the Session.
        m_session.editSimulation(records);
    }
    m_model.reset();
}

void GyakusanRun::runEntry(const QString& code, const GyakusanHooks& hooks) {
    const std::optional<SubSimCode> parsed = ParseSubSimCode(code);
    if (!parsed)
        return;
    if (parsed->family == SubSimFamily::Kojidaka)
        runKojidaka(hooks);
    else
        runFinancial(code, hooks);
}

void GyakusanRun::runFinancial(const QString& code, const GyakusanHooks& hooks) {
    const ReviewModel& model = *m_model;
    SimulationState& state = m_state;
    // The count is needed before the run so that the hook can be told how many combinations to
    // expect. Without one the entry ends before either hook is called.
    const std::optional<std::int32_t> count = PrepareSubSimulation(model, state, code, m_options);
    if (!count)
        return;
    // The cancel token the hook supplies is read again after calculationEnds and after fillP, so
    // it must stay alive until this method returns.
    RunSettings settings = hooks.calculationStarts ? hooks.calculationStarts(code, *count) : RunSettings{};
    const SubSimRunResult result = RunSubSimulation(model, state, code, m_options, settings);
    if (hooks.calculationEnds)
        hooks.calculationEnds();
    // A cancel seen only after the walk still leaves the entry without a case.
    const auto cancelled = [&] {
        if (settings.cancel == nullptr || !settings.cancel->isCancelled())
            return false;
        m_outcome.cancelled.push_back(code);
        return true;
    };
    // The cancel test comes first so that a cancelled code is recorded even when the run reports
    // that it did not run.
    if (cancelled() || !result.ran)
        return;

    // The parse result is used unchecked because runEntry has already parsed this code, and sent
    // the completed-amount family, which has no module, elsewhere.
    const SimFamily family = SubSimFamilyModule(ParseSubSimCode(code)->family);
    const int variant = SubSimVariant(code);
    SimCaseList list(family, state, variant, model);
    list.fill(false);
    list.fillP(m_request.tradeSlot, settings.threads);
    // Tested again because a cancel may arrive while fillP works. The code cannot be recorded
    // twice, since the first hit returns.
    if (cancelled() || list.rowCount() == 0)
        return;
    SimChoice choice;
    choice.name = SubSimDescription(code);
    choice.key = code;
    choice.variant = variant;
    const GyakusanPick pick = GyakusanSelectAndKeep(list, choice, m_request.targetP, m_request.nowP,
                                                    [this](const auto& change) { apply(change); });
    if (pick.row < 0)
        return;
    // A kept case need not have reached the target: with found false the case stays in the copy,
    // findP holds its P, and the search goes on from there.
    m_outcome.reached = pick.found;
    m_outcome.findP = pick.findP;
    m_outcome.applied.push_back(code);
}

void GyakusanRun::runKojidaka(const GyakusanHooks& hooks) {
    const ReviewModel& model = *m_model;
    SimulationState& state = m_state;
    const AppOptionsData& options = m_options;
    KojidakaSimSetData& set = state.KojidakaSimSet;
    // The chosen trade alone, at its current amount; the automatic limits and the cost shares
    // (by the ratio mode the input window left) do the rest.
    const Tagged zero(Decimal{});
    // The state was copied from the Session and may hold several trades from an earlier run, so
    // every slot is cleared before the single one is filled.
    set.GyosyuCount = 1;
    set.Gyosyu.fill(0);
    set.Tani.fill(zero);
    set.Lower.fill(zero);
    set.Upper.fill(zero);
    set.Gyosyu[0] = GyosyuCodeFromIndex(static_cast<std::int16_t>(m_request.tradeSlot));
    // Converting the code back checks the requested slot before it is used as an index.
    const std::int16_t slot = GyosyuIndexFromCode(set.Gyosyu[0]);
    if (slot < 0 || slot >= KojidakaSlots)
        return;
    set.Current[0] =
        Tagged(RecordAmount(model.work.KojidakaAmount[static_cast<std::size_t>(slot)]).truncated());
    set.Lower[0] = set.Upper[0] = set.Current[0];
    SetKojidakaAutoRange(state, model.work, options);
    SetKojidakaCostRatio(set, model.work);
    const KojidakaStart start = StartKojidakaSimulation(set);
    // The count is 64-bit but the record holds 32 bits: 3,000,000,000 combinations exceed
    // 2,147,483,647 and end the entry here instead of being cut by the cast below.
    if (!start.ok || start.comboCount < 1 || start.comboCount > std::numeric_limits<std::int32_t>::max())
        return;
    state.SimComboCount = static_cast<std::int32_t>(start.comboCount);

    RunSettings settings =
        hooks.calculationStarts ? hooks.calculationStarts(GyakusanCode(0), start.comboCount) : RunSettings{};
    // Set after the hook has returned, so these two override whatever it chose.
    settings.variant = 0;
    settings.automaticMode = true;
    // A cancel flag copied from an earlier run would otherwise make the check after the run drop
    // this result.
    state.SimCancel = false;
    const RunVerdict verdict = RunKojidakaSimulation(model, state, settings);
    if (hooks.calculationEnds)
        hooks.calculationEnds();
    if (settings.cancel != nullptr && settings.cancel->isCancelled()) {
        m_outcome.cancelled.push_back(GyakusanCode(0));
        return;
    }
    // Ends other than the token's cancel drop the entry without listing it as cancelled.
    if (state.SimCancel || verdict != RunVerdict::Shown)
        return;

    const int rows = options.SimPrint[static_cast<std::size_t>(KojidakaKind)].SimRow;
    // The list holds indices into KojidakaSimCases, and rowP runs parallel to it. If the pick is
    // row 2 and listed[2] is 17, case 17 is kept. P[0] is the chosen trade's because it is the
    // only trade in the set.
    const std::vector<std::int32_t> listed = FillKojidakaList(state, false, rows);
    std::vector<std::optional<int>> rowP;
    rowP.reserve(listed.size());
    for (const std::int32_t k : listed)
        rowP.emplace_back(state.KojidakaSimCases[static_cast<std::size_t>(k)].P[0]);
    const GyakusanPick pick = GyakusanSelect(rowP, m_request.targetP, m_request.nowP);
    if (pick.row < 0)
        return;
    // Taken by value because the state that owns the case array is itself handed over for change.
    const KojidakaSimCaseData kept =
        state.KojidakaSimCases[static_cast<std::size_t>(listed[static_cast<std::size_t>(pick.row)])];
    apply([&kept](ReviewModel& m, SimulationState& s) { KeepKojidakaCase(m, s, kept); });
    m_outcome.reached = pick.found;
    m_outcome.findP = pick.findP;
    m_outcome.applied.push_back(GyakusanCode(0));
}

void GyakusanRun::keep() {
    AppendGyakusanLog();
    m_session.markSimRunDone();
}

// Belongs after finish, which would otherwise put the search's result into the Session again.
// Before begin there is no snapshot and only the run is marked done.
void GyakusanRun::discard() {
    if (m_before)
        m_session.restoreSnapshot(*m_before);
    m_session.markSimRunDone();
}

bool AppendGyakusanLog() {
    // The log of one run holds a few lines per case.
    constexpr qint64 maxBytes = 16LL * 1024 * 1024;
    const SmallFileRead reverse = ReadSmallFile(SimLogPath(SimLogFile::Reverse), maxBytes);
    // Having nothing to copy counts as success.
    if (!reverse.bytes || reverse.bytes->isEmpty())
        return true;
    QByteArray bytes = WholeLogLines(*reverse.bytes);
    if (bytes.isEmpty())
        return true;
    bytes.replace("\r\n", "\n");
    // A final newline would make split add an empty line: "a\nb\n" would give three parts instead
    // of two.
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    QStringList lines;
    // Splitting before decoding cannot cut a character in two, since no two-byte CP932 character
    // contains the newline byte.
    for (const QByteArray& line : bytes.split('\n'))
        lines << DecodeCp932(line);
    return AppendLogLines(SimLogFile::Main, lines);
}

} // namespace nv
