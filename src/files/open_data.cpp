/*
 * Turns a path into loaded working data and answers whether that succeeded. The extension picks
 * one of two loaders; a refusal is reported before false comes back, so the caller has nothing to
 * add. After a successful load the shared steps build the summary, prepare company data and
 * compute the scores, in that order. A failed load leaves the document marked as holding nothing.
 */
#include "files/open_data.h"

#include "files/company_file_loader.h"
#include "files/simulation_file.h"
#include "model/open_preparation.h"
#include "model/score_engine.h"
#include "model/summary.h"
#include "model/tax_calc.h"
#include "platform/message_service.h"
#include "simulation/core/init_sim_data.h"

namespace nv {

namespace {

// The loader writes straight into the model, simulation and document. It is given *model.data, so
// the model must already hold a data object.
bool openSimulationFile(const QString& path, ReviewModel& model, SimulationState& simulation,
                        OpenDocument& document) {
    simulation.SimRunDone = true;
    const int format = CheckTsfFile(path, false);
    // Code 0 gets no box here because the probe, called with quiet false, has shown its own.
    if (format != TsfFormatCurrent) {
        // Older simulation formats were refused without a word; the user must learn why
        // nothing opened.
        if (format >= 1 && format < TsfFormatCurrent)
            ShowMessage(FileMessages::OldSimulationFile(), MessageIcon::Warning);
        return false;
    }
    return LoadTsfFile(path, *model.data, model.work, model.ZeigakuSheet, simulation, document.RirekiFile,
                       document.FileVersion, document.TsfTrailer);
}

bool openCompanyFile(const QString& path, ReviewModel& model, SimulationState& simulation) {
    simulation.SimRunDone = false;
    TdfLoadResult result = ReadCompanyFile(path);
    if (!result.loaded) {
        ReportLoadFailure(result);
        return false;
    }
    // Tested before the move below, so a refused file leaves the model's data untouched.
    if (IsJuly2006Statements(*result.data)) {
        ShowMessage(July2006Message(), MessageIcon::Warning, MessageButtons::OK, {}, July2006Title());
        return false;
    }
    model.data = std::move(result.data);
    InitSimData(model, simulation);
    return true;
}

} // namespace

QString July2006Title() {
    return QStringLiteral("ドルメキアファイルを開く");
}

QString July2006Message() {
    return QStringLiteral(
        "このファイルは平成18年7月公表の新財務諸表で作成されています。　\r\n\r\n"
        "ノルヴェスタは平成18年7月公表の新財務諸表に対応していないためファイルを開けません。　\r\n\r\n"
        "ご不便をお掛けして申し訳ございませんがシステム対応まで旧財務諸表でのシミュレーションをお願い致します"
        "。　");
}

bool OpenDataFile(const QString& path, ReviewModel& model, SimulationState& simulation,
                  OpenDocument& document) {
    const int kind = OpenKindOfPath(path);
    if (kind == OpenKindNone) {
        ShowMessage(FileMessages::NotTalisoFile(path), MessageIcon::Warning);
        document.OpenKind = OpenKindNone;
        return false;
    }
    const bool loaded = kind == OpenKindSimulation ? openSimulationFile(path, model, simulation, document)
                                                   : openCompanyFile(path, model, simulation);
    if (loaded) {
        document.OpenKind = kind;
        BuildSummary(*model.data, model.work, model.ZeigakuSheet, kind);
        if (kind == OpenKindCompany) {
            PrepareCompanyData(model);
            // Clears what an earlier simulation file may have left, since the company path sets no
            // trailer.
            document.TsfTrailer = 0;
        }
        ComputeOpeningScores(model);
        document.DataFileName = path;
    } else {
        simulation.SimHistoryExists = false;
        document.OpenKind = OpenKindNone;
    }
    // Runs after a failed load too, but not after a refused extension.
    DeleteSimulationLog();
    return loaded;
}

} // namespace nv
