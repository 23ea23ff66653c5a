// What the user gives as a run starts, through the display as a keyboard and a mouse give it, never
// acts in the window that comes up after the run (see run_start_table.cpp): the completed amount
// and the works choice, the appropriation, and the technical staff, whose result comes at once
// without a calculation window or a question.  Each input is filled as the user fills it (the
// trades moved over by 「>」, the pages turned by their key, the step and the limits typed into the
// grid), and its run finds the cases those settings give.

#include "desktop/input_through_the_display.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "simulation/core/simulation_records.h"
#include "simulation/models/limit_sheet.h"
#include "simulation/models/trade_input.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "simulation_windows/trade/kojisel_pages.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QString>

using namespace nv;
using namespace Qt::StringLiterals;

using nv::test::InputThroughTheDisplay;
using nv::test::RunCommand;

TEST_F(InputThroughTheDisplay, NothingGivenAsATradeRunStartsActsAfterIt) {
    // The completed amount's page 1: 010 and 020 moved over by 「>」 from the applied trades,
    // where the window's key for them (Alt+T) puts the keys.
    const auto chooseTwoTrades = [](SimInputWindow* input) {
        auto* pages = input->findChild<KojidakaPages*>();
        ASSERT_NE(pages, nullptr);
        QListWidget* applied = pages->tradeLists()->appliedList();
        press(QKeySequence(Qt::ALT | Qt::Key_T));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == applied; }, WaitMs))
            << "Alt+T did not put the keys on the applied trades";
        for (int trade = 0; trade < 2; ++trade)
            press(QKeySequence(u">"_s));
        const QListWidget* chosen = pages->tradeLists()->chosenList();
        ASSERT_EQ(chosen->count(), 2);
        ASSERT_TRUE(chosen->item(0)->text().startsWith(u"010"_s)) << chosen->item(0)->text().toStdString();
        ASSERT_TRUE(chosen->item(1)->text().startsWith(u"020"_s)) << chosen->item(1)->text().toStdString();
    };
    // Then 次へ twice, and 010's step 100 with limits 0 to 620,000 typed into the grid: 6,201
    // amounts of 010 beside 020's own.
    const auto completedAmounts = [this, chooseTwoTrades](SimInputWindow* input) {
        chooseTwoTrades(input);
        if (HasFatalFailure())
            return;
        for (int page = 0; page < 2; ++page)
            press(QKeySequence(Qt::ALT | Qt::Key_N));
        ASSERT_EQ(waitForPage(input, u"完成工事高シミュレーション　－　増減金額の設定"_s, u"3/3ページ"_s),
                  "");
        auto* pages = input->findChild<KojidakaPages*>();
        GridView* grid = pages->grid();
        ASSERT_TRUE(gridHasTheKeys(grid)) << "the keys are not in the limit grid";
        const GridModel* model = pages->gridModel();
        const int first = model->headingRowCount();
        ASSERT_EQ(grid->currentIndex(), model->index(first, KojidakaColumn::Step)) << "not on 010's step";
        // Enter goes from the step to the lower limit and on to the upper.
        for (const QString& figure : {u"100"_s, u"0"_s, u"620000"_s}) {
            typeDigits(figure);
            press(QKeySequence(Qt::Key_Return));
        }
        ASSERT_EQ(model->cellText(first, KojidakaColumn::Step), u"100"_s);
        ASSERT_EQ(model->cellText(first, KojidakaColumn::Lower).remove(u','), u"0"_s);
        ASSERT_EQ(model->cellText(first, KojidakaColumn::Upper), u"620,000"_s);
    };
    // The works choice: ten works of the first trade by priority, each with a completed amount, on
    // page 2 (次へ by its key): 1,024 ways of completing them.  The works outlive the window; the
    // entries left as they are change nothing.
    const auto tenWorks = [this](SimInputWindow* input) {
        auto* pages = input->findChild<KojiSelPages*>();
        ASSERT_NE(pages, nullptr);
        ASSERT_GT(pages->priorityList()->count(), 0);
        const QString trade = pages->priorityList()->item(0)->text();
        press(QKeySequence(Qt::ALT | Qt::Key_N));
        ASSERT_EQ(waitForPage(input, u"完成・未成工事選択シミュレーション　－　未成工事データ入力"_s,
                              u"2/2ページ"_s),
                  "");
        for (int column = 1; column <= 10; ++column) {
            ASSERT_TRUE(pages->editCell(0, column, trade));
            ASSERT_TRUE(pages->editCell(1, column, QString::number(1000 * column)));
        }
    };
    const QString amounts = u"シミュレーション件数は6201/6201件です\n表示しますか？"_s;
    const QString works = u"シミュレーション件数は1024/1024件です\n表示しますか？"_s;
    runStartTable({
        {"completed amount by a click on 結果", SimKinds::Kojidaka, RunCommand::ClickResult, true,
         completedAmounts, amounts},
        {"completed amount by Alt+R", SimKinds::Kojidaka, RunCommand::AltR, true, completedAmounts, amounts},
        // おまかせ on page 1, as soon as the trades are chosen.
        {"completed amount by a click on おまかせ", SimKinds::Kojidaka, RunCommand::ClickAutomatic, true,
         chooseTwoTrades},
        {"completed amount by Alt+A", SimKinds::Kojidaka, RunCommand::AltA, true, chooseTwoTrades},
        {"works choice by a click on 結果", SimKinds::KojiSel, RunCommand::ClickResult, true, tenWorks,
         works},
        {"works choice by Alt+R", SimKinds::KojiSel, RunCommand::AltR, true, tenWorks, works},
    });
    if (HasFatalFailure())
        return;
    reportJudged();
}

