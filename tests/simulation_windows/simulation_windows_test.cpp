#include "simulation_windows/simulation_windows.h"

#include "app/composition_root.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/print/preview_window.h"
#include "frame/session/session.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "platform/text_codec.h"
#include "reports/pages/balance_pl_reports.h"
#include "reports/print/sim_report_source.h"
#include "reports/windows/sim_report_windows.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/financial/balance_sheet/balance_sheet.h"
#include "simulation/financial/profit_loss/profit_loss_simulation.h"
#include "simulation/models/definition_files.h"
#include "simulation/models/families/families.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

QString pageText(const PageGrid& page) {
    QString text;
    for (int r = 0; r < page.rows(); ++r)
        for (int c = 0; c < page.columns(); ++c)
            text += page.text(r, c) + u'\t';
    return text;
}

class SimulationWindowsTest : public test::SampleSimulationWindows {
protected:
    static void expectSameCases(const SimulationState& a, const SimulationState& b, std::int32_t kind) {
        if (kind == SimKinds::Soneki) {
            ASSERT_EQ(a.SonekiSimSet.Count, b.SonekiSimSet.Count);
            for (std::int32_t c = 0; c < a.SonekiSimSet.Count; ++c) {
                EXPECT_EQ(a.SonekiSimCases[c].Score, b.SonekiSimCases[c].Score) << c;
                EXPECT_EQ(a.SonekiSimCases[c].Delta, b.SonekiSimCases[c].Delta) << c;
                EXPECT_EQ(a.SonekiSimCases[c].TaxDelta, b.SonekiSimCases[c].TaxDelta) << c;
            }
        } else {
            ASSERT_EQ(a.TaisyakuSimSet.Count, b.TaisyakuSimSet.Count);
            for (std::int32_t c = 0; c < a.TaisyakuSimSet.Count; ++c) {
                EXPECT_EQ(a.TaisyakuSimCases[c].Score, b.TaisyakuSimCases[c].Score) << c;
                EXPECT_EQ(a.TaisyakuSimCases[c].Delta, b.TaisyakuSimCases[c].Delta) << c;
            }
        }
    }
};

} // namespace

TEST_F(SimulationWindowsTest, TheSimulationCommandsOfTheRegisteredFamiliesAreOn) {
    for (int kind : {SimKinds::Taisyaku, SimKinds::Soneki})
        EXPECT_TRUE(main->router().isAvailable(u"IDM_SIMULATION%1"_s.arg(kind + 1))) << kind;
    SimInputWindow* input = openInput(SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->windowTitle(), u"損益計算書シミュレーション　－　増減金額の設定"_s);
    ASSERT_EQ(input->catalogue().tabs.size(), 2u);
    EXPECT_EQ(input->catalogue().tabs[0].size(), 9u);
    EXPECT_EQ(input->catalogue().tabs[1].size(), 3u);
    EXPECT_FALSE(input->explanationText().isEmpty());
    // The general sub-simulation of the second tab has no automatic limits.
    input->selectDefinition(1, 0);
    EXPECT_FALSE(input->automaticEnabled());
    EXPECT_EQ(input->choice().variant, 1);
    input->selectDefinition(1, 2);
    EXPECT_TRUE(input->automaticEnabled());
    EXPECT_EQ(input->choice().key, u"s1002"_s);
}

static SimFamily ProfitLossFamilyWithReport() {
    SimFamily family = ProfitLossFamily();
    family.report.make = MakeBalancePlReport;
    return family;
}

// A family lacking a required part or its report is refused with a message naming what it lacks,
// and the family registered before stays.
TEST_F(SimulationWindowsTest, AnIncompleteFamilyIsRefusedWithAMessageAndChangesNothing) {
    const SimFamily* before = windows->family(SimKinds::Soneki);
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(before->report.make);
    struct Case {
        const char* name;
        std::function<void(SimFamily&)> takeAway;
        QString lacks;
    };
    const Case cases[] = {
        {"no run", [](SimFamily& f) { f.core.run = nullptr; }, u"core.run"_s},
        {"no report", [](SimFamily& f) { f.report.make = nullptr; }, u"report.make"_s},
    };
    for (const Case& c : cases) {
        SimFamily incomplete = *before;
        c.takeAway(incomplete);
        recorder.clear();
        EXPECT_FALSE(windows->addFamily(incomplete)) << c.name;
        ASSERT_EQ(recorder.count(), 1u) << c.name;
        EXPECT_EQ(recorder.last().icon, MessageIcon::Critical) << c.name;
        EXPECT_TRUE(recorder.last().text.contains(u"損益計算書シミュレーション"_s)) << c.name;
        EXPECT_TRUE(recorder.last().text.contains(c.lacks)) << c.name;
        EXPECT_EQ(windows->family(SimKinds::Soneki), before) << c.name;
        EXPECT_TRUE(windows->family(SimKinds::Soneki)->core.run) << c.name;
    }
    // A complete family is taken without a word, and its command opens its window.
    recorder.clear();
    EXPECT_TRUE(windows->addFamily(ProfitLossFamilyWithReport()));
    EXPECT_EQ(recorder.count(), 0u);
    ASSERT_NE(openInput(SimKinds::Soneki), nullptr);
    EXPECT_EQ(windows->inputWindow()->windowTitle(), u"損益計算書シミュレーション　－　増減金額の設定"_s);
}

