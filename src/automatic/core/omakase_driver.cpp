#include "automatic/core/omakase_driver.h"

#include "automatic/core/omakase_result_file.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "model/string_table.h"
#include "platform/message_service.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <thread>

namespace nv {

namespace {

// Holds the messages of codes that run on other threads, by code, answering each with its
// default button (the only messages of an unattended run are OK boxes).
class HeldMessages : public MessageService {
public:
    explicit HeldMessages(std::size_t codes) : m_held(codes) {}

    Answer show(const MessageRequest& request) override {
        const std::lock_guard lock(m_mutex);
        m_held[current].push_back(request);
        return EffectiveDefaultButton(request);
    }

    // Shows what each code held, in list order, through the service that was there before.
    void replay() {
        for (std::vector<MessageRequest>& requests : m_held)
            for (MessageRequest& request : requests)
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

template <class Case> void dropCases(std::vector<Case>& cases) {
    std::vector<Case>().swap(cases);
}

// The cases beyond the run's count are room, not results: the code keeps only its own.
template <class Case> void keepCases(std::vector<Case>& cases, std::int64_t count) {
    cases.resize(static_cast<std::size_t>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(cases.size()))));
    cases.shrink_to_fit();
}

} // namespace

SimulationState LeanSimulationState(const SimulationState& state) {
    SimulationState lean = state;
    dropCases(lean.SonekiSimCases);
    dropCases(lean.TaisyakuSimCases);
    dropCases(lean.RiekiSimCases);
    dropCases(lean.SyokyakuSimCases);
    dropCases(lean.SaimuSimCases);
    dropCases(lean.KoteiSimCases);
    dropCases(lean.KojidakaSimCases);
    dropCases(lean.KojiSelSimCases);
    dropCases(lean.SyokuinSimCases);
    return lean;
}

OmakaseCodeRun RunSubSimCode(const ReviewModel& model, const SimulationState& state, const QString& code,
                             const AppOptionsData& options, const std::vector<std::int16_t>& kojidakaTrades,
                             const CancelToken* cancel, int scoringThreads) {
    OmakaseCodeRun run;
    run.code = code;
    auto own = std::make_shared<SimulationState>(state);
    const std::optional<SubSimCode> parsed = ParseSubSimCode(code);
    if (parsed && parsed->family == SubSimFamily::Kojidaka)
        ChooseKojidakaTrades(own->KojidakaSimSet, kojidakaTrades, model.work);
    RunSettings settings;
    settings.threads = scoringThreads;
    settings.cancel = cancel;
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
    std::vector<std::size_t> toRun;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        runs[i].code = codes[i];
        if (settings.writeFiles && QFileInfo::exists(OmakaseResultPath(codes[i], settings.folder))) {
            // Ran before in this simulation: its grid stands, its rank entry is not renewed.
            OmakaseResultRead read = LoadOmakaseResultFile(codes[i], settings.folder);
            runs[i].ran = read.grid.has_value();
            runs[i].grid = std::move(read.grid);
            continue;
        }
        toRun.push_back(i);
    }

    // Each code copies the state it starts from: without the other families' case room.
    const SimulationState lean = LeanSimulationState(state);
    const int workers = codesAtOnce(settings.parallelCodes, toRun.size());
    const int scoringThreads = workers > 1 ? 1 : 0;
    HeldMessages held(codes.size());
    {
        ScopedMessageService scope(&held);
        std::atomic<std::size_t> next{0};
        std::mutex mutex;
        std::condition_variable finished;
        int done = 0;
        const auto work = [&] {
            for (;;) {
                const std::size_t k = next.fetch_add(1);
                if (k >= toRun.size())
                    return;
                const std::size_t i = toRun[k];
                HeldMessages::current = i;
                if (!(settings.cancel && settings.cancel->isCancelled()))
                    runs[i] = RunSubSimCode(model, lean, codes[i], options, settings.kojidakaTrades,
                                            settings.cancel, scoringThreads);
                const std::lock_guard lock(mutex);
                ++done;
                finished.notify_all();
            }
        };
        std::vector<std::jthread> threads;
        if (workers > 1)
            for (int t = 0; t < workers; ++t)
                threads.emplace_back(work);
        if (workers == 1)
            work();
        // The caller's thread reports progress while the codes run.
        const int total = static_cast<int>(toRun.size());
        int reported = 0;
        while (reported < total) {
            std::unique_lock lock(mutex);
            finished.wait(lock, [&] { return done > reported; });
            reported = done;
            lock.unlock();
            if (settings.progress)
                settings.progress(reported, total);
        }
    }
    held.replay();

    // A file that cannot be written loses nothing here: the grid stays in the run and is shown.
    if (settings.writeFiles)
        for (std::size_t i : toRun)
            if (runs[i].ran)
                SaveOmakaseResultFile(codes[i], *runs[i].grid, settings.folder);
    return runs;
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
