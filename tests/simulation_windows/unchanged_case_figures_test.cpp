// The figures a result window shows against the figures of the open data: in every simulation
// family that ranks cases, the case that changes nothing shows the scores of the open data as the
// score window shows them (0.1 X2 + 0.2 Y, or 0.1 X2 for the employee count) and each P cell the P
// of its own trade; and a case of the employee count or of the works choice, previewed and applied
// through the Session, scores what its row showed.  On the sample company, and on a company whose
// first applied trade is not the first trade slot, so that a trade's position among the applied
// trades and its slot differ; under the rules of 2006 and of 2003.

#include "frame/grid/grid_model.h"
#include "frame/session/session.h"
#include "model/rank_tables.h"
#include "model/trade_slots.h"
#include "simulation/trade/trade_common.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "simulation_windows/sim_result_window.h"

#include <QApplication>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Every family whose result window ranks cases (the technical-staff search shows one
// reassignment, not a ranking).
const std::int32_t RankedKinds[] = {
    SimKinds::Kojidaka, SimKinds::Taisyaku, SimKinds::Soneki, SimKinds::Rieki,    SimKinds::Syokyaku,
    SimKinds::KojiSel,  SimKinds::Syokuin,  SimKinds::Kotei,  SimKinds::KoteiSel, SimKinds::Saimu};

enum class Company {
    Sample,
    // The sample without its first two trades (slots 0 and 1): the applied trades are slots 4 and
    // 12, the first of them at position 0.
    LaterTradesOnly,
};

// A whole number of tenths rounded half away from zero: the score window's 0.1 X2 + 0.2 Y.
std::int64_t RoundedTenths(std::int64_t tenths) {
    const std::int64_t whole = ((tenths < 0 ? -tenths : tenths) + 5) / 10;
    return tenths < 0 ? -whole : whole;
}

// The score column of the generic result grid and what the score window shows for it.
struct ScoreColumn {
    QString heading;
    std::int64_t open = 0;
};
ScoreColumn ScoreColumnOf(std::int32_t kind, const Scores& scores) {
    if (kind == SimKinds::Syokuin)
        return {u"評点(0.1X2)"_s, RoundedTenths(scores.X2Score)};
    return {u"評点"_s, RoundedTenths(std::int64_t{scores.X2Score} + 2 * std::int64_t{scores.YScore})};
}

