// A key typed on a cell that takes no entry (a heading, a total, a grey row, a trade the company
// does not apply for, a result's figure) changes nothing and moves nothing, in every grid of the
// program.  The grids used to look the key up among their cells' texts: 「69」 typed on a locked
// cell moved the cursor to the first row below whose figure starts with 6, and the 9 replaced that
// row's figure.

#include "app/press_ok.h"
#include "simulation_windows/sample_simulation_windows.h"

#include "frame/dialogs/file_open_dialog.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/score_view.h"
#include "frame/main/tool_registry.h"
#include "frame/options/dialog_runner.h"
#include "frame/rank/rank_editor_window.h"
#include "model/rank_tables.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/pages/input_checks.h"
#include "notice/windows/result_window.h"
#include "platform/message_service.h"
#include "review/windows/data_review_window.h"
#include "review/windows/tax_dialog.h"
#include "review/windows/tax_sub_dialogs.h"
#include "settings/app_settings.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

using test::PressOk;

class GridKeys : public test::SampleSimulationWindows {
public:
    using SampleSimulationWindows::main;
    using SampleSimulationWindows::next;
    using SampleSimulationWindows::openInput;
    using SampleSimulationWindows::prepare;
    using SampleSimulationWindows::prepareKojidaka;
    using SampleSimulationWindows::prepareKojiSel;
    using SampleSimulationWindows::typeAsset;
    using SampleSimulationWindows::windows;
    Session& theSession() { return session; }
    void answerQuestions(Answer answer) { recorder.setDefaultAnswer(answer); }

    ScopedDialogRunner acceptChecks{PressOk};
};

// A window of the program that shows grids, as the user brings it up: the test checks every grid
// it shows.  `open` returns the window (null, with a failed expectation, where it did not come).
struct GridWindowCase {
    const char* name;
    std::function<QWidget*(GridKeys&)> open;
};

// The keys a user may type on a cell: figures, a letter, the sign and the point of a figure, the
// blank, and the keys that delete.
constexpr Qt::Key TypedKeys[] = {Qt::Key_6,     Qt::Key_9,         Qt::Key_1,
                                 Qt::Key_A,     Qt::Key_Minus,     Qt::Key_Period,
                                 Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Delete};

// Every cell's text and tick, row by row.
QStringList CellsOf(const QAbstractItemModel& model) {
    QStringList cells;
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex index = model.index(r, c);
            cells << index.data(Qt::DisplayRole).toString() + u'|' +
                         index.data(Qt::CheckStateRole).toString();
        }
    return cells;
}

// Whether the user can put an entry into the cell: it takes a tick, or an entry opens on it when
// the user asks for one (as F2 or a double click asks).  A cell may say it can be edited and still
// open no entry (a grey row of the data review): what counts is what opens.  The cursor is left
// on the cell, and an entry that opened is closed again unchanged.
bool TakesEntry(GridView& grid, const QModelIndex& index) {
    const Qt::ItemFlags flags = index.flags();
    if (!(flags & Qt::ItemIsEnabled))
        return false;
    if (flags & Qt::ItemIsUserCheckable)
        return true;
    grid.setCurrentIndex(index);
    if (QWidget* opened = grid.indexWidget(index)) { // a grid that opens its cells on entry
        QTest::keyClick(opened, Qt::Key_Escape);
        return true;
    }
    if (!(flags & Qt::ItemIsEditable))
        return false;
    grid.edit(index);
    QWidget* editor = grid.indexWidget(index);
    if (editor == nullptr)
        return false;
    QTest::keyClick(editor, Qt::Key_Escape);
    return true;
}

