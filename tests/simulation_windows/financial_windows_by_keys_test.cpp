// The balance-sheet, appropriation and fixed-asset sale windows as the user works them: opened from
// the simulation menu by its letters, the step and the limits typed or moved by "+" and "-", the
// run started by Alt+R, the cases walked by the arrow keys and one kept by Alt+A; on a company at
// the largest figures its statements hold.  What a row shows (its score and P) is what the data
// scores once that case is applied, as the result notice shows it.

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/session/session.h"
#include "notice/pages/score_grids.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/panels/kotei_asset_table.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "support/largest_figures.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int FinancialKeysWaitMs = 10000;

// A whole number of tenths rounded half away from zero: 0.1 X2 + 0.2 Y as the windows show it.
std::int64_t RoundedTenths(std::int64_t tenths) {
    const std::int64_t whole = ((tenths < 0 ? -tenths : tenths) + 5) / 10;
    return tenths < 0 ? -whole : whole;
}

class FinancialWindowsByKeys : public test::EveryChildWindow {
protected:
    FinancialWindowsByKeys() { windows->setShowProgress(true); }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the keyboard";
        QTest::keyClick(focus, key, modifiers);
    }
    // Each key to the widget that has the keyboard as it comes (the first opens a cell's editor).
    static void typeText(const QString& text) {
        for (const QChar c : text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "nothing has the keyboard";
            QTest::keyClicks(focus, QString(c));
        }
    }
    // A figure with its thousands separators.
    static QString grouped(const Decimal& value) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        return c.toString(value.truncated().toInt64());
    }

    // Alt+S, then the entry's key: the input window of that simulation, active with the keyboard.
    SimInputWindow* openByMenu(Qt::Key entry) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main.get(), Qt::Key_S,
                        Qt::AltModifier);
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; },
                             FinancialKeysWaitMs)) {
            ADD_FAILURE() << "Alt+S opened no menu";
            return nullptr;
        }
        QTest::keyClick(QApplication::activePopupWidget(), entry);
        const bool shown = QTest::qWaitFor(
            [&] {
                // The offscreen screen leaves the activation on a menu that has closed; a window
                // manager hands it back to the main window (the desktop tests see that).
                QWidget* active = QApplication::activeWindow();
                if (QApplication::activePopupWidget() == nullptr && active != nullptr &&
                    active != main.get() && !active->isVisible())
                    QApplication::setActiveWindow(main.get());
                SimInputWindow* input = windows->inputWindow();
                return input != nullptr && main->activeChild() == input &&
                       input->isAncestorOf(QApplication::focusWidget());
            },
            FinancialKeysWaitMs);
        if (!shown)
            ADD_FAILURE() << "no input window took the keyboard: " << (windows->inputWindow() != nullptr)
                          << (QApplication::focusWidget()
                                  ? QApplication::focusWidget()->metaObject()->className()
                                  : "none")
                          << " active "
                          << (QApplication::activeWindow()
                                  ? QApplication::activeWindow()->metaObject()->className()
                                  : "none")
                          << " child " << (main->activeChild() == windows->inputWindow()) << " main focus "
                          << (main->focusWidget() ? main->focusWidget()->metaObject()->className() : "none");
        return shown ? windows->inputWindow() : nullptr;
    }
    // Alt+R pressed in the input window: the result window once its rows stand, or null.
    SimResultWindow* startByKeys() {
        press(Qt::Key_R, Qt::AltModifier);
        const bool shown = QTest::qWaitFor(
            [&] {
                SimResultWindow* result = windows->resultWindow();
                return result != nullptr && main->isEnabled() && main->activeChild() == result &&
                       result->isAncestorOf(QApplication::focusWidget());
            },
            FinancialKeysWaitMs);
        return shown ? windows->resultWindow() : nullptr;
    }
    // The grid's current cell put on (row, column) as the arrow keys take it there.
    static void goToCell(GridView* grid, int row, int column) {
        grid->setFocus();
        for (int guard = 0; guard < 60 && grid->currentIndex().row() < row; ++guard)
            QTest::keyClick(grid, Qt::Key_Down);
        for (int guard = 0; guard < 60 && grid->currentIndex().row() > row; ++guard)
            QTest::keyClick(grid, Qt::Key_Up);
        for (int guard = 0; guard < 10 && grid->currentIndex().column() < column; ++guard)
            QTest::keyClick(grid, Qt::Key_Right);
        for (int guard = 0; guard < 10 && grid->currentIndex().column() > column; ++guard)
            QTest::keyClick(grid, Qt::Key_Left);
    }
    // A figure shown with its separators.
    static std::int64_t amount(QString text) { return text.remove(u',').toLongLong(); }
    static QString cell(GridModel* model, int row, int column) { return model->cellText(row, column); }
    static int columnHeaded(const GridModel& grid, const QString& heading) {
        for (int c = 0; c < grid.columnCount(); ++c)
            if (grid.cellText(0, c).simplified() == heading)
                return c;
        return -1;
    }
    std::vector<int> appliedSlots() const {
        std::vector<int> found;
        for (int slot = 0; slot < 28; ++slot)
            if (session.data().ShinsaRecord[0].Base.AppliedTrade[static_cast<std::size_t>(slot)] != 0)
                found.push_back(slot);
        return found;
    }

    // Walks every case row of `result` with the arrow keys and then keeps the row at `keep` with
    // Alt+A: each previewed row and the kept one score as the row shows (score and P of the chosen
    // trade), and the result notice opened after the apply shows that P.
    void expectRowsScoreAsShown(SimResultWindow* result, int keep) {
        GridModel* model = result->gridModel();
        const int scoreColumn = columnHeaded(*model, u"評点"_s);
        const int pColumn = columnHeaded(*model, u"P点"_s);
        ASSERT_GE(scoreColumn, 0);
        ASSERT_GE(pColumn, 0);
        const std::vector<int> applied = appliedSlots();
        ASSERT_FALSE(applied.empty());
        const int slot = applied.back();
        // The last applied trade chosen in the list by keys.
        QComboBox* trades = result->tradeList();
        trades->setFocus();
        press(Qt::Key_End);
        ASSERT_EQ(result->tradeSlot(), slot);
        const std::int64_t current = cell(model, 1, scoreColumn).toLongLong();
        const int rows = result->cases().rowCount();
        ASSERT_GE(rows, 2);
        result->grid()->setFocus();
        for (int r = 0; r < rows; ++r) {
            SCOPED_TRACE(r);
            const int gridRow = 2 + r;
            if (r > 0)
                QTest::keyClick(result->grid(), Qt::Key_Down);
            ASSERT_EQ(result->selectedRow(), r);
            ASSERT_TRUE(session.isPreviewing());
            EXPECT_EQ(result->selectionText(), u"現在選択：%1位"_s.arg(cell(model, gridRow, 0)));
            const Scores& now = session.scores();
            EXPECT_EQ(RoundedTenths(std::int64_t{now.X2Score} + 2 * std::int64_t{now.YScore}),
                      current + cell(model, gridRow, scoreColumn).toLongLong())
                << "the score the row shows";
            EXPECT_EQ(QString::number(now.PScore[static_cast<std::size_t>(slot)]).toStdString(),
                      cell(model, gridRow, pColumn).toStdString())
                << "the P the row shows";
        }
        for (int r = rows - 1; r > keep; --r)
            QTest::keyClick(result->grid(), Qt::Key_Up);
        ASSERT_EQ(result->selectedRow(), keep);
        const QString keptP = cell(model, 2 + keep, pColumn);
        const QString keptRank = cell(model, 2 + keep, 0);
        const QPointer<SimResultWindow> shown(result);
        recorder.clear();
        press(Qt::Key_A, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QWidget* window = shown.data();
                return window == nullptr || !window->isVisible();
            },
            FinancialKeysWaitMs));
        ASSERT_GE(recorder.count(), 1u);
        EXPECT_EQ(recorder.requests()[0].text,
                  u"第%1位の結果で現在のデータを変更します。よろしいですか？"_s.arg(keptRank));
        EXPECT_FALSE(session.isPreviewing());
        EXPECT_TRUE(session.isDirty());
        EXPECT_EQ(QString::number(session.scores().PScore[static_cast<std::size_t>(slot)]).toStdString(),
                  keptP.toStdString())
            << "the kept case scores the P its row showed";
        // The notice that showed the previews has gone with the result window.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
        ASSERT_NE(notice, nullptr);
        QApplication::processEvents();
        EXPECT_EQ(notice->pages().p.text(PGridRow(slot), 3).toStdString(), keptP.toStdString())
            << "the result notice shows the kept case's P";
    }

    // Each financial family's result, on the data as it is: each case row, previewed, scores the
    // score and the P its row shows, for every applied trade; the best case that changes
    // something, applied, scores them too.
    void expectEveryFinancialRowScoresAsShown() {
        const std::int32_t kinds[] = {SimKinds::Taisyaku, SimKinds::Soneki, SimKinds::Rieki,
                                      SimKinds::Syokyaku, SimKinds::Kotei,  SimKinds::KoteiSel,
                                      SimKinds::Saimu};
        windows->setShowProgress(false);
        for (const std::int32_t kind : kinds) {
            SCOPED_TRACE(kind);
            SimResultWindow* result = singleResult(kind);
            ASSERT_NE(result, nullptr) << (recorder.count() ? recorder.last().text.toStdString() : "");
            GridModel* model = result->gridModel();
            const int scoreColumn = columnHeaded(*model, u"評点"_s);
            const int pColumn = columnHeaded(*model, u"P点"_s);
            ASSERT_GE(scoreColumn, 0);
            ASSERT_GE(pColumn, 0);
            const std::int64_t current = cell(model, 1, scoreColumn).toLongLong();
            const int rows = result->cases().rowCount();
            ASSERT_GE(rows, 2);
            // What each row shows: its score, and its P per applied trade.
            std::vector<std::int64_t> shownScore;
            for (int r = 0; r < rows; ++r)
                shownScore.push_back(current + cell(model, 2 + r, scoreColumn).remove(u',').toLongLong());
            std::map<int, std::vector<QString>> shown;
            for (const int slot : appliedSlots()) {
                result->GyosyuIndex(slot);
                for (int r = 0; r < rows; ++r)
                    shown[slot].push_back(cell(model, 2 + r, pColumn));
            }
            const auto expectScored = [&](int r, const char* how) {
                SCOPED_TRACE(how);
                SCOPED_TRACE(r);
                const Scores& now = session.scores();
                EXPECT_EQ(RoundedTenths(std::int64_t{now.X2Score} + 2 * std::int64_t{now.YScore}),
                          shownScore[static_cast<std::size_t>(r)]);
                for (const auto& [slot, p] : shown)
                    EXPECT_EQ(QString::number(now.PScore[static_cast<std::size_t>(slot)]).toStdString(),
                              p[static_cast<std::size_t>(r)].toStdString())
                        << "trade slot " << slot;
            };
            for (int r = 0; r < rows; ++r) {
                result->selectRow(r);
                ASSERT_TRUE(session.isPreviewing());
                expectScored(r, "previewed");
            }
            const int kept = result->cases().currentRank() == 1 ? 1 : 0;
            result->selectRow(kept);
            ASSERT_TRUE(result->Sel_Optimum());
            QApplication::processEvents();
            EXPECT_FALSE(session.isPreviewing());
            expectScored(kept, "applied");
            closeAll();
        }
    }

    void enterLargestFigures() {
        session.applyUnmarked([](ReviewModel& m, SimulationState&) { test::EnterLargestAmounts(m, 1); });
        session.recalculate();
    }
};

