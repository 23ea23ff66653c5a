// The result windows as the user sees them, offscreen on the sample company in a main window of
// the small laptop screen: every result grid paints its current row in its own colours over the
// selection; the status bar counts a result's cases while they are listed and not after; the
// technical-staff result paints its progress label while its grids fill.

#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/main_window.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/trade/gijyutu_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"
#include "support/gui_app.h"
#include "support/largest_figures.h"
#include "support/whole_texts.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The colour most pixels of a cell have, its borders left out.
QColor CellColour(const QImage& image, const QRect& cell) {
    std::map<QRgb, int> counts;
    const QRect inner = cell.adjusted(2, 2, -2, -2).intersected(image.rect());
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            ++counts[image.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? QColor() : QColor(most->first);
}

// The texts and places of the labels `watched` picks, as each is painted (a repeat once).
class PaintedLabels : public QObject {
public:
    explicit PaintedLabels(std::function<bool(const QLabel&)> watched) : m_watched(std::move(watched)) {
        qApp->installEventFilter(this);
    }
    ~PaintedLabels() override { qApp->removeEventFilter(this); }

    QStringList texts;
    std::vector<QRect> places;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* label = qobject_cast<const QLabel*>(watched);
        if (event->type() == QEvent::Paint && label != nullptr && m_watched(*label) &&
            (texts.isEmpty() || texts.back() != label->text())) {
            texts << label->text();
            places.push_back(label->geometry());
        }
        return false;
    }

private:
    std::function<bool(const QLabel&)> m_watched;
};

class ResultGridsTest : public test::SampleSimulationWindows {
protected:
    ResultGridsTest() {
        staff = main->findChild<GijyutuWindows*>();
        automatic = main->findChild<OmakaseWindows*>();
        main->resize(1366, 768);
        main->show();
        // Painting reaches the screen once the window is there.
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    // The result grid of single simulation `kind` after a small run.
    GridView* singleResult(std::int32_t kind) {
        SimInputWindow* input = prepare(kind);
        if (input == nullptr || !input->StartSimulation())
            return nullptr;
        SimResultWindow* result = windows->resultWindow();
        return result != nullptr ? result->grid() : nullptr;
    }
    // The technical-staff input on its second page, its combinations listed, for 建築一式.
    GijyutuSimWindow* staffCombinations() {
        main->router().dispatch(u"IDM_SIMULATION7"_s);
        GijyutuSimWindow* input = staff->inputWindow();
        if (input == nullptr)
            return nullptr;
        input->tradeList()->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
        input->chooseSelected();
        return input->next() ? input : nullptr;
    }
    // The full-automatic result of a short run, its first code shown.
    GridView* fullAutomaticResult() {
        QTimer::singleShot(0, main.get(), [] {
            if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget()))
                dialog->runChecked();
        });
        main->router().dispatch(u"IDM_OMAKASE_X3"_s);
        OmakaseResultWindow* result = automatic->resultWindow();
        return result != nullptr ? result->grid() : nullptr;
    }
    void closeAll() {
        windows->closeAll();
        staff->closeAll();
        if (OmakaseResultWindow* result = automatic->resultWindow())
            result->closeWindow();
        QApplication::processEvents();
    }

    // Every result grid the program shows, each opened by a small run.
    struct ResultGrid {
        const char* name;
        std::function<GridView*()> open;
        bool takesLargestFigures; // its input takes limits around the largest figures
    };
    std::vector<ResultGrid> resultGrids() {
        // The profit-and-loss and depreciation inputs take limits of fewer digits than the largest
        // totals have; the staff combinations list counts, no amounts.
        return {
            {"profit and loss", [this] { return singleResult(SimKinds::Soneki); }, false},
            {"balance sheet", [this] { return singleResult(SimKinds::Taisyaku); }, true},
            {"appropriation", [this] { return singleResult(SimKinds::Rieki); }, true},
            {"depreciation", [this] { return singleResult(SimKinds::Syokyaku); }, false},
            {"asset sale", [this] { return singleResult(SimKinds::Kotei); }, true},
            {"sale selection", [this] { return singleResult(SimKinds::KoteiSel); }, true},
            {"debt forgiveness", [this] { return singleResult(SimKinds::Saimu); }, true},
            {"completed amount", [this] { return singleResult(SimKinds::Kojidaka); }, true},
            {"works choice", [this] { return singleResult(SimKinds::KojiSel); }, true},
            {"employee count", [this] { return singleResult(SimKinds::Syokuin); }, true},
            {"technical-staff combinations",
             [this] {
                 GijyutuSimWindow* input = staffCombinations();
                 return input != nullptr ? input->comboGrid() : nullptr;
             },
             false},
            {"full-automatic", [this] { return fullAutomaticResult(); }, true},
        };
    }

    GijyutuWindows* staff = nullptr;
    OmakaseWindows* automatic = nullptr;
};

} // namespace

