#pragma once

// The one owner and writer of the open data.  Windows get the Session when they are built, read
// through its const accessors and listen to its signals; every change goes through one of its
// methods.  Nothing here shows a widget: questions and messages go through the message service,
// and the two file choosers that the file commands need come from the frame (SessionDialogs).

#include "files/open_document.h"
#include "frame/session/recent_files.h"
#include "model/review_model.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_access.h"
#include "simulation/core/simulation_state.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace nv {

// The file choosers the file commands need.  Each returns the chosen path, or "" when the user
// cancelled.
class SessionDialogs {
public:
    virtual ~SessionDialogs() = default;
    // The program's own save dialog for a simulation file; `currentPath` is the open file.
    virtual QString chooseSaveFile(const QString& currentPath) = 0;
    // The save dialog of the history text file, proposing `proposal` (a ".txt" path).
    virtual QString chooseHistoryFile(const QString& proposal) = 0;
};

// How an open request ended.
enum class OpenOutcome {
    Opened,    // the file is open
    Refused,   // the file was refused (message shown); what was open stays open
    Cancelled, // the user chose not to close the open data; nothing changed
};

// A copy of everything a what-if may touch: the company data, the working data, the tax sheet and
// rates, the scores, the simulation settings with their flags, and how far the simulation logs
// reach.  Held by the window that took it; restoring it puts the Session back exactly, but for the
// families' case arrays, which stay as the last run left them (a run's cases are its own, and the
// next run of the family replaces them).
struct SessionSnapshot {
    CompanyData data;
    WorkingData work;
    ZeigakuSheetData ZeigakuSheet;
    TaxRates taxRates;
    Scores scores;
    SimulationSettings simulation;
    qint64 mainLogSize = -1;    // -1: the log did not exist
    qint64 reverseLogSize = -1; // the reverse calculation's log
};

// Where the session reads its scoring tables: the program folder when empty.
struct SessionPaths {
    QString tablesFolder;
};

class Session : public QObject {
    Q_OBJECT

public:
    explicit Session(QObject* parent = nullptr, SessionPaths paths = {});
    ~Session() override;

    // ---- Start-up ----
    // Settings (options, tax rates, margins, contact data) and the recent files; applies the
    // calculation options and tax rates to the calculation.
    void loadSettings();
    // The working rank table and the scoring tables of the edition in force from 2006.  False
    // when the scoring tables are missing (the loader has told the user).
    bool loadTables();

    // ---- Reading ----
    const ReviewModel& model() const { return *m_model; }
    const CompanyData& data() const { return *m_model->data; }
    const WorkingData& work() const { return m_model->work; }
    const Scores& scores() const { return m_model->scores; }
    const SimulationState& simulation() const { return *m_simulation; }
    const AppSettings& settings() const { return m_settings; }
    const OpenDocument& document() const { return m_document; }
    const RecentFiles& recentFiles() const { return m_recent; }
    bool isOpen() const { return m_document.OpenKind != OpenKindNone; }
    bool isDirty() const { return m_simulation->DataDirty; }
    // The main window's caption: the program's title, with " - " and the file name while a file
    // is open.
    QString caption() const;
    // 1 for the scoring rules in force from 2006-05-01, 0 for the earlier ones.
    int useTables2006() const { return m_model->tables.UseTables2006; }

    void setDialogs(SessionDialogs* dialogs) { m_dialogs = dialogs; }

    // ---- File commands ----
    // Opens a ".tdf" or ".tsf" file.  The file is checked and read in full before the open data
    // is closed, so a refused file leaves everything as it was; then CloseData's questions.  An
    // empty path does nothing (Cancelled): the frame chooses the file first.
    OpenOutcome openFile(const QString& path);
    // Opens entry `index` (0..3) of the recent files; a missing file is reported.
    OpenOutcome openRecentFile(int index);
    // CloseData: asks whether to end the simulation and, for changed data, whether to save.
    // True when the data was closed (or nothing was open).
    bool closeData();
    // Saves to the open file's name (a company data file always asks for a new name).
    bool save();
    // Saves the work as a simulation file at `path` (".tsf" appended when missing; asks for a
    // name when `path` is empty or not a simulation file's), offering the history first.
    bool saveAs(const QString& path);
    // Reloads the open file, dropping the simulated changes (keeps the added-value figures); every
    // score is worked out again.
    bool restore();
    // The hand-off to the search and rank-judgement program, which this platform lacks: says so.
    void judge();

    // The main window's close request: CloseData when data is open (false: the window stays),
    // then the settings, recent files, margins and working rank table are saved (the table not
    // over a working file that start-up could neither read nor rename).
    bool requestClose();

    // ---- Changes ----
    // Switches the scoring rules (1 from 2006, 0 before) and reloads the tables; every score is
    // worked out again under them (tablesChanged, then scoresChanged).
    bool switchEdition(int useTables2006);
    // Takes new settings, saves nothing; the calculation options and tax rates reach the
    // calculation and the scores are recomputed.
    void applySettings(const AppSettings& settings);
    // Print settings are the program's, whichever window changed them: margins (1/100 mm) from any
    // page setup, the rows per page and orientation of a report kind.  Each is saved at once (a
    // failed write goes to the error reporter) and announced with settingsChanged.
    void setPrintMargins(const PrintMarginsData& margins);
    // The paper of every printed page (a paper code), saved at once like the margins.
    void setPaperSize(std::int32_t paper);
    void setSimPrint(int kind, const SimPrintSetting& setting);
    // Applies a change to the working data (a simulation case, an edit): the data becomes
    // changed and the scores are recomputed, and only then is the change announced.
    void applyCase(const std::function<void(ReviewModel&, SimulationState&)>& change);
    // ---- What-if seams ----
    // A copy of everything a what-if may touch (see SessionSnapshot).
    std::unique_ptr<SessionSnapshot> takeSnapshot() const;
    // Puts the data back exactly as the snapshot holds it, simulation flags and the changed mark
    // included, and cuts the simulation logs back to where they ended.  An active preview ends
    // without being kept.  The scores are worked out again from the data put back (the rules may
    // have changed since the snapshot).  The change signals follow.
    void restoreSnapshot(const SessionSnapshot& snapshot);

