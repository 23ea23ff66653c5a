// The five families on the generic simulation windows, offscreen, on the sample company: the
// input's edge cases through the window, a run whose ranks and kept cases are the engine's, a
// preview that the result notice shows, an apply (log entry, tax sheet, changed data), and a close
// without apply that leaves the data exactly as before.  With NV_SCREENSHOT_DIR set, the input and
// result windows of each family are kept there as pictures.

#include "simulation_windows/simulation_windows.h"

#include "app/composition_root.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "frame/main/main_window.h"
#include "frame/progress/simulation_progress_dialog.h"
#include "frame/session/session.h"
#include "notice/windows/result_window.h"
#include "platform/text_codec.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/financial/appropriation/appropriation.h"
#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation/financial/asset_sale/kotei_input.h"
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"
#include "simulation/financial/depreciation/depreciation.h"
#include "simulation/financial/depreciation/syokyaku_input.h"
#include "simulation/financial/sale_selection/sale_selection.h"
#include "simulation/models/definition_files.h"
#include "simulation/models/families/families.h"
#include "simulation_windows/panels/amount_pages.h"
#include "simulation_windows/panels/amount_table_panel.h"
#include "simulation_windows/panels/kotei_asset_table.h"
#include "simulation_windows/panels/kotei_sel_panel.h"
#include "simulation_windows/panels/saimu_booking_panel.h"
#include "simulation_windows/panels/syokyaku_split_panel.h"
#include "simulation_windows/report_preview_check.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "support/gui_app.h"
#include "support/qt_warning_guard.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class FamilyWindowsTest : public test::SampleSimulationWindows {
protected:
    const SummaryFigures& summary() const { return session.work().WorkSummary; }

    // Kept count and the cases' scores in order, as the family's records hold them.
    static std::vector<double> scoresOf(const SimFamily& family, const SimulationState& state) {
        std::vector<double> s;
        for (std::int64_t c = 0; c < family.core.count(state); ++c)
            s.push_back(family.core.score(state, c));
        return s;
    }
};

const std::int32_t Kinds[] = {SimKinds::Rieki, SimKinds::Syokyaku, SimKinds::Kotei, SimKinds::KoteiSel,
                              SimKinds::Saimu};

} // namespace

TEST_F(FamilyWindowsTest, TheFiveSimulationCommandsAreOnAndOpenTheirWindows) {
    const struct {
        std::int32_t kind;
        const char16_t* caption;
    } windowsOf[] = {
        {SimKinds::Rieki, u"利益処分シミュレーション　－　増減金額の設定"},
        {SimKinds::Syokyaku, u"減価償却実施額シミュレーション　－　減価償却費の入力"},
        {SimKinds::Kotei, u"固定資産売却シミュレーション　－　物件データ入力"},
        {SimKinds::KoteiSel, u"売却固定資産選択シミュレーション　－　物件データ入力"},
        {SimKinds::Saimu, u"債務免除シミュレーション　－　増減金額の設定"},
    };
    for (const auto& w : windowsOf) {
        SCOPED_TRACE(w.kind);
        EXPECT_TRUE(main->router().isAvailable(u"IDM_SIMULATION%1"_s.arg(w.kind + 1)));
        recorder.clear();
        SimInputWindow* input = openInput(w.kind);
        ASSERT_NE(input, nullptr) << (recorder.count() ? recorder.requests()[0].text.toStdString() : "");
        EXPECT_EQ(input->windowTitle(), QString::fromUtf16(w.caption));
        EXPECT_FALSE(input->explanationText().isEmpty());
        windows->closeAll();
        QApplication::processEvents();
    }
}

TEST_F(FamilyWindowsTest, EachRunListsTheEnginesCasesPreviewsAndClosesWithoutATrace) {
    for (std::int32_t kind : Kinds) {
        SCOPED_TRACE(kind);
        const WorkingData workBefore = session.work();
        const ZeigakuSheetData sheetBefore = session.model().ZeigakuSheet;
        const bool dirtyBefore = session.isDirty();
        SimInputWindow* input = prepare(kind);
        ASSERT_NE(input, nullptr);
        // The direct engine run on the same settings.
        SimulationState direct = session.simulation();
        const StartResult start = input->family().input.start(direct, session.model(), input->choice());
        ASSERT_TRUE(start.ok) << start.message.toStdString();
        direct.SimComboCount = static_cast<std::int32_t>(start.comboCount);
        ASSERT_EQ(input->family().core.run(session.model(), direct, RunSettings{}), RunVerdict::Shown);

        ASSERT_TRUE(input->StartSimulation());
        EXPECT_EQ(input->searchedCount(), start.comboCount);
        EXPECT_EQ(input->keptCount(), input->family().core.count(direct));
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(scoresOf(input->family(), session.simulation()), scoresOf(input->family(), direct));
        EXPECT_EQ(result->cases().rowCount(), input->family().core.count(direct));
        EXPECT_EQ(session.simulation().SimKind, kind);
        EXPECT_EQ(result->selectedRow(), 0);
        EXPECT_TRUE(session.isPreviewing());
        // A row that changes something.
        result->selectRow(result->cases().currentRank() == 1 ? 1 : 0);
        EXPECT_FALSE(session.work() == workBefore);
        EXPECT_EQ(session.isDirty(), dirtyBefore);
        result->closeWindow();
        QApplication::processEvents();
        EXPECT_EQ(windows->resultWindow(), nullptr);
        EXPECT_TRUE(session.work() == workBefore);
        EXPECT_TRUE(session.model().ZeigakuSheet == sheetBefore);
        EXPECT_EQ(session.isDirty(), dirtyBefore);
        EXPECT_FALSE(session.isPreviewing());
    }
}