// The current row of every result grid shows column 0 in &HFFFCC0 and its other cells in &HFFFFA0,
// not in the selection's colour that would cover them.
TEST_F(ResultGridsTest, EveryResultGridPaintsItsCurrentRowInItsOwnColoursOverTheSelection) {
    const QColor first(0xC0, 0xFC, 0xFF);
    const QColor rest(0xA0, 0xFF, 0xFF);
    for (const ResultGrid& grid : resultGrids()) {
        SCOPED_TRACE(grid.name);
        GridView* view = grid.open();
        ASSERT_NE(view, nullptr);
        QApplication::processEvents();
        const QModelIndex current = view->currentIndex();
        ASSERT_TRUE(current.isValid());
        ASSERT_GE(current.row(), view->gridModel()->headingRowCount());
        ASSERT_TRUE(view->selectionModel()->isRowSelected(current.row())) << "the current row is selected";
        const QImage shown = view->grab().toImage();
        for (int column : {0, 1, view->gridModel()->columnCount() > 2 ? 2 : 1}) {
            const QRect at = view->visualRect(current.siblingAtColumn(column));
            const QRect cell(view->viewport()->mapTo(view, at.topLeft()), at.size());
            EXPECT_EQ(CellColour(shown, cell), column == 0 ? first : rest) << "column " << column;
        }
        closeAll();
    }
}

