#include "automatic/core/omakase_driver.h"

#include "automatic/core/omakase_result_file.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "model/string_table.h"
#include "platform/file_utils.h"
#include "platform/message_service.h"
#include "simulation/engine/worker_pool.h"
#include "simulation/models/families/families.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

namespace nv {

namespace {

// Holds the messages of the codes' threads, by code, answering each with its default button (the
// only messages of an unattended run are OK boxes).  Installed on those threads alone.
class HeldMessages : public MessageService {
public:
    explicit HeldMessages(std::size_t codes) : m_held(codes) {}

    Answer show(const MessageRequest& request) override {
        const std::lock_guard lock(m_mutex);
        m_held[current].push_back(request);
        return EffectiveDefaultButton(request);
    }

    std::vector<MessageRequest> take(std::size_t code) {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_held[code], {});
    }

    // Shows what each code still holds, in list order, through the calling thread's service.
    void replay() {
        for (std::size_t code = 0; code < m_held.size(); ++code)
            for (MessageRequest& request : take(code))
                ShowMessage(std::move(request));
    }

    static thread_local std::size_t current;

private:
    std::mutex m_mutex;
    std::vector<std::vector<MessageRequest>> m_held;
};

thread_local std::size_t HeldMessages::current = 0;

int codesAtOnce(int wanted, std::size_t codes) {
    int n = wanted > 0 ? wanted : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    return std::clamp(n, 1, static_cast<int>(std::max<std::size_t>(codes, 1)));
}

// The cases beyond the run's count are room, not results: the code keeps only its own.
template <class Case> void keepCases(std::vector<Case>& cases, std::int64_t count) {
    cases.resize(static_cast<std::size_t>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(cases.size()))));
    cases.shrink_to_fit();
}

// Either cancel stops the code.
class EitherCancel {
public:
    EitherCancel(const CancelToken* all, const CancelToken* one) : m_all(all), m_one(one) {}
    bool cancelled() const { return (m_all && m_all->isCancelled()) || (m_one && m_one->isCancelled()); }
    // One token for the engine, set as soon as either is (the engine polls it).
    const CancelToken* token() {
        if (m_one == nullptr)
            return m_all;
        if (m_all == nullptr)
            return m_one;
        return &m_both;
    }
    void update() {
        if (cancelled())
            m_both.cancel();
    }

private:
    const CancelToken* m_all;
    const CancelToken* m_one;
    CancelToken m_both;
};

} // namespace

SimFamily SubSimFamilyModule(SubSimFamily family) {
    switch (family) {
    case SubSimFamily::Taisyaku:
        return BalanceSheetFamily();
    case SubSimFamily::Soneki:
        return ProfitLossFamily();
    case SubSimFamily::Syokyaku:
        return DepreciationFamily();
    case SubSimFamily::Saimu:
        return DebtForgivenessFamily();
    case SubSimFamily::Kojidaka:
        break;
    }
    return {};
}

bool SubSimCancelAsks(const QString& code) {
    const std::optional<SubSimCode> parsed = ParseSubSimCode(code);
    return !parsed || parsed->family == SubSimFamily::Kojidaka ||
           SubSimFamilyModule(parsed->family).progress.cancelAsks;
}

SimulationState LeanSimulationState(const SimulationSettings& settings) {
    SimulationState lean;
    lean.settings() = settings;
    return lean;
}

OmakaseCodeRun RunSubSimCode(const ReviewModel& model, const SimulationState& state, const QString& code,
                             const AppOptionsData& options, const std::vector<std::int16_t>& kojidakaTrades,
                             const CancelToken* cancel, int scoringThreads,
                             const std::function<void(const OmakaseCodeProgress&)>& progress) {
    OmakaseCodeRun run;
    run.code = code;
    auto own = std::make_shared<SimulationState>(LeanSimulationState(state));
    const std::optional<SubSimCode> parsed = ParseSubSimCode(code);
    if (parsed && parsed->family == SubSimFamily::Kojidaka)
        ChooseKojidakaTrades(own->KojidakaSimSet, kojidakaTrades, model.work);
    RunSettings settings;
    settings.threads = scoringThreads;
    settings.cancel = cancel;
    if (progress) {
        // The count is set before the walk begins, on this thread.
        const SimulationState* counted = own.get();
        settings.progress = [&progress, counted](const EnumerationProgress& walk) {
            progress(OmakaseCodeProgress{walk, counted->SimComboCount});
        };
    }
    SubSimRunResult result = RunSubSimulation(model, *own, code, options, settings);
    if (!result.ran)
        return run;
    keepCases(own->TaisyakuSimCases, own->TaisyakuSimSet.Count);
    keepCases(own->SonekiSimCases, own->SonekiSimSet.Count);
    keepCases(own->SyokyakuSimCases, own->SyokyakuSimSet.Count);
    keepCases(own->SaimuSimCases, own->SaimuSimSet.Count);
    keepCases(own->KojidakaSimCases, own->KojidakaSimSet.Count);
    run.ran = true;
    run.rank = result.curRank;
    run.grid = std::move(result.grid);
    run.state = std::move(own);
    return run;
}

