#pragma once

// The reverse calculation without its windows: the chosen sub-simulations of the catalogue run
// one after another in the user's order on the open data, each unattended as the full-automatic
// simulation runs it (the completed-amount code for the chosen trade alone); of each, the case
// nearest the target P of the chosen trade is kept at once, so that the next sub-simulation
// starts from it.  The run stops at the first sub-simulation that reaches the target.
//
// The search works on a copy of the open data, so that it can run off the GUI thread and the
// windows that follow the data keep still while it runs: its outcome reaches the Session at once
// when it ends.  The data as it was is held as a Session snapshot: discarding the result puts
// everything back through it (summary, amounts, tax sheet, simulation records and flags, logs);
// keeping it appends the run's log to the simulation log.

#include "model/decimal.h"
#include "model/review_model.h"
#include "model/working_data.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/family_module.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace nv {

class Session;
struct SessionSnapshot;

// The catalogue positions the wizard offers (strings 44240 to 44267) and the targets it accepts.
inline constexpr int GyakusanCatalogueSize = 28;
inline constexpr int GyakusanMinTarget = 329;
inline constexpr int GyakusanMaxTarget = 1905;
// The code at a catalogue position; "" outside 0 to 27.
QString GyakusanCode(int position);

struct GyakusanRequest {
    int tradeSlot = 0;      // GyosyuSlot 0 to 27 of the chosen trade
    int targetP = 0;        // the target P
    int nowP = 0;           // the chosen trade's P when the wizard loaded; handed to every pick
    std::vector<int> order; // catalogue positions in the order they are tried
};

// What the run leaves for its result dialog.
struct GyakusanOutcome {
    bool reached = false;           // the target was reached
    int findP = 0;                  // P of the last kept case; 0 when none was kept
    std::vector<QString> applied;   // the codes whose case was kept, in order
    std::vector<QString> cancelled; // the codes whose calculation the user cancelled
};

// What the windows do around each calculation: show its progress and let it be cancelled.
struct GyakusanHooks {
    // Before a sub-simulation's calculation, with its code and the combinations it walks: the
    // settings to run with (progress, cancel); the run sets the variant and the automatic mode.
    std::function<RunSettings(const QString& code, std::int64_t combinations)> calculationStarts;
    std::function<void()> calculationEnds;
};

class GyakusanRun {
public:
    GyakusanRun(Session& session, GyakusanRequest request);
    ~GyakusanRun();
    GyakusanRun(const GyakusanRun&) = delete;
    GyakusanRun& operator=(const GyakusanRun&) = delete;

    // begin, search and finish on the calling thread.  Run once.
    const GyakusanOutcome& run(const GyakusanHooks& hooks = {});
    // On the GUI thread: saves the data, empties the reverse calculation's log and takes the
    // copy the search works on.
    void begin();
    // On any thread, between begin and finish: tries the entries until one reaches the target,
    // each from the data the entries before it left.  A code with a skip marker, a count beyond
    // 32 bits, a cancelled calculation and a calculation without a case apply nothing and the
    // next entry runs; an entry that keeps no case leaves the found P as it was.  The Session is
    // not touched; the cases kept are written to the reverse calculation's log as they are kept.
    void search(const GyakusanHooks& hooks = {});
    // On the GUI thread: the data and the simulation records as the search left them go into the
    // Session at once (marked changed when a case was kept).
    void finish();
    const GyakusanOutcome& outcome() const { return m_outcome; }
    const GyakusanRequest& request() const { return m_request; }

    // The figures saved when the run started (TmpSK, TmpKD); zero before the run.
    const std::array<Decimal, SummaryItemCount>& TmpSK() const { return m_tmpSK; }
    const std::array<Decimal, KojidakaSlots>& TmpKD() const { return m_tmpKD; }

    // The user keeps the changed data: the run's log goes to the end of the simulation log.
    void keep();
    // The user returns to the data as it was before the run: everything the run changed goes
    // back exactly (tax sheet, records and flags included).
    void discard();

private:
    void runEntry(const QString& code, const GyakusanHooks& hooks);
    void runFinancial(const QString& code, const GyakusanHooks& hooks);
    void runKojidaka(const GyakusanHooks& hooks);
    void apply(const std::function<void(ReviewModel&, SimulationState&)>& change);

    Session& m_session;
    GyakusanRequest m_request;
    GyakusanOutcome m_outcome;
    std::unique_ptr<SessionSnapshot> m_before;
    std::array<Decimal, SummaryItemCount> m_tmpSK{};
    std::array<Decimal, KojidakaSlots> m_tmpKD{};
    // The copy the search works on, and the options it runs with.
    std::unique_ptr<ReviewModel> m_model;
    SimulationState m_state;
    AppOptionsData m_options;
    bool m_wasRunning = false;
    bool m_changed = false;
    bool m_begun = false;
    bool m_finished = false;
};

// Copies every line of the reverse calculation's log, in order, to the end of the simulation
// log; nothing when the reverse log does not exist.  False when the simulation log could not be
// written (reported as every log failure is).
bool AppendGyakusanLog();

} // namespace nv
