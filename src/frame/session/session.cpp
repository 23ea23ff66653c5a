#include "frame/session/session.h"

#include "files/company_file_loader.h"
#include "files/simulation_file.h"
#include "frame/session/session_messages.h"
#include "frame/session/simulation_history.h"
#include "model/hyoten_loader.h"
#include "model/open_preparation.h"
#include "model/score_engine.h"
#include "model/summary.h"
#include "platform/app_info.h"
#include "platform/error_reporter.h"
#include "platform/file_utils.h"
#include "platform/message_service.h"
#include "simulation/core/init_sim_data.h"

#include <QDateTime>
#include <QFileInfo>

namespace nv {

namespace {
// Whether two names lead to one file (a link, "..", a relative name).
bool SameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    const QString canonical = first.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}
} // namespace

// A file read in full, not yet handed to the model.
struct Session::Staged {
    std::unique_ptr<CompanyData> company; // a company data file
    TsfContents contents;                 // a simulation file
};

Session::Session(QObject* parent, SessionPaths paths)
    : QObject(parent), m_paths(std::move(paths)), m_model(std::make_unique<ReviewModel>()),
      m_simulation(std::make_unique<SimulationState>()) {
    resetData();
}

Session::~Session() = default;

// ---- Start-up ----

void Session::loadSettings() {
    LoadSettings(m_settings);
    LoadMargins(m_settings);
    m_recent.load();
    applyCalculationSettings();
    emit settingsChanged();
    emit recentFilesChanged();
}

bool Session::loadScoringTables(ScoringTables& tables) {
    if (m_paths.tablesFolder.isEmpty())
        return LoadHyotenTables(tables);
    return LoadHyotenTables(tables, m_paths.tablesFolder);
}

bool Session::loadTables() {
    // The working rank table is kept in the work folder; a table installed beside the program
    // serves until the first one is saved.
    InitRankTables(m_model->ranks);
    const WorkingRankLoad working = LoadWorkingRankFile(m_model->ranks, WorkingRankFilePath());
    // A working table that could not be read nor kept aside holds the user's tables: the exit
    // does not write over it.
    m_saveRanksOnExit = working != WorkingRankLoad::InTheWay;
    if (working != WorkingRankLoad::Loaded)
        LoadRankFile(m_model->ranks,
                     GetAppPath() + QStringLiteral("RnkDt/") + QString::fromUtf16(WorkingRankFileName));
    m_model->tables.UseTables2006 = Tables2006;
    const bool loaded = loadScoringTables(m_model->tables);
    emit tablesChanged();
    return loaded;
}

QString Session::caption() const {
    if (!isOpen())
        return ProgramTitle();
    return ProgramTitle() + QStringLiteral(" - ") + GetFileName(m_document.DataFileName);
}

// ---- The data model ----

void Session::resetData() {
    InitAllData(*m_model->data);
    InitSimData(*m_model, *m_simulation);
    m_model->scores = Scores{};
}

void Session::applyCalculationSettings() {
    const AppOptionsData& options = m_settings.AppOptions;
    m_model->options.Fraction = options.Fraction;
    m_model->options.KankoCalc = options.KankoCalc;
    m_model->options.SaleFlg = options.SaleFlg;
    m_model->taxRates = TaxRatesFromTexts(m_settings.TaxRates);
}

// ---- Opening ----

bool Session::readStaged(const QString& path, int kind, Staged& staged) {
    if (kind == OpenKindSimulation) {
        const int format = CheckTsfFile(path, false);
        if (format != TsfFormatCurrent) {
            // Older simulation formats used to be refused without a word; the user must learn
            // why nothing opened.
            if (format >= 1 && format < TsfFormatCurrent)
                ShowMessage(FileMessages::OldSimulationFile(), MessageIcon::Warning);
            return false;
        }
        // A fresh model to read over: nothing of the company that is open now carries over.
        staged.contents.Company = std::make_unique<CompanyData>();
        InitAllData(*staged.contents.Company);
        InitWorkData(staged.contents.Work);
        return ReadTsfFile(path, staged.contents);
    }
    TdfLoadResult result = ReadCompanyFile(path);
    if (!result.loaded) {
        ReportLoadFailure(result);
        return false;
    }
    if (IsJuly2006Statements(*result.data)) {
        ShowMessage(SessionMessages::July2006Message(), MessageIcon::Warning, MessageButtons::OK, {},
                    SessionMessages::July2006Title());
        return false;
    }
    staged.company = std::move(result.data);
    return true;
}

