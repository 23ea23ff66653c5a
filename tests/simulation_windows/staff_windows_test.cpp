// The technical-staff and employee-count simulation windows, offscreen, on the sample company:
// the commands that open them, the staff search through its two pages, a result that previews
// the new pairs (a save writes the data without them), an apply with its log entry, a close that
// leaves the data exactly as before; the employee count's limits, automatic limits and result.
// With NV_SCREENSHOT_DIR set, every input and result window is kept there as a picture.

#include "app/composition_root.h"
#include "files/simulation_file.h"
#include "frame/grid/column_widths.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/print/preview_window.h"
#include "frame/session/session.h"
#include "platform/text_codec.h"
#include "reports/print/sim_report_source.h"
#include "reports/windows/sim_report_windows.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/models/definition_files.h"
#include "simulation/trade/syokuin/syokuin_simulation.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/simulation_windows.h"
#include "simulation_windows/trade/gijyutu_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"
#include "simulation_windows/trade/syokuin_limit_panel.h"
#include "support/gui_app.h"
#include "support/one_font_check.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The single result's report that the open preview shows; null for another report.
const SimReportSource* ShownReport(SimReportWindows& reports) {
    return dynamic_cast<const SimReportSource*>(&reports.preview()->source());
}

class StaffWindowsTest : public test::SampleSimulationWindows {
protected:
    StaffWindowsTest() { staff = main->findChild<GijyutuWindows*>(); }

    // A second roster page of experience staff in 土木一式, whom the search can move.
    void addExperienceStaff() {
        session.applyUnmarked([](ReviewModel& m, SimulationState&) {
            m.work.GijyutuList.resize(2);
            m.work.GijyutuListPages = 2;
            for (std::size_t line = 0; line < GijyutuLinesPerPage; ++line) {
                GijyutuLineData& l = m.work.GijyutuList[1][line];
                l = {};
                l.LineName = u"経験 %1"_s.arg(line + 1);
                l.LineQual[0] = 1;
                l.LineTrade = {1, 0};
            }
        });
    }

    GijyutuSimWindow* openStaff() {
        main->router().dispatch(u"IDM_SIMULATION7"_s);
        return staff->inputWindow();
    }
    SimInputWindow* openSyokuin() { return openInput(SimKinds::Syokuin); }
    // The staff search for 建築一式 up to its result window.
    GijyutuResultWindow* staffResult() {
        GijyutuSimWindow* input = openStaff();
        if (input == nullptr)
            return nullptr;
        input->tradeList()->setCurrentRow(1, QItemSelectionModel::ClearAndSelect); // 02 建築一式
        input->chooseSelected();
        if (!input->next() || !input->showResult())
            return nullptr;
        return staff->resultWindow();
    }

    GijyutuWindows* staff = nullptr;
};

} // namespace

// While the staff result fills, its label names the trades, then the roster by tenths of its lines,
// each tenth once.
TEST(GijyutuFillProgress, TheLabelCountsTheRosterByTenths) {
    const QString trades = u"表示処理  選択業種"_s;
    const QString start = u"表示処理 0%"_s;
    const auto tenths = [](std::initializer_list<int> percents) {
        QStringList texts;
        for (int p : percents)
            texts << u"表示処理  %1%"_s.arg(p);
        return texts;
    };
    EXPECT_EQ(GijyutuFillProgressTexts(0), (QStringList{trades, start}));
    EXPECT_EQ(GijyutuFillProgressTexts(20),
              (QStringList{trades, start} << tenths({0, 10, 20, 30, 40, 50, 60, 70, 80, 90})));
    EXPECT_EQ(GijyutuFillProgressTexts(4), (QStringList{trades, start} << tenths({20, 40, 60, 80})));
}

