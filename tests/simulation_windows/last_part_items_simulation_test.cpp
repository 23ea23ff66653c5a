#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "simulation_windows/sim_input_window.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace nv;

namespace {

// The composed program on the sample company, for the plain tests of this suite.
class Program final : public test::SampleSimulationWindows {
public:
    void TestBody() override {}
    SimInputWindow* open(std::int32_t kind) { return openInput(kind); }
};

} // namespace

// The label column of the limit grid is as wide as each family has it: the balance sheet's short
// row names 2,550 twips, the profit and loss's longer ones 3,150.  The names still show whole.
TEST(LastPartItems, TheLimitGridsLabelColumnIsTheFamilysWidth) {
    const struct {
        std::int32_t kind;
        double twips;
    } cases[] = {{SimKinds::Taisyaku, 2550}, {SimKinds::Soneki, 3150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Program program;
        SimInputWindow* input = program.open(c.kind);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->grid()->columnWidthTwips(0), c.twips);
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(input->grid()->columnWidthTwips(column), 1500) << column;
        GridModel* model = input->gridModel();
        const QFontMetrics metrics = input->grid()->fontMetrics();
        for (int row = model->headingRowCount(); row < model->rowCount(); ++row) {
            const QString label = model->index(row, 0).data().toString();
            EXPECT_LE(metrics.horizontalAdvance(label), input->grid()->columnWidth(0)) << label.toStdString();
        }
    }
}