TEST_F(FamilyWindowsTest, EachApplyWritesTheLogKeepsTheTaxSheetAndMarksTheData) {
    const QString titles[] = {u"利益処分"_s, u"減価償却実施額"_s, u"固定資産売却"_s, u"売却固定資産選択"_s,
                              u"債務免除"_s};
    int t = 0;
    for (std::int32_t kind : Kinds) {
        SCOPED_TRACE(kind);
        QFile::remove(SimLogPath(SimLogFile::Main));
        const ZeigakuSheetData sheetBefore = session.model().ZeigakuSheet;
        SimInputWindow* input = prepare(kind);
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(input->StartSimulation());
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        result->selectRow(result->cases().currentRank() == 1 ? 1 : 0);
        const WorkingData previewed = session.work();
        recorder.clear();
        ASSERT_TRUE(result->Sel_Optimum());
        QApplication::processEvents();
        EXPECT_EQ(windows->resultWindow(), nullptr);
        EXPECT_TRUE(session.isDirty());
        EXPECT_TRUE(session.simulation().SimHistoryExists);
        EXPECT_FALSE(session.isPreviewing());
        EXPECT_EQ(session.work().WorkSummary, previewed.WorkSummary) << "the kept case is the previewed one";
        EXPECT_FALSE(session.model().ZeigakuSheet == sheetBefore) << "the income table follows the case";
        QFile log(SimLogPath(SimLogFile::Main));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(DecodeCp932(log.readAll()).contains(titles[t++]));
    }
}

// Cancel in the calculation window asks first where the family's calculation does; the asset
// sale, the depreciation and the debt forgiveness stop at once.
TEST_F(FamilyWindowsTest, CancelOfTheCalculationAsksOnlyWhereTheFamilyDoes) {
    windows->setShowProgress(true);
    const std::pair<std::int32_t, bool> asks[] = {{SimKinds::Rieki, true},
                                                  {SimKinds::Syokyaku, false},
                                                  {SimKinds::Kotei, false},
                                                  {SimKinds::KoteiSel, true},
                                                  {SimKinds::Saimu, false}};
    const QString question = u"まだ計算は終了していません。キャンセルしますか？"_s;
    for (const auto& [kind, expected] : asks) {
        SCOPED_TRACE(kind);
        SimInputWindow* input = prepare(kind);
        ASSERT_NE(input, nullptr);
        recorder.clear();
        // Cancel is pressed as soon as the calculation serves its first events.
        bool pressed = false;
        QTimer::singleShot(0, input, [input, &pressed] {
            if (auto* progress = input->findChild<SimulationProgressDialog*>()) {
                progress->findChild<QPushButton*>(u"cmdCancel"_s)->click();
                pressed = true;
            }
        });
        input->StartSimulation();
        EXPECT_TRUE(pressed);
        bool asked = false;
        for (const auto& request : recorder.requests())
            asked = asked || request.text == question;
        EXPECT_EQ(asked, expected);
        windows->closeAll();
        QApplication::processEvents();
    }
}

// The appropriation writes its tax cells without a format (plain digits, a minus sign only); the
// asset sale groups them like every other amount, the current row plain and the cases signed.
// Every unchanged score reads "0".
TEST_F(FamilyWindowsTest, TaxCellsAreBareInTheAppropriationAndGroupedInTheSale) {
    const QRegularExpression bare(u"^-?[0-9]+$"_s);
    const QRegularExpression signedGrouped(u"^([+-][0-9]{1,3}(,[0-9]{3})*|0)$"_s);
    struct Look {
        std::int32_t kind;
        QString current;
        const QRegularExpression* cases;
    };
    const Look looks[] = {{SimKinds::Rieki, u"21000"_s, &bare},
                          {SimKinds::Kotei, u"21,000"_s, &signedGrouped}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.kind);
        SimInputWindow* input = prepare(look.kind);
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(input->StartSimulation());
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        SimCaseList& cases = result->cases();
        ASSERT_GT(cases.rowCount(), 1);
        EXPECT_EQ(cases.currentTaxText(), look.current);
        // What the grid shows is what the list gives.
        const QAbstractItemModel* grid = result->findChild<GridView*>(u"faData"_s)->model();
        bool shown = false;
        for (int c = 0; c < grid->columnCount(); ++c)
            shown = shown || grid->index(1, c).data().toString() == look.current;
        EXPECT_TRUE(shown);
        bool changed = false;
        for (int r = 0; r < cases.rowCount(); ++r) {
            EXPECT_TRUE(look.cases->match(cases.taxText(r)).hasMatch()) << cases.taxText(r).toStdString();
            EXPECT_TRUE(signedGrouped.match(cases.scoreText(r)).hasMatch())
                << cases.scoreText(r).toStdString();
            changed = changed || cases.taxText(r) != u"0"_s;
        }
        EXPECT_TRUE(changed);
        result->closeWindow();
        windows->closeAll();
        QApplication::processEvents();
    }
}

// Every case of the asset sale sells what is offered, so none is the unchanged data: its lblMsg is
// not shown at all, where the other families say "現在値：無し" or the unchanged case's rank.
TEST_F(FamilyWindowsTest, OnlyTheSaleHidesTheMessageOfTheUnchangedCase) {
    const std::pair<std::int32_t, bool> hidden[] = {{SimKinds::Rieki, false},
                                                    {SimKinds::Kotei, true},
                                                    {SimKinds::KoteiSel, false},
                                                    {SimKinds::Saimu, false}};
    for (const auto& entry : hidden) {
        SCOPED_TRACE(entry.first);
        SimInputWindow* input = prepare(entry.first);
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(input->StartSimulation());
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        const auto* msg = result->findChild<QLabel*>(u"lblMsg"_s);
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(msg->isHidden(), entry.second) << msg->text().toStdString();
        result->closeWindow();
        windows->closeAll();
        QApplication::processEvents();
    }
}