TEST_F(StaffWindowsTest, BothCommandsAreOnAndOpenTheirWindowsWithTheSplitterBounds) {
    ASSERT_NE(staff, nullptr);
    for (const char16_t* id : {u"IDM_SIMULATION7", u"IDM_SIMULATION8"})
        EXPECT_TRUE(main->router().isAvailable(QString::fromUtf16(id)))
            << QString::fromUtf16(id).toStdString();

    GijyutuSimWindow* input = openStaff();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->windowTitle(), u"その他の技術職員シミュレーション　－　業種の選択"_s);
    EXPECT_FALSE(input->explanationText().isEmpty());
    EXPECT_EQ(main->statusText(1), u"1/2ページ"_s);
    ASSERT_EQ(input->tradeList()->count(), 4);
    EXPECT_EQ(input->tradeList()->item(0)->text(), u"01 土木一式"_s);
    EXPECT_EQ(input->tradeList()->item(3)->text(), u"13 ほ装"_s);
    // Neither the upper area nor the explanation goes below 800 twips; either may keep more only
    // where what it scrolls needs it: its frame, the scroll bar across and the one along at its
    // least length (the splitter table checks that they stay whole).
    const int least = TwipsToPixels(800, input->logicalDpiY());
    for (int i = 0; i < 2; ++i) {
        QWidget* pane = input->splitter()->widget(i);
        auto* area = qobject_cast<QAbstractScrollArea*>(pane);
        if (area == nullptr)
            area = pane->findChild<QAbstractScrollArea*>();
        ASSERT_NE(area, nullptr) << i;
        const int scrolling = 2 * area->frameWidth() + area->horizontalScrollBar()->sizeHint().height() +
                              area->verticalScrollBar()->sizeHint().height();
        EXPECT_GE(pane->minimumHeight(), least) << i;
        EXPECT_LE(pane->minimumHeight(), std::max(least, scrolling)) << i;
    }
    EXPECT_EQ(input->splitter()->widget(0)->sizePolicy().verticalStretch(), 0)
        << "the upper area keeps its height";
    staff->closeAll();

    SimInputWindow* syokuin = openSyokuin();
    ASSERT_NE(syokuin, nullptr);
    EXPECT_EQ(syokuin->windowTitle(), u"職員数（建設業従事）シミュレーション　－　増減人数の設定"_s);
    EXPECT_FALSE(syokuin->explanationText().isEmpty());
    EXPECT_TRUE(syokuin->automaticEnabled());
    auto* panel = syokuin->findChild<SyokuinLimitPanel*>();
    ASSERT_NE(panel, nullptr);
    // Limits both 0 at the load: both boxes show the current count.
    EXPECT_EQ(panel->limitBox(0)->text(), u"48"_s);
    EXPECT_EQ(panel->limitBox(1)->text(), u"48"_s);
}

