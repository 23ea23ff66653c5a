// The rows of every grid whose layout gives their heights, read on the live windows of the
// composed program: each heading row and each data row as high as its layout's twips at the
// screen's resolution, or as its text needs where that is more.

#include "simulation_windows/sample_simulation_windows.h"

#include "frame/grid/column_widths.h"
#include "frame/grid/heading_delegate.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/rank/rank_editor_window.h"
#include "model/rank_tables.h"
#include "settings/app_settings.h"
#include "simulation_windows/panels/syokyaku_split_panel.h"
#include "simulation_windows/trade/kojisel_pages.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

class GridRowHeightsTest : public test::SampleSimulationWindows {
public:
    using SampleSimulationWindows::next;
    using SampleSimulationWindows::openInput;
    using SampleSimulationWindows::prepareKojidaka;
    using SampleSimulationWindows::prepareKojiSel;
};

// A grid of a window, opened as the user opens it, and the heights its layout gives: its heading
// row and its other rows, in twips.
struct RowHeightsCase {
    const char* window;
    std::function<GridView*(GridRowHeightsTest&)> open;
    int headingTwips; // 0: the grid has no heading row of its own
    int rowTwips;
    // Where the first data row holds a text that breaks onto lines at its column's width (the
    // trade a work of the works choice may be given): the height in pixels those lines need.
    std::function<int(const GridView&)> firstRowNeeds = {};
};

// The rows of `grid` that differ from their layout by more than a rounding of the font's.
QStringList RowHeightFaults(const RowHeightsCase& c, const GridView& grid) {
    QStringList faults;
    const int dpi = grid.logicalDpiY() > 0 ? grid.logicalDpiY() : 96;
    const int headingRows = grid.gridModel() != nullptr ? grid.gridModel()->headingRowCount() : 0;
    const int rows = grid.model()->rowCount();
    const auto check = [&](int row, int twips) {
        int expected = std::max(TwipsToPixels(twips, dpi), grid.rowTextHeight(row));
        if (row == headingRows && c.firstRowNeeds)
            expected = std::max(expected, c.firstRowNeeds(grid));
        const int shown = grid.verticalHeader()->sectionSize(row);
        if (std::abs(shown - expected) > 2)
            faults << u"%1 row %2: %3 px, its layout %4 twips (%5 px)"_s.arg(QString::fromUtf8(c.window))
                          .arg(row)
                          .arg(shown)
                          .arg(twips)
                          .arg(expected);
    };
    if (c.headingTwips > 0 && headingRows > 0)
        check(0, c.headingTwips);
    for (int row : {headingRows, rows - 1})
        if (row >= headingRows && row < rows)
            check(row, c.rowTwips);
    return faults;
}

TEST_F(GridRowHeightsTest, EveryGridRowIsAsTallAsItsLayoutGives) {
    main->show();
    const auto limits = [](std::int32_t kind, int pagesOn) {
        return [kind, pagesOn](GridRowHeightsTest& t) -> GridView* {
            SimInputWindow* input = t.openInput(kind);
            if (input == nullptr)
                return nullptr;
            for (int page = 0; page < pagesOn; ++page)
                next(input);
            return input->findChild<GridView*>(u"faLimits"_s);
        };
    };
    const RowHeightsCase cases[] = {
        {"損益シミュレーション 増減金額の設定", limits(SimKinds::Soneki, 0), 360, 300},
        {"貸借シミュレーション 増減金額の設定", limits(SimKinds::Taisyaku, 0), 360, 300},
        {"利益処分シミュレーション 増減金額の設定", limits(SimKinds::Rieki, 0), 360, 300},
        {"債務免除シミュレーション 増減金額の設定", limits(SimKinds::Saimu, 0), 480, 300},
        {"減価償却実施額シミュレーション 増減金額の設定", limits(SimKinds::Syokyaku, 1), 480, 300},
        {"減価償却実施額シミュレーション 減価償却費の入力",
         [](GridRowHeightsTest& t) -> GridView* {
             SimInputWindow* input = t.openInput(SimKinds::Syokyaku);
             auto* panel = input != nullptr ? input->findChild<SyokyakuSplitPanel*>() : nullptr;
             return panel != nullptr ? panel->grid() : nullptr;
         },
         480, 300},
        {"固定資産売却シミュレーション 物件データ入力",
         [](GridRowHeightsTest& t) -> GridView* {
             SimInputWindow* input = t.openInput(SimKinds::Kotei);
             auto* table = input != nullptr ? input->findChild<KoteiAssetTable*>() : nullptr;
             return table != nullptr ? table->grid() : nullptr;
         },
         360, 300},
        {"完成工事高シミュレーション 金額の設定",
         [](GridRowHeightsTest& t) -> GridView* {
             KojidakaPages* pages = t.prepareKojidaka();
             return pages != nullptr ? pages->grid() : nullptr;
         },
         360, 300},
        {"完成・未成工事選択シミュレーション 工事の選択",
         [](GridRowHeightsTest& t) -> GridView* {
             KojiSelPages* pages = t.prepareKojiSel();
             return pages != nullptr ? pages->grid() : nullptr;
         },
         360, 300,
         // The trade row: the lines of the longest trade offered, as a work's cell shows it.
         [](const GridView& grid) {
             const KojiSelPages* pages = nullptr;
             for (const QObject* up = &grid; up != nullptr && pages == nullptr; up = up->parent())
                 pages = qobject_cast<const KojiSelPages*>(up);
             if (pages == nullptr)
                 return 0;
             const int top = grid.gridModel()->headingRowCount();
             const QVariant own = grid.model()->index(top, 2).data(Qt::FontRole);
             const QFontMetrics metrics(own.isValid() ? own.value<QFont>() : grid.font());
             const int width = grid.columnWidth(2) - CellTextMargins(grid.style(), &grid);
             qsizetype lines = 1;
             for (int r = 0; r < pages->priorityList()->count(); ++r)
                 lines = std::max(
                     lines, CellDisplayText(pages->priorityList()->item(r)->text(), metrics, width, true)
                                .split(QChar::LineSeparator)
                                .size());
             return static_cast<int>(lines) * metrics.lineSpacing() + 4;
         }},
    };
    QStringList faults;
    for (const RowHeightsCase& c : cases) {
        SCOPED_TRACE(c.window);
        GridView* grid = c.open(*this);
        ASSERT_NE(grid, nullptr);
        QApplication::processEvents();
        faults << RowHeightFaults(c, *grid);
        windows->closeAll();
        QApplication::processEvents();
    }
    // The rank editor, a dialog of its own over the main window, with a table of two ranks.
    {
        RankTables tables;
        tables.RankTable[0] = {{u"A"_s, 0, 800}, {u"B"_s, 799, 0}};
        tables.RankCount[0] = 2;
        AppOptionsData options;
        RankEditorWindow editor(tables, options, main.get());
        editor.show();
        QApplication::processEvents();
        faults << RowHeightFaults({"官公庁別格付設定", nullptr, 0, 300}, *editor.gridView());
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace nv