class UnchangedCaseFiguresTest : public test::SampleSimulationWindows,
                                 public ::testing::WithParamInterface<std::tuple<Company, int>> {
protected:
    Company company() const { return std::get<0>(GetParam()); }

    void SetUp() override {
        // The edition of the scoring rules (1 from 2006, 0 before).
        if (std::get<1>(GetParam()) == 0) {
            ASSERT_TRUE(session.switchEdition(0));
        }
        if (company() == Company::LaterTradesOnly)
            session.applyUnmarked([](ReviewModel& model, SimulationState&) {
                for (ShinsaData& record : model.data->ShinsaRecord) {
                    record.Base.AppliedTrade[0] = 0;
                    record.Base.AppliedTrade[1] = 0;
                }
            });
        // The grade beside every P, so that it is checked too.
        AppSettings settings = session.settings();
        settings.AppOptions.RankView = true;
        session.applySettings(settings);
        // Every trade's scores, as the score window works them out when it opens.
        session.recalculate();
        for (std::size_t slot = 0; slot < 28; ++slot)
            if (session.data().ShinsaRecord[0].Base.AppliedTrade[slot] != 0)
                appliedSlots.push_back(static_cast<int>(slot));
        ASSERT_FALSE(appliedSlots.empty());
        ASSERT_EQ(appliedSlots.front() == 0, company() == Company::Sample);
    }

    // Runs `kind` as prepared for a small run; its result window.
    SimResultWindow* run(std::int32_t kind) {
        SimInputWindow* input = prepare(kind);
        if (input == nullptr || !input->StartSimulation())
            return nullptr;
        return windows->resultWindow();
    }
    void closeResult(SimResultWindow* result) {
        result->closeWindow();
        QApplication::processEvents();
        windows->closeAll();
        QApplication::processEvents();
    }

    // The grid row of case row `row` (0-based among the case rows).
    static int gridRow(SimResultWindow& result, int row) {
        const bool ownGrid = static_cast<bool>(result.cases().family().ownGrid.layout);
        return result.gridModel()->headingRowCount() + (ownGrid ? 0 : 1) + row;
    }
    static int columnHeaded(const GridModel& grid, const QString& heading) {
        for (int c = 0; c < grid.columnCount(); ++c)
            if (grid.cellText(0, c) == heading)
                return c;
        return -1;
    }
    // The P columns of a family's own grid, with the trade slot each one heads: the trade's text
    // over "Ｐ", or over a sub-heading "評点Ｐ".
    std::vector<std::pair<int, int>> ownPColumns(const GridModel& grid) const {
        std::vector<std::pair<int, int>> columns;
        for (int c = 0; c < grid.columnCount(); ++c)
            for (const int slot : appliedSlots) {
                const QString trade = TradeText(GyosyuCodeFromIndex(static_cast<std::int16_t>(slot)));
                const QString top = grid.cellText(0, c);
                if (top == trade + u"\nＰ"_s ||
                    (top == trade && grid.headingRowCount() > 2 && grid.cellText(2, c) == u"評点Ｐ"_s))
                    columns.emplace_back(c, slot);
            }
        return columns;
    }
    static bool isGradeColumn(const GridModel& grid, int column) {
        if (column >= grid.columnCount())
            return false;
        return grid.cellText(grid.headingRowCount() > 2 ? 2 : 0, column) == u"格付"_s;
    }
    QString grade(int slot, std::int16_t p) const { return GetRank(session.model().ranks, slot, p); }

    // Runs `kind` and checks the row of the open data and the case that changes nothing.
    void expectUnchangedCaseShowsTheOpenData(std::int32_t kind) {
        // The open data's figures, as the score window shows them.
        const Scores open = session.scores();
        SimResultWindow* result = run(kind);
        ASSERT_NE(result, nullptr) << (recorder.count() ? recorder.requests().back().text.toStdString() : "");
        const SimCaseList& cases = result->cases();
        const GridModel& grid = *result->gridModel();
        // Every case of the asset sale sells the offered assets: it has the row of the open data
        // but no case that changes nothing.
        const bool listsUnchanged = kind != SimKinds::Kotei;
        std::optional<int> row;
        if (listsUnchanged) {
            ASSERT_GT(cases.currentRank(), 0) << "the run lists the case that changes nothing";
            const int unchanged = cases.rowOfCase(cases.currentRank() - 1);
            ASSERT_GE(unchanged, 0);
            row = gridRow(*result, unchanged);
        }
        if (!cases.family().ownGrid.layout) {
            const ScoreColumn score = ScoreColumnOf(kind, open);
            const int s = columnHeaded(grid, score.heading);
            ASSERT_GE(s, 0);
            EXPECT_EQ(grid.cellText(1, s).toStdString(), QString::number(score.open).toStdString())
                << "the row of the open data";
            if (row) {
                EXPECT_EQ(grid.cellText(*row, s).toStdString(), "0") << "the unchanged case";
            }
            const int p = columnHeaded(grid, u"P点"_s);
            ASSERT_GE(p, 0);
            ASSERT_TRUE(isGradeColumn(grid, p + 1));
            for (const int slot : appliedSlots) {
                SCOPED_TRACE(slot);
                result->GyosyuIndex(slot);
                const std::int16_t expected = open.PScore[static_cast<std::size_t>(slot)];
                EXPECT_EQ(grid.cellText(1, p).toStdString(), QString::number(expected).toStdString())
                    << "the row of the open data";
                EXPECT_EQ(grid.cellText(1, p + 1).toStdString(), grade(slot, expected).toStdString());
                if (row) {
                    EXPECT_EQ(grid.cellText(*row, p).toStdString(), QString::number(expected).toStdString())
                        << "the unchanged case";
                    EXPECT_EQ(grid.cellText(*row, p + 1).toStdString(), grade(slot, expected).toStdString());
                }
            }
        } else {
            ASSERT_TRUE(row);
            const std::vector<std::pair<int, int>> pColumns = ownPColumns(grid);
            ASSERT_FALSE(pColumns.empty());
            for (const auto& [column, slot] : pColumns) {
                SCOPED_TRACE(slot);
                const std::int16_t expected = open.PScore[static_cast<std::size_t>(slot)];
                EXPECT_EQ(grid.cellText(1, column).toStdString(), QString::number(expected).toStdString())
                    << "the row of the open data";
                EXPECT_EQ(grid.cellText(*row, column).toStdString(), QString::number(expected).toStdString())
                    << "the unchanged case";
                ASSERT_TRUE(isGradeColumn(grid, column + 1));
                EXPECT_EQ(grid.cellText(*row, column + 1).toStdString(), grade(slot, expected).toStdString());
            }
        }
        closeResult(result);
        EXPECT_TRUE(session.scores() == open) << "closing without an apply leaves the open data";
    }

    // Runs `kind`, previews every listed case as its row is selected and applies the best one
    // that changes something: each scores what its row showed.
    void expectListedCasesScoreAsShown(std::int32_t kind) {
        SimResultWindow* result = run(kind);
        ASSERT_NE(result, nullptr) << (recorder.count() ? recorder.requests().back().text.toStdString() : "");
        const SimCaseList& cases = result->cases();
        const GridModel& grid = *result->gridModel();
        ASSERT_GT(cases.rowCount(), 1);

        // What each row shows: per trade slot its P, and the employee count's score.
        std::vector<std::map<int, std::int16_t>> shownP(static_cast<std::size_t>(cases.rowCount()));
        std::vector<std::int64_t> shownScore(static_cast<std::size_t>(cases.rowCount()));
        if (kind == SimKinds::Syokuin) {
            const int s = columnHeaded(grid, u"評点(0.1X2)"_s);
            const int p = columnHeaded(grid, u"P点"_s);
            ASSERT_GE(s, 0);
            ASSERT_GE(p, 0);
            for (int r = 0; r < cases.rowCount(); ++r)
                shownScore[static_cast<std::size_t>(r)] =
                    grid.cellText(1, s).toLongLong() + grid.cellText(gridRow(*result, r), s).toLongLong();
            for (const int slot : appliedSlots) {
                result->GyosyuIndex(slot);
                for (int r = 0; r < cases.rowCount(); ++r)
                    shownP[static_cast<std::size_t>(r)][slot] =
                        static_cast<std::int16_t>(grid.cellText(gridRow(*result, r), p).toInt());
            }
        } else {
            const std::vector<std::pair<int, int>> pColumns = ownPColumns(grid);
            ASSERT_FALSE(pColumns.empty());
            for (int r = 0; r < cases.rowCount(); ++r)
                for (const auto& [column, slot] : pColumns)
                    shownP[static_cast<std::size_t>(r)][slot] =
                        static_cast<std::int16_t>(grid.cellText(gridRow(*result, r), column).toInt());
        }
        const auto expectScored = [&](int r, const char* how) {
            SCOPED_TRACE(how);
            SCOPED_TRACE(r);
            const Scores& now = session.scores();
            if (kind == SimKinds::Syokuin) {
                EXPECT_EQ(RoundedTenths(now.X2Score), shownScore[static_cast<std::size_t>(r)]);
            }
            for (const auto& [slot, p] : shownP[static_cast<std::size_t>(r)])
                EXPECT_EQ(now.PScore[static_cast<std::size_t>(slot)], p) << "trade slot " << slot;
        };

        for (int r = 0; r < cases.rowCount(); ++r) {
            result->selectRow(r);
            ASSERT_TRUE(session.isPreviewing());
            expectScored(r, "previewed");
        }
        // The best case that changes something, kept.
        const int kept = cases.currentRank() == 1 ? 1 : 0;
        result->selectRow(kept);
        ASSERT_TRUE(result->Sel_Optimum());
        QApplication::processEvents();
        EXPECT_FALSE(session.isPreviewing());
        EXPECT_TRUE(session.isDirty());
        expectScored(kept, "applied");
        windows->closeAll();
        QApplication::processEvents();
    }

    std::vector<int> appliedSlots; // the applied trades of the open data
};

} // namespace

