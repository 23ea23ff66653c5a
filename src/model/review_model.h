#pragma once

#include "model/company_data.h"
#include "model/rank_tables.h"
#include "model/scores.h"
#include "model/scoring_tables.h"
#include "model/tax_sheet.h"
#include "model/working_data.h"

#include <memory>

namespace nv {

// Everything the review-score side of the program holds for the one open company: the data as
// read from its file, the working data the scores see, the tax sheet, the scores, the scoring and
// bidding-rank tables and the calculation options.  A test or a simulation can build its own.
struct ReviewModel {
    std::unique_ptr<CompanyData> data = std::make_unique<CompanyData>();
    WorkingData work;
    ZeigakuSheetData ZeigakuSheet;
    TaxRates taxRates;
    Scores scores;
    ScoringTables tables;
    RankTables ranks;
    CalcOptions options;

    ScoreContext context() { return ScoreContext{*data, work, tables, options}; }
};

} // namespace nv