TEST_F(StaffWindowsTest, TheStaffPagesChooseSearchAndListTheCombinations) {
    addExperienceStaff();
    GijyutuSimWindow* input = openStaff();
    ASSERT_NE(input, nullptr);
    recorder.clear();
    EXPECT_FALSE(input->next());
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"業種を選択して下さい。"_s);

    // ">" typed on the list moves the selected trade, as the button does.
    input->tradeList()->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    QTest::keyClicks(input->tradeList(), u">"_s);
    ASSERT_EQ(input->chosenList()->count(), 1);
    EXPECT_EQ(input->chosenList()->item(0)->text(), u"02 建築一式"_s);
    EXPECT_EQ(input->tradeList()->currentRow(), 0) << "the first remaining trade is selected";
    // Codes and names in one font.
    for (const QListWidget* list : {input->tradeList(), input->chosenList()})
        EXPECT_EQ(test::MixedFontEntries(*list), QStringList()) << list->objectName().toStdString();
    EXPECT_TRUE(input->toolBar()->findChild<QAction*>(u"next"_s)->isEnabled());

    ASSERT_TRUE(input->next());
    EXPECT_EQ(input->page(), 2);
    EXPECT_EQ(input->windowTitle(), u"その他の技術職員シミュレーション　－　ランクアップの組み合わせ選択"_s);
    EXPECT_EQ(main->statusText(1), u"2/2ページ"_s);
    const std::vector<GijyutuComboData>& combos = session.simulation().GijyutuSimCombos;
    GridModel* list = input->comboModel();
    ASSERT_EQ(list->dataRowCount(), static_cast<int>(combos.size()));
    ASSERT_GE(combos.size(), 2u) << "the experience staff give 建築一式 at least one bracket";
    EXPECT_EQ(list->cellText(0, 1), u"02 建築一式"_s);
    EXPECT_EQ(list->cellText(1, 0), u"1"_s);
    EXPECT_EQ(list->cellText(1, 1), QString::number(combos[0].Steps[0]));
    EXPECT_EQ(list->cellText(list->rowCount() - 1, 1), u"0"_s) << "the all-zero combination is last";
    EXPECT_EQ(input->currentCombo(), 1);
    EXPECT_EQ(list->data(list->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xC0, 0xFC, 0xFF));
    EXPECT_EQ(list->data(list->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(0xA0, 0xFF, 0xFF));

    // Back to page 1 with the choice kept; a new "次へ" searches afresh.
    input->back();
    EXPECT_EQ(input->page(), 1);
    EXPECT_EQ(input->chosenList()->count(), 1);
    EXPECT_FALSE(input->toolBar()->findChild<QAction*>(u"simkekka"_s)->isEnabled());

    // The combinations' heading row draws every trade in one face, its code and name alike, and
    // every trade in the same face: 「05 とび・土工・コンクリート」 as 「01 土木一式」.  (The grid's
    // font lacks the Japanese glyphs; the kana took their codes along into another face.)
    const QStringList wanted{u"01 土木一式"_s, u"05 とび・土工・コンクリート"_s};
    QListWidget* trades = input->tradeList();
    for (int r = 0; r < trades->count(); ++r)
        trades->item(r)->setSelected(wanted.contains(trades->item(r)->text()));
    ASSERT_EQ(trades->selectedItems().size(), 2) << "01 and 05 are among the trades to choose";
    QTest::keyClicks(trades, u">"_s);
    ASSERT_EQ(input->chosenList()->count(), 3);
    ASSERT_TRUE(input->next());
    ASSERT_EQ(input->page(), 2);
    list = input->comboModel();
    const auto* grid = input->findChild<GridView*>(u"faUPList"_s);
    ASSERT_NE(grid, nullptr);
    QStringList faces;
    int headed = 0;
    for (int column = 1; column < list->columnCount(); ++column) {
        const QModelIndex cell = list->index(0, column);
        const QString text = cell.data().toString();
        const QVariant own = cell.data(Qt::FontRole);
        const QStringList drawn =
            test::DrawnFamilies(own.isValid() ? own.value<QFont>() : grid->font(), text);
        EXPECT_EQ(drawn.size(), 1) << "「" << text.toStdString() << "」 drawn from "
                                   << drawn.join(u", "_s).toStdString();
        faces << drawn;
        headed += wanted.contains(text) ? 1 : 0;
    }
    EXPECT_EQ(headed, 2) << "both trades head their columns";
    faces.removeDuplicates();
    EXPECT_EQ(faces.size(), 1) << faces.join(u", "_s).toStdString();
}