// The balance sheet at the largest figures, whose current amounts have more places than the rows'
// limits take: "+" cannot raise a limit further, a typed limit snaps to the step and is refused at
// the start while below the lower one, another step puts the limits back, "-" moves the lower
// limits down (before, it was taken back as if above the row's largest limit), then the run by
// Alt+R, its cases walked and one kept by Alt+A.
TEST_F(FinancialWindowsByKeys, BalanceSheetByKeysAtTheLargestFigures) {
    enterLargestFigures();
    SimInputWindow* input = openByMenu(Qt::Key_2);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->windowTitle(), u"貸借対照表シミュレーション　－　増減金額の設定"_s);
    GridModel* model = input->gridModel();
    GridView* grid = input->grid();
    const int lower = 1;
    const int upper = 3;
    const int cash = 2;       // 現金預金
    const int shortLoan = 12; // 短期借入金
    // The current amounts at the largest figures: more places than the rows' limits take.
    const std::int64_t cashNow = amount(cell(model, cash, 2));
    const std::int64_t loanNow = amount(cell(model, shortLoan, 2));
    ASSERT_GT(cashNow, 999'999'999);
    // With the step at 0 nothing moves.
    goToCell(grid, cash, lower);
    press(Qt::Key_Minus);
    EXPECT_EQ(amount(cell(model, cash, lower)), cashNow);

    press(Qt::Key_T, Qt::AltModifier);
    auto* step = input->findChild<QLineEdit*>(u"txtNumTani"_s);
    ASSERT_TRUE(step->hasFocus());
    typeText(u"1000"_s);
    press(Qt::Key_Return);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(step->text(), u"1,000"_s);

    // "+" on an upper limit above the row's largest amount is undone.
    goToCell(grid, cash, upper);
    press(Qt::Key_Plus);
    EXPECT_EQ(amount(cell(model, cash, upper)), cashNow);
    // A typed upper limit far below snaps to the step grid of the current amount and is refused at
    // the start with the row's label.
    typeText(u"1"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(model, cash, upper), u"999"_s);
    recorder.clear();
    press(Qt::Key_R, Qt::AltModifier);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"現金預金の下限が上限を上回っています。"_s);
    EXPECT_EQ(windows->resultWindow(), nullptr);

    // Another step puts every limit back to its current amount.
    press(Qt::Key_T, Qt::AltModifier);
    typeText(u"2000"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(amount(cell(model, cash, upper)), cashNow);
    // "-" moves the lower limits down by the step, from amounts above the rows' largest limit too.
    goToCell(grid, cash, lower);
    press(Qt::Key_Minus);
    press(Qt::Key_Minus);
    EXPECT_EQ(amount(cell(model, cash, lower)), cashNow - 4000);
    goToCell(grid, shortLoan, lower);
    press(Qt::Key_Minus);
    press(Qt::Key_Minus);
    EXPECT_EQ(amount(cell(model, shortLoan, lower)), loanNow - 4000);

    recorder.clear();
    SimResultWindow* result = startByKeys();
    ASSERT_NE(result, nullptr) << (recorder.count() ? recorder.last().text.toStdString() : "");
    ASSERT_GE(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"シミュレーション件数は3/9件です\n表示しますか？"_s);
    EXPECT_EQ(result->windowTitle(), u"貸借対照表シミュレーション　－　結果の表示"_s);
    GridModel* cases = result->gridModel();
    EXPECT_EQ(cell(cases, 1, 0), u"現在値"_s);
    const int cashColumn = columnHeaded(*cases, u"現金預金"_s);
    const int loanColumn = columnHeaded(*cases, u"短期借入金"_s);
    ASSERT_GE(cashColumn, 0);
    ASSERT_GE(loanColumn, 0);
    EXPECT_EQ(amount(cell(cases, 1, cashColumn)), cashNow);
    EXPECT_EQ(result->cases().rowCount(), 3);
    for (int r = 2; r < 5; ++r)
        EXPECT_EQ(cell(cases, r, cashColumn), cell(cases, r, loanColumn)) << "the sheet stays in balance";
    EXPECT_EQ(result->messageText(), u"現在値：%1位"_s.arg(session.simulation().TaisyakuSimSet.CurRank));
    // Keep the case that moves the most.
    int most = 0;
    for (int r = 0; r < 3; ++r)
        if (cell(cases, 2 + r, cashColumn) == u"-4,000"_s)
            most = r;
    expectRowsScoreAsShown(result, most);
    EXPECT_EQ(session.work().WorkSummary[1], Decimal(cashNow - 4000));
    EXPECT_EQ(session.work().WorkSummary[15], Decimal(loanNow - 4000));
}