// "より詳しく" of the full-automatic result hands a sub-simulation's key to the next start: the
// balance-sheet and profit-and-loss windows open on it, every other window on its first one, and
// the key serves that one start only.
// On the smallest screen the lists of sub-simulations show every name whole.
TEST_F(SimulationWindowsTest, TheSubSimulationListsShowWholeNames) {
    main->resize(1366, 768);
    main->show();
    for (const std::int32_t kind : {SimKinds::Soneki, SimKinds::Taisyaku}) {
        SCOPED_TRACE(kind);
        SimInputWindow* input = openInput(kind);
        ASSERT_NE(input, nullptr);
        QApplication::processEvents();
        auto* tabs = input->findChild<QTabBar*>(u"tabSim"_s);
        ASSERT_NE(tabs, nullptr);
        for (int tab = 0; tab < std::max(1, tabs->count()); ++tab) {
            if (tabs->count() > 0)
                tabs->setCurrentIndex(tab);
            QApplication::processEvents();
            int shown = 0;
            for (QListWidget* list : input->findChildren<QListWidget*>()) {
                if (!list->isVisible())
                    continue;
                ++shown;
                for (int r = 0; r < list->count(); ++r)
                    EXPECT_LE(list->sizeHintForIndex(list->model()->index(r, 0)).width(),
                              list->viewport()->width())
                        << list->item(r)->text().toStdString();
            }
            EXPECT_EQ(shown, 1) << tab;
        }
        windows->closeAll();
        QApplication::processEvents();
    }
}

// Narrowed by the bar below the width its tabs need side by side, the profit and loss's groups
// are a drop-down that chooses the group's list as the tab did; widened again, the tabs come back
// with the group chosen.
TEST_F(SimulationWindowsTest, TheNarrowedGroupsChooseTheirListFromADropDown) {
    main->resize(1366, 768);
    main->show();
    SimInputWindow* input = openInput(SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    auto* tabs = input->findChild<QTabBar*>(u"tabSim"_s);
    auto* choice = input->findChild<QComboBox*>(u"cboSim"_s);
    auto* split = input->findChild<QSplitter*>(u"splitVertical"_s);
    ASSERT_TRUE(tabs != nullptr && choice != nullptr && split != nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabs->isVisible(); }));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_FALSE(choice->isVisible());
    ASSERT_EQ(tabs->currentIndex(), 0);
    // The bar as far left as it goes: narrower than the two tabs at their least.
    split->setSizes({1, 4000});
    ASSERT_TRUE(QTest::qWaitFor([&] { return choice->isVisible(); }));
    EXPECT_LT(split->widget(0)->width(), tabs->minimumSizeHint().width());
    EXPECT_FALSE(tabs->isVisible());
    ASSERT_EQ(choice->count(), 2);
    EXPECT_EQ(choice->itemText(1), tabs->tabText(1));
    choice->setCurrentIndex(1);
    auto* first = input->findChild<QListWidget*>(u"lvMenu0"_s);
    auto* second = input->findChild<QListWidget*>(u"lvMenu1"_s);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second->isVisible() && !first->isVisible(); }));
    EXPECT_EQ(input->currentTab(), 1);
    split->setSizes({600, 600});
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabs->isVisible(); }));
    EXPECT_FALSE(choice->isVisible());
    EXPECT_EQ(tabs->currentIndex(), 1);
}