TEST_F(StaffWindowsTest, TheStaffResultPreviewsTheNewPairsSavesTheBaseAndClosesWithoutATrace) {
    addExperienceStaff();
    const WorkingData before = session.work();
    const Scores scoresBefore = session.scores();
    const bool dirtyBefore = session.isDirty();
    // The roster as a simulation file holds it.
    const auto savedRoster = [this](const QString& name) {
        const QString path = work.filePath(name);
        EXPECT_TRUE(session.saveAs(path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        TsfContents contents;
        EXPECT_TRUE(ReadTsf(file.readAll(), contents).ok);
        return contents.Work.GijyutuList;
    };
    const std::vector<GijyutuPage> baseRoster = savedRoster(u"base.tsf"_s);
    GijyutuResultWindow* result = staffResult();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(session.isPreviewing());
    EXPECT_TRUE(result->toolBar()->isEnabled());
    EXPECT_EQ(main->statusText(1), u"表示中の内容で結果通知書が表示されます。"_s);
    // The roster carries the new pairs: 建築一式 reaches the Z the result shows.
    const SimulationState& s = session.simulation();
    EXPECT_FALSE(session.work().GijyutuList == before.GijyutuList);
    EXPECT_EQ(session.scores().ZScore[1], s.GijyutuSimZAfter[1]);
    EXPECT_GT(s.GijyutuSimZAfter[1], scoresBefore.ZScore[1]);
    EXPECT_EQ(session.isDirty(), dirtyBefore);
    EXPECT_EQ(result->zModel()->cellText(1, 1), u"02 建築一式"_s);
    EXPECT_EQ(result->zModel()->cellText(1, 2),
              u"%1←%2"_s.arg(s.GijyutuSimZAfter[1]).arg(scoresBefore.ZScore[1]));
    ASSERT_EQ(result->codeModel()->dataRowCount(), 40) << "two pages of 20 lines";
    // The label said what was being filled and went away.
    EXPECT_EQ(result->progressShown(), GijyutuFillProgressTexts(40));
    EXPECT_FALSE(result->findChild<QLabel*>(u"lblMsg"_s)->isVisible());
    EXPECT_EQ(result->codeModel()->cellText(0, 4), u"業種コード\n変更前"_s);
    // The first experience person moved from 土木一式 to 建築一式; the column "変更前" keeps 01.
    EXPECT_EQ(result->codeModel()->cellText(21, 2), u"経験 1"_s);
    EXPECT_EQ(result->codeModel()->cellText(21, 3), u"02 "_s);
    EXPECT_EQ(result->codeModel()->cellText(21, 4), u"01 "_s);

    // The report shows the roster as the result does: its preview lists the moved person's pairs.
    main->router().dispatch(u"IDM_PREVIEW"_s);
    auto* reports = main->findChild<SimReportWindows*>();
    ASSERT_NE(reports, nullptr);
    ASSERT_NE(reports->preview(), nullptr);
    const SimReportSource* shown = ShownReport(*reports);
    ASSERT_NE(shown, nullptr);
    const SimReportSource& source = *shown;
    ASSERT_EQ(source.kind(), SimKinds::Gijyutu);
    bool listed = false;
    for (std::int32_t page = 1; page <= source.pageCount(); ++page) {
        ReportPage laid;
        source.layout()->layoutPage(laid, page, source.context());
        for (std::size_t t = 0; t + 2 < laid.texts.size(); ++t)
            listed = listed || (laid.texts[t].text == u"経験 1"_s && laid.texts[t + 1].text == u"02 "_s &&
                                laid.texts[t + 2].text == u"01 "_s);
    }
    EXPECT_TRUE(listed);
    reports->preview()->close();
    QApplication::processEvents();

    // A save while the result is open writes the data without the new pairs.
    EXPECT_TRUE(savedRoster(u"saved.tsf"_s) == baseRoster);
    EXPECT_TRUE(session.isPreviewing());

    result->closeWindow();
    QApplication::processEvents();
    EXPECT_EQ(staff->resultWindow(), nullptr);
    EXPECT_EQ(staff->inputWindow(), nullptr) << "closing the result closes the input window too";
    EXPECT_FALSE(session.isPreviewing());
    EXPECT_TRUE(session.work() == before);
    EXPECT_EQ(session.scores().ZScore, scoresBefore.ZScore);
    EXPECT_FALSE(session.simulation().SimKekkaOpen);
    EXPECT_TRUE(session.simulation().SimRunDone) << "a run was made";
}

TEST_F(StaffWindowsTest, WithoutAnAppliedTradeTheStaffSearchSaysSoAndOffersNothing) {
    session.applyUnmarked([](ReviewModel& m, SimulationState&) {
        m.data->ShinsaRecord[m.data->CurPeriod].Base.AppliedTrade.fill(0);
    });
    recorder.clear();
    GijyutuSimWindow* input = openStaff();
    ASSERT_NE(input, nullptr);
    QApplication::processEvents();
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text,
              u"申請業種を設定しないとこのシミュレーションは行えません。\nドルメキアで設定して下さい。"_s);
    EXPECT_EQ(input->tradeList()->count(), 0);
    input->chooseSelected();
    EXPECT_EQ(input->chosenList()->count(), 0);
    EXPECT_FALSE(input->toolBar()->findChild<QAction*>(u"next"_s)->isEnabled());
}

TEST_F(StaffWindowsTest, BackToSettingsRestoresThePairsAndShowsTheListAgain) {
    addExperienceStaff();
    const WorkingData before = session.work();
    GijyutuResultWindow* result = staffResult();
    ASSERT_NE(result, nullptr);
    result->backToSettings();
    QApplication::processEvents();
    EXPECT_TRUE(session.work() == before);
    GijyutuSimWindow* input = staff->inputWindow();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->page(), 2);
    EXPECT_FALSE(input->parentWidget()->isHidden());
    // A new result from there opens a fresh window.
    ASSERT_TRUE(input->showResult());
    EXPECT_NE(staff->resultWindow(), nullptr);

    // The list and the chosen No. are the simulation's records: a restore keeps the list the input
    // window shows, and the result and its log follow another row.
    const std::vector<GijyutuComboData> combos = session.simulation().GijyutuSimCombos;
    ASSERT_GE(combos.size(), 2u);
    EXPECT_EQ(session.simulation().GijyutuSimSelNo, 1);
    staff->resultWindow()->backToSettings();
    QApplication::processEvents();
    EXPECT_EQ(session.simulation().GijyutuSimCombos, combos);
    input->selectCombo(2);
    ASSERT_TRUE(input->showResult());
    EXPECT_EQ(session.simulation().GijyutuSimSelNo, 2);
    ASSERT_TRUE(staff->resultWindow()->Sel_Optimum());
    EXPECT_TRUE(logText().contains(u"選択No.：2"_s)) << logText().toStdString();
}