    // Shows a case that is not yet the user's: the first preview takes a snapshot of the data
    // (the base), every preview starts again from that base, applies `change` and recomputes the
    // scores, so that the open windows show the case.  The changed mark is left as the base has
    // it.  A save while a preview is active saves the base.
    // A preview changes the review model only: the simulation state (cases, filters, flags of the
    // windows) is the windows' own while they show it.
    void previewCase(const std::function<void(ReviewModel&)>& change);
    // Ends a preview by going back to the base; nothing when no preview is active.
    void endPreview();
    // Ends a preview by keeping what it shows: the data is marked changed.
    void keepPreview();
    bool isPreviewing() const { return m_previewBase != nullptr; }

    // ---- The simulation state ----
    // Every change below ends in simulationChanged; none marks the data changed.
    // A result window opened (of simulation kind `kind`, SimKind; -1 leaves the kind) or closed
    // (SimKekkaOpen): while one is open, the restore is refused.
    void setResultOpen(bool open, std::int32_t kind = -1);
    // A run was made (SimRunDone): the working data may carry simulated changes.
    void markSimRunDone();
    // The full-automatic simulation (OmakaseRunning) and the reverse calculation
    // (GyakusanRunning) are active: the windows they open behave as their parts.
    void setOmakaseRunning(bool running);
    void setGyakusanRunning(bool running);
    // A window's entry into the families' settings (limits, chosen trades, ticked assets, a reset
    // request honoured) or a run's walk with its cases: applied in place.
    void editSimulation(const SimulationChange& change);
    // The state to read, changed through editSimulation: for the sheets and case lists that a
    // window keeps while it is open.
    SimulationAccess simulationAccess();

    // A change that does not mark the data changed (a unit mode switched back, a file trailer
    // flag): applied, the scores recomputed, the signals sent, DataDirty left as it was.
    void applyUnmarked(const std::function<void(ReviewModel&, SimulationState&)>& change);
    // The simulation file's trailer flag back to 0 (the tax dialog's family option does this);
    // the data is not marked changed.
    void resetTsfTrailer() { m_document.TsfTrailer = 0; }

    // Recomputes every score of the base period.
    void recalculate();
    // Takes the working rank table as the rank editor leaves it; the ranks shown follow.
    void setRankTables(const RankTables& ranks);

signals:
    // Before the open data goes (close, open of another file, restore): windows on it unload.
    void dataClosing();
    // The whole data was replaced (open, close, restore).
    void dataReset();
    // The working data changed.
    void dataChanged();
    void scoresChanged();
    // The open document changed: file name, kind, changed flag (caption and tool states).
    void documentChanged();
    void settingsChanged();
    void recentFilesChanged();
    // The scoring tables were reloaded (edition switch).
    void tablesChanged();
    // The simulation state changed: a flag, a family's settings or a run's cases.
    void simulationChanged();

private:
    struct Staged;
    bool readStaged(const QString& path, int kind, Staged& staged);
    void installStaged(Staged& staged, int kind);
    void resetData();
    void applyCalculationSettings();
    bool loadScoringTables(ScoringTables& tables);
    void saveOnExit();
    void emitDataChanged();
    // Every score worked out again (while data is open), not announced.
    void computeScores();
    // Every score worked out again (while data is open) and announced with scoresChanged, the one
    // signal that every window showing scores follows.
    void rescore();

    // What a preview may change, as it was before the preview.
    struct PreviewBase {
        CompanyData data;
        WorkingData work;
        ZeigakuSheetData ZeigakuSheet;
        TaxRates taxRates;
        Scores scores;
        bool DataDirty = false;
    };
    // Back to the preview's base, without signals; the base is dropped.
    void returnToPreviewBase();

    // The data as it was when the active preview began; null while no preview is active.
    std::unique_ptr<PreviewBase> m_previewBase;

    SessionPaths m_paths;
    std::unique_ptr<ReviewModel> m_model;
    std::unique_ptr<SimulationState> m_simulation;
    AppSettings m_settings;
    OpenDocument m_document;
    RecentFiles m_recent;
    SessionDialogs* m_dialogs = nullptr;
    // False while the working rank table at its name is one that start-up could not read.
    bool m_saveRanksOnExit = true;
    // The file the last successful save wrote.
    QString m_lastSavedPath;
};

// Session::editSimulation for a change that answers (an entry accepted, a refusal's text): the
// answer is handed back.
template <typename Change> auto EditSimulation(Session& session, Change&& change) {
    using Result = std::invoke_result_t<Change&, SimulationState&>;
    if constexpr (std::is_void_v<Result>) {
        session.editSimulation(change);
    } else {
        std::optional<Result> answer;
        session.editSimulation([&](SimulationState& state) { answer.emplace(change(state)); });
        return std::move(*answer);
    }
}

} // namespace nv
