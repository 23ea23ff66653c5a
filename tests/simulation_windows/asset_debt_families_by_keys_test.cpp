// The sale selection, the depreciation and the debt forgiveness as the user meets them: opened from
// the シミュレーション menu by its letters, filled in by keys at the largest figures a company can
// hold, every refusal of their start met with its own message, run, a case applied with Alt+A and
// the applied case checked against the result notice and the simulation log.

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/simulation_menu.h"
#include "frame/options/dialog_runner.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/pages/input_checks.h"
#include "notice/pages/score_grids.h"
#include "notice/windows/result_window.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/panels/amount_pages.h"
#include "simulation_windows/panels/kotei_asset_table.h"
#include "simulation_windows/panels/kotei_sel_panel.h"
#include "simulation_windows/panels/saimu_booking_panel.h"
#include "simulation_windows/sim_result_window.h"
#include "support/largest_figures.h"
#include "support/recording_message_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int KeysWaitMs = 10000;

bool Shown(const QWidget* window) {
    return window != nullptr && window->isVisible();
}

class AssetDebtFamiliesByKeys : public test::EveryChildWindow {
protected:
    // Every figure at the largest its field holds.
    void enterLargestFigures() {
        session.applyUnmarked(
            [](ReviewModel& model, SimulationState&) { test::EnterLargestAmounts(model, 1); });
        QApplication::processEvents();
    }

    static QWidget* focus() { return QApplication::focusWidget(); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pressWhereTheKeyboardIs(key, modifiers);
    }
    // Types `keys` into whatever has the keyboard, key by key (the first opens a cell's editor).
    void typeKeys(const QString& keys) {
        for (const QChar key : keys)
            if (QWidget* target = focus())
                QTest::keyClick(target, key.toLatin1());
    }
    void typeAndEnter(const QString& keys) {
        typeKeys(keys);
        press(Qt::Key_Return);
    }

    // The simulation's input window opened by Alt+S and the entry's letter, ready for keys.
    SimInputWindow* openByMenu(Qt::Key letter) {
        QWidget* opened = openBySimulationMenuKeys(letter);
        return opened != nullptr && opened == windows->inputWindow() ? windows->inputWindow() : nullptr;
    }

    // Alt+R (結果) in the input window: the messages it gave and the result window it opened.
    SimResultWindow* startByKeys() {
        recorder.clear();
        press(Qt::Key_R, Qt::AltModifier);
        QApplication::processEvents();
        SimResultWindow* result = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                result = windows->resultWindow();
                return result == nullptr || (main->isEnabled() && main->activeChild() == result &&
                                             focus() != nullptr && result->isAncestorOf(focus()));
            },
            KeysWaitMs);
        return result;
    }

    QStringList messages() const {
        QStringList texts;
        for (const MessageRequest& r : recorder.requests())
            texts << r.text;
        return texts;
    }

    // The column of the result grid headed `heading` in its first row; -1 none.
    static int columnHeaded(GridModel* model, const QString& heading) {
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->cellText(0, c) == heading)
                return c;
        return -1;
    }

    // Applies the selected case by Alt+A and its confirmation; the P the row listed for the
    // result window's trade is then the P the result notice shows for that trade.
    void applyAndCheckAgainstTheNotice(SimResultWindow* result) {
        GridModel* model = result->gridModel();
        const int pColumn = columnHeaded(model, u"P点"_s);
        ASSERT_GE(pColumn, 0);
        const int slot = result->tradeSlot();
        ASSERT_GE(slot, 0) << "the sample applies for trades";
        const int rank = result->cases().caseOfRow(result->selectedRow()) + 1;
        int row = -1;
        for (int r = 0; r < model->rowCount() && row < 0; ++r)
            if (model->cellText(r, 0).remove(u'*') == QString::number(rank))
                row = r;
        ASSERT_GE(row, 0);
        const QString listedP = model->cellText(row, pColumn);
        ASSERT_FALSE(listedP.isEmpty());
        recorder.clear();
        const QPointer<SimResultWindow> shown(result);
        press(Qt::Key_A, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, KeysWaitMs))
            << "the result is still open";
        ASSERT_GE(recorder.count(), 1u);
        EXPECT_EQ(recorder.requests()[0].text,
                  u"第%1位の結果で現在のデータを変更します。よろしいですか？"_s.arg(rank));
        EXPECT_TRUE(session.isDirty());

        // The largest figures do not add up: the check before the notice is answered OK.
        ScopedDialogRunner acceptChecks{[](QDialog& dialog) {
            if (auto* box = qobject_cast<InputCheckBox*>(&dialog))
                box->button(InputCheckDialogs::Ok)->click();
            return dialog.result();
        }};
        main->router().dispatch(u"IDM_VIEWKEKKA"_s);
        QApplication::processEvents();
        auto* notice = qobject_cast<ResultWindow*>(main->childOfKind(ChildKind::ResultNotice));
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->grid(u"p"_s)->gridModel()->cellText(PGridRow(slot), 3), listedP);
        EXPECT_EQ(QString::number(session.scores().PScore[static_cast<std::size_t>(slot)]), listedP);
    }

    void keepPicture(QWidget* window, const QString& name) {
        if (const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR"); !folder.isEmpty())
            window->grab().save(u"%1/%2.png"_s.arg(folder, name));
    }
};

