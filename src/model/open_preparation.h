#pragma once

// What the data needs after a file was read and before any window shows it: the working data
// prepared from a company data file, and the scores that the simulation menu and the result
// notice start from.

#include "model/review_model.h"

namespace nv {

// After a company data file was read: the base period is a corporation's, whatever the file
// says; the roster, the per-trade amounts and the W inputs go into the working data, and the tax
// sheet is computed.
void PrepareCompanyData(ReviewModel& model);

// The same after the restore command read a company data file again: the tax sheet's net profit
// starts from the working summary's net profit (in yen) before the taxes are computed.
void PrepareRestoredCompanyData(ReviewModel& model);

// The opening scores: Y with its values before any simulation, X1 of every trade slot and Z.
void ComputeOpeningScores(ReviewModel& model);

// Everything after a file was read into the model: the summary (`kind` as for BuildSummary), the
// company-file preparation when a company data file was read, and the opening scores.
void PrepareOpenedData(ReviewModel& model, int kind);

} // namespace nv