TEST_F(StaffWindowsTest, ApplyingTheStaffResultKeepsThePairsAndLogsOneLinePerTrade) {
    addExperienceStaff();
    const SummaryFigures statements = session.work().WorkSummary;
    GijyutuResultWindow* result = staffResult();
    ASSERT_NE(result, nullptr);
    const WorkingData previewed = session.work();
    // Cancel leaves the window open with the new pairs still in the roster.
    recorder.queueAnswer(Answer::Cancel);
    EXPECT_FALSE(result->Sel_Optimum());
    EXPECT_EQ(staff->resultWindow(), result);
    EXPECT_TRUE(session.work().GijyutuList == previewed.GijyutuList);

    recorder.clear();
    ASSERT_TRUE(result->Sel_Optimum());
    QApplication::processEvents();
    ASSERT_GE(recorder.count(), 1u);
    EXPECT_EQ(recorder.requests()[0].text, u"選択されている結果で業種コードを変更します。よろしいですか？"_s);
    EXPECT_EQ(staff->resultWindow(), nullptr);
    EXPECT_FALSE(session.isPreviewing());
    EXPECT_TRUE(session.isDirty());
    EXPECT_TRUE(session.simulation().SimHistoryExists);
    EXPECT_TRUE(session.work().GijyutuList == previewed.GijyutuList)
        << "the kept pairs are the previewed ones";
    EXPECT_EQ(session.work().WorkSummary, statements) << "no statement figure moves";
    const QString log = logText();
    EXPECT_TRUE(log.contains(u"技術職員"_s)) << log.toStdString();
    EXPECT_TRUE(log.contains(u"選択No.：1"_s)) << log.toStdString();
    EXPECT_EQ(log.count(u"業種："_s), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(u"業種：建築一式"_s)) << log.toStdString();
}