TEST_F(FamilyWindowsTest, APreviewedDebtForgivenessReachesTheOpenResultNotice) {
    main->router().dispatch(u"IDM_VIEWKEKKA"_s);
    auto* notice = qobject_cast<ResultWindow*>(main->childOfKind(ChildKind::ResultNotice));
    ASSERT_NE(notice, nullptr);
    QApplication::processEvents();
    const int yBefore = session.scores().YScore;
    SimInputWindow* input = prepare(SimKinds::Saimu);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->StartSimulation());
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    // The first case forgives the most or scores best; it is not the unchanged data.
    int changed = result->cases().currentRank() == 1 ? 1 : 0;
    result->selectRow(changed);
    QApplication::processEvents();
    EXPECT_NE(session.scores().YScore, yBefore) << "the Y the notice shows is the case's";
    EXPECT_EQ(result->selectionText(), u"現在選択：%1位"_s.arg(result->cases().caseOfRow(changed) + 1));
}

TEST_F(FamilyWindowsTest, TheDepreciationMenuRefusesDepreciationAboveItsCostItems) {
    const SimulationState& s = sim();
    (void)s;
    session.applyUnmarked([](ReviewModel& m, SimulationState&) {
        auto& w = m.work.WorkSummary;
        w[siSyokyakuJisshi] =
            w[siKeihiRomu] + w[siHankanhi] + w[siSonotaEigyogaiHiyo] + w[siTokubetsuSonshitsu] + Decimal(1);
    });
    recorder.clear();
    EXPECT_EQ(openInput(SimKinds::Syokyaku), nullptr);
    ASSERT_GE(recorder.count(), 1u);
    EXPECT_TRUE(recorder.requests()[0].text.startsWith(
        u"減価償却実施額が下記の金額の合計を超えているためシミュレーションできません。"_s));
}

TEST_F(FamilyWindowsTest, TheDepreciationSplitAndItsLimitsStayForTheNextOpening) {
    SimInputWindow* input = prepare(SimKinds::Syokyaku);
    ASSERT_NE(input, nullptr);
    const SyokyakuSimSetData before = sim().SyokyakuSimSet;
    ASSERT_NE(before.Lower[0], before.Current[0]);
    ASSERT_NE(before.Upper[1], before.Current[1]);
    main->closeChild(input);
    QApplication::processEvents();
    ASSERT_EQ(windows->inputWindow(), nullptr);
    ASSERT_NE(openInput(SimKinds::Syokyaku), nullptr);
    EXPECT_EQ(sim().SyokyakuSimSet.Current, before.Current);
    EXPECT_EQ(sim().SyokyakuSimSet.Lower, before.Lower);
    EXPECT_EQ(sim().SyokyakuSimSet.Upper, before.Upper);
}