TEST_F(SimulationWindowsTest, AHandedKeyOpensItsSubSimulationOnceAndOnlyInItsFamily) {
    struct Case {
        std::int32_t kind;
        QString key;
        int tab;
        int position;
        QString opened; // the key in force after the handed start
        QString first;  // the key of a plain start
    };
    const Case cases[] = {
        {SimKinds::Taisyaku, u"t0003"_s, 0, 3, u"t0003"_s, u"t0000"_s},
        {SimKinds::Taisyaku, u"t0016"_s, 0, 16, u"t0016"_s, u"t0000"_s},
        {SimKinds::Soneki, u"s0003"_s, 0, 2, u"s0003"_s, u"s0001"_s},
        {SimKinds::Soneki, u"s1001"_s, 1, 1, u"s1001"_s, u"s0001"_s},
        {SimKinds::Soneki, u"s1002"_s, 1, 2, u"s1002"_s, u"s0001"_s},
        // A key without a definition file leaves the first one.
        {SimKinds::Taisyaku, u"t0099"_s, 0, 0, u"t0000"_s, u"t0000"_s},
        // A key of another family is not this window's.
        {SimKinds::Soneki, u"t0003"_s, 0, 0, u"s0001"_s, u"s0001"_s},
        // The appropriation has definition files too but ignores the handed key.
        {SimKinds::Rieki, u"r0002"_s, 0, 0, u"r0001"_s, u"r0001"_s},
    };
    for (const Case& c : cases) {
        const std::string what = c.key.toStdString() + " in " + std::to_string(c.kind);
        windows->openHanded(c.kind, c.key);
        SimInputWindow* input = windows->inputWindow();
        ASSERT_NE(input, nullptr) << what;
        EXPECT_FALSE(windows->hasHandedKey()) << what;
        EXPECT_EQ(input->choice().key, c.opened) << what;
        EXPECT_EQ(input->currentTab(), c.tab) << what;
        EXPECT_EQ(input->currentPosition(), c.position) << what;
        // The list and the tab show the choice, and the list of the other tab is put away.
        auto* tabs = input->findChild<QTabBar*>(u"tabSim"_s);
        ASSERT_NE(tabs, nullptr);
        if (tabs->count() > 1) {
            EXPECT_EQ(tabs->currentIndex(), c.tab) << what;
        }
        auto* list = input->findChild<QListWidget*>(u"lvMenu%1"_s.arg(c.tab));
        ASSERT_NE(list, nullptr) << what;
        EXPECT_EQ(list->currentRow(), c.position) << what;
        EXPECT_FALSE(list->isHidden()) << what;
        if (auto* other = input->findChild<QListWidget*>(u"lvMenu%1"_s.arg(1 - c.tab))) {
            EXPECT_TRUE(other->isHidden()) << what;
        }
        main->closeChild(input);
        QApplication::processEvents();
        ASSERT_EQ(windows->inputWindow(), nullptr) << what;

        // A plain start afterwards opens on the first sub-simulation.
        input = openInput(c.kind);
        ASSERT_NE(input, nullptr) << what;
        EXPECT_EQ(input->choice().key, c.first) << what;
        EXPECT_EQ(input->currentTab(), 0) << what;
        main->closeChild(input);
        QApplication::processEvents();
    }
}

// A handed start drops its key also when the window it opens does not take it and when the
// window was open already (it is only brought to the front, keeping its choice).
TEST_F(SimulationWindowsTest, TheStartClearsAHandedKeyThatNoWindowTook) {
    SimInputWindow* input = openInput(SimKinds::Taisyaku);
    ASSERT_NE(input, nullptr);
    input->selectDefinition(0, 5);
    windows->openHanded(SimKinds::Taisyaku, u"t0003"_s);
    EXPECT_EQ(windows->inputWindow(), input);
    EXPECT_EQ(input->currentPosition(), 5);
    EXPECT_FALSE(windows->hasHandedKey());

    windows->openHanded(SimKinds::Saimu, u"t0003"_s);
    ASSERT_NE(windows->inputWindow(), nullptr);
    EXPECT_EQ(windows->inputWindow()->family().kind, SimKinds::Saimu);
    EXPECT_FALSE(windows->hasHandedKey());
    // Neither does the key linger for the next balance-sheet window.
    main->closeChild(windows->inputWindow());
    main->closeChild(input);
    QApplication::processEvents();
    input = openInput(SimKinds::Taisyaku);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->currentPosition(), 0);
}