TEST_F(StaffWindowsTest, TheEmployeeLimitsStayBetweenTheTechnicalStaffAndTheMaximum) {
    SimInputWindow* input = openSyokuin();
    ASSERT_NE(input, nullptr);
    auto* panel = input->findChild<SyokuinLimitPanel*>();
    ASSERT_NE(panel, nullptr);
    const SyokuinSimSetData& set = session.simulation().SyokuinSimSet;
    const std::int32_t technical = panel->technicalStaff();
    ASSERT_GT(technical, 0);
    QLineEdit* lower = panel->limitBox(0);
    QLineEdit* upper = panel->limitBox(1);
    lower->setText(QString::number(technical - 1));
    panel->commitInput();
    EXPECT_EQ(set.Lower, technical) << "a typed limit below the technical staff becomes that count";
    QTest::keyClick(lower, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(set.Lower, technical) << "the keypad minus stops at it too";
    upper->setText(u"999999"_s);
    panel->commitInput();
    EXPECT_EQ(upper->text(), u"999,999"_s);
    QTest::keyClick(upper, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(set.Upper, 999999);
    EXPECT_EQ(upper->text(), u"999999"_s);

    // 501 counts are refused with the message; 500 are accepted.
    lower->setText(u"100"_s);
    upper->setText(u"600"_s);
    recorder.clear();
    EXPECT_FALSE(input->StartSimulation());
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"件数が多すぎます。501件\n500件以内にして下さい。"_s);
    EXPECT_EQ(windows->resultWindow(), nullptr);
    upper->setText(u"599"_s);
    EXPECT_TRUE(input->StartSimulation()) << "a limit still being typed counts at the start";
    ASSERT_NE(windows->resultWindow(), nullptr);
    EXPECT_EQ(windows->resultWindow()->cases().rowCount(), 500);
}

// The limits the window opens with show as a box that was left shows them, with separators; the
// box entered shows its count without them, for typing over.
TEST_F(StaffWindowsTest, TheLimitsOfTheLoadShowWithSeparators) {
    session.applyUnmarked([](ReviewModel& m, SimulationState&) { m.work.SyokuinCount = {2000, 2600}; });
    SimInputWindow* input = openSyokuin();
    ASSERT_NE(input, nullptr);
    auto* panel = input->findChild<SyokuinLimitPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->limitBox(0)->text(), u"2,000"_s);
    EXPECT_EQ(panel->limitBox(1)->text(), u"2,000"_s);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    panel->limitBox(1)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(panel->limitBox(1)->text(), u"2000"_s);
}

// After おまかせ the boxes show the two automatic limits as plain counts, without separators,
// also where the counts run into thousands (2,000 construction employees: 2000 to 2400).
TEST_F(StaffWindowsTest, TheAutomaticLimitsShowWithoutSeparators) {
    session.applyUnmarked([](ReviewModel& m, SimulationState&) { m.work.SyokuinCount = {2000, 2600}; });
    SimInputWindow* input = openSyokuin();
    ASSERT_NE(input, nullptr);
    auto* panel = input->findChild<SyokuinLimitPanel*>();
    ASSERT_NE(panel, nullptr);
    recorder.clear();
    tool(input, "auto")->trigger();
    ASSERT_NE(windows->resultWindow(), nullptr)
        << (recorder.count() > 0 ? recorder.last().text.toStdString() : "");
    EXPECT_EQ(session.simulation().SyokuinSimSet.Lower, 2000);
    EXPECT_EQ(session.simulation().SyokuinSimSet.Upper, 2400);
    EXPECT_EQ(panel->limitBox(0)->text(), u"2000"_s);
    EXPECT_EQ(panel->limitBox(1)->text(), u"2400"_s);
}