TEST_F(InputThroughTheDisplay, NothingGivenAsAStaffOrAppropriationRunStartsActsAfterIt) {
    // The appropriation: 50,000 more of dividends out of the profit carried forward, by steps of
    // 100.  The step typed into its box, Tab into the limit grid (on the dividends' lower limit),
    // and Enter from each limit to the next, Down over the rows between: the dividends from their
    // current amount up, the carried forward down to its current amount less 50,000.  Of the
    // 501 × 501 pairs walked, the 501 that keep the sum are the cases.
    const auto dividends = [](SimInputWindow* input) {
        typeStep(input, u"100"_s);
        if (HasFatalFailure())
            return;
        GridView* grid = tabIntoGrid();
        ASSERT_EQ(grid, input->grid()) << "Tab never came into the limit grid";
        const GridModel* model = input->gridModel();
        const auto rowOf = [&](const QString& label) {
            for (int r = model->headingRowCount(); r < model->rowCount(); ++r)
                if (model->cellText(r, SimLimitSheet::LabelColumn).trimmed() == label)
                    return r;
            return -1;
        };
        const int paid = rowOf(u"株主配当金・役員賞与金"_s);
        const int carried = rowOf(u"次期繰越利益"_s);
        ASSERT_GE(paid, 0);
        ASSERT_GT(carried, paid);
        const auto currentOf = [&](int row) {
            return model->cellText(row, SimLimitSheet::CurrentColumn).remove(u',').toLongLong();
        };
        const qlonglong now = currentOf(paid);
        const qlonglong kept = currentOf(carried);
        ASSERT_GE(kept, 50000) << "too little carried forward to pay from";
        const struct {
            int row;
            int column;
            qlonglong figure;
        } limits[] = {{paid, SimLimitSheet::LowerColumn, now},
                      {paid, SimLimitSheet::UpperColumn, now + 50000},
                      {carried, SimLimitSheet::LowerColumn, kept - 50000},
                      {carried, SimLimitSheet::UpperColumn, kept}};
        for (const auto& limit : limits) {
            // Down over the rows without limits between the two.
            for (int down = 0; down < model->rowCount() && grid->currentIndex().row() < limit.row; ++down)
                press(QKeySequence(Qt::Key_Down));
            ASSERT_EQ(grid->currentIndex(), model->index(limit.row, limit.column))
                << "the cursor is on " << grid->currentIndex().row() << "," << grid->currentIndex().column();
            typeDigits(QString::number(limit.figure));
            press(QKeySequence(Qt::Key_Return));
            ASSERT_EQ(model->cellText(limit.row, limit.column).remove(u','), QString::number(limit.figure));
        }
    };
    // The technical staff: the first applied trade moved over by 「>」 on the list the window opens
    // with the keys on, and 次へ by its key to the list of combinations, the first chosen.
    const auto firstTrade = [this](SimInputWindow*) {
        GijyutuSimWindow* input = main->findChild<GijyutuWindows*>()->inputWindow();
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::focusWidget() == input->tradeList(); }, WaitMs))
            << "the keys are not on the applied trades";
        press(QKeySequence(u">"_s));
        ASSERT_EQ(input->chosenList()->count(), 1);
        press(QKeySequence(Qt::ALT | Qt::Key_N));
        ASSERT_EQ(waitForPage(input, u"その他の技術職員シミュレーション　－　ランクアップの組み合わせ選択"_s,
                              u"2/2ページ"_s),
                  "");
        ASSERT_EQ(input->currentCombo(), 1) << "no combination is chosen";
    };
    const QString paid = u"シミュレーション件数は501/251001件です\n表示しますか？"_s;
    runStartTable({
        {"appropriation by a click on 結果", SimKinds::Rieki, RunCommand::ClickResult, true, dividends, paid},
        {"appropriation by Alt+R", SimKinds::Rieki, RunCommand::AltR, true, dividends, paid},
        // Its result comes at once, without a calculation window nor a question.
        {"technical staff by a click on 結果", SimKinds::Gijyutu, RunCommand::ClickResult, false, firstTrade},
        {"technical staff by Alt+R", SimKinds::Gijyutu, RunCommand::AltR, false, firstTrade},
    });
    if (HasFatalFailure())
        return;
    reportJudged();
}