TEST_F(SimulationWindowsTest, ProfitLossRunPreviewApplyAndTheEngineAgree) {
    SimInputWindow* input = openInput(SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    input->selectDefinition(1, 0);
    input->setStepText(u"1000"_s);
    setLimit(input, 1, SimLimitSheet::UpperColumn, 2000);  // 完成工事高
    setLimit(input, 6, SimLimitSheet::LowerColumn, -1000); // 販売費及び一般管理費
    // The direct engine run on the same settings.
    SimulationState direct = session.simulation();
    direct.SimComboCount = 6;
    RunSettings settings;
    settings.variant = 1;
    ASSERT_EQ(RunSonekiSimulation(session.model(), direct, settings), RunVerdict::Shown);

    const WorkingData workBefore = session.work();
    ASSERT_TRUE(input->StartSimulation());
    EXPECT_EQ(input->searchedCount(), 6);
    EXPECT_EQ(input->keptCount(), 6);
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    expectSameCases(session.simulation(), direct, SimKinds::Soneki);
    EXPECT_EQ(result->cases().rowCount(), 6);
    EXPECT_TRUE(session.simulation().SimKekkaOpen);
    EXPECT_EQ(session.simulation().SimKind, SimKinds::Soneki);
    // The first applied trade is chosen at once: the P column is filled.
    EXPECT_EQ(result->tradeList()->currentIndex(), 0);
    EXPECT_FALSE(result->cases().currentPText().isEmpty());
    // The first row is previewed.
    EXPECT_EQ(result->selectedRow(), 0);
    EXPECT_TRUE(session.isPreviewing());
    EXPECT_FALSE(session.isDirty());
    // The preview is on and shows this kind's report; the report prints from there, the direct
    // print is off.
    EXPECT_FALSE(main->tools().action(u"IDM_PRINT"_s)->isEnabled());
    EXPECT_TRUE(main->tools().action(u"IDM_PREVIEW"_s)->isEnabled());
    main->router().dispatch(u"IDM_PREVIEW"_s);
    auto* reports = main->findChild<SimReportWindows*>();
    ASSERT_NE(reports, nullptr);
    ASSERT_NE(reports->preview(), nullptr);
    const auto* report = dynamic_cast<const SimReportSource*>(&reports->preview()->source());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->kindOfPage(1), SimKinds::Soneki);
    ASSERT_NE(report->layout(), nullptr); // the profit-and-loss report, never a blank page
    EXPECT_EQ(report->layout()->kind(), SimKinds::Soneki);
    reports->preview()->close();
    // The variant's tax column and filter.
    EXPECT_TRUE(result->cases().hasTax());
    EXPECT_TRUE(result->filterBox()->isVisibleTo(result));
}

TEST_F(SimulationWindowsTest, ClosingWithoutApplyLeavesTheDataExactlyAsBefore) {
    for (std::int32_t kind : {SimKinds::Soneki, SimKinds::Taisyaku}) {
        const WorkingData workBefore = session.work();
        const ZeigakuSheetData sheetBefore = session.model().ZeigakuSheet;
        const bool dirtyBefore = session.isDirty();
        SimInputWindow* input = openInput(kind);
        ASSERT_NE(input, nullptr);
        if (kind == SimKinds::Soneki)
            input->selectDefinition(1, 0);
        input->setStepText(u"1000"_s);
        setLimit(input, 1, SimLimitSheet::UpperColumn, 2000);
        if (kind == SimKinds::Taisyaku)
            setLimit(input, 11, SimLimitSheet::UpperColumn, 2000); // 短期借入金 balances cash
        ASSERT_TRUE(input->StartSimulation()) << kind;
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        // A row that changes something (not the unchanged data's).
        result->selectRow(result->cases().currentRank() == 1 ? 1 : 0);
        EXPECT_FALSE(session.work() == workBefore) << "the preview shows the case " << kind;
        result->closeWindow();
        QApplication::processEvents();
        EXPECT_EQ(windows->resultWindow(), nullptr);
        EXPECT_EQ(windows->inputWindow(), nullptr);
        EXPECT_TRUE(session.work() == workBefore) << kind;
        EXPECT_TRUE(session.model().ZeigakuSheet == sheetBefore) << kind;
        EXPECT_EQ(session.isDirty(), dirtyBefore);
        EXPECT_FALSE(session.isPreviewing());
        EXPECT_FALSE(session.simulation().SimKekkaOpen);
        // A run was made, applied or not (the input checks read it).
        EXPECT_TRUE(session.simulation().SimRunDone);
    }
}