TEST_F(StaffWindowsTest, TheAutomaticEmployeeRangeOf123RunsAndTheResultPreviewsAndRestores) {
    session.applyUnmarked([](ReviewModel& m, SimulationState&) { m.work.SyokuinCount = {123, 130}; });
    SimInputWindow* input = openSyokuin();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->startAutomatic());
    const SyokuinSimSetData& set = session.simulation().SyokuinSimSet;
    EXPECT_EQ(set.Lower, 123);
    EXPECT_EQ(set.Upper, 147);
    auto* panel = input->findChild<SyokuinLimitPanel*>();
    EXPECT_EQ(panel->limitBox(1)->text(), u"147"_s);
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->windowTitle(), u"職員数（建設業従事）シミュレーション　－　結果の表示"_s);
    GridModel* grid = result->gridModel();
    QStringList headings;
    for (int c = 0; c < grid->columnCount(); ++c)
        headings << grid->cellText(0, c);
    EXPECT_EQ(headings.mid(0, 5), (QStringList{u"順位"_s, u"職員数(建設業従事)(人)"_s, u"増減数(人)"_s,
                                               u"評点(0.1X2)"_s, u"P点"_s}));
    EXPECT_EQ(grid->cellText(1, 0), u"現在値"_s);
    EXPECT_EQ(grid->cellText(1, 1), u"123"_s);
    // The first applied trade's P shows at once, in every row.
    EXPECT_EQ(result->tradeList()->currentText(), u"土木一式"_s);
    EXPECT_FALSE(grid->cellText(1, 4).isEmpty());
    EXPECT_FALSE(grid->cellText(grid->rowCount() - 1, 4).isEmpty());
    ASSERT_GT(set.CurRank, 0);
    EXPECT_EQ(result->messageText(),
              u"現在値：%1位  %2点"_s.arg(set.CurRank).arg(std::llround(set.CurScore)));

    // The report prints P from the window's own column.
    main->router().dispatch(u"IDM_PREVIEW"_s);
    auto* reports = main->findChild<SimReportWindows*>();
    ASSERT_NE(reports, nullptr);
    ASSERT_NE(reports->preview(), nullptr);
    const SimReportSource* shown = ShownReport(*reports);
    ASSERT_NE(shown, nullptr);
    const SimReportSource& source = *shown;
    ASSERT_EQ(source.kind(), SimKinds::Syokuin);
    ReportPage laid;
    source.layout()->layoutPage(laid, 1, source.context());
    const QString firstP = grid->cellText(2, 4);
    const QString firstRank = grid->cellText(2, 0);
    bool printed = false;
    for (std::size_t t = 0; t + 4 < laid.texts.size(); ++t)
        printed = printed || (laid.texts[t].text == firstRank && laid.texts[t + 4].text == firstP);
    EXPECT_TRUE(printed) << firstRank.toStdString() << " " << firstP.toStdString();
    reports->preview()->close();
    QApplication::processEvents();

    // A case with 3 more employees moves both counts; closing puts them back.
    const std::int32_t total = session.work().SyokuinCount[1];
    int row = -1;
    for (int r = 0; r < result->cases().rowCount(); ++r)
        if (session.simulation()
                .SyokuinSimCases[static_cast<std::size_t>(result->cases().caseOfRow(r))]
                .Delta == 3)
            row = r;
    ASSERT_GE(row, 0);
    result->selectRow(row);
    EXPECT_EQ(session.work().SyokuinCount[0], 126);
    EXPECT_EQ(session.work().SyokuinCount[1], total + 3);
    result->closeWindow();
    QApplication::processEvents();
    EXPECT_EQ(session.work().SyokuinCount[0], 123);
    EXPECT_EQ(session.work().SyokuinCount[1], total);
    EXPECT_EQ(windows->inputWindow(), nullptr);
}

