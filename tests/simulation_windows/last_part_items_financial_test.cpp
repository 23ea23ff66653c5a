// Items of the appropriation, fixed-asset sale, sale selection, depreciation and debt-forgiveness
// windows, on the composed program with the sample company, as the user opens and runs them.

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/shell_utils.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The sample program with its simulation windows, for plain tests.
class FinancialWindows : public test::SampleSimulationWindows {
public:
    void TestBody() override {}
    using SampleSimulationWindows::next;
    using SampleSimulationWindows::openInput;
    using SampleSimulationWindows::prepare;
    using SampleSimulationWindows::windows;
};

} // namespace

// The label column of each limit grid has its own width: 2,850 twips for the appropriation's
// fourteen rows, 2,100 for the sale's three repayment rows, 3,000 for the five debts.
TEST(LastPartItems, EachFinancialLimitGridHasItsOwnLabelWidth) {
    FinancialWindows program;
    const struct {
        std::int32_t kind;
        int twips;
    } grids[] = {{SimKinds::Rieki, 2850}, {SimKinds::Kotei, 2100}, {SimKinds::Saimu, 3000}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.kind);
        SimInputWindow* input = program.prepare(g.kind);
        ASSERT_NE(input, nullptr);
        auto* grid = input->findChild<GridView*>(u"faLimits"_s);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->columnWidth(0), TwipsToPixels(g.twips, grid->logicalDpiX()));
        program.windows->closeAll();
        QApplication::processEvents();
    }
}

// The sale selection's result marks each candidate sold (○) or kept (×) in a narrow column with
// the mark centred; the amounts beside them stay right-aligned.
TEST(LastPartItems, TheSaleSelectionsCandidateMarksStandCentredInNarrowColumns) {
    FinancialWindows program;
    SimInputWindow* input = program.prepare(SimKinds::KoteiSel);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->StartSimulation());
    SimResultWindow* result = program.windows->resultWindow();
    ASSERT_NE(result, nullptr);
    auto* grid = result->findChild<GridView*>(u"faData"_s);
    ASSERT_NE(grid, nullptr);
    auto* model = qobject_cast<GridModel*>(grid->model());
    ASSERT_NE(model, nullptr);
    const int firstCase = model->headingRowCount() + 1;
    ASSERT_LT(firstCase, model->rowCount());
    // The three candidates Ａ, Ｂ, Ｃ, then 固定資産.
    int firstMark = -1;
    for (int c = 0; c < model->columnCount() && firstMark < 0; ++c)
        if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == u"Ａ"_s ||
            model->index(0, c).data().toString() == u"Ａ"_s)
            firstMark = c;
    ASSERT_GE(firstMark, 0);
    const int amount = firstMark + 3;
    EXPECT_EQ(model->index(0, amount).data().toString(), u"固定資産"_s);
    const int score = 1;
    for (int c = firstMark; c < amount; ++c) {
        SCOPED_TRACE(c);
        const QString mark = model->index(firstCase, c).data().toString();
        EXPECT_TRUE(mark == u"○"_s || mark == u"×"_s) << mark.toStdString();
        const auto align = Qt::Alignment(model->index(firstCase, c).data(Qt::TextAlignmentRole).toInt());
        EXPECT_TRUE(align & Qt::AlignHCenter);
        // Narrower than the score column of 750 twips, widened only to what it shows.
        EXPECT_LT(grid->columnWidth(c), grid->columnWidth(score));
    }
    const auto amountAlign =
        Qt::Alignment(model->index(firstCase, amount).data(Qt::TextAlignmentRole).toInt());
    EXPECT_TRUE(amountAlign & Qt::AlignRight);
    EXPECT_GE(grid->columnWidth(amount), TwipsToPixels(1350, grid->logicalDpiX()));
    result->closeWindow();
    program.windows->closeAll();
    QApplication::processEvents();
}