// The sale selection at the largest figures: ten assets of ten-digit amounts typed by keys into
// the table Alt+K reaches; nothing ticked and books above the fixed assets are each refused with
// their message; cash moved to the top of the order by the keyboard repays no loan in any of the
// 1,024 cases; the applied case sells its assets out of the table and shows in the notice.
TEST_F(AssetDebtFamiliesByKeys, SaleSelectionByKeys) {
    enterLargestFigures();
    // Fixed assets just below ten book values of ten nines each.
    session.applyUnmarked([](ReviewModel& model, SimulationState&) {
        model.work.WorkSummary[siKoteiShisan] = Decimal(std::int64_t{99'999'999'989});
    });
    SimInputWindow* input = openByMenu(Qt::Key_0);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->windowTitle(), u"売却固定資産選択シミュレーション　－　物件データ入力"_s);
    auto* panel = input->findChild<KoteiSelPanel*>();
    ASSERT_NE(panel, nullptr);
    const Decimal fixedAssets = session.work().WorkSummary[siKoteiShisan].truncated();

    // Nothing ticked.
    EXPECT_EQ(startByKeys(), nullptr);
    EXPECT_EQ(messages(), QStringList{u"売却する物件を選択してください。"_s});

    // Alt+K: the table, on the first asset's tick; Space ticks, Enter walks price and book value.
    press(Qt::Key_K, Qt::AltModifier);
    GridView* grid = panel->assetTable()->grid();
    GridModel* model = panel->assetTable()->gridModel();
    ASSERT_EQ(focus(), grid);
    const QString price = u"9999999999"_s;
    for (int a = 0; a < 10; ++a) {
        ASSERT_EQ(grid->currentIndex(), model->index(1, a + 1)) << a;
        press(Qt::Key_Space);
        press(Qt::Key_Return);
        typeAndEnter(price);
        typeAndEnter(price);
    }
    for (int a = 0; a < 10; ++a) {
        EXPECT_EQ(model->index(1, a + 1).data(Qt::CheckStateRole).toInt(), Qt::Checked) << a;
        EXPECT_EQ(model->cellText(3, a + 1), u"9,999,999,999"_s) << a;
    }
    // Ten book values of ten nines are above the fixed assets.
    grid->setFocus();
    EXPECT_EQ(startByKeys(), nullptr);
    EXPECT_EQ(messages(), QStringList{u"売却物件の簿価合計額が固定資産の現在値を上回っています。"_s});

    // One yen less on the last: the books add up to the fixed assets exactly, which they may.
    grid->setCurrentIndex(model->index(3, 10));
    typeAndEnter(u"9999999998"_s);
    EXPECT_EQ(fixedAssets, Decimal(std::int64_t{99'999'999'989}));

    // Alt+U: the order; cash (third) moved to the top with the up button, reached by Tab.
    press(Qt::Key_U, Qt::AltModifier);
    QListWidget* order = panel->priorityList();
    ASSERT_EQ(focus(), order);
    EXPECT_EQ(order->item(0)->text(), u"短期借入金"_s);
    press(Qt::Key_End);
    EXPECT_EQ(order->currentItem()->text(), u"現金預金"_s);
    press(Qt::Key_Tab);
    auto* up = qobject_cast<QAbstractButton*>(focus());
    ASSERT_NE(up, nullptr) << "Tab from the order reaches no button";
    EXPECT_EQ(up->objectName(), u"cmdMove0"_s);
    press(Qt::Key_Space);
    press(Qt::Key_Space);
    EXPECT_EQ(order->item(0)->text(), u"現金預金"_s);
    EXPECT_EQ(order->currentItem()->text(), u"現金預金"_s);
    press(Qt::Key_Space); // at the top: nothing moves
    EXPECT_EQ(order->item(0)->text(), u"現金預金"_s);
    EXPECT_EQ(order->item(1)->text(), u"短期借入金"_s);
    keepPicture(input, u"sale-selection-largest-input"_s);

    SimResultWindow* result = startByKeys();
    ASSERT_NE(result, nullptr) << messages().join(u'\n').toStdString();
    EXPECT_EQ(sim().KoteiSimSet.CandidateCount, 10);
    GridModel* rows = result->gridModel();
    EXPECT_EQ(rows->rowCount(), 1024 + 2);
    const int shortTerm = columnHeaded(rows, u"短期借入金"_s);
    const int longTerm = columnHeaded(rows, u"長期借入金・社債等"_s);
    const int firstAsset = columnHeaded(rows, u"Ａ"_s);
    ASSERT_GT(shortTerm, 0);
    ASSERT_GT(longTerm, 0);
    ASSERT_GT(firstAsset, 0);
    EXPECT_EQ(rows->cellText(0, firstAsset + 9), u"Ｊ"_s);
    int repaying = 0;
    for (int r = 2; r < rows->rowCount(); ++r)
        repaying += rows->cellText(r, shortTerm) != u"0"_s || rows->cellText(r, longTerm) != u"0"_s;
    EXPECT_EQ(repaying, 0) << "with cash first no case repays a loan";
    EXPECT_TRUE(result->messageText().startsWith(u"現在値："_s)) << result->messageText().toStdString();
    keepPicture(result, u"sale-selection-largest-result"_s);

    // The first listed case; the assets it sells leave the table, the others keep their ticks.
    const KoteiSimCaseData chosen =
        sim().KoteiSimCases[static_cast<std::size_t>(result->cases().caseOfRow(result->selectedRow()))];
    applyAndCheckAgainstTheNotice(result);
    for (std::size_t a = 0; a < 10; ++a) {
        const bool sold = chosen.Sold[a] != False16;
        EXPECT_EQ(sim().KoteiSimSet.SellFlag[a] != False16, !sold) << a;
    }
    EXPECT_TRUE(logText().contains(u"売却固定資産選択"_s));
}

// The depreciation at the largest figures: "次へ" refused until the split adds up, a share above
// its item stored as the item's whole amount, a count beyond 32 bits refused with its message, a
// run of a few cases, and the applied case in the notice and the log.
TEST_F(AssetDebtFamiliesByKeys, DepreciationByKeys) {
    enterLargestFigures();
    SimInputWindow* input = openByMenu(Qt::Key_5);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->windowTitle(), u"減価償却実施額シミュレーション　－　減価償却費の入力"_s);
    auto* pages = input->findChild<AmountPages*>();
    ASSERT_NE(pages, nullptr);
    const SyokyakuSimSetData& set = sim().SyokyakuSimSet;

    recorder.clear();
    press(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(messages(), QStringList{u"減価償却費の合計と当期減価償却実施額が一致していません。"_s});
    EXPECT_EQ(pages->page(), 1);

    // Alt+G: the split; twelve nines in the first share stand for the item's whole amount.
    press(Qt::Key_G, Qt::AltModifier);
    GridView* split = pages->table()->grid();
    GridModel* splitModel = pages->table()->gridModel();
    ASSERT_EQ(focus(), split);
    split->setCurrentIndex(splitModel->index(1, 2));
    typeAndEnter(u"999999999999"_s);
    EXPECT_EQ(RecordAmount(set.Current[0]), RecordAmount(set.ItemTotal[0]));
    EXPECT_EQ(splitModel->cellText(1, 2), splitModel->cellText(1, 1));
    // The period's depreciation spread down the items, each share at most its item.
    Decimal left = RecordAmount(set.ItemTotal[4]);
    for (int row = 0; row < 4; ++row) {
        const Decimal share = std::min(left, RecordAmount(set.ItemTotal[static_cast<std::size_t>(row)]));
        split->setCurrentIndex(splitModel->index(row + 1, 2));
        typeAndEnter(share.truncated().toString());
        left -= share;
    }
    ASSERT_EQ(RecordAmount(set.Current[4]), RecordAmount(set.ItemTotal[4]));
    recorder.clear();
    press(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(messages(), QStringList{});
    ASSERT_EQ(pages->page(), 2);
    EXPECT_EQ(input->windowTitle(), u"減価償却実施額シミュレーション　－　増減金額の設定"_s);

    // A step of 1 and every lower limit at 0: far beyond 32 bits of combinations.
    press(Qt::Key_T, Qt::AltModifier);
    ASSERT_NE(qobject_cast<QLineEdit*>(focus()), nullptr);
    typeKeys(u"1"_s);
    press(Qt::Key_Tab);
    EXPECT_EQ(RecordAmount(set.Tani), Decimal(1));
    GridView* limits = input->grid();
    for (int row = 1; row <= 4; ++row) {
        limits->setFocus();
        limits->setCurrentIndex(input->gridModel()->index(row, 2));
        typeAndEnter(u"0"_s);
    }
    EXPECT_EQ(startByKeys(), nullptr);
    EXPECT_EQ(messages(),
              QStringList{u"処理件数が21億件を越えています。単位金額を増やすか上下限値の範囲を狭く"
                          u"して、処理件数を減らしてみて下さい。"_s});

    // A step of a thousand million, the first share one step down or up: three cases.
    press(Qt::Key_T, Qt::AltModifier);
    typeKeys(u"1000000000"_s);
    press(Qt::Key_Tab);
    limits->setFocus();
    limits->setCurrentIndex(input->gridModel()->index(1, 2));
    press(Qt::Key_Minus);
    limits->setCurrentIndex(input->gridModel()->index(1, 4));
    press(Qt::Key_Plus);
    keepPicture(input, u"depreciation-largest-limits"_s);
    SimResultWindow* result = startByKeys();
    ASSERT_NE(result, nullptr) << messages().join(u'\n').toStdString();
    EXPECT_EQ(result->gridModel()->rowCount(), 3 + 2);
    // Down and Up in the grid walk the cases from the first, which is selected when the result
    // opens.
    result->grid()->setFocus();
    EXPECT_EQ(result->selectedRow(), 0);
    press(Qt::Key_Down);
    EXPECT_EQ(result->selectedRow(), 1);
    press(Qt::Key_Up);
    EXPECT_EQ(result->selectedRow(), 0);
    keepPicture(result, u"depreciation-largest-result"_s);
    applyAndCheckAgainstTheNotice(result);
    const QString log = logText();
    EXPECT_TRUE(log.contains(u"減価償却実施額"_s));
    EXPECT_TRUE(log.contains(u"法人税上の償却限度額："_s));
    EXPECT_EQ(log.count(u"適用前減価償却費："_s), 4);
}

// The debt forgiveness at the largest figures: the booking chosen by Alt+E, a lower limit above
// the debt refused at the start with the debt's name, a count beyond 32 bits refused, the cap of
// 10,000 cases met with its note, and an applied case in the notice and the log.
TEST_F(AssetDebtFamiliesByKeys, DebtForgivenessByKeys) {
    enterLargestFigures();
    SimInputWindow* input = openByMenu(Qt::Key_M);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->windowTitle(), u"債務免除シミュレーション　－　増減金額の設定"_s);
    auto* booking = input->findChild<SaimuBookingPanel*>();
    ASSERT_NE(booking, nullptr);
    // Alt+E books the gain as non-operating income (the option clicks a moment after its key).
    press(Qt::Key_E, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return booking->option(1)->isChecked(); }, KeysWaitMs));
    EXPECT_EQ(sim().SaimuBookNonOperating, 1);

    // Alt+T reaches the step; the booking's 特別利益(&T) shares the letter: the key moves the focus
    // between the two and chooses neither booking on the way.
    GridView* limits = input->grid();
    GridModel* model = input->gridModel();
    const auto stepByAltT = [&](const QString& step) {
        for (int presses = 0; presses < 2 && qobject_cast<QLineEdit*>(focus()) == nullptr; ++presses) {
            press(Qt::Key_T, Qt::AltModifier);
            QApplication::processEvents();
        }
        ASSERT_NE(qobject_cast<QLineEdit*>(focus()), nullptr)
            << "Alt+T went to " << (focus() ? focus()->metaObject()->className() : "nothing");
        typeKeys(step);
        press(Qt::Key_Tab);
        QApplication::processEvents();
    };
    stepByAltT(u"1"_s);
    EXPECT_EQ(RecordAmount(sim().SaimuSimSet.Tani), Decimal(1));
    // A click the key started would have come by the time the window has walked on.
    (void)QTest::qWaitFor([&] { return sim().SaimuBookNonOperating != 1; }, 300);
    EXPECT_EQ(sim().SaimuBookNonOperating, 1) << "Alt+T changed the booking";
    // Alt+T again comes to 特別利益 without choosing it; Space there chooses it, Alt+E goes back.
    for (int presses = 0; presses < 2 && qobject_cast<QRadioButton*>(focus()) == nullptr; ++presses) {
        press(Qt::Key_T, Qt::AltModifier);
        QApplication::processEvents();
    }
    ASSERT_EQ(focus(), booking->option(0));
    EXPECT_EQ(sim().SaimuBookNonOperating, 1);
    press(Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim().SaimuBookNonOperating == 0; }, KeysWaitMs));
    press(Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim().SaimuBookNonOperating == 1; }, KeysWaitMs));

    // Twelve nines in the first lower limit: above the debt; accepted, refused at the start.
    limits->setFocus();
    limits->setCurrentIndex(model->index(1, 1));
    typeAndEnter(u"999999999999"_s);
    EXPECT_EQ(model->cellText(1, 1), u"999,999,999,999"_s);
    EXPECT_EQ(startByKeys(), nullptr);
    EXPECT_EQ(messages(), QStringList{u"短期借入金の下限が現在値を上回っています。"_s});

    for (int row = 1; row <= 5; ++row) {
        limits->setFocus();
        limits->setCurrentIndex(model->index(row, 1));
        typeAndEnter(u"0"_s);
    }
    EXPECT_EQ(startByKeys(), nullptr);
    EXPECT_EQ(messages(),
              QStringList{u"処理件数が21億件を越えています。単位金額を増やすか上下限値の範囲を狭く"
                          u"して、処理件数を減らしてみて下さい。"_s});

    // A step of a twelfth of the largest debt and four debts forgiven in full: more than
    // 10,000 combinations, cut at 10,000 before the one without forgiveness.
    Decimal largest;
    for (std::size_t i = 1; i < SaimuItems; ++i)
        largest = std::max(largest, RecordAmount(sim().SaimuSimSet.Current[i]));
    const Decimal step = (largest / Decimal(12)).truncated();
    ASSERT_GT(step, Decimal());
    stepByAltT(step.toString());
    std::int64_t combinations = 1;
    for (std::size_t i = 1; i < SaimuItems; ++i)
        combinations *= 1 + (RecordAmount(sim().SaimuSimSet.Current[i]) / step).truncated().toInt64();
    ASSERT_GT(combinations, 10000);
    for (int row = 2; row <= 5; ++row) {
        limits->setFocus();
        limits->setCurrentIndex(model->index(row, 1));
        typeAndEnter(u"0"_s);
    }
    keepPicture(input, u"debt-largest-limits"_s);
    SimResultWindow* result = startByKeys();
    ASSERT_NE(result, nullptr) << messages().join(u'\n').toStdString();
    EXPECT_TRUE(messages().contains(u"件数が10000件になったので処理は中断されました。"_s))
        << messages().join(u'\n').toStdString();
    EXPECT_EQ(result->gridModel()->rowCount(), 10000 + 2);
    EXPECT_FALSE(result->messageText().contains(u"位"_s)) << result->messageText().toStdString();
    EXPECT_EQ(columnHeaded(result->gridModel(), u"営業外収益"_s) > 0, true);
    keepPicture(result, u"debt-largest-result"_s);
    applyAndCheckAgainstTheNotice(result);
    const QString log = logText();
    EXPECT_TRUE(log.contains(u"債務免除"_s));
    EXPECT_EQ(log.count(u"項目名："_s), 5);
}