std::vector<OmakaseCodeRun> RunOmakaseCodes(const ReviewModel& model, const SimulationState& state,
                                            const std::vector<QString>& codes, const AppOptionsData& options,
                                            const OmakaseDriverSettings& settings) {
    std::vector<OmakaseCodeRun> runs(codes.size());
    // The string table is read by every run: loaded here, before any thread reads it.
    (void)LoadResString(44300);
    HeldMessages held(codes.size());
    const auto ended = [&](std::size_t i) {
        if (settings.codeEnded)
            settings.codeEnded(i, held.take(i));
    };
    // Every code runs.  A result file at a code's name is never this run's: the simulation removes
    // its files before every run, so one there now was left from before or put there by someone
    // else.  It goes, so that nothing takes it for this run's result; the run writes its own.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        runs[i].code = codes[i];
        if (settings.writeFiles)
            RemoveUnlessFolder(OmakaseResultPath(codes[i], settings.folder));
    }

    const int workers = codesAtOnce(settings.parallelCodes, codes.size());
    const int scoringThreads = workers > 1 ? 1 : 0;
    {
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            const ScopedThreadMessageService scope(&held);
            for (;;) {
                const std::size_t i = next.fetch_add(1);
                if (i >= codes.size())
                    return;
                HeldMessages::current = i;
                EitherCancel cancel(settings.cancel, settings.codeCancel ? settings.codeCancel(i) : nullptr);
                if (!cancel.cancelled()) {
                    std::function<void(const OmakaseCodeProgress&)> progress =
                        [&settings, &cancel, i](const OmakaseCodeProgress& p) {
                            cancel.update();
                            if (settings.codeProgress)
                                settings.codeProgress(i, p);
                        };
                    runs[i] = RunSubSimCode(model, state, codes[i], options, settings.kojidakaTrades,
                                            cancel.token(), scoringThreads, progress);
                    // A cancel seen only after the walk still leaves the code without a result.
                    if (cancel.cancelled()) {
                        runs[i] = OmakaseCodeRun{};
                        runs[i].code = codes[i];
                    }
                }
                if (settings.writeFiles && runs[i].ran)
                    // A file that cannot be written loses nothing: the grid stays in the run.
                    SaveOmakaseResultFile(codes[i], *runs[i].grid, settings.folder);
                ended(i);
            }
        };
        // The codes share the engine's worker threads (each code then scores on its own thread).
        RunOnWorkers(workers - 1, work);
    }
    held.replay();
    return runs;
}

namespace {

template <class Set, class Case>
void keepFamily(Set& set, std::vector<Case>& cases, const Set& from, const std::vector<Case>& fromCases) {
    set = from;
    cases = fromCases;
}

} // namespace

void KeepOmakaseRecords(SimulationState& state, const std::vector<OmakaseCodeRun>& runs) {
    for (const OmakaseCodeRun& run : runs) {
        const std::optional<SubSimCode> parsed = ParseSubSimCode(run.code);
        if (!run.ran || !run.state || !parsed)
            continue;
        const SimulationState& s = *run.state;
        switch (parsed->family) {
        case SubSimFamily::Taisyaku:
            keepFamily(state.TaisyakuSimSet, state.TaisyakuSimCases, s.TaisyakuSimSet, s.TaisyakuSimCases);
            break;
        case SubSimFamily::Soneki:
            keepFamily(state.SonekiSimSet, state.SonekiSimCases, s.SonekiSimSet, s.SonekiSimCases);
            break;
        case SubSimFamily::Syokyaku:
            keepFamily(state.SyokyakuSimSet, state.SyokyakuSimCases, s.SyokyakuSimSet, s.SyokyakuSimCases);
            break;
        case SubSimFamily::Saimu:
            keepFamily(state.SaimuSimSet, state.SaimuSimCases, s.SaimuSimSet, s.SaimuSimCases);
            break;
        case SubSimFamily::Kojidaka:
            // The trade chooser's choice stays with the limits, its ratio mode 0 with it.
            keepFamily(state.KojidakaSimSet, state.KojidakaSimCases, s.KojidakaSimSet, s.KojidakaSimCases);
            break;
        }
        state.SimComboCount = s.SimComboCount;
    }
}

const SubSimPColumn& OmakasePCache::column(const ReviewModel& model, const OmakaseCodeRun& run, int trade) {
    const std::lock_guard lock(m_mutex);
    const auto key = std::make_pair(run.code, trade);
    auto found = m_columns.find(key);
    if (found != m_columns.end())
        return found->second;
    SubSimPColumn column;
    if (run.state)
        column = ComputeSubSimPColumn(model, *run.state, run.code, trade);
    else
        column.trade = trade;
    return m_columns.emplace(key, std::move(column)).first->second;
}

void OmakasePCache::clear() {
    const std::lock_guard lock(m_mutex);
    m_columns.clear();
}

} // namespace nv