TEST_F(FamilyWindowsTest, TheSaleSelectionHasNoStepAndItsPriorityMovesTheOrder) {
    SimInputWindow* input = openInput(SimKinds::KoteiSel);
    ASSERT_NE(input, nullptr);
    auto* panel = input->findChild<KoteiSelPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(input->grid()->isVisibleTo(input));
    panel->priorityList()->setCurrentRow(2); // 現金預金
    panel->move(-1);
    panel->move(-1);
    EXPECT_EQ(session.simulation().KoteiSimSet.RepayOrder, (std::array<std::int16_t, 3>{0, 1, 2}));
    EXPECT_EQ(panel->priorityList()->item(0)->text(), u"現金預金"_s);
    // The asset table writes the shared record.
    GridModel* table = panel->assetTable()->gridModel();
    ASSERT_TRUE(table->setData(table->index(2, 3), u"1500"_s, Qt::EditRole)); // 物件Ｃ, 売却予想価格
    ASSERT_TRUE(table->setData(table->index(1, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(KoteiAssetPrice(session.simulation().KoteiSimSet, 2), Decimal(1500));
    EXPECT_NE(session.simulation().KoteiSimSet.SellFlag[2], False16);
    EXPECT_EQ(table->cellText(4, 3), u"1,500"_s); // the gain follows
}

TEST_F(FamilyWindowsTest, TheDebtBookingOptionIsTheProgramsAndHeadsTheGainColumn) {
    SimInputWindow* input = prepare(SimKinds::Saimu);
    ASSERT_NE(input, nullptr);
    auto* panel = input->findChild<SaimuBookingPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->option(0)->isChecked());
    panel->option(1)->click();
    EXPECT_EQ(session.simulation().SaimuBookNonOperating, 1);
    EXPECT_EQ(input->gridModel()->cellText(1, 3), input->sheet().cellText(0, SimLimitSheet::UpperColumn));
    ASSERT_TRUE(input->StartSimulation());
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->cases().itemLabel(0), u"営業外収益"_s);
}

// The preview of each family's result shows that family's own report: its layout, its title and
// the P the result window shows for the chosen trade on the current row.
TEST_F(FamilyWindowsTest, EveryResultPreviewsItsOwnReport) {
    for (std::int32_t kind : Kinds) {
        SCOPED_TRACE(kind);
        SimInputWindow* input = prepare(kind);
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(input->StartSimulation());
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        ASSERT_GT(result->tradeList()->count(), 0);
        emit result->tradeList()->activated(0);
        QApplication::processEvents();
        ReportPage page;
        test::ExpectOwnReportPreview(*main, kind, &page);
        EXPECT_TRUE(test::PageHasText(page, result->cases().currentPText()))
            << result->cases().currentPText().toStdString();
        result->closeWindow();
        QApplication::processEvents();
    }
}

// The depreciation and the asset sale open on their table alone (page 1); "次へ" refuses while the
// table is incomplete and then shows the step and the limits (page 2), "戻る" comes back.
TEST_F(FamilyWindowsTest, TheDepreciationAndTheSaleTurnTwoPagesOnlyOnceTheirTableIsComplete) {
    const struct {
        std::int32_t kind;
        QString captions[2];
        QString refusal;      // of the table as it opens
        QString explanation2; // a phrase of page 2's explanation
        QStringList figures2; // page 2's figures
    } cases[] = {
        {SimKinds::Syokyaku,
         {u"減価償却実施額シミュレーション　－　減価償却費の入力"_s,
          u"減価償却実施額シミュレーション　－　増減金額の設定"_s},
         u"減価償却費の合計と当期減価償却実施額が一致していません。"_s,
         u"下限金額と上限金額"_s,
         {}},
        {SimKinds::Kotei,
         {u"固定資産売却シミュレーション　－　物件データ入力"_s,
          u"固定資産売却シミュレーション　－　上限・下限の設定"_s},
         u"売却する物件を選択してください。"_s,
         u"どこまで返済するか"_s,
         {u"3,000"_s, u"2,000"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SimInputWindow* input = openInput(c.kind);
        ASSERT_NE(input, nullptr);
        const auto onPage = [&](int page) {
            EXPECT_EQ(input->windowTitle(), c.captions[page - 1]);
            EXPECT_EQ(main->statusText(1), u"%1/2ページ"_s.arg(page));
            EXPECT_EQ(input->grid()->isVisibleTo(input), page == 2);
            EXPECT_EQ(input->findChild<QLineEdit*>(u"txtNumTani"_s)->isVisibleTo(input), page == 2);
            EXPECT_EQ(tool(input, "back")->isEnabled(), page == 2);
            EXPECT_EQ(tool(input, "next")->isEnabled(), page == 1);
            EXPECT_EQ(tool(input, "simkekka")->isEnabled(), page == 2);
        };
        onPage(1);
        recorder.clear();
        next(input);
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_EQ(recorder.last().text, c.refusal);
        onPage(1);
        if (c.kind == SimKinds::Syokyaku) {
            const QString total = RecordAmount(sim().SyokyakuSimSet.ItemTotal[4]).truncated().toString();
            EXPECT_TRUE(EditSimulation(
                session, [&](SimulationState& s) { return TypeSyokyakuShare(s.SyokyakuSimSet, 0, total); }));
        } else {
            typeAsset(input, 0, u"3000"_s, u"2000"_s);
        }
        recorder.clear();
        next(input);
        EXPECT_EQ(recorder.count(), 0u);
        onPage(2);
        EXPECT_TRUE(input->explanationText().contains(c.explanation2))
            << input->explanationText().toStdString();
        auto* pages = input->findChild<AmountPages*>();
        ASSERT_NE(pages, nullptr);
        for (int f = 0; f < c.figures2.size(); ++f)
            EXPECT_EQ(pages->figureText(f), c.figures2[f]);
        tool(input, "back")->trigger();
        onPage(1);
        EXPECT_FALSE(input->explanationText().contains(c.explanation2));
        windows->closeAll();
        QApplication::processEvents();
    }
}

// "次へ" of the sale names the first incomplete asset from the left, and refuses book values above
// the fixed assets (their exact sum passes).
TEST_F(FamilyWindowsTest, TheSalesNextNamesWhatTheAssetTableLacks) {
    const Decimal fixed = summary()[siKoteiShisan].truncated();
    const struct {
        QString price[2], book[2];
        bool tick[2];
        QString refusal;
    } cases[] = {
        {{u"3000"_s, u"1000"_s},
         {u""_s, u"500"_s},
         {true, true},
         u"物件Ａに売却予想価格または帳簿価格が入力されていません。"_s},
        {{u"3000"_s, u""_s},
         {u"100"_s, u""_s},
         {false, true},
         u"物件Ｂに売却予想価格または帳簿価格が入力されていません。"_s},
        {{u"3000"_s, u"10"_s},
         {fixed.toString(), u"1"_s},
         {true, true},
         u"売却物件の簿価合計額が固定資産の現在値を上回っています。"_s},
        {{u"3000"_s, u"10"_s}, {(fixed - Decimal(1)).toString(), u"1"_s}, {true, true}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        SimInputWindow* input = openInput(SimKinds::Kotei);
        ASSERT_NE(input, nullptr);
        GridModel* model = input->findChild<KoteiAssetTable*>()->gridModel();
        for (int a = 0; a < 2; ++a) {
            ASSERT_TRUE(model->setData(model->index(2, a + 1), c.price[a], Qt::EditRole));
            ASSERT_TRUE(model->setData(model->index(3, a + 1), c.book[a], Qt::EditRole));
            ASSERT_TRUE(model->setData(model->index(1, a + 1), c.tick[a] ? Qt::Checked : Qt::Unchecked,
                                       Qt::CheckStateRole));
        }
        recorder.clear();
        next(input);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(recorder.count(), 0u);
            EXPECT_EQ(input->findChild<AmountPages*>()->page(), 2);
        } else {
            ASSERT_EQ(recorder.count(), 1u);
            EXPECT_EQ(recorder.last().text, c.refusal);
            EXPECT_EQ(input->findChild<AmountPages*>()->page(), 1);
        }
        windows->closeAll();
        QApplication::processEvents();
    }
}

// On page 1 Enter walks the table (the depreciation down its shares, the sale down an asset and on
// to the next one's tick) and stays on the last entry; an entry takes digits only.
TEST_F(FamilyWindowsTest, EnterWalksThePageOneTablesAndTheirEntriesTakeDigitsOnly) {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    const struct {
        std::int32_t kind;
        std::pair<int, int> from;
        std::vector<std::pair<int, int>> walk; // model rows and columns after each Enter
    } cases[] = {
        {SimKinds::Syokyaku, {1, 2}, {{2, 2}, {3, 2}, {4, 2}, {4, 2}}},
        {SimKinds::Kotei, {1, 1}, {{2, 1}, {3, 1}, {1, 2}, {2, 2}}},
        {SimKinds::Kotei, {3, 10}, {{3, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SimInputWindow* input = openInput(c.kind);
        ASSERT_NE(input, nullptr);
        QApplication::processEvents();
        GridView* grid = input->findChild<AmountPages*>()->table()->grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(c.from.first, c.from.second));
        for (const auto& [row, column] : c.walk) {
            QTest::keyClick(grid, Qt::Key_Return);
            EXPECT_EQ(grid->currentIndex().row(), row);
            EXPECT_EQ(grid->currentIndex().column(), column);
        }
        grid->setCurrentIndex(grid->model()->index(c.kind == SimKinds::Kotei ? 2 : 1, 2));
        grid->edit(grid->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, u"1a2-3.4"_s);
        EXPECT_EQ(editor->text(), u"1234"_s);
        QTest::keyClick(editor, Qt::Key_Escape);
        windows->closeAll();
        QApplication::processEvents();
    }
    // The asset table is entered on the first asset's tick.
    SimInputWindow* input = openInput(SimKinds::Kotei);
    GridView* grid = input->findChild<AmountPages*>()->table()->grid();
    grid->setCurrentIndex(grid->model()->index(3, 4));
    input->findChild<QLineEdit*>(u"txtNumTani"_s)->setFocus();
    grid->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
}

// Each family's input window keeps what the user typed while another family's window is used,
// and comes back as it was left; a window opened on data that has changed since starts afresh.
TEST_F(FamilyWindowsTest, EachFamilysInputWindowKeepsItsStateWhileAnotherIsUsed) {
    SimInputWindow* rieki = prepare(SimKinds::Rieki);
    ASSERT_NE(rieki, nullptr);
    const QString step = rieki->findChild<QLineEdit*>(u"txtNumTani"_s)->text();
    const QString upper = rieki->gridModel()->cellText(8, SimLimitSheet::UpperColumn);
    ASSERT_NE(upper, rieki->gridModel()->cellText(8, SimLimitSheet::CurrentColumn));
    SimInputWindow* saimu = prepare(SimKinds::Saimu);
    ASSERT_NE(saimu, nullptr);
    EXPECT_NE(saimu, rieki);
    const QString saimuLower = saimu->gridModel()->cellText(1, SimLimitSheet::LowerColumn);
    QApplication::processEvents();
    EXPECT_EQ(openInput(SimKinds::Rieki), rieki);
    EXPECT_EQ(main->workspace()->activeSubWindow()->widget(), rieki);
    EXPECT_EQ(rieki->findChild<QLineEdit*>(u"txtNumTani"_s)->text(), step);
    EXPECT_EQ(rieki->gridModel()->cellText(8, SimLimitSheet::UpperColumn), upper);
    EXPECT_EQ(openInput(SimKinds::Saimu), saimu);
    EXPECT_EQ(saimu->gridModel()->cellText(1, SimLimitSheet::LowerColumn), saimuLower);

    // A case of the debt forgiveness applied: the appropriation's current values have moved.
    ASSERT_TRUE(saimu->StartSimulation());
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    result->selectRow(result->cases().currentRank() == 1 ? 1 : 0);
    ASSERT_TRUE(result->Sel_Optimum());
    QApplication::processEvents();
    const QPointer<SimInputWindow> old(rieki);
    SimInputWindow* fresh = openInput(SimKinds::Rieki);
    QApplication::processEvents();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(fresh->gridModel()->cellText(8, SimLimitSheet::UpperColumn),
              fresh->gridModel()->cellText(8, SimLimitSheet::CurrentColumn));
}

// Closing a result window, whichever way, closes the result notice that showed its previews.
TEST_F(FamilyWindowsTest, TheResultNoticeClosesWithTheResultWindow) {
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back);
        SimInputWindow* input = prepare(SimKinds::Saimu);
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(input->StartSimulation());
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        main->router().dispatch(u"IDM_VIEWKEKKA"_s);
        ASSERT_NE(main->childOfKind(u"Kekka"_s), nullptr);
        if (back)
            result->backToSettings();
        else
            result->closeWindow();
        QApplication::processEvents();
        EXPECT_EQ(main->childOfKind(u"Kekka"_s), nullptr);
        windows->closeAll();
        QApplication::processEvents();
    }
}

// The result window's count of its cases has left the status bar once they stand, the sale
// selection marks its signs, and the families without automatic limits offer no "おまかせ".
TEST_F(FamilyWindowsTest, TheCountLeavesTheStatusBarAndOnlyFamiliesWithAutomaticLimitsOfferThem) {
    for (std::int32_t kind : Kinds) {
        SCOPED_TRACE(kind);
        SimInputWindow* input = prepare(kind);
        ASSERT_NE(input, nullptr);
        const bool automatic = kind == SimKinds::Syokyaku || kind == SimKinds::Saimu;
        EXPECT_EQ(tool(input, "auto")->isVisible(), automatic);
        ASSERT_TRUE(input->StartSimulation());
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(main->statusText(2), QString()) << "the count goes once the cases stand";
        auto* legend = result->findChild<QLabel*>(u"Label1"_s);
        EXPECT_EQ(legend != nullptr, kind == SimKinds::KoteiSel);
        if (legend != nullptr) {
            EXPECT_EQ(legend->text(), u"売却する：○　売却しない：×"_s);
        }
        result->closeWindow();
        QApplication::processEvents();
    }
}

// With NV_SCREENSHOT_DIR set, one input and one result window per family are kept in its
// "simulations" folder.
TEST_F(FamilyWindowsTest, InputAndResultWindowsDrawInTheMainWindow) {
    const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
    main->resize(1366, 768); // the small laptop screen the program must fit
    main->show();
    // The windows that come up with the main window have come up before the first input opens;
    // under a window manager the main window is also active, so that its work area has one too.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QApplication::processEvents();
    const char* names[] = {"appropriation", "depreciation", "asset-sale", "sale-selection",
                           "debt-forgiveness"};
    int n = 0;
    for (std::int32_t kind : Kinds) {
        SCOPED_TRACE(kind);
        SimInputWindow* input = prepare(kind);
        ASSERT_NE(input, nullptr);
        QApplication::processEvents();
        // The picture is of the input window, in front.
        ASSERT_NE(main->workspace()->activeSubWindow(), nullptr);
        EXPECT_EQ(main->workspace()->activeSubWindow()->widget(), input)
            << main->workspace()->activeSubWindow()->widget()->objectName().toStdString();
        const auto keep = [&](const QString& file) {
            QApplication::processEvents();
            const QImage in = main->grab().toImage();
            ASSERT_FALSE(in.isNull());
            if (!folder.isEmpty()) {
                EXPECT_TRUE(in.save(u"%1/simulations/%2"_s.arg(folder, file)));
            }
        };
        // The windows of two pages are kept on both.
        const QString name = QString::fromLatin1(names[n]);
        if (auto* pages = input->findChild<AmountPages*>()) {
            const QString first = kind == SimKinds::Syokyaku ? u"split"_s : u"assets"_s;
            tool(input, "back")->trigger();
            keep(u"%1-input-%2.png"_s.arg(name, first));
            next(input);
            ASSERT_EQ(pages->page(), 2);
            keep(u"%1-input-limits.png"_s.arg(name));
        } else {
            keep(u"%1-input.png"_s.arg(name));
        }
        ASSERT_TRUE(input->StartSimulation());
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        // The user picks the first trade: its P stands in every row.
        ASSERT_GT(result->tradeList()->count(), 0);
        emit result->tradeList()->activated(0);
        QApplication::processEvents();
        EXPECT_FALSE(result->gridModel()->cellText(1, 2).isEmpty());
        EXPECT_FALSE(result->gridModel()->cellText(2, 2).isEmpty());
        const QImage out = main->grab().toImage();
        if (!folder.isEmpty()) {
            EXPECT_TRUE(
                out.save(u"%1/simulations/%2-result.png"_s.arg(folder, QString::fromLatin1(names[n]))));
        }
        result->closeWindow();
        QApplication::processEvents();
        ++n;
    }
}

namespace {

// Clicks a cell of `grid` as the user does.
void clickCell(GridView* grid, int row, int column) {
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Types `keys` into whatever has the keyboard, key by key (the first opens a cell's editor).
void typeKeys(const QString& keys) {
    for (const QChar key : keys)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
}

// typeKeys, then Enter.
void typeAndEnter(const QString& keys) {
    typeKeys(keys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

// The height of the ink in `area` of `image`, from its first dark row to its last (0: none).
int inkHeight(const QImage& image, const QRect& area) {
    int first = -1, last = -1;
    for (int y = area.top() + 2; y < area.bottom() - 1; ++y) {
        bool ink = false;
        for (int x = area.left() + 2; x < area.right() - 1 && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        if (ink) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The lines of text drawn in `area`, by the height of their ink in the font of `metrics`.
int inkLines(const QImage& image, const QRect& area, const QFontMetrics& metrics) {
    return (inkHeight(image, area) + metrics.lineSpacing() / 2) / metrics.lineSpacing();
}

} // namespace

// Back from page 2 the asset table's caption reads "固定資産：", without the accelerator it opened
// with: the label shows what a label of that text shows.
TEST_F(FamilyWindowsTest, TheAssetTablesCaptionLosesItsAcceleratorBackFromPageTwo) {
    main->show();
    SimInputWindow* input = openInput(SimKinds::Kotei);
    ASSERT_NE(input, nullptr);
    auto* caption = input->findChild<KoteiAssetTable*>()->findChild<QLabel*>(u"lblGendo"_s);
    ASSERT_NE(caption, nullptr);
    // A label of `text` leading to a box, as the caption leads to the table.
    const auto shows = [caption](const QString& text) {
        QLineEdit box;
        QLabel same(text);
        same.setBuddy(&box);
        same.setFont(caption->font());
        same.setPalette(caption->palette());
        same.resize(caption->size());
        const auto picture = [](QWidget* label) {
            return label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        return picture(caption) == picture(&same);
    };
    QApplication::processEvents();
    EXPECT_TRUE(caption->isVisible());
    EXPECT_TRUE(shows(u"固定資産(&K)："_s));
    typeAsset(input, 0, u"3000"_s, u"2000"_s);
    next(input);
    ASSERT_EQ(input->findChild<AmountPages*>()->page(), 2);
    tool(input, "back")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(caption->text(), u"固定資産："_s);
    EXPECT_TRUE(shows(u"固定資産："_s));
    EXPECT_FALSE(shows(u"固定資産(&K)："_s));
}

// Page 2 of the depreciation shows beside each item's whole amount the limits of the depreciation
// it contains, under headings of two lines, with the unit beside the step and no line of its own.
TEST_F(FamilyWindowsTest, TheDepreciationsLimitsStandBesideTheItemsWholeAmounts) {
    main->resize(1366, 768);
    main->show();
    // The main window is laid out before the input opens in it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    QApplication::processEvents();
    SimInputWindow* input = prepare(SimKinds::Syokyaku);
    ASSERT_NE(input, nullptr);
    QApplication::processEvents();
    GridView* grid = input->grid();
    ASSERT_TRUE(grid->isVisible());
    const QString headings[] = {u"項目"_s, u"現在金額"_s, u"減価償却費\n下限金額"_s,
                                u"減価償却費\n現在金額"_s, u"減価償却費\n上限金額"_s};
    const QStringList rows[] = {
        {u"労務費（労務外注費除く）・経費"_s, u"230,000"_s, u"14,800"_s, u"15,000"_s, u"15,000"_s},
        {u"販売費及び一般管理費"_s, u"120,000"_s, u"0"_s, u"0"_s, u"100"_s},
        {u"営業外費用（その他）"_s, u"600"_s, u"0"_s, u"0"_s, u"0"_s},
        {u"特別損失"_s, u"1,000"_s, u"0"_s, u"0"_s, u"0"_s},
        // The period's depreciation shows its current value as its limits.
        {u"当期減価償却実施額"_s, u"15,000"_s, u"15,000"_s, u"15,000"_s, u"15,000"_s},
    };
    GridModel* model = input->gridModel();
    ASSERT_EQ(model->columnCount(), 5);
    // The headings as the heading part paints them, in cells high enough for both lines.
    QTableView* headingPart = grid->frozenPart(0);
    auto* painter = qobject_cast<HeadingDelegate*>(headingPart->itemDelegate());
    ASSERT_NE(painter, nullptr);
    const QImage painted = headingPart->viewport()->grab().toImage();
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(grid->isColumnHidden(column));
        const QRect cell = headingPart->visualRect(model->index(0, column));
        EXPECT_GT(cell.width(), 0);
        EXPECT_LE(cell.right(), grid->viewport()->width()) << "in sight without scrolling";
        QStyleOptionViewItem option;
        option.initFrom(headingPart);
        option.rect = cell;
        option.fontMetrics = headingPart->fontMetrics();
        QString shown = painter->shownText(option, model->index(0, column));
        shown.replace(QChar::LineSeparator, u'\n');
        EXPECT_EQ(shown, headings[column]);
        EXPECT_EQ(inkLines(painted, cell, headingPart->fontMetrics()), headings[column].count(u'\n') + 1);
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(model->cellText(1 + row, column), rows[row][column]) << row;
    }
    // The whole amounts are drawn in their cells, which stay in place with the labels.
    QTableView* fixedPart = grid->frozenPart(1);
    const QImage body = fixedPart->viewport()->grab().toImage();
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(inkLines(body, fixedPart->visualRect(model->index(row, 1)), grid->fontMetrics()), 1) << row;
    // The unit stands beside the step, above the grid; page 2 has no line of its own.
    auto* step = input->findChild<QLineEdit*>(u"txtNumTani"_s);
    const QRect stepBox(step->mapTo(input, QPoint()), step->size());
    int units = 0;
    for (QLabel* label : input->findChildren<QLabel*>()) {
        if (label->text() != u"単位：千円"_s || !label->isVisible())
            continue;
        ++units;
        const QRect at(label->mapTo(input, QPoint()), label->size());
        EXPECT_TRUE(at.top() < stepBox.bottom() && stepBox.top() < at.bottom()) << "on the step's line";
        EXPECT_LT(at.bottom(), grid->mapTo(input, QPoint()).y());
    }
    EXPECT_EQ(units, 1);
    EXPECT_FALSE(input->findChild<AmountPages*>()->isVisible());
    // Page 1 has the unit beside the tax limit again.
    tool(input, "back")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(input->findChild<AmountPages*>()->isVisible());
    EXPECT_FALSE(step->isVisible());
}

// One Enter after a figure typed into a page-1 table stores it and walks on as Enter does without
// typing, so the next figure goes into the next cell: down the depreciation's split, whose two
// shares then add up and "次へ" passes; down an asset's price and book value and on to the next
// asset's tick.
TEST_F(FamilyWindowsTest, EnterAfterAFigureTypedIntoPageOneStoresItAndWalksOn) {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    struct Entry {
        QString keys;
        int row, column; // the cell typed into, of the table's model
        QString shown;
        int nextRow, nextColumn;
    };
    const struct {
        std::int32_t kind;
        std::vector<Entry> entries;
    } cases[] = {
        {SimKinds::Syokyaku, {{u"10000"_s, 1, 2, u"10,000"_s, 2, 2}, {u"5000"_s, 2, 2, u"5,000"_s, 3, 2}}},
        {SimKinds::Kotei, {{u"3000"_s, 2, 1, u"3,000"_s, 3, 1}, {u"2000"_s, 3, 1, u"2,000"_s, 1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SimInputWindow* input = openInput(c.kind);
        ASSERT_NE(input, nullptr);
        QApplication::processEvents();
        AmountTablePanel* table = input->findChild<AmountPages*>()->table();
        GridView* grid = table->grid();
        GridModel* model = table->gridModel();
        test::FailOnQtWarnings guard;
        clickCell(grid, c.entries.front().row, c.entries.front().column);
        for (const Entry& e : c.entries) {
            SCOPED_TRACE(e.keys.toStdString());
            ASSERT_EQ(grid->currentIndex(), model->index(e.row, e.column));
            typeAndEnter(e.keys);
            EXPECT_EQ(model->cellText(e.row, e.column), e.shown);
            EXPECT_EQ(grid->currentIndex(), model->index(e.nextRow, e.nextColumn));
        }
        for (const Entry& e : c.entries)
            EXPECT_EQ(model->cellText(e.row, e.column), e.shown) << "each figure stays where it was typed";
        if (c.kind == SimKinds::Syokyaku) {
            EXPECT_EQ(model->cellText(5, 2), u"15,000"_s);
            recorder.clear();
            next(input);
            EXPECT_EQ(recorder.count(), 0u) << (recorder.count() ? recorder.last().text.toStdString() : "");
            EXPECT_EQ(input->findChild<AmountPages*>()->page(), 2);
        }
        windows->closeAll();
        QApplication::processEvents();
    }
}

// An entry left by a click on a cell of another row is stored, and the cursor stays on the cell
// clicked: only Enter walks it on.  Over the limit grids and the depreciation's split of page 1.
TEST_F(FamilyWindowsTest, AnEntryLeftByAClickStaysOnTheCellClicked) {
    main->resize(1366, 768);
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    const struct {
        std::int32_t kind;
        bool split;                         // the depreciation's page 1, else the limit grid
        std::pair<int, int> typed, clicked; // model rows and columns
    } cases[] = {
        {SimKinds::Rieki, false, {8, 3}, {9, 1}},   {SimKinds::Syokyaku, false, {1, 2}, {2, 2}},
        {SimKinds::Kotei, false, {3, 1}, {2, 1}},   {SimKinds::Saimu, false, {1, 1}, {3, 1}},
        {SimKinds::Syokyaku, true, {1, 2}, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.split);
        SimInputWindow* input = c.split ? openInput(c.kind) : prepare(c.kind);
        ASSERT_NE(input, nullptr);
        QApplication::processEvents();
        GridView* grid = c.split ? input->findChild<AmountPages*>()->table()->grid() : input->grid();
        const QString before = grid->model()->index(c.typed.first, c.typed.second).data().toString();
        clickCell(grid, c.typed.first, c.typed.second);
        typeKeys(u"1"_s);
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr)
            << "typing opened an editor";
        clickCell(grid, c.clicked.first, c.clicked.second);
        QApplication::processEvents();
        EXPECT_NE(grid->model()->index(c.typed.first, c.typed.second).data().toString(), before)
            << "the entry is stored";
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(c.clicked.first, c.clicked.second));
        windows->closeAll();
        QApplication::processEvents();
    }
}

// Limits typed into the limit grids of the appropriation, the depreciation, the asset sale and the
// debt forgiveness are stored without a Qt warning, and each Enter that stores one moves the cursor
// where Enter outside the editor does (dropped on the last cell the family walks: the debt
// forgiveness goes down its lower limits and stays on the fifth debt).
TEST_F(FamilyWindowsTest, TypedLimitsAreStoredWithoutAWarningAndEnterWalksOn) {
    main->resize(1366, 768);
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    struct Entry {
        int row, column; // of the grid's model
        int steps;       // the limit typed: the current amount and this many steps
        int nextRow, nextColumn;
    };
    const struct {
        std::int32_t kind;
        std::vector<Entry> entries;
    } cases[] = {
        {SimKinds::Rieki, {{8, 3, 3, 9, 1}}},
        {SimKinds::Syokyaku, {{1, 2, -3, 1, 4}, {1, 4, 2, 2, 2}, {4, 4, 1, 4, 4}}},
        {SimKinds::Kotei, {{2, 1, -2, 3, 1}, {3, 1, -1, 3, 1}}},
        {SimKinds::Saimu, {{1, 1, -1, 2, 1}, {4, 1, 0, 5, 1}, {5, 1, 0, 5, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SimInputWindow* input = prepare(c.kind);
        ASSERT_NE(input, nullptr);
        QApplication::processEvents();
        GridView* grid = input->grid();
        GridModel* model = input->gridModel();
        const Decimal step = input->sheet().step();
        ASSERT_GT(step, Decimal());
        test::FailOnQtWarnings guard;
        for (const Entry& e : c.entries) {
            SCOPED_TRACE(e.row * 10 + e.column);
            const Decimal current = RecordAmount(input->sheet().current(e.row - 1));
            const Decimal typed = current + step * Decimal(e.steps);
            clickCell(grid, e.row, e.column);
            ASSERT_EQ(grid->currentIndex(), model->index(e.row, e.column));
            typeAndEnter(typed.truncated().toString());
            EXPECT_EQ(model->cellText(e.row, e.column), GroupedAmountText(typed));
            EXPECT_EQ(grid->currentIndex(), model->index(e.nextRow, e.nextColumn));
        }
        EXPECT_TRUE(guard.warnings().isEmpty());
        windows->closeAll();
        QApplication::processEvents();
    }
}
