#pragma once

// Scoring of kept cases.  A run never touches the company's working data: it works on a copy
// (ScoreBase), and each scoring thread on its own workspace made from that copy.  A family's
// score apply sets every figure it changes from the base, so the score of a case depends on the
// case alone and the cases can be scored on several cores with the results of a one-core run.

#include "model/case_y_inputs.h"
#include "model/company_data.h"
#include "model/scores.h"
#include "model/scoring_tables.h"
#include "model/tax_form.h"
#include "model/tax_sheet.h"
#include "model/working_data.h"
#include "simulation/engine/odometer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace nv {

// What a run starts from: the data the user sees, copied when the run begins.
struct ScoreBase {
    const CompanyData& company;
    const ScoringTables& tables;
    TaxRates rates;
    CalcOptions options;
    WorkingData work;       // the run's own copy of the working data
    ZeigakuSheetData sheet; // the run's own copy of the tax sheet
};

// One thread's copy of the base.
struct ScoreWorkspace {
    explicit ScoreWorkspace(const ScoreBase& base);
    const ScoreBase& base;
    WorkingData work;
    ZeigakuSheetData sheet;
    Scores scores;
    // Tax changes already worked out in this workspace, by the change of the pre-tax profit.  The
    // tax passes of a profit change read nothing else that a case changes (the sheet and the
    // capital are the base's), so cases that share the change share the taxes.  Off, every case
    // runs its tax passes.
    bool memoTaxes = true;
    std::map<Decimal, std::pair<Decimal, Decimal>> taxesByProfitChange; // first pass, listed change
    // The tax passes worked in whole numbers on the base's sheet prepared once (the same taxes
    // as CalcZeigaku on a copy of the sheet, which remains for what the form cannot hold).  Off,
    // every pass runs CalcZeigaku.
    bool wholeNumberTaxes = true;
    const PreparedTaxForm& taxForm() {
        if (!preparedTaxForm)
            preparedTaxForm.emplace(base.sheet, base.rates, base.work);
        return *preparedTaxForm;
    }
    std::optional<PreparedTaxForm> preparedTaxForm;
    // The run's Y inputs, read from the workspace when first asked for.
    const CaseYInputs& yInputs() {
        if (!caseYInputs)
            caseYInputs.emplace(context());
        return *caseYInputs;
    }
    std::optional<CaseYInputs> caseYInputs;
    ScoreContext context() { return ScoreContext{base.company, work, base.tables, base.options}; }
};

// CalcYInputs of the case now on the workspace, through the run's Y inputs.
void CalcCaseYInputs(ScoreWorkspace& ws);

// The score of a state: 0.1 X2 + 0.2 Y in double precision, rounded half away from zero to a
// whole number.
double CaseScore(const Scores& scores);

// Runs `scoreOne(workspace, c)` for every case c of 0..count-1, spread over `threads` threads
// (0: one per core, at most 8); each case is handed to exactly one call.  `scoreOne` writes only
// into case c's own record.  Stops early, leaving the rest unscored, when `cancel` is set.
void ScoreCases(std::int64_t count, const ScoreBase& base,
                const std::function<void(ScoreWorkspace&, std::int64_t)>& scoreOne, int threads = 0,
                const CancelToken* cancel = nullptr);

} // namespace nv