// The appropriation on the sample company: the distributable amount under the step, no automatic
// limits; the other capital surplus refused before the distributable amount; another
// sub-simulation chosen by the arrow keys puts the limits it locks back; then the dividends moved
// against the carried-forward profit by "+" and "-", run, walked and one case kept.
TEST_F(FinancialWindowsByKeys, AppropriationByKeysChecksItsUpperLimitsThenRunsAndKeepsACase) {
    SimInputWindow* input = openByMenu(Qt::Key_4);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->windowTitle(), u"利益処分シミュレーション　－　増減金額の設定"_s);
    auto* notes = input->findChild<QLabel*>(u"lblNotes"_s);
    ASSERT_NE(notes, nullptr);
    const Decimal distributable = RecordAmount(session.simulation().RiekiSimSet.HaitouKanou);
    EXPECT_EQ(notes->text(), u"配当可能額："_s + grouped(distributable));
    EXPECT_TRUE(notes->isVisibleTo(input));
    EXPECT_FALSE(tool(input, "auto")->isVisible()) << "the appropriation has no automatic limits";
    GridModel* model = input->gridModel();
    GridView* grid = input->grid();
    constexpr int lower = 1;
    constexpr int upper = 3;
    constexpr int dividends = 8;        // 株主配当金・役員賞与金
    constexpr int carried = 11;         // 次期繰越利益
    constexpr int surplusDividend = 13; // 配当金 out of the other capital surplus

    // The fourth sub-simulation, the dividends out of the other capital surplus, by the arrow keys.
    auto* list = input->findChild<QListWidget*>(u"lvMenu0"_s);
    ASSERT_NE(list, nullptr);
    list->setFocus();
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Down);
    ASSERT_EQ(input->currentPosition(), 3);
    const std::int64_t surplus = session.work().WorkSummary[70].truncated().toInt64();
    const std::int64_t surplusNow = amount(cell(model, surplusDividend, 2));
    press(Qt::Key_T, Qt::AltModifier);
    typeText(QString::number(std::max<std::int64_t>(100, surplus - surplusNow + 1)));
    press(Qt::Key_Return);
    goToCell(grid, surplusDividend, upper);
    press(Qt::Key_Plus);
    ASSERT_GT(amount(cell(model, surplusDividend, upper)), surplus);
    recorder.clear();
    press(Qt::Key_R, Qt::AltModifier);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"配当金がその他資本剰余金を上回っています。"_s);
    EXPECT_EQ(windows->resultWindow(), nullptr);

    // Back to the first, the dividends against the carried-forward profit: the surplus dividend,
    // locked there, is back at its current amount.
    list->setFocus();
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Up);
    ASSERT_EQ(input->currentPosition(), 0);
    EXPECT_EQ(cell(model, surplusDividend, upper), QString());
    press(Qt::Key_T, Qt::AltModifier);
    typeText(u"100"_s);
    press(Qt::Key_Return);
    // Enter on the last row's upper limit stays there.
    goToCell(grid, surplusDividend, upper);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), model->index(surplusDividend, upper));
    goToCell(grid, dividends, upper);
    press(Qt::Key_Plus);
    press(Qt::Key_Plus);
    goToCell(grid, carried, lower);
    press(Qt::Key_Minus);
    press(Qt::Key_Minus);
    recorder.clear();
    SimResultWindow* result = startByKeys();
    ASSERT_NE(result, nullptr) << (recorder.count() ? recorder.last().text.toStdString() : "");
    EXPECT_EQ(result->windowTitle(), u"利益処分シミュレーション　－　結果の表示"_s);
    GridModel* cases = result->gridModel();
    const int dividendColumn = columnHeaded(*cases, u"株主配当金・役員賞与金"_s);
    ASSERT_GE(dividendColumn, 0);
    EXPECT_EQ(result->cases().rowCount(), 3);
    int most = 0;
    for (int r = 0; r < result->cases().rowCount(); ++r)
        if (cell(cases, 2 + r, dividendColumn) == u"+200"_s)
            most = r;
    expectRowsScoreAsShown(result, most);
    const QString log = logText();
    EXPECT_TRUE(log.contains(u"利益処分"_s));
    EXPECT_TRUE(log.contains(u"項目名：株主配当金・役員賞与金"_s)) << log.toStdString();
    EXPECT_TRUE(log.contains(u"増減額：200"_s)) << log.toStdString();
    EXPECT_TRUE(log.contains(u"増減額：-200"_s)) << log.toStdString();
}