TEST_F(SimulationWindowsTest, APreviewedCaseReachesTheOpenResultNoticeAndAnApplyKeepsIt) {
    // The notice without its input checks (their dialogs are the notice's own tests' business).
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
    ASSERT_NE(notice, nullptr);
    QApplication::processEvents();
    const QString yBefore = pageText(notice->pages().y);
    const Decimal taxBefore = RecordAmount(session.model().ZeigakuSheet.TaxTotal);

    SimInputWindow* input = openInput(SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    input->selectDefinition(1, 0);
    input->setStepText(u"5000"_s);
    setLimit(input, 1, SimLimitSheet::UpperColumn, 10000); // 完成工事高 up: profit and tax rise
    ASSERT_TRUE(input->StartSimulation());
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->cases().rowCount(), 3);
    // The row of the largest change.
    int row = -1;
    for (int r = 0; r < 3; ++r)
        if (result->cases().itemText(r, 0) == u"+10,000"_s)
            row = r;
    ASSERT_GE(row, 0);
    result->selectRow(row);
    QApplication::processEvents();
    EXPECT_NE(pageText(notice->pages().y), yBefore) << "the notice shows the previewed case";
    EXPECT_EQ(result->selectionText(), u"現在選択：%1位"_s.arg(result->cases().caseOfRow(row) + 1));
    EXPECT_FALSE(session.isDirty());

    const std::int64_t c = result->cases().caseOfRow(row);
    const SonekiSimCaseData kept = session.simulation().SonekiSimCases[static_cast<std::size_t>(c)];
    recorder.clear();
    ASSERT_TRUE(result->Sel_Optimum());
    ASSERT_GE(recorder.count(), 1u);
    EXPECT_EQ(recorder.requests()[0].text,
              u"第%1位の結果で現在のデータを変更します。よろしいですか？"_s.arg(c + 1));
    QApplication::processEvents();
    EXPECT_EQ(windows->resultWindow(), nullptr);
    EXPECT_EQ(windows->inputWindow(), nullptr);
    EXPECT_TRUE(session.isDirty());
    EXPECT_TRUE(session.simulation().SimHistoryExists);
    EXPECT_FALSE(session.isPreviewing());
    // The tax sheet follows the kept profit.
    EXPECT_NE(RecordAmount(session.model().ZeigakuSheet.TaxTotal), taxBefore);
    EXPECT_EQ(RecordAmount(kept.Delta[0]), Decimal(10000));
    // The log entry.
    QFile log(SimLogPath(SimLogFile::Main));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = DecodeCp932(log.readAll());
    EXPECT_TRUE(text.contains(u"損益計算書"_s));
    EXPECT_TRUE(text.contains(u"シミュレーション名：損益計算書シミュレーション（汎用）"_s));
    EXPECT_TRUE(text.contains(u"増減額：10,000"_s));
    QApplication::processEvents();
    // The notice went with the result window; opened again it shows the kept case.
    EXPECT_EQ(main->childOfKind(u"Kekka"_s), nullptr);
    ResultWindow* again = main->findChild<ResultNoticeService*>()->show();
    ASSERT_NE(again, nullptr);
    QApplication::processEvents();
    EXPECT_NE(pageText(again->pages().y), yBefore) << "the kept case stays";
}

TEST_F(SimulationWindowsTest, BalanceSheetRunMatchesTheEngineAndReturnsToTheSettings) {
    SimInputWindow* input = openInput(SimKinds::Taisyaku);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->catalogue().tabs[0].size(), 17u);
    EXPECT_FALSE(input->automaticEnabled()); // the general sub-simulation
    // The sub-simulations 7, 9 and 10 have no automatic limits either; the others have.
    for (int position : {7, 9, 10}) {
        input->selectDefinition(0, position);
        EXPECT_FALSE(input->automaticEnabled()) << position;
    }
    input->selectDefinition(0, 16);
    EXPECT_TRUE(input->automaticEnabled());
    EXPECT_EQ(input->choice().key, u"t0016"_s);
    input->selectDefinition(0, 0);
    input->setStepText(u"1000"_s);
    setLimit(input, 1, SimLimitSheet::UpperColumn, 2000);  // 現金預金
    setLimit(input, 11, SimLimitSheet::UpperColumn, 2000); // 短期借入金
    SimulationState direct = session.simulation();
    ASSERT_TRUE(input->sheet().start(session.model(), input->choice()).ok);
    direct.TaisyakuSimSet = session.simulation().TaisyakuSimSet;
    direct.SimComboCount = session.simulation().SimComboCount;
    RunSettings settings;
    settings.variant = 0;
    ASSERT_EQ(RunTaisyakuSimulation(session.model(), direct, settings), RunVerdict::Shown);

    ASSERT_TRUE(input->StartSimulation());
    EXPECT_EQ(input->searchedCount(), 9);
    EXPECT_EQ(input->keptCount(), 3);
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    expectSameCases(session.simulation(), direct, SimKinds::Taisyaku);
    EXPECT_EQ(result->cases().rowCount(), 3);
    EXPECT_FALSE(result->filterBox()->isVisibleTo(result));
    // The unchanged data is among the cases.
    EXPECT_EQ(result->messageText(), u"現在値：%1位"_s.arg(session.simulation().TaisyakuSimSet.CurRank));
    // P for a trade: the current row and every case.
    if (result->tradeList()->count() > 0) {
        result->GyosyuIndex(result->tradeList()->itemData(0).toInt());
        EXPECT_FALSE(result->cases().currentPText().isEmpty());
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(session.simulation()
                          .TaisyakuSimCases[static_cast<std::size_t>(result->cases().caseOfRow(r))]
                          .P,
                      *result->cases().p(r));
    }
    // Copy puts the selection on the clipboard.
    result->fncCopyDat();
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    // "再設定": the input window shows again with its limits.
    result->backToSettings();
    QApplication::processEvents();
    EXPECT_EQ(windows->resultWindow(), nullptr);
    ASSERT_EQ(windows->inputWindow(), input);
    EXPECT_TRUE(input->isVisibleTo(main.get()) || input->parentWidget()->isVisible());
    EXPECT_EQ(RecordAmount(input->sheet().upper(1)) - RecordAmount(input->sheet().current(1)), Decimal(2000));
    EXPECT_FALSE(session.isPreviewing());
}

