#pragma once

// A company for the result notice's page tests: the score engine's hand-worked company, its
// options with the colours of a fresh installation, and the notice's view of them.

#include "model/score_fixtures.h"
#include "notice/pages/notice_data.h"
#include "settings/app_settings.h"

namespace nv::test {

struct NoticeCompany : Company {
    AppOptionsData app; // the program's options (colours)

    explicit NoticeCompany(int useTables2006 = Tables2006) : Company(useTables2006) {
        for (int i = 0; i < GColorCount; ++i)
            app.GColor[static_cast<std::size_t>(i)] = DefaultGColor(i);
        app.ChkText = true;
    }

    // Recalculates every score and returns the pages' view of the data.
    NoticeData recalc() {
        CalcAllScores(context(), scores);
        return view();
    }
    NoticeData view() { return NoticeData{context(), scores, app}; }
};

// A company applying for one trade, とび・土工 (slot 4, code 050), with its sub-trade 法面処理.
inline void MakeOneTradeCompany(NoticeCompany& c) {
    MakeMidSizeCompany(c);
    c.shinsa().Base.AppliedTrade.fill(0);
    c.shinsa().Base.AppliedTrade[4] = -1;
    c.shinsa().Base.PermitKind.fill(0);
    c.shinsa().Base.PermitKind[4] = 2;
    c.shinsa().Base.PermitKind[7] = 1;
    c.amount(SlotSlope, 30000, "20000", "10000");
    c.amount(4, 700000, "600000", "500001");
    c.amount(SlotOther, 0, "0", "0");
    c.amount(SlotTotal, 1000000, "900000", "800000");
}

} // namespace nv::test