// At the largest figures the distributable amount has thirteen places and stands whole under the
// step; with the step at 0 the one combination, the data as it is, is run and listed.
TEST_F(FinancialWindowsByKeys, AppropriationAtTheLargestFiguresShowsTheDistributableAmountWhole) {
    enterLargestFigures();
    SimInputWindow* input = openByMenu(Qt::Key_4);
    ASSERT_NE(input, nullptr);
    auto* notes = input->findChild<QLabel*>(u"lblNotes"_s);
    ASSERT_NE(notes, nullptr);
    const Decimal distributable = RecordAmount(session.simulation().RiekiSimSet.HaitouKanou);
    EXPECT_GE(distributable, Decimal(1'000'000'000'000));
    EXPECT_EQ(notes->text(), u"配当可能額："_s + grouped(distributable));
    EXPECT_GE(notes->width(), notes->sizeHint().width()) << "the amount is cut";
    recorder.clear();
    SimResultWindow* result = startByKeys();
    ASSERT_NE(result, nullptr) << (recorder.count() ? recorder.last().text.toStdString() : "");
    EXPECT_EQ(recorder.last().text, u"シミュレーション件数は1/1件です\n表示しますか？"_s);
    EXPECT_EQ(result->cases().rowCount(), 1);
    EXPECT_EQ(result->messageText(), u"現在値：1位"_s);
}