TEST_F(SimulationWindowsTest, TheFilterKeepsTheUnchangedProfitCases) {
    SimInputWindow* input = openInput(SimKinds::Soneki);
    input->selectDefinition(1, 0);
    input->setStepText(u"1000"_s);
    setLimit(input, 1, SimLimitSheet::UpperColumn, 1000); // 完成工事高 +1,000
    setLimit(input, 4, SimLimitSheet::UpperColumn, 1000); // 材料費 +1,000: the sum can stay 0
    ASSERT_TRUE(input->StartSimulation());
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->cases().rowCount(), 4);
    result->setFilter(true);
    const int unchanged = result->cases().rowCount();
    EXPECT_GE(unchanged, 1);
    EXPECT_LT(unchanged, 4);
    for (int r = 0; r < unchanged; ++r)
        EXPECT_TRUE(result->cases().rankText(r).startsWith(u'*'));
    EXPECT_EQ(session.simulation().SonekiSimSet.FilterCount, unchanged);
    result->setFilter(false);
    EXPECT_EQ(result->cases().rowCount(), 4);
}

TEST_F(SimulationWindowsTest, TheStartChecksShowTheirMessageAndRunNothing) {
    SimInputWindow* input = openInput(SimKinds::Taisyaku);
    // The bill-discounting sub-simulation: discounting more than the notes on hand.
    input->selectDefinition(0, 16);
    ASSERT_EQ(input->choice().variant, 1);
    input->setStepText(u"1"_s);
    const Decimal notes = RecordAmount(input->sheet().current(2));
    const Decimal discounted = RecordAmount(input->sheet().current(24));
    ASSERT_TRUE(
        input->editLimit(25, SimLimitSheet::UpperColumn, (discounted + notes + Decimal(1)).toString()));
    recorder.clear();
    EXPECT_FALSE(input->StartSimulation());
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text,
              u"受取手形割引高の手形割引高の現在値と上限の差が、受取手形の現在値を上回っています。"_s);
    EXPECT_EQ(windows->resultWindow(), nullptr);
}

// The step takes digits only and is typed without separators; Enter goes on to the grid unless the
// key before it is still down (an input-method composition being confirmed).  A limit's editor
// takes only as many digits as the row's limit can have, with the input method closed.
TEST_F(SimulationWindowsTest, TheStepAndTheLimitEditorTakeDigitsAndEnterMovesOnOnlyWhenNoKeyIsDown) {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    SimInputWindow* input = openInput(SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    input->selectDefinition(1, 0);
    input->setStepText(u"1000"_s);
    auto* step = input->findChild<QLineEdit*>(u"txtNumTani"_s);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->text(), u"1,000"_s);
    step->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(step->text(), u"1000"_s);
    EXPECT_EQ(step->selectedText(), u"1000"_s);

    step->clear();
    QTest::keyClicks(step, u"2a-5."_s);
    EXPECT_EQ(step->text(), u"25"_s);
    QTest::keyPress(step, Qt::Key_0);
    QTest::keyClick(step, Qt::Key_Return); // the 0 is still down: Enter stays
    EXPECT_TRUE(step->hasFocus());
    QTest::keyRelease(step, Qt::Key_0);
    QTest::keyClick(step, Qt::Key_Return);
    EXPECT_TRUE(input->grid()->hasFocus());
    EXPECT_EQ(step->text(), u"250"_s) << "leaving the field validates it";
    EXPECT_EQ(input->sheet().stepText(), u"250"_s);

    const QModelIndex upper = input->gridModel()->index(2, SimLimitSheet::UpperColumn); // 完成工事高
    ASSERT_TRUE(input->gridModel()->flags(upper) & Qt::ItemIsEditable);
    input->grid()->setCurrentIndex(upper);
    EXPECT_FALSE(input->grid()->testAttribute(Qt::WA_InputMethodEnabled)) << "on an editable limit too";
    input->grid()->edit(upper);
    auto* editor = input->grid()->findChild<QLineEdit*>(u"limitEditor"_s);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 10);
    EXPECT_FALSE(editor->testAttribute(Qt::WA_InputMethodEnabled));
    editor->clear();
    QTest::keyClicks(editor, u"12a-3,4"_s);
    EXPECT_EQ(editor->text(), u"1234"_s);
}