// Every result grid shows its figures whole on a company with the largest figures its statements
// hold (13-digit yen amounts, negative ones among them): no figure wraps, is cut or ends in "…".
TEST_F(ResultGridsTest, EveryResultGridShowsTheLargestFiguresWhole) {
    main->router().dispatch(u"IDM_VIEWDATAKAKUNIN"_s);
    auto* review = qobject_cast<DataReviewWindow*>(main->childOfKind(ChildKind::DataReview));
    ASSERT_NE(review, nullptr);
    test::EnterLargestFigures(*review);
    review->setYenMode(0);
    if (QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(review->parentWidget()))
        frame->close();
    else
        review->close();
    QApplication::processEvents();
    QStringList cut;
    int shown = 0;
    qsizetype widest = 0; // the most thousands separators of a figure shown
    for (const ResultGrid& grid : resultGrids()) {
        if (!grid.takesLargestFigures)
            continue;
        SCOPED_TRACE(grid.name);
        GridView* view = grid.open();
        if (view != nullptr) {
            ++shown;
            QApplication::processEvents();
            const QAbstractItemModel& model = *view->model();
            for (int r = 0; r < model.rowCount(); ++r)
                for (int c = 0; c < model.columnCount(); ++c)
                    widest = std::max(widest, model.index(r, c).data().toString().count(u','));
            for (const QString& cell : test::CutCells(*view->parentWidget(), test::CellTexts::Figures))
                cut << QString::fromLatin1(grid.name) + u": "_s + cell;
        }
        closeAll();
    }
    EXPECT_GE(shown, 8) << "the results ran on the largest figures";
    EXPECT_GE(widest, 3) << "amounts of ten digits and more in thousand yen were shown";
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// On a company with the largest figures, neighbouring figures of the unchanged data are often
// equal (every works item at its largest): each still shows in its own cell under its own
// heading, never merged with its neighbour into one figure over both.
TEST_F(ResultGridsTest, EveryResultGridShowsEachEqualFigureOfTheUnchangedDataInItsOwnCell) {
    session.applyUnmarked([](ReviewModel& m, SimulationState&) { test::EnterLargestAmounts(m, 1); });
    int equalNeighbours = 0;
    int shown = 0;
    for (const ResultGrid& grid : resultGrids()) {
        if (!grid.takesLargestFigures)
            continue;
        SCOPED_TRACE(grid.name);
        GridView* view = grid.open();
        if (view == nullptr) {
            closeAll();
            continue;
        }
        ++shown;
        QApplication::processEvents();
        const QAbstractItemModel& model = *view->model();
        // Below the first heading row every cell that holds a figure is one column wide.
        for (int r = 1; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c) {
                const QString text = model.index(r, c).data().toString();
                if (!text.contains(QRegularExpression(u"[0-9]"_s)))
                    continue;
                if (r < view->gridModel()->headingRowCount() && c + 1 < model.columnCount() &&
                    model.index(r, c + 1).data().toString() == text)
                    ++equalNeighbours;
                EXPECT_EQ(view->columnSpan(r, c), 1)
                    << "row " << r << " column " << c << ": " << text.toStdString();
            }
        closeAll();
    }
    EXPECT_GE(shown, 3) << "the results ran on the largest figures";
    EXPECT_GT(equalNeighbours, 0) << "some neighbouring figures of the unchanged data were equal";
}

// While a result lists its cases, the second panel of the status bar counts them by tens, painted
// as they are listed; once they stand, and whenever the window is active again, it is empty.
TEST_F(ResultGridsTest, TheStatusBarCountsTheCasesWhileTheyAreListedAndNotAfter) {
    const QList<QLabel*> panels = main->statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_GE(panels.size(), 2);
    const QLabel* second = panels[1];
    for (std::int32_t kind : {SimKinds::Soneki, SimKinds::Kojidaka}) {
        SCOPED_TRACE(kind);
        SimInputWindow* input = prepare(kind);
        ASSERT_NE(input, nullptr);
        if (kind == SimKinds::Soneki) {
            setLimit(input, 4, SimLimitSheet::LowerColumn, -2000);
            setLimit(input, 6, SimLimitSheet::LowerColumn, -2000);
        }
        PaintedLabels painted([second](const QLabel& label) { return &label == second; });
        ASSERT_TRUE(input->StartSimulation());
        QApplication::processEvents();
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        const std::int64_t count = result->cases().caseCount();
        ASSERT_GE(count, 10);
        EXPECT_TRUE(painted.texts.contains(u"10/%1件"_s.arg(count)))
            << painted.texts.join(u" | "_s).toStdString();
        EXPECT_EQ(painted.texts.back(), QString());
        EXPECT_EQ(main->statusText(1), u"選択行の内容で結果通知書が表示されます。"_s);
        EXPECT_EQ(main->statusText(2), QString());

        // The result notice in front, then the result again.
        main->router().dispatch(u"IDM_VIEWKEKKA"_s);
        QApplication::processEvents();
        ASSERT_NE(main->workspace()->activeSubWindow(), nullptr);
        ASSERT_NE(main->workspace()->activeSubWindow()->widget(), result);
        main->workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(result->parentWidget()));
        QApplication::processEvents();
        EXPECT_EQ(main->statusText(1), u"選択行の内容で結果通知書が表示されます。"_s);
        EXPECT_EQ(main->statusText(2), QString());
        closeAll();
    }
}

// The technical-staff result fills its grids in one go; its progress label is painted at each
// step, in its place below the tool bar, and is gone once the grids are filled.
TEST_F(ResultGridsTest, TheStaffResultPaintsItsProgressLabelWhileItsGridsFill) {
    GijyutuSimWindow* input = staffCombinations();
    ASSERT_NE(input, nullptr);
    PaintedLabels painted([](const QLabel& label) {
        return label.objectName() == u"lblMsg"_s && qobject_cast<GijyutuResultWindow*>(label.parentWidget());
    });
    ASSERT_TRUE(input->showResult());
    GijyutuResultWindow* result = staff->resultWindow();
    ASSERT_NE(result, nullptr);
    const int rows = result->codeModel()->dataRowCount();
    ASSERT_GT(rows, 0);
    EXPECT_EQ(painted.texts, GijyutuFillProgressTexts(rows));
    for (const QRect& place : painted.places) {
        EXPECT_GE(place.top(), result->toolBar()->geometry().bottom());
        EXPECT_GT(place.width(), 0);
        EXPECT_GT(place.height(), 0);
    }
    QApplication::processEvents();
    const auto* label = result->findChild<QLabel*>(u"lblMsg"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
}