void Session::installStaged(Staged& staged, int kind) {
    resetData();
    if (kind == OpenKindSimulation) {
        InstallTsfContents(std::move(staged.contents), *m_model->data, m_model->work, m_model->ZeigakuSheet,
                           *m_simulation, m_document.RirekiFile, m_document.FileVersion,
                           m_document.TsfTrailer);
    } else {
        *m_model->data = std::move(*staged.company);
        m_document.FileVersion = FileVersionData{};
        m_document.TsfTrailer = 0;
    }
    m_document.OpenKind = kind;
}

OpenOutcome Session::openFile(const QString& path) {
    if (path.isEmpty())
        return OpenOutcome::Cancelled;
    // Nothing can exist at a path longer than the system takes; it is refused before any look-up.
    if (PathTooLong(path)) {
        ShowMessage(FileMessages::NotFound(path), MessageIcon::Warning);
        return OpenOutcome::Refused;
    }
    const int kind = OpenKindOfPath(path);
    if (kind == OpenKindNone) {
        ShowMessage(FileMessages::NotTalisoFile(path), MessageIcon::Warning);
        return OpenOutcome::Refused;
    }
    // The file is checked and read before anything that is open is given up.
    Staged staged;
    if (!readStaged(path, kind, staged))
        return OpenOutcome::Refused;
    if (isOpen()) {
        m_lastSavedPath.clear();
        if (!closeData())
            return OpenOutcome::Cancelled;
        // The close saved the changed data into the very file asked for: what opens is what was
        // just written, not the file as it was read before.  Saving again would otherwise write
        // the changes away.
        if (!m_lastSavedPath.isEmpty() && SameFile(m_lastSavedPath, path)) {
            staged = Staged{};
            if (!readStaged(path, kind, staged))
                return OpenOutcome::Refused;
        }
    }

    try {
        installStaged(staged, kind);
        m_simulation->SimRunDone = kind == OpenKindSimulation;
        static_assert(OpenKindCompany == SummaryFromCompanyFile &&
                      OpenKindSimulation == SummaryFromSimulationFile);
        PrepareOpenedData(*m_model, kind);
    } catch (...) {
        // The preparation is best effort step by step; anything that still escapes is reported
        // and the data stays open as far as it was prepared.
        ErrTrapCurrentException();
    }
    m_document.DataFileName = path;
    m_simulation->DataDirty = false;
    m_recent.add(path);
    DeleteSimulationLog();
    emit dataReset();
    emit simulationChanged();
    emit scoresChanged();
    emit documentChanged();
    emit recentFilesChanged();
    return OpenOutcome::Opened;
}

OpenOutcome Session::openRecentFile(int index) {
    const QString path = m_recent.path(index);
    if (path.isEmpty())
        return OpenOutcome::Cancelled;
    if (!PathExists(path)) {
        ErrTrap(AppError(ErrorNumber::FileNotFound));
        return OpenOutcome::Refused;
    }
    return openFile(path);
}

// ---- Closing ----

bool Session::closeData() {
    if (isOpen()) {
        // The questions concern the user's data (a save writes it, never the case on show); the
        // case stays on show while they are asked, so that a Cancel leaves everything as it was.
        if (ShowMessage(SessionMessages::EndSimulation(), MessageIcon::Warning, MessageButtons::OKCancel, {},
                        ProgramTitle()) == Answer::Cancel)
            return false;
        if (m_simulation->DataDirty) {
            const Answer answer =
                ShowMessage(SessionMessages::SaveChanges(GetFileName(m_document.DataFileName)),
                            MessageIcon::Warning, MessageButtons::YesNoCancel);
            if (answer == Answer::Cancel)
                return false;
            if (answer == Answer::Yes && !save())
                return false;
            m_simulation->DataDirty = false;
        }
    }
    if (m_previewBase)
        endPreview();
    emit dataClosing();
    resetData();
    const QString rirekiFile = m_document.RirekiFile; // travels on with the program run
    m_document = OpenDocument{};
    m_document.RirekiFile = rirekiFile;
    emit dataReset();
    emit simulationChanged();
    emit scoresChanged();
    emit documentChanged();
    return true;
}