// The fixed-asset sale at the largest figures: page 1's checks by Alt+N, the asset table filled by
// keys (Space ticks, Enter walks down and on), page 2's step and the loans' lower limits by "-",
// the run, its cases walked and one kept; the sold asset leaves the table.
TEST_F(FinancialWindowsByKeys, AssetSaleByKeysAtTheLargestFigures) {
    enterLargestFigures();
    SimInputWindow* input = openByMenu(Qt::Key_9);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->windowTitle(), u"固定資産売却シミュレーション　－　物件データ入力"_s);
    recorder.clear();
    press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"売却する物件を選択してください。"_s);

    auto* table = input->findChild<KoteiAssetTable*>();
    ASSERT_NE(table, nullptr);
    press(Qt::Key_K, Qt::AltModifier);
    GridModel* assets = table->gridModel();
    ASSERT_TRUE(QApplication::focusWidget() != nullptr && table->isAncestorOf(QApplication::focusWidget()));
    // The table is entered on the first asset's tick; 物件Ａ ticked with a price and no book value.
    ASSERT_EQ(table->grid()->currentIndex(), assets->index(1, 1));
    press(Qt::Key_Space);
    EXPECT_NE(session.simulation().KoteiSimSet.SellFlag[0], False16) << "Space ticks the asset";
    press(Qt::Key_Return);
    typeText(u"9999999999"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    recorder.clear();
    press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"物件Ａに売却予想価格または帳簿価格が入力されていません。"_s);
    EXPECT_EQ(input->windowTitle(), u"固定資産売却シミュレーション　－　物件データ入力"_s);
    // Its book value, typed on.
    GridView* view = table->grid();
    goToCell(view, 3, 1);
    typeText(u"8888888888"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(assets, 4, 1), u"1,111,111,111"_s) << "the gain: price less book value";
    recorder.clear();
    press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(recorder.count(), 0u) << recorder.last().text.toStdString();
    EXPECT_EQ(input->windowTitle(), u"固定資産売却シミュレーション　－　上限・下限の設定"_s);

    GridModel* model = input->gridModel();
    GridView* grid = input->grid();
    const std::int64_t shortNow = amount(cell(model, 2, 2));
    const std::int64_t longNow = amount(cell(model, 3, 2));
    press(Qt::Key_T, Qt::AltModifier);
    typeText(u"500"_s);
    press(Qt::Key_Return);
    goToCell(grid, 2, 1);
    press(Qt::Key_Minus);
    goToCell(grid, 3, 1);
    press(Qt::Key_Minus);
    EXPECT_EQ(amount(cell(model, 2, 1)), shortNow - 500);
    EXPECT_EQ(amount(cell(model, 3, 1)), longNow - 500);
    recorder.clear();
    SimResultWindow* result = startByKeys();
    ASSERT_NE(result, nullptr) << (recorder.count() ? recorder.last().text.toStdString() : "");
    EXPECT_EQ(result->cases().rowCount(), 4);
    GridModel* cases = result->gridModel();
    const int cashColumn = columnHeaded(*cases, u"現金預金"_s);
    ASSERT_GE(cashColumn, 0);
    int most = 0;
    for (int r = 0; r < 4; ++r)
        if (cell(cases, 2 + r, cashColumn) == u"+9,999,999,000"_s)
            most = r;
    expectRowsScoreAsShown(result, most);
    EXPECT_EQ(session.simulation().KoteiSimSet.SellFlag[0], False16) << "the sold asset leaves the table";
    EXPECT_EQ(session.work().WorkSummary[15], Decimal(shortNow - 500));
}