// On the sample: in each result "再設定" (Alt+R) brings its input window back as it was left, and
// "閉じる" (Alt+C) closes the result and its input window and leaves the data as it was, unmarked;
// "おまかせ" (Alt+A) on the depreciation's first page replaces the split by the automatic one and
// runs at once.
TEST_F(AssetDebtFamiliesByKeys, ResetAndCloseByKeys) {
    const WorkingData before = session.work();
    for (const std::int32_t kind : {SimKinds::KoteiSel, SimKinds::Syokyaku, SimKinds::Saimu}) {
        SCOPED_TRACE(kind);
        SimInputWindow* input = prepare(kind);
        ASSERT_NE(input, nullptr);
        const QString title = input->windowTitle();
        auto* stepBox = input->findChild<QLineEdit*>(u"txtNumTani"_s);
        const QString step = stepBox != nullptr ? stepBox->text() : QString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return main->activeChild() == input && focus() != nullptr && input->isAncestorOf(focus());
            },
            KeysWaitMs));
        SimResultWindow* result = startByKeys();
        ASSERT_NE(result, nullptr) << messages().join(u'\n').toStdString();
        EXPECT_FALSE(Shown(input)) << "the input window shows beside its result";

        // 再設定: the same input window, in front, as it was left.
        const QPointer<SimResultWindow> first(result);
        press(Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return first.isNull() && windows->inputWindow() == input && main->activeChild() == input &&
                       focus() != nullptr && input->isAncestorOf(focus());
            },
            KeysWaitMs));
        EXPECT_EQ(input->windowTitle(), title);
        if (stepBox != nullptr) {
            EXPECT_EQ(stepBox->text(), step);
        }

        // 閉じる from the result: both windows go, the data stays as it was.
        result = startByKeys();
        ASSERT_NE(result, nullptr);
        const QPointer<SimResultWindow> second(result);
        const QPointer<SimInputWindow> settings(input);
        press(Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, KeysWaitMs));
        QApplication::processEvents();
        EXPECT_FALSE(Shown(settings.data())) << "the input window is still open";
        EXPECT_TRUE(session.work() == before);
        EXPECT_FALSE(session.isDirty());
        windows->closeAll();
        QApplication::processEvents();
    }

    // Last, as its split stays for the next opening.
    SimInputWindow* depreciation = openByMenu(Qt::Key_5);
    ASSERT_NE(depreciation, nullptr);
    ASSERT_EQ(depreciation->findChild<AmountPages*>()->page(), 1);
    SimResultWindow* byAutomatic = nullptr;
    recorder.clear();
    press(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            byAutomatic = windows->resultWindow();
            return byAutomatic != nullptr && main->isEnabled() && main->activeChild() == byAutomatic;
        },
        KeysWaitMs))
        << messages().join(u'\n').toStdString();
    // The automatic split adds up to the period's depreciation.
    Decimal shares;
    for (std::size_t i = 0; i < 4; ++i)
        shares += RecordAmount(sim().SyokyakuSimSet.Current[i]);
    EXPECT_EQ(shares, RecordAmount(sim().SyokyakuSimSet.ItemTotal[4]));
    byAutomatic->closeWindow();
    QApplication::processEvents();
    windows->closeAll();
    QApplication::processEvents();
}

} // namespace
