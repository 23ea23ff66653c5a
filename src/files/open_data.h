#pragma once

// The data side of opening a file: what the open command does once it has a path, without any
// window.  The frame adds the dialogs, the caption, the recent-file list and the tool states.

#include "files/file_probe.h"
#include "files/open_document.h"
#include "model/open_preparation.h"
#include "model/review_model.h"
#include "simulation/core/simulation_state.h"

#include <QString>

#include <cstdint>

namespace nv {

// Opens a company data file or a simulation file: probes and reads it, prepares the working data
// (summary, staff, amounts, W inputs, taxes) and computes the opening scores (Y, X1 of every
// trade, Z).  Every refusal and failure is reported to the user; the data that was open stays
// as it was unless the file was read.  True when the file is open.
bool OpenDataFile(const QString& path, ReviewModel& model, SimulationState& simulation,
                  OpenDocument& document);

// The message for company files whose statements are in the format published in July 2006.
QString July2006Message();
QString July2006Title();

} // namespace nv