// The calculation window on the balance sheet, started by Alt+R: cash raised by up to twice what
// each of the two loans is raised by keeps so many balanced combinations that the walk stops at
// 2,000 kept cases with the cap message and then asks with both counts; the result lists the
// 2,000, says so in the status bar, goes back to the settings as they were by Alt+R.  Limits that
// leave no balanced combination end in the no-case message with the input window as it was.
TEST_F(FinancialWindowsByKeys, TheCalculationStopsAtItsCapAndTellsWhenNothingIsLeft) {
    SimInputWindow* input = openByMenu(Qt::Key_2);
    ASSERT_NE(input, nullptr);
    GridModel* model = input->gridModel();
    GridView* grid = input->grid();
    constexpr int cash = 2;
    constexpr int shortLoan = 12;
    constexpr int longLoan = 15;
    press(Qt::Key_T, Qt::AltModifier);
    typeText(u"1000"_s);
    press(Qt::Key_Return);
    // Enter walks from a lower limit to the upper limit of its row, and from there to the next
    // row's lower limit.
    goToCell(grid, cash, 1);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), model->index(cash, 3));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), model->index(cash + 1, 1));
    // On the last row's upper limit it stays.
    goToCell(grid, 25, 3);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), model->index(25, 3));
    const std::int64_t cashNow = amount(cell(model, cash, 2));
    const std::pair<int, std::int64_t> raised[] = {{cash, 130'000}, {shortLoan, 65'000}, {longLoan, 65'000}};
    for (const auto& [row, by] : raised) {
        goToCell(grid, row, 3);
        typeText(QString::number(amount(cell(model, row, 2)) + by));
        press(Qt::Key_Return);
        EXPECT_EQ(amount(cell(model, row, 3)), amount(cell(model, row, 2)) + by) << row;
    }

    recorder.clear();
    SimResultWindow* result = startByKeys();
    ASSERT_NE(result, nullptr) << (recorder.count() ? recorder.last().text.toStdString() : "");
    ASSERT_EQ(recorder.count(), 2u);
    EXPECT_EQ(recorder.requests()[0].text, u"件数が2000件になったので処理は中断されました。"_s);
    EXPECT_EQ(recorder.requests()[1].text, u"シミュレーション件数は2000/570636件です\n表示しますか？"_s);
    EXPECT_LT(input->searchedCount(), 570636);
    EXPECT_EQ(result->cases().rowCount(), 2000);
    EXPECT_EQ(main->statusText(1), u"選択行の内容で結果通知書が表示されます。"_s);
    EXPECT_EQ(result->selectedRow(), 0);
    EXPECT_EQ(result->selectionText(), u"現在選択：1位"_s);
    // Ctrl+C copies the selected row as cells parted by tabs.
    QApplication::clipboard()->clear();
    result->grid()->setFocus();
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(u"1\t"_s))
        << QApplication::clipboard()->text().toStdString();
    press(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return windows->resultWindow() == nullptr && main->activeChild() == input; },
                        FinancialKeysWaitMs));
    EXPECT_EQ(amount(cell(model, cash, 3)), cashNow + 130'000) << "the settings as they were";
    EXPECT_FALSE(session.isPreviewing());

    // Both cash limits below the current amount: no combination keeps the sheet in balance.
    press(Qt::Key_T, Qt::AltModifier);
    typeText(u"500"_s);
    press(Qt::Key_Return);
    goToCell(grid, cash, 3);
    press(Qt::Key_Minus);
    goToCell(grid, cash, 1);
    press(Qt::Key_Minus);
    press(Qt::Key_Minus);
    const WorkingData before = session.work();
    recorder.clear();
    press(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() >= 1u; }, FinancialKeysWaitMs));
    EXPECT_EQ(recorder.last().text, u"ｼﾐｭﾚｰｼｮﾝできる組み合わせがありません。"_s);
    EXPECT_EQ(windows->resultWindow(), nullptr);
    EXPECT_EQ(main->activeChild(), input);
    EXPECT_TRUE(session.work() == before);
    EXPECT_EQ(amount(cell(model, cash, 1)), amount(cell(model, cash, 2)) - 1000);
}

