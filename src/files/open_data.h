#pragma once

// The data side of opening a file: what the open command does once it has a path, without any
// window.  The frame adds the dialogs, the caption, the recent-file list and the tool states.

#include "files/file_probe.h"
#include "model/review_model.h"
#include "simulation/core/simulation_state.h"

#include <QString>

#include <cstdint>

namespace nv {

// What is open and where it came from.
struct OpenDocument {
    int OpenKind = 0; // 0 nothing, 1 a simulation file, 2 a company data file
    QString DataFileName;
    FileVersionData FileVersion;
    std::int32_t TsfTrailer = 0;
    QString RirekiFile; // the history text file written last
};

inline constexpr int OpenKindNone = 0;
inline constexpr int OpenKindSimulation = 1;
inline constexpr int OpenKindCompany = 2;

// The kind of file a path names by its extension (".tdf" company data, ".tsf" simulation, letter
// case ignored); OpenKindNone for anything else.
int OpenKindOfPath(const QString& path);

// Opens a company data file or a simulation file: probes and reads it, prepares the working data
// (summary, staff, amounts, W inputs, taxes) and computes the opening scores (Y, X1 of every
// trade, Z).  Every refusal and failure is reported to the user; the data that was open stays
// as it was unless the file was read.  True when the file is open.
bool OpenDataFile(const QString& path, ReviewModel& model, SimulationState& simulation,
                  OpenDocument& document);

// The preparation after a company data file was read (also run by the restore command).
void PrepareCompanyData(ReviewModel& model);
// The opening scores: Y with its values before any simulation, X1 of every trade and Z.
void ComputeOpeningScores(ReviewModel& model);

// The message for company files whose statements are in the format published in July 2006.
QString July2006Message();
QString July2006Title();

} // namespace nv
