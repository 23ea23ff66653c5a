#pragma once

// The Y inputs of a run of simulation cases.  A case changes figures of the base period's working
// summary only; the previous period's figures and the statement lines that the inputs also read
// are the same for every case of a run, so they are read from their stored values once, and each
// case works its inputs in whole numbers and rewrites only the inputs that differ from what the
// scores already hold.

#include "model/scores.h"

#include <cstdint>
#include <optional>

namespace nv {

class CaseYInputs {
public:
    // Reads from the context what no case of the run changes.
    explicit CaseYInputs(const ScoreContext& context);

    // CalcYInputs(context, scores) for the context's present working summary: the same 40 inputs
    // and the same equity figure in SummaryExtra(0, 0).  The context is the run's (the company,
    // the previous period and the options it was made from).  A figure that is not a whole
    // amount within 10^15, or a fixed figure that could not be read, takes CalcYInputs itself.
    void calc(const ScoreContext& context, Scores& scores) const;

private:
    // Previous period: the total of liabilities and equity, the fixed assets, the allowances
    // that the increase of allowances starts from; the base period's reversals of the loss
    // disposal that the equity figure leaves out.  Empty when one could not be read.
    std::optional<std::int64_t> m_prevTotal;
    std::optional<std::int64_t> m_prevFixedAssets;
    std::optional<std::int64_t> m_prevAllowances;
    std::optional<std::int64_t> m_lossReversals;
    bool m_statementSales = false;
};

} // namespace nv