// The sale's checks by keys: book values above the fixed assets stop "次へ"; on page 2 a lower
// limit pushed above its current amount by "+" is refused at the start with the row's label;
// Alt+B goes back to page 1, whose caption has lost its key.
TEST_F(FinancialWindowsByKeys, TheSalesChecksByKeys) {
    SimInputWindow* input = openByMenu(Qt::Key_9);
    ASSERT_NE(input, nullptr);
    auto* table = input->findChild<KoteiAssetTable*>();
    ASSERT_NE(table, nullptr);
    const std::int64_t fixed = session.work().WorkSummary[7].truncated().toInt64();
    ASSERT_EQ(table->grid()->currentIndex(), table->gridModel()->index(1, 1));
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    typeText(u"1000"_s);
    press(Qt::Key_Return);
    typeText(QString::number(fixed + 1));
    press(Qt::Key_Return);
    recorder.clear();
    press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"売却物件の簿価合計額が固定資産の現在値を上回っています。"_s);
    EXPECT_EQ(input->statusTexts()[0], u"1/2ページ"_s);
    // Exactly the fixed assets pass.
    goToCell(table->grid(), 3, 1);
    typeText(QString::number(fixed));
    press(Qt::Key_Return);
    recorder.clear();
    press(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(recorder.count(), 0u);
    EXPECT_EQ(input->windowTitle(), u"固定資産売却シミュレーション　－　上限・下限の設定"_s);
    EXPECT_EQ(input->statusTexts()[0], u"2/2ページ"_s);

    GridModel* model = input->gridModel();
    press(Qt::Key_T, Qt::AltModifier);
    typeText(u"500"_s);
    press(Qt::Key_Return);
    goToCell(input->grid(), 2, 1);
    press(Qt::Key_Plus);
    EXPECT_EQ(amount(cell(model, 2, 1)), amount(cell(model, 2, 2)) + 500);
    recorder.clear();
    press(Qt::Key_R, Qt::AltModifier);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"短期借入金の下限が上限を上回っています。"_s);
    EXPECT_EQ(windows->resultWindow(), nullptr);

    press(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(input->windowTitle(), u"固定資産売却シミュレーション　－　物件データ入力"_s);
    auto* caption = table->findChild<QLabel*>(u"lblGendo"_s);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), u"固定資産："_s);
}

// Every financial family's result, on the sample company under either edition of the rules: each
// case row, previewed, scores the score and the P its row shows, for every applied trade; the best
// case that changes something, applied, scores them too.  One rule for every window the generic
// result lists.
TEST_F(FinancialWindowsByKeys, EveryFinancialRowScoresWhatItShowsPreviewedAndApplied) {
    expectEveryFinancialRowScoresAsShown();
}

TEST_F(FinancialWindowsByKeys, EveryFinancialRowScoresWhatItShowsUnderTheRulesOf2003) {
    ASSERT_TRUE(session.switchEdition(0));
    expectEveryFinancialRowScoresAsShown();
}

// The profit-and-loss result with its filter ticked by keys where every case changes the profit:
// only the headings and the unchanged data stay, with its P alone, and Alt+A says that no case is
// chosen and changes nothing.
TEST_F(FinancialWindowsByKeys, AFilterThatLeavesNoCaseLeavesNothingToApply) {
    SimInputWindow* input = openByMenu(Qt::Key_3);
    ASSERT_NE(input, nullptr);
    input->selectDefinition(1, 0); // 利益変動: profit and tax change
    GridModel* model = input->gridModel();
    GridView* grid = input->grid();
    constexpr int completed = 2; // 完成工事高
    press(Qt::Key_T, Qt::AltModifier);
    typeText(u"1000"_s);
    press(Qt::Key_Return);
    const std::int64_t now = amount(cell(model, completed, 2));
    goToCell(grid, completed, 3);
    typeText(QString::number(now + 2000));
    press(Qt::Key_Return);
    goToCell(grid, completed, 1);
    typeText(QString::number(now + 1000));
    press(Qt::Key_Return);
    SimResultWindow* result = startByKeys();
    ASSERT_NE(result, nullptr) << (recorder.count() ? recorder.last().text.toStdString() : "");
    ASSERT_EQ(result->cases().rowCount(), 2);
    EXPECT_EQ(result->messageText(), u"現在値：無し"_s);
    result->filterBox()->setFocus();
    press(Qt::Key_Space);
    ASSERT_TRUE(result->filterBox()->isChecked());
    EXPECT_EQ(result->cases().rowCount(), 0);
    EXPECT_EQ(result->gridModel()->rowCount(), 2) << "the headings and the unchanged data";
    EXPECT_FALSE(result->cases().currentPText().isEmpty());
    const WorkingData before = session.work();
    recorder.clear();
    press(Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"有効なデータが選択されていません。"_s);
    EXPECT_EQ(windows->resultWindow(), result);
    EXPECT_FALSE(session.isDirty());
    EXPECT_TRUE(session.work() == before);
}

// A company that applies for no trade: every financial result lists its cases with an empty trade
// list and no P, and a case is still previewed and applied.
TEST_F(FinancialWindowsByKeys, WithoutAnAppliedTradeTheCasesAreListedWithoutPAndApplied) {
    session.applyUnmarked([](ReviewModel& m, SimulationState&) {
        for (ShinsaData& record : m.data->ShinsaRecord)
            record.Base.AppliedTrade.fill(0);
    });
    windows->setShowProgress(false);
    const std::int32_t kinds[] = {SimKinds::Taisyaku, SimKinds::Soneki,   SimKinds::Rieki, SimKinds::Syokyaku,
                                  SimKinds::Kotei,    SimKinds::KoteiSel, SimKinds::Saimu};
    for (const std::int32_t kind : kinds) {
        SCOPED_TRACE(kind);
        // The data before the run (the result previews its first case as it opens).
        const WorkingData before = session.work();
        SimResultWindow* result = singleResult(kind);
        ASSERT_NE(result, nullptr) << (recorder.count() ? recorder.last().text.toStdString() : "");
        EXPECT_EQ(result->tradeList()->count(), 0);
        GridModel* model = result->gridModel();
        const int pColumn = columnHeaded(*model, u"P点"_s);
        ASSERT_GE(pColumn, 0);
        for (int r = 1; r < model->rowCount(); ++r)
            EXPECT_EQ(cell(model, r, pColumn), QString()) << r;
        ASSERT_GE(result->cases().rowCount(), 2);
        // A case that changes something.
        result->selectRow(result->cases().currentRank() == 1 ? 1 : 0);
        EXPECT_TRUE(session.isPreviewing());
        ASSERT_TRUE(result->Sel_Optimum());
        QApplication::processEvents();
        EXPECT_TRUE(session.isDirty());
        EXPECT_FALSE(session.work() == before) << "the case is kept";
        closeAll();
    }
}

