#pragma once

// Drives a family as its windows do, without them: the limit sheet of the input window, the
// start and the run, the result list, previews and keeps.  On the financial families' company.

#include "simulation/financial/family_fixture.h"
#include "simulation/models/case_list.h"
#include "simulation/models/limit_sheet.h"

#include <gtest/gtest.h>

namespace nv::test {

struct FamilyDrive : FamilyRun {
    SimFamily family;
    SimLimitSheet sheet;
    std::int64_t finalSearched = -1;

    explicit FamilyDrive(SimFamily f) : family(std::move(f)), sheet(family, *state) {
        if (family.core.setBase)
            family.core.setBase(*state, *model);
    }

    Decimal lower(int row) const { return RecordAmount(sheet.lower(row)); }
    Decimal upper(int row) const { return RecordAmount(sheet.upper(row)); }
    Decimal current(int row) const { return RecordAmount(sheet.current(row)); }

    StartResult start() { return sheet.start(*model, {}); }

    // Start and run; false (with a failure) when either refuses.
    bool startAndRun() {
        const StartResult s = start();
        EXPECT_TRUE(s.ok) << s.message.toStdString();
        if (!s.ok)
            return false;
        RunSettings settings;
        settings.walkDone = [this](const EnumerationResult& walk) { finalSearched = walk.searched; };
        return family.core.run(*model, *state, settings) == RunVerdict::Shown;
    }

    std::unique_ptr<SimCaseList> list() {
        auto l = std::make_unique<SimCaseList>(family, *state, 0, *model);
        l->setShownItems(sheet.flaggedItems());
        l->fill(false);
        return l;
    }

    // Every listed case: the score apply of the P column and the preview score as the run listed
    // it, and keeping it gives the previewed figures, in balance.
    void expectPreviewsAreKeeps(int every = 1) {
        const auto l = list();
        ASSERT_GT(l->rowCount(), 0);
        for (int r = 0; r < l->rowCount(); r += every) {
            const std::int64_t c = l->caseOfRow(r);
            const double listed = family.core.score(*state, c);
            ScoreBase base = MakeScoreBase(*model);
            ScoreWorkspace ws(base);
            ResetWorkspace(ws);
            family.pColumn.scoreApply(ws, *state, c, 0);
            EXPECT_EQ(ScoreAppliedState(ws), listed) << r;

            auto preview = CopyModel(*model);
            family.core.preview(*preview, *state, c, 0);
            EXPECT_EQ(ScoreOf(*preview), listed) << r;
            EXPECT_EQ(Imbalance(preview->work), Decimal()) << r;

            auto kept = CopyModel(*model);
            auto keptState = std::make_unique<SimulationState>(*state);
            family.core.keep(*kept, *keptState, c, SimChoice{QStringLiteral("テスト"), {}, 0, 0, 0});
            EXPECT_EQ(kept->work.WorkSummary, preview->work.WorkSummary) << r;
            EXPECT_TRUE(keptState->DataDirty);
            EXPECT_TRUE(keptState->SimHistoryExists);
        }
    }
};

} // namespace nv::test