TEST_P(UnchangedCaseFiguresTest, TheUnchangedCaseOfEveryFamilyShowsTheOpenDataWithEachTradesOwnP) {
    for (const std::int32_t kind : RankedKinds) {
        SCOPED_TRACE(kind);
        expectUnchangedCaseShowsTheOpenData(kind);
        windows->closeAll();
        QApplication::processEvents();
    }
}

// Every listed case, previewed as a selected row, scores what its row shows; the case applied
// scores it too.
TEST_P(UnchangedCaseFiguresTest, AListedStaffOrWorksCaseScoresWhatItsRowShowedPreviewedAndApplied) {
    for (const std::int32_t kind : {SimKinds::Syokuin, SimKinds::KojiSel}) {
        SCOPED_TRACE(kind);
        expectListedCasesScoreAsShown(kind);
        windows->closeAll();
        QApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(CompaniesAndEditions, UnchangedCaseFiguresTest,
                         ::testing::Combine(::testing::Values(Company::Sample, Company::LaterTradesOnly),
                                            ::testing::Values(1, 0)),
                         [](const ::testing::TestParamInfo<std::tuple<Company, int>>& param) {
                             const std::string company = std::get<0>(param.param) == Company::Sample
                                                             ? "SampleCompany"
                                                             : "LaterTradesOnly";
                             return company + (std::get<1>(param.param) == 1 ? "Rules2006" : "Rules2003");
                         });
