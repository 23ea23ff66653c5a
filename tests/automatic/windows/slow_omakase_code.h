#pragma once

// A full-automatic code that runs long enough for a test to act while it runs, and the ticking of
// the codes to run in the start dialog.  Header only.

#include "automatic/windows/omakase_start_dialog.h"
#include "frame/session/session.h"
#include "model/working_data.h"

#include <QListWidget>

#include <algorithm>
#include <vector>

namespace nv::test {

// A depreciation run of 1,631 million combinations (501 x 11 x 501 x 591: the depreciation of
// 1,600,000 booked 500,000 / 10,000 / 500,000 / 590,000 in the four cost items, a step of 1,000)
// of which none can be kept (the fixed assets so far below zero that no depreciation fits): its
// walk takes seconds.
inline void MakeTheDepreciationCodeSlow(Session& session) {
    AppSettings settings = session.settings();
    settings.AppOptions.Tani = 10;
    session.applySettings(settings);
    session.applyCase([](ReviewModel& model, SimulationState&) {
        auto& w = model.work.WorkSummary;
        w[siSyokyakuJisshi] = Decimal(1'600'000);
        w[siKeihiRomu] = Decimal(500'000);
        w[siHankanhi] = Decimal(10'000);
        w[siSonotaEigyogaiHiyo] = Decimal(500'000);
        w[siTokubetsuSonshitsu] = Decimal(590'000);
        w[siKoteiShisan] = Decimal(-1'000'000'000);
    });
}

// Ticks the codes of `wanted` (the rest unticked), in the list's order.
inline void TickOmakaseCodes(OmakaseStartDialog& dialog, const std::vector<QString>& wanted) {
    dialog.releaseAll();
    for (int i = 0; i < dialog.list()->count(); ++i) {
        const QString code = dialog.list()->item(i)->data(Qt::UserRole).toString();
        if (std::find(wanted.begin(), wanted.end(), code) != wanted.end())
            dialog.list()->item(i)->setCheckState(Qt::Checked);
    }
}

} // namespace nv::test