bool Session::requestClose() {
    if (isOpen() && !closeData())
        return false;
    saveOnExit();
    return true;
}

void Session::saveOnExit() {
    // Each save is best effort: the program ends whatever fails.
    SaveTaxRates(m_settings);
    m_recent.save();
    SaveMargins(m_settings);
    SaveOptions(m_settings);
    if (m_saveRanksOnExit)
        SaveRankFile(m_model->ranks, WorkingRankFilePath());
}

// ---- Saving ----

bool Session::save() {
    return saveAs(m_document.DataFileName);
}

bool Session::saveAs(const QString& requested) {
    if (!isOpen())
        return false;
    QString path = requested;
    // A company data file is never written: its name always leads to the save dialog.
    if (path.isEmpty() || !path.endsWith(QStringLiteral(".tsf"), Qt::CaseInsensitive)) {
        if (!m_dialogs)
            return false;
        path = m_dialogs->chooseSaveFile(m_document.DataFileName);
        if (path.isEmpty())
            return false;
    }
    if (!path.toLower().endsWith(QStringLiteral(".tsf")))
        path += QStringLiteral(".tsf");

    // Asked only when the answer can put something in a file.
    if (m_simulation->SimHistoryExists && m_dialogs && HistoryToSave(m_document.RirekiFile) &&
        ShowMessage(SessionMessages::SaveHistoryQuestion(), MessageIcon::Warning, MessageButtons::YesNo) ==
            Answer::Yes) {
        const QString proposal =
            m_document.DataFileName.left(m_document.DataFileName.size() - 4) + QStringLiteral(".txt");
        const QString history = m_dialogs->chooseHistoryFile(proposal);
        int systemError = 0;
        if (!history.isEmpty() && !SaveRireki(history, m_document.DataFileName, m_document.RirekiFile,
                                              QDateTime::currentDateTime(), &systemError))
            ShowMessage(SessionMessages::HistoryNotSaved(history, systemError), MessageIcon::Warning);
    }

    // A case on show is not the user's data: the file gets the data without it.
    const bool previewing = m_previewBase != nullptr;
    SimulationState* savedState = m_simulation.get();
    std::unique_ptr<SimulationState> baseState;
    if (previewing) {
        baseState = std::make_unique<SimulationState>(*m_simulation);
        baseState->DataDirty = m_previewBase->DataDirty;
        savedState = baseState.get();
    }
    const CompanyData& savedData = previewing ? m_previewBase->data : *m_model->data;
    const WorkingData& savedWork = previewing ? m_previewBase->work : m_model->work;
    const ZeigakuSheetData& savedSheet = previewing ? m_previewBase->ZeigakuSheet : m_model->ZeigakuSheet;
    if (!SaveTsfFile(path, savedData, savedWork, savedSheet, *savedState, m_document.RirekiFile,
                     m_document.FileVersion, m_document.TsfTrailer))
        return false;
    m_document.DataFileName = path;
    m_document.OpenKind = OpenKindSimulation;
    m_lastSavedPath = path;
    m_simulation->DataDirty = false;
    if (m_previewBase)
        m_previewBase->DataDirty = false;
    m_recent.add(path);
    emit documentChanged();
    emit recentFilesChanged();
    return true;
}

// ---- Restoring ----