// The bill discounting, the last sub-simulation of the balance sheet, chosen by the arrow keys:
// discounting up to exactly the notes on hand passes the start, one thousand more is refused;
// the result heads its columns with cash and notes receivable, each case moving its discounted
// amount from the notes into cash.
TEST_F(FinancialWindowsByKeys, TheBillDiscountingMovesTheNotesIntoCash) {
    SimInputWindow* input = openByMenu(Qt::Key_2);
    ASSERT_NE(input, nullptr);
    auto* list = input->findChild<QListWidget*>(u"lvMenu0"_s);
    ASSERT_NE(list, nullptr);
    list->setFocus();
    press(Qt::Key_End);
    ASSERT_EQ(input->currentPosition(), 16);
    EXPECT_EQ(input->choice().variant, 1);
    GridModel* model = input->gridModel();
    GridView* grid = input->grid();
    constexpr int notes = 3;       // 受取手形
    constexpr int discounted = 25; // 受取手形割引高
    const std::int64_t notesNow = amount(cell(model, notes, 2));
    const std::int64_t discountedNow = amount(cell(model, discounted, 2));
    ASSERT_GE(notesNow, 2000);
    press(Qt::Key_T, Qt::AltModifier);
    typeText(u"1000"_s);
    press(Qt::Key_Return);
    goToCell(grid, discounted, 3);
    typeText(QString::number(discountedNow + notesNow + 1000));
    press(Qt::Key_Return);
    recorder.clear();
    press(Qt::Key_R, Qt::AltModifier);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text,
              u"受取手形割引高の手形割引高の現在値と上限の差が、受取手形の現在値を上回っています。"_s);
    EXPECT_EQ(windows->resultWindow(), nullptr);
    // Exactly the notes on hand, in two steps.
    const std::int64_t step = notesNow / 2;
    press(Qt::Key_T, Qt::AltModifier);
    typeText(QString::number(step));
    press(Qt::Key_Return);
    goToCell(grid, discounted, 3);
    typeText(QString::number(discountedNow + 2 * step));
    press(Qt::Key_Return);
    ASSERT_EQ(amount(cell(model, discounted, 3)), discountedNow + 2 * step);
    SimResultWindow* result = startByKeys();
    ASSERT_NE(result, nullptr) << (recorder.count() ? recorder.last().text.toStdString() : "");
    GridModel* cases = result->gridModel();
    ASSERT_GE(cases->columnCount(), 6);
    const int first = columnHeaded(*cases, u"現金預金"_s);
    EXPECT_EQ(cell(cases, 0, first + 1), u"受取手形"_s);
    EXPECT_EQ(cell(cases, 0, first + 2), u"受取手形割引高"_s);
    ASSERT_EQ(result->cases().rowCount(), 3);
    for (int r = 2; r < 5; ++r) {
        SCOPED_TRACE(r);
        const std::int64_t moved = amount(cell(cases, r, first + 2));
        EXPECT_EQ(amount(cell(cases, r, first)), moved);
        EXPECT_EQ(amount(cell(cases, r, first + 1)), -moved);
    }
}

// Alt+C on a result previewing a case closes it and its input window and leaves the data as it
// was before the run, the status bar's hint gone with them.
TEST_F(FinancialWindowsByKeys, AltCClosesTheResultAndItsInputLeavingTheData) {
    const WorkingData before = session.work();
    SimInputWindow* input = openByMenu(Qt::Key_2);
    ASSERT_NE(input, nullptr);
    press(Qt::Key_T, Qt::AltModifier);
    typeText(u"1000"_s);
    press(Qt::Key_Return);
    goToCell(input->grid(), 2, 1);
    press(Qt::Key_Minus);
    goToCell(input->grid(), 12, 1);
    press(Qt::Key_Minus);
    SimResultWindow* result = startByKeys();
    ASSERT_NE(result, nullptr);
    // A case that changes something, previewed.
    result->grid()->setFocus();
    if (result->cases().currentRank() == 1)
        press(Qt::Key_Down);
    ASSERT_TRUE(session.isPreviewing());
    EXPECT_FALSE(session.work() == before);
    EXPECT_EQ(main->statusText(1), u"選択行の内容で結果通知書が表示されます。"_s);
    press(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return windows->resultWindow() == nullptr && windows->inputWindow() == nullptr; },
        FinancialKeysWaitMs));
    EXPECT_FALSE(session.isPreviewing());
    EXPECT_TRUE(session.work() == before);
    EXPECT_FALSE(session.isDirty());
    EXPECT_NE(main->statusText(1), u"選択行の内容で結果通知書が表示されます。"_s);
}

} // namespace