TEST_F(StaffWindowsTest, ApplyingAnEmployeeCaseKeepsBothCountsAndLogsIt) {
    SimInputWindow* input = openSyokuin();
    ASSERT_NE(input, nullptr);
    auto* panel = input->findChild<SyokuinLimitPanel*>();
    panel->limitBox(0)->setText(u"45"_s);
    panel->limitBox(1)->setText(u"45"_s);
    ASSERT_TRUE(input->StartSimulation());
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->messageText(), u"現在値：無し"_s) << "limits without the current count";
    EXPECT_EQ(session.simulation().SyokuinSimSet.CurRank, 0);
    const SummaryFigures statements = session.work().WorkSummary;
    ASSERT_TRUE(result->Sel_Optimum());
    QApplication::processEvents();
    EXPECT_EQ(session.work().SyokuinCount, (std::array<std::int32_t, 2>{45, 45}));
    EXPECT_EQ(session.work().WorkSummary, statements);
    EXPECT_TRUE(session.isDirty());
    const QString log = logText();
    EXPECT_TRUE(log.contains(u"適用職員数：45"_s)) << log.toStdString();
    EXPECT_TRUE(log.contains(u"増減数：-3"_s)) << log.toStdString();
}

// The employee-count result's first columns hold their headings on one line: the rank column as
// wide as 「現在値」, the count, change and score columns as their headings, each with 100 twips
// to spare (narrower, 「職員数(建設業従事)(人)」 and 「評点(0.1X2)」 broke onto two lines).
TEST_F(StaffWindowsTest, TheEmployeeResultColumnsAreTheirHeadingsAndAHundredTwipsWide) {
    main->resize(1366, 768);
    main->show();
    SimInputWindow* input = openSyokuin();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->startAutomatic());
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    GridView* view = result->findChild<GridView*>(u"faData"_s);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 5000));
    const GridModel* grid = result->gridModel();
    const int room = TwipsToPixels(100, view->logicalDpiX());
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const std::pair<int, QString> columns[] = {
        {0, u"現在値"_s}, {1, u"職員数(建設業従事)(人)"_s}, {2, u"増減数(人)"_s}, {3, u"評点(0.1X2)"_s}};
    for (const auto& [column, text] : columns) {
        SCOPED_TRACE(text.toStdString());
        if (column > 0) {
            ASSERT_EQ(grid->cellText(0, column), text);
        }
        const QVariant own = grid->index(0, column).data(Qt::FontRole);
        const int advance =
            QFontMetrics(own.isValid() ? own.value<QFont>() : view->font()).horizontalAdvance(text);
        EXPECT_GE(view->columnWidth(column), advance + room);
        EXPECT_GE(view->columnWidth(column), advance + margins) << "not on one line";
    }
    // Column 4, P, keeps its 750 twips.
    EXPECT_NEAR(view->columnWidth(4), TwipsToPixels(750, view->logicalDpiX()), 1);
}

// With NV_SCREENSHOT_DIR set, the input and result windows of both simulations are kept in its
// "simulations" folder.
TEST_F(StaffWindowsTest, InputAndResultWindowsDrawInTheMainWindow) {
    const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
    main->resize(1366, 768);
    main->show();
    const auto keep = [&](const char* name) {
        QApplication::processEvents();
        const QImage picture = main->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        if (!folder.isEmpty()) {
            EXPECT_TRUE(picture.save(u"%1/simulations/%2.png"_s.arg(folder, QString::fromLatin1(name))));
        }
    };
    addExperienceStaff();
    GijyutuSimWindow* input = openStaff();
    ASSERT_NE(input, nullptr);
    input->tradeList()->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    input->chooseSelected();
    input->tradeList()->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
    input->chooseSelected();
    keep("gijyutu-input");
    ASSERT_TRUE(input->next());
    keep("gijyutu-combinations");
    ASSERT_TRUE(input->showResult());
    keep("gijyutu-result");
    staff->resultWindow()->closeWindow();
    QApplication::processEvents();

    SimInputWindow* syokuin = openSyokuin();
    ASSERT_NE(syokuin, nullptr);
    keep("syokuin-input");
    ASSERT_TRUE(syokuin->startAutomatic());
    keep("syokuin-result");
    windows->resultWindow()->closeWindow();
    QApplication::processEvents();
}