// The input and result windows of each family draw in the main window; with NV_SCREENSHOT_DIR set
// the pictures are kept there (the README's screenshots of the sample company).
TEST_F(SimulationWindowsTest, TheWindowsDrawInTheMainWindow) {
    main->resize(1366, 768); // the small laptop screen the program must fit
    main->show();
    const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
    const auto shoot = [&](const QString& name) {
        QApplication::processEvents();
        const QImage image = main->grab().toImage();
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        if (!folder.isEmpty()) {
            EXPECT_TRUE(image.save(folder + u"/simulations/"_s + name + u".png"_s));
        }
    };
    struct Limit {
        int row;
        int column;
        std::int64_t offset;
    };
    struct Shot {
        std::int32_t kind;
        QString name;
        int tab;
        int position;
        std::vector<Limit> limits;
    };
    const std::vector<Shot> shots = {
        {SimKinds::Soneki,
         u"soneki"_s,
         1,
         0,
         {{1, SimLimitSheet::UpperColumn, 3000},
          {4, SimLimitSheet::LowerColumn, -2000},
          {6, SimLimitSheet::LowerColumn, -2000}}},
        {SimKinds::Taisyaku,
         u"taisyaku"_s,
         0,
         13,
         {{1, SimLimitSheet::LowerColumn, -3000},
          {11, SimLimitSheet::LowerColumn, -3000},
          {14, SimLimitSheet::LowerColumn, -3000}}},
    };
    for (const Shot& shot : shots) {
        SimInputWindow* input = openInput(shot.kind);
        ASSERT_NE(input, nullptr);
        input->selectDefinition(shot.tab, shot.position);
        input->setStepText(u"1000"_s);
        for (const Limit& l : shot.limits)
            setLimit(input, l.row, l.column, l.offset);
        shoot(shot.name + u"-input"_s);
        ASSERT_TRUE(input->StartSimulation());
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        if (result->tradeList()->count() > 0)
            result->GyosyuIndex(result->tradeList()->itemData(0).toInt());
        result->selectRow(0);
        shoot(shot.name + u"-result"_s);
        result->closeWindow();
        QApplication::processEvents();
    }
}