// What the keys changed or moved on every cell of `grid` that takes no entry, each named.
// `cellsChecked` counts the cells the keys were typed on.
QStringList KeysOnLockedCells(GridKeys& t, GridView& grid, const QString& where, int& cellsChecked) {
    QStringList faults;
    QAbstractItemModel& model = *grid.model();
    const QStringList before = CellsOf(model);
    // A grid whose tip tells the user that the blank takes the column as a choice (the notice's
    // comparison of the ways to work a figure out) takes it as an entry.
    const bool choosesBySpace = grid.toolTip().contains(u"スペース"_s);
    // A key that is a command (Delete in the open dialog deletes the file chosen) asks first: the
    // question is answered No, and nothing may change.
    t.answerQuestions(Answer::No);
    for (int r = 0; r < model.rowCount() && faults.size() < 20; ++r) {
        if (grid.isRowHidden(r))
            continue;
        for (int c = 0; c < model.columnCount() && faults.size() < 20; ++c) {
            const QModelIndex cell = model.index(r, c);
            if (grid.isColumnHidden(c))
                continue;
            grid.setFocus(Qt::OtherFocusReason);
            if (TakesEntry(grid, cell))
                continue;
            grid.setCurrentIndex(cell);
            if (grid.currentIndex() != cell)
                continue; // a cell the cursor never stands on (a grid of whole rows)
            ++cellsChecked;
            const QStringList cellsBefore = CellsOf(model);
            const bool dirty = t.theSession().isDirty();
            // (A result grid shows the case its cursor stands on: the data are the case's.)
            const WorkingData work = t.theSession().work();
            // The user puts the cursor on the cell and then types: the keys typed before, on another
            // cell (this test types far faster than a user), are not joined to these.
            grid.keyboardSearch(QString());
            const QString at = where + u" (%1, %2) 「%3」"_s.arg(r).arg(c).arg(cell.data().toString());
            for (const Qt::Key key : TypedKeys) {
                if (key == Qt::Key_Space && choosesBySpace)
                    continue;
                const QPointer<GridView> alive(&grid);
                QTest::keyClick(&grid, key);
                if (alive.isNull()) {
                    faults << at + u": the key %1 closed the grid"_s.arg(QKeySequence(key).toString());
                    return faults;
                }
                if (QWidget* editor = grid.indexWidget(grid.currentIndex())) {
                    faults << at + u": the key %1 opened an entry"_s.arg(QKeySequence(key).toString());
                    QTest::keyClick(editor, Qt::Key_Escape);
                }
                if (grid.currentIndex() != cell) {
                    faults << at + u": the key %1 moved the cursor to (%2, %3)"_s
                                       .arg(QKeySequence(key).toString())
                                       .arg(grid.currentIndex().row())
                                       .arg(grid.currentIndex().column());
                    grid.setCurrentIndex(cell);
                }
            }
            if (CellsOf(model) != cellsBefore)
                faults << at + u": the keys changed the grid's cells"_s;
            if (t.theSession().isDirty() != dirty)
                faults << at + u": the keys marked the data changed"_s;
            if (!(t.theSession().work() == work))
                faults << at + u": the keys changed the data"_s;
        }
    }
    // What the keys left for later changed nothing either.
    QApplication::processEvents();
    if (CellsOf(model) != before)
        faults << where + u": the grid's cells changed"_s;
    t.answerQuestions(Answer::OK);
    return faults;
}