bool Session::restore() {
    if (!isOpen())
        return false;
    if (m_simulation->SimKekkaOpen) {
        ShowMessage(SessionMessages::CloseSimulationResult(), MessageIcon::Warning);
        return false;
    }
    if (m_previewBase)
        endPreview();
    if (ShowMessage(SessionMessages::RestoreQuestion(), MessageIcon::Warning, MessageButtons::OKCancel, {},
                    ProgramTitle()) == Answer::Cancel)
        return false;
    const QString path = m_document.DataFileName;
    if (!FileExists(path)) {
        ShowMessage(SessionMessages::RestoreFileMissing(path), MessageIcon::Warning, MessageButtons::OK, {},
                    ProgramTitle());
        return false;
    }
    // Read first: a file that can no longer be read leaves the data as it is.
    const int kind = OpenKindOfPath(path);
    Staged staged;
    if (kind == OpenKindNone || !readStaged(path, kind, staged))
        return false;

    const std::array<Tagged, 4> fukaValue = m_model->ZeigakuSheet.FukaValue;
    const bool simRunDone = m_simulation->SimRunDone;
    emit dataClosing();
    try {
        installStaged(staged, kind);
        if (kind == OpenKindCompany)
            m_model->data->PeriodInfo[m_model->data->CurPeriod].CompanyForm = 1;
        BuildSummary(*m_model->data, m_model->work, m_model->ZeigakuSheet, kind);
        m_model->ZeigakuSheet.FukaValue = fukaValue;
        if (kind == OpenKindCompany)
            PrepareRestoredCompanyData(*m_model);
        // Every score at once, not only the Y inputs: the windows that show scores (the notice, the
        // scores beside the simulation menu) must all show the data as it is read back.
        CalcAllScores(m_model->context(), m_model->scores);
    } catch (...) {
        ErrTrapCurrentException();
    }
    m_simulation->SimRunDone = simRunDone;
    m_simulation->DataDirty = false;
    DeleteSimulationLog();
    emit dataReset();
    emit simulationChanged();
    emit scoresChanged();
    emit documentChanged();
    return true;
}

// ---- The hand-off to the judge program ----

void Session::judge() {
    // The search and rank-judgement program does not exist on this platform: no hand-off file
    // is written.
    ShowMessage(SessionMessages::JudgeNotInstalled(), MessageIcon::Warning);
}

// ---- Changes ----

bool Session::switchEdition(int useTables2006) {
    ScoringTables tables = m_model->tables;
    tables.UseTables2006 = useTables2006 != 0 ? 1 : 0;
    if (!loadScoringTables(tables))
        return false;
    m_model->tables = std::move(tables);
    emit tablesChanged();
    // The scores under the rules now in force, for every window that shows them.
    rescore();
    return true;
}

void Session::applySettings(const AppSettings& settings) {
    m_settings = settings;
    applyCalculationSettings();
    emit settingsChanged();
    if (isOpen())
        recalculate();
}

void Session::setPrintMargins(const PrintMarginsData& margins) {
    if (m_settings.PrintMargins == margins)
        return;
    m_settings.PrintMargins = margins;
    SaveMargins(m_settings);
    emit settingsChanged();
}

void Session::setPaperSize(std::int32_t paper) {
    if (paper <= 0 || m_settings.PaperSize == paper)
        return;
    m_settings.PaperSize = paper;
    SaveMargins(m_settings);
    emit settingsChanged();
}

void Session::setSimPrint(int kind, const SimPrintSetting& setting) {
    if (kind < 0 || kind >= SimPrintCount)
        return;
    SimPrintSetting& stored = m_settings.AppOptions.SimPrint[static_cast<std::size_t>(kind)];
    if (stored == setting)
        return;
    stored = setting;
    SaveOptions(m_settings);
    emit settingsChanged();
}

void Session::applyCase(const std::function<void(ReviewModel&, SimulationState&)>& change) {
    if (!isOpen())
        return;
    // A change is made to the user's data: a case on show goes first.
    if (m_previewBase)
        returnToPreviewBase();
    change(*m_model, *m_simulation);
    m_simulation->DataDirty = true;
    // The scores first: a window that follows the data shows the case with its own scores, never
    // once more with the scores of the data before it.
    computeScores();
    emit dataChanged();
    emit simulationChanged();
    emit documentChanged();
    emit scoresChanged();
}

void Session::setRankTables(const RankTables& ranks) {
    if (m_model->ranks == ranks)
        return;
    m_model->ranks = ranks;
    if (isOpen())
        emit scoresChanged();
}

void Session::recalculate() {
    if (isOpen())
        rescore();
}

void Session::computeScores() {
    if (isOpen())
        CalcAllScores(m_model->context(), m_model->scores);
}

void Session::rescore() {
    computeScores();
    emit scoresChanged();
}

} // namespace nv