TEST_F(SimulationWindowsTest, ClosingTheDataClosesTheSimulationWindows) {
    SimInputWindow* input = openInput(SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    input->selectDefinition(1, 0);
    input->setStepText(u"1000"_s);
    setLimit(input, 1, SimLimitSheet::UpperColumn, 1000);
    ASSERT_TRUE(input->StartSimulation());
    ASSERT_NE(windows->resultWindow(), nullptr);
    recorder.setDefaultAnswer(Answer::No); // end the simulation without saving
    EXPECT_TRUE(session.closeData());
    QApplication::processEvents();
    EXPECT_EQ(windows->resultWindow(), nullptr);
    EXPECT_EQ(windows->inputWindow(), nullptr);
    EXPECT_TRUE(main->workspace()->subWindowList().isEmpty());
}

namespace {

// One text as drawn: where it stands in the widget and what it says.
struct NarrowedDrawnText {
    QRectF box;
    QString text;
};

// A paint engine that keeps the texts handed to it, where they stand, and draws nothing.
class NarrowedTextRecorder : public QPaintEngine {
public:
    NarrowedTextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QTransform to = painter()->combinedTransform();
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts.push_back({to.mapRect(box), item.text()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<NarrowedDrawnText> texts;
};

class NarrowedRecordingDevice : public QPaintDevice {
public:
    explicit NarrowedRecordingDevice(const QWidget* widget) : m_widget(widget) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<NarrowedDrawnText>& texts() { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_widget->width();
        case PdmHeight:
            return m_widget->height();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_widget->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_widget->logicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    const QWidget* m_widget;
    mutable NarrowedTextRecorder m_engine;
};

// The texts `widget` draws, in its own coordinates.
std::vector<NarrowedDrawnText> NarrowedTextsDrawnBy(QWidget* widget) {
    NarrowedRecordingDevice device(widget);
    {
        QPainter painter(&device);
        widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return device.texts();
}

// What the user reads within `area` of the drawn texts: the pieces on its lines, left to right,
// the lines top to bottom.
QString ReadWithin(const std::vector<NarrowedDrawnText>& texts, const QRectF& area) {
    std::vector<NarrowedDrawnText> inside;
    for (const NarrowedDrawnText& t : texts)
        if (area.contains(t.box.center()))
            inside.push_back(t);
    std::sort(inside.begin(), inside.end(), [](const NarrowedDrawnText& a, const NarrowedDrawnText& b) {
        if (std::abs(a.box.center().y() - b.box.center().y()) > a.box.height() / 2)
            return a.box.center().y() < b.box.center().y();
        return a.box.left() < b.box.left();
    });
    QString read;
    for (const NarrowedDrawnText& t : inside)
        read += t.text;
    return read;
}

// Whether `shown` is `whole`, or a beginning of it of one character or more ended by "…".
bool IsWholeOrCut(const QString& shown, const QString& whole) {
    return shown == whole ||
           (shown.size() >= 2 && shown.endsWith(u'…') && whole.startsWith(shown.chopped(1)));
}

// The tip that shows after the mouse rests at `at` in `widget`.
QString TipAfterRestingAt(QWidget* widget, const QPoint& at) {
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    const bool shown = QTest::qWaitFor([] { return QToolTip::isVisible(); }, 1000);
    const QString tip = shown ? QToolTip::text() : QString();
    QToolTip::hideText();
    return tip;
}

// Drags the bar of `splitter` with the mouse as far left as it goes.
void DragSplitterBarLeft(QSplitter* splitter) {
    QSplitterHandle* bar = splitter->handle(1);
    const QPoint start = bar->rect().center();
    const QPoint end = start - QPoint(4000, 0);
    QMouseEvent press(QEvent::MouseButtonPress, start, bar->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent move(QEvent::MouseMove, end, bar->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, end, bar->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace

// The sub-simulations' list and the drop-down of their groups, with the vertical bar dragged as far
// left as it goes, read as the user reads them: every name in sight is whole or cut with "…" after
// a beginning of its own, within the part of the list in sight, and its tip shows it whole; the
// closed drop-down shows the chosen group whole, on lines of its own where it must, and its tip
// shows it too.  What is read is what the windows draw: the texts they hand their painter.
TEST_F(SimulationWindowsTest, AtTheBarsNarrowEndEveryNameAndTheChosenGroupCanBeRead) {
    main->resize(1366, 768);
    main->show();
    for (const std::int32_t kind : {SimKinds::Soneki, SimKinds::Taisyaku, SimKinds::Rieki}) {
        SCOPED_TRACE(kind);
        SimInputWindow* input = openInput(kind);
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return input->isVisible(); }));
        auto* split = input->findChild<QSplitter*>(u"splitVertical"_s);
        ASSERT_NE(split, nullptr);
        DragSplitterBarLeft(split);
        const QWidget* pane = split->widget(0);
        // Got there: the pane at the layout's 800 twips from the window's left.
        ASSERT_LE(pane->width(), input->logicalDpiX() * 800 / 1440 + 2);
        auto* tabs = input->findChild<QTabBar*>(u"tabSim"_s);
        auto* choice = input->findChild<QComboBox*>(u"cboSim"_s);
        ASSERT_TRUE(tabs != nullptr && choice != nullptr);
        const int groups = std::max(1, tabs->count());
        QStringList readGroups;
        for (int group = 0; group < groups; ++group) {
            SCOPED_TRACE("group " + std::to_string(group));
            if (tabs->count() > 1) {
                // Narrower than the tabs: the groups are a drop-down.
                ASSERT_TRUE(QTest::qWaitFor([&] { return choice->isVisible(); }));
                EXPECT_FALSE(tabs->isVisible());
                choice->setCurrentIndex(group);
                QApplication::processEvents();
                const QString caption = choice->itemText(group);
                const QString read = ReadWithin(NarrowedTextsDrawnBy(choice), QRectF(choice->rect()));
                EXPECT_TRUE(IsWholeOrCut(read, caption)) << "the drop-down reads 「" << read.toStdString()
                                                         << "」 for 「" << caption.toStdString() << "」";
                EXPECT_NE(read, u"…"_s);
                readGroups << read;
                EXPECT_EQ(TipAfterRestingAt(choice, choice->rect().center()), caption);
            }
            QListWidget* list = nullptr;
            for (QListWidget* l : input->findChildren<QListWidget*>())
                if (l->isVisible())
                    list = l;
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->count(), 0);
            QWidget* view = list->viewport();
            const std::vector<NarrowedDrawnText> drawn = NarrowedTextsDrawnBy(view);
            int read = 0;
            for (int row = 0; row < list->count(); ++row) {
                const QString name = list->item(row)->text();
                const QRect at = list->visualItemRect(list->item(row)) & view->rect();
                if (at.isEmpty())
                    continue;
                ++read;
                SCOPED_TRACE(name.toStdString());
                const QString shown = ReadWithin(drawn, QRectF(at));
                EXPECT_TRUE(IsWholeOrCut(shown, name)) << "the list reads 「" << shown.toStdString() << "」";
                // Every piece of it stands in sight.
                for (const NarrowedDrawnText& t : drawn)
                    if (at.contains(t.box.center().toPoint())) {
                        EXPECT_LE(t.box.right(), view->width() + 0.5)
                            << "「" << t.text.toStdString() << "」 runs on out of sight";
                    }
                EXPECT_EQ(TipAfterRestingAt(view, at.center()), name);
            }
            EXPECT_GT(read, 0) << "no name is in sight";
        }
        // The chosen group is told from every other.
        if (readGroups.size() > 1) {
            EXPECT_NE(readGroups.at(0), readGroups.at(1));
        }
        windows->closeAll();
        QApplication::processEvents();
    }
}