TEST_F(GridKeys, AKeyOnACellThatTakesNoEntryChangesNothingInEveryGrid) {
    main->resize(1366, 768);
    main->show();
    const auto review = [](int page) {
        return [page](GridKeys& t) -> QWidget* {
            auto* shown = qobject_cast<DataReviewWindow*>(t.main->childOfKind(ChildKind::DataReview));
            if (shown == nullptr) {
                t.main->tools().action(u"IDM_VIEWDATAKAKUNIN"_s)->trigger();
                shown = qobject_cast<DataReviewWindow*>(t.main->childOfKind(ChildKind::DataReview));
            }
            EXPECT_NE(shown, nullptr);
            if (shown == nullptr)
                return nullptr;
            shown->ChangePage(0);
            for (int p = 1; p < page; ++p)
                shown->ChangePage(2);
            EXPECT_EQ(shown->mintCurpage(), page);
            return shown->mintCurpage() == page ? shown : nullptr;
        };
    };
    const auto input = [](std::int32_t kind) {
        return [kind](GridKeys& t) -> QWidget* {
            SimInputWindow* window = t.openInput(kind);
            EXPECT_NE(window, nullptr);
            return window;
        };
    };
    // The second page of an input of two pages, once its first page lets 次へ pass.
    const auto secondPage = [](std::int32_t kind) {
        return [kind](GridKeys& t) -> QWidget* {
            SimInputWindow* window = t.prepare(kind);
            EXPECT_NE(window, nullptr);
            if (window == nullptr)
                return nullptr;
            EXPECT_EQ(window->statusTexts()[0].toStdString(), "2/2ページ");
            return window->statusTexts()[0] == u"2/2ページ"_s ? window : nullptr;
        };
    };
    // The result window of a small run of `kind`.
    const auto result = [](std::int32_t kind) {
        return [kind](GridKeys& t) -> QWidget* {
            SimInputWindow* window = t.prepare(kind);
            EXPECT_NE(window, nullptr);
            if (window == nullptr || !window->StartSimulation())
                return nullptr;
            SimResultWindow* shown = t.windows->resultWindow();
            EXPECT_NE(shown, nullptr);
            return shown;
        };
    };
    // The main window's scores first: they show while the company is open and no other window is.
    std::vector<GridWindowCase> cases = {{"評点", [](GridKeys& t) -> QWidget* {
                                              auto* scores = t.main->findChild<ScoreView*>();
                                              EXPECT_NE(scores, nullptr);
                                              return scores;
                                          }}};
    for (int page = 1; page <= 6; ++page) {
        static const char* const names[] = {"データの確認・訂正 1ページ", "データの確認・訂正 2ページ",
                                            "データの確認・訂正 3ページ", "データの確認・訂正 4ページ",
                                            "データの確認・訂正 5ページ", "データの確認・訂正 6ページ"};
        cases.push_back({names[page - 1], review(page)});
    }
    const std::vector<GridWindowCase> others = {
        {"損益シミュレーション", input(SimKinds::Soneki)},
        {"貸借シミュレーション", input(SimKinds::Taisyaku)},
        {"利益処分シミュレーション", input(SimKinds::Rieki)},
        {"債務免除シミュレーション", input(SimKinds::Saimu)},
        {"減価償却実施額シミュレーション 1ページ", input(SimKinds::Syokyaku)},
        {"減価償却実施額シミュレーション 2ページ", secondPage(SimKinds::Syokyaku)},
        {"固定資産売却シミュレーション 1ページ", input(SimKinds::Kotei)},
        {"固定資産売却シミュレーション 2ページ", secondPage(SimKinds::Kotei)},
        {"売却固定資産選択シミュレーション", input(SimKinds::KoteiSel)},
        {"完成工事高シミュレーション 3ページ",
         [](GridKeys& t) -> QWidget* {
             KojidakaPages* pages = t.prepareKojidaka();
             EXPECT_NE(pages, nullptr);
             EXPECT_EQ(pages != nullptr ? pages->page() : 0, 3);
             return pages != nullptr && pages->page() == 3 ? t.windows->inputWindow() : nullptr;
         }},
        {"完成・未成工事選択シミュレーション 2ページ",
         [](GridKeys& t) -> QWidget* {
             KojiSelPages* pages = t.prepareKojiSel();
             EXPECT_NE(pages, nullptr);
             EXPECT_EQ(pages != nullptr ? pages->page() : 0, 2);
             return pages != nullptr && pages->page() == 2 ? t.windows->inputWindow() : nullptr;
         }},
        {"技術職員数シミュレーション 組合せ一覧",
         [](GridKeys& t) -> QWidget* {
             t.main->router().dispatch(u"IDM_SIMULATION7"_s);
             GijyutuSimWindow* window = t.main->findChild<GijyutuWindows*>()->inputWindow();
             EXPECT_NE(window, nullptr);
             if (window == nullptr)
                 return nullptr;
             window->tradeList()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
             window->chooseSelected();
             EXPECT_TRUE(window->next());
             EXPECT_EQ(window->page(), 2);
             return window->page() == 2 ? window : nullptr;
         }},
        {"損益シミュレーション 結果", result(SimKinds::Soneki)},
        {"完成工事高シミュレーション 結果", result(SimKinds::Kojidaka)},
    };
    cases.insert(cases.end(), others.begin(), others.end());

    QStringList faults;
    int windowsChecked = 0;
    const auto check = [&](QWidget& window, const QString& name) {
        QApplication::processEvents();
        int grids = 0;
        int cells = 0;
        for (GridView* grid : window.findChildren<GridView*>()) {
            if (!grid->isVisible() || grid->model() == nullptr)
                continue;
            ++grids;
            faults << KeysOnLockedCells(*this, *grid, name + u" "_s + grid->objectName(), cells);
        }
        EXPECT_GT(grids, 0) << name.toStdString() << ": no grid shows";
        EXPECT_GT(cells, 0) << name.toStdString() << ": no cell that takes no entry";
        ++windowsChecked;
    };
    for (const GridWindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.open(*this);
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        QTRY_VERIFY(window->isVisible());
        check(*window, QString::fromUtf8(c.name));
        // The next window starts from the main window alone (a simulation does not open beside
        // the data review); the review's pages come back to the same window.
        if (QByteArray(c.name).startsWith("データの確認") && QByteArray(c.name) != QByteArray(cases[6].name))
            continue;
        windows->closeAll();
        main->findChild<GijyutuWindows*>()->closeAll();
        QApplication::processEvents();
        // (Closing one window may close another: each is taken while it is there.)
        const QList<QMdiSubWindow*> open = main->workspace()->subWindowList();
        for (const QPointer<QMdiSubWindow> kept : open)
            if (QMdiSubWindow* child = kept.data(); child != nullptr)
                main->closeChild(child->widget());
        QTRY_VERIFY(main->workspace()->subWindowList().isEmpty());
    }
    {
        // The result notice: the grids of its pages, page by page.
        main->tools().action(u"IDM_VIEWKEKKA"_s)->trigger();
        auto* notice = qobject_cast<ResultWindow*>(main->childOfKind(ChildKind::ResultNotice));
        ASSERT_NE(notice, nullptr);
        QTRY_VERIFY(notice->isVisible());
        int grids = 0;
        const QPointer<ResultWindow> alive(notice);
        for (int page = 1; page <= notice->pageCount(); ++page) {
            ASSERT_FALSE(alive.isNull()) << "the notice went";
            notice->showPage(page);
            QApplication::processEvents();
            const QString name = u"結果通知書 %1ページ"_s.arg(page);
            int cells = 0;
            const QList<GridView*> shown = notice->findChildren<GridView*>();
            for (const QPointer<GridView> kept : shown) {
                ASSERT_FALSE(alive.isNull()) << "the notice went";
                GridView* grid = kept.data();
                if (grid == nullptr || !grid->isVisible() || grid->model() == nullptr)
                    continue;
                ++grids;
                faults << KeysOnLockedCells(*this, *grid, name + u" "_s + grid->objectName(), cells);
            }
        }
        EXPECT_GT(grids, 0) << "the notice shows no grid";
        main->closeChild(notice);
    }
    // The dialogs over the main window: the rank editor and the tax dialogs, each on its own grids.
    {
        RankTables tables = session.model().ranks;
        AppOptionsData options = session.settings().AppOptions;
        RankEditorWindow editor(tables, options, main.get());
        editor.show();
        QTRY_VERIFY(editor.isVisible());
        check(editor, u"官公庁別格付設定"_s);
    }
    {
        TaxDialog tax(session, main.get());
        tax.show();
        QTRY_VERIFY(tax.isVisible());
        check(tax, u"税額の計算"_s);
        tax.reject();
    }
    {
        RetainedTaxDialog retained(session, main.get());
        retained.show();
        QTRY_VERIFY(retained.isVisible());
        check(retained, u"留保金額に対する税額の計算に関する明細"_s);
        retained.reject();
    }
    {
        // A folder of two companies.
        AppSettings settings = session.settings();
        settings.AppOptions.DataPath = QFileInfo(copySample(u"first.tdf"_s)).absolutePath() + u'/';
        copySample(u"second.tdf"_s);
        FileOpenDialog open(settings, main.get());
        open.show();
        QTRY_VERIFY(open.isVisible());
        check(open, u"ファイルを開く"_s);
        open.reject();
    }
    EXPECT_EQ(windowsChecked, static_cast<int>(cases.size()) + 4);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace nv
