// The score window (申請業種別の評点) of a company that applies for one trade: that trade's row and
// nothing beneath it, as a company of several trades shows only its rows.  An empty band the
// height of a row once stood under the one trade, and its user read it as a trade lost.

#include "app/composed_program_test.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/score_view.h"
#include "support/sample_company.h"

#include <QFile>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class ScoreWindowTrades : public test::ComposedProgramTest {};

TEST_F(ScoreWindowTrades, ACompanyOfOneTradeShowsThatRowAloneWithNothingBeneath) {
    main->resize(1366, 768);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    for (const int trades : {1, 2, 4}) {
        SCOPED_TRACE(trades);
        const QString path = work.filePath(u"trades%1.tdf"_s.arg(trades));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test::BuildSampleCompany(trades));
        }
        ASSERT_EQ(main->openChosenFile(path), OpenOutcome::Opened);
        ScoreView* scores = main->scoreView();
        ASSERT_NE(scores, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scores->isVisible(); }, 5000));
        ASSERT_EQ(scores->gridModel()->dataRowCount(), trades);
        GridView* view = scores->view();
        const int rows = view->model()->rowCount();
        const int drawnTo = view->rowViewportPosition(rows - 1) + view->rowHeight(rows - 1);
        const int beneath = view->viewport()->height() - drawnTo;
        EXPECT_LE(beneath, 1) << "an empty band of " << beneath << " px under the last trade (rows "
                              << view->rowHeight(rows - 1) << " px)";
    }
}

} // namespace
