// The rows of every grid whose layout gives their heights, read on the live windows of the
// composed program: each heading row and each data row as high as its layout's twips at the
// screen's resolution, or as its text needs where that is more, and no cell's text cut.  The
// text's need is measured here with the cells' own fonts, not taken from the grid.

#include "simulation_windows/sample_simulation_windows.h"

#include "frame/grid/column_widths.h"
#include "frame/grid/heading_delegate.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/rank/rank_editor_window.h"
#include "model/rank_tables.h"
#include "settings/app_settings.h"
#include "simulation_windows/panels/syokyaku_split_panel.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"
#include "simulation_windows/trade/kojisel_pages.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

class GridRowHeightsTest : public test::SampleSimulationWindows {
public:
    using SampleSimulationWindows::main;
    using SampleSimulationWindows::next;
    using SampleSimulationWindows::openInput;
    using SampleSimulationWindows::prepareKojidaka;
    using SampleSimulationWindows::prepareKojiSel;
    using SampleSimulationWindows::type;
    using SampleSimulationWindows::typeAsset;
};

// A grid of a window, opened as the user opens it, and the heights its layout gives: its heading
// row and its other rows, in twips.
struct RowHeightsCase {
    const char* window;
    // The grid, once the window shows the page it is on (a failed assertion otherwise).
    std::function<GridView*(GridRowHeightsTest&)> open;
    int headingTwips; // 0: the grid has no heading row of its own
    int rowTwips;     // 0: the layout gives the other rows no height
    // Where the first data row holds a text that breaks onto lines at its column's width (the
    // trade a work of the works choice may be given): the height in pixels those lines need.
    std::function<int(const GridView&)> firstRowNeeds = {};
};

// The room a row may take above and below its text where the text is taller than the layout's
// row: the style's margins (a pixel or two each side).  It guards that a row made taller for its
// text is not made taller than that text by more.
constexpr int TextRoomPx = 6;

// The room a cell leaves its text: the cell less the item view's text margin on either side (the
// style's focus-frame margin and a pixel).
int TextRoom(const GridView& grid, const QModelIndex& index) {
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return grid.visualRect(index).width() - 2 * margin;
}

// How many lines `text` takes in `room` pixels, broken as this test breaks a name: its own lines,
// each parted where a name may part (after a blank or a middle dot 「・」: the code of a trade and
// the parts of its name), as many parts on a line as fit and a part wider than the room on a line
// of its own.
int OwnLineCount(const QString& text, const QFontMetrics& metrics, int room) {
    int count = 0;
    QString own = text;
    own.replace(QChar::LineSeparator, u'\n');
    for (const QString& line : own.split(u'\n')) {
        QStringList parts;
        QString part;
        for (const QChar ch : line) {
            part += ch;
            if (ch == u' ' || ch == u'\u3000' || ch == u'\u30fb') {
                parts << part;
                part.clear();
            }
        }
        if (!part.isEmpty())
            parts << part;
        int lines = 1;
        QString current;
        for (const QString& next : parts) {
            if (!current.isEmpty() && metrics.horizontalAdvance((current + next).trimmed()) > room) {
                ++lines;
                current = next;
            } else {
                current += next;
            }
        }
        count += lines;
    }
    return std::max(count, 1);
}

// Whether a cell's text, as drawn, stands whole inside the cell: "" when it does, else what sticks
// out.  The text is measured with the cell's own font, on the lines the cell shows it.
QString CutText(const GridView& grid, const QModelIndex& index) {
    const QRect cell = grid.visualRect(index);
    const QString text = index.data().toString();
    if (text.isEmpty() || cell.isEmpty())
        return {};
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.rect = cell;
    option.widget = &grid;
    QString shown = text;
    if (const auto* painter = qobject_cast<const HeadingDelegate*>(grid.itemDelegateForIndex(index)))
        shown = painter->shownText(option, index);
    const QVariant own = index.data(Qt::FontRole);
    const QFont font = own.canConvert<QFont>() ? own.value<QFont>() : grid.font();
    const QFontMetrics metrics(font);
    shown.replace(QChar::LineSeparator, u'\n');
    const QStringList lines = shown.split(u'\n');
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int tall = static_cast<int>(lines.size()) * metrics.height();
    if (widest <= cell.width() && tall <= cell.height())
        return {};
    return u"\"%1\" needs %2x%3 px, its cell is %4x%5"_s.arg(text)
        .arg(widest)
        .arg(tall)
        .arg(cell.width())
        .arg(cell.height());
}

// The rows of `grid` whose height differs from their layout's (beyond a pixel of rounding) where
// their text fits the layout's height, or that are lower than their text; and every cell whose
// text is cut.
QStringList RowHeightFaults(const RowHeightsCase& c, const GridView& grid) {
    QStringList faults;
    const double dpi = grid.logicalDpiY() > 0 ? grid.logicalDpiY() : 96.0;
    const int headingRows = grid.gridModel() != nullptr ? grid.gridModel()->headingRowCount() : 0;
    const QAbstractItemModel& cells = *grid.model();
    const QString window = QString::fromUtf8(c.window);
    for (int row = 0; row < cells.rowCount(); ++row) {
        if (grid.isRowHidden(row))
            continue;
        const int twips = row < headingRows ? c.headingTwips : c.rowTwips;
        const int layoutPx = static_cast<int>(std::lround(twips * dpi / 1440.0));
        // The tallest text of the row, on the lines its cells show.
        int textPx = 0;
        for (int column = 0; column < cells.columnCount(); ++column) {
            if (grid.isColumnHidden(column) || grid.rowSpan(row, column) > 1)
                continue;
            const QModelIndex index = cells.index(row, column);
            if (const QString cut = CutText(grid, index); !cut.isEmpty())
                faults << u"%1 cell %2,%3: %4"_s.arg(window).arg(row).arg(column).arg(cut);
            const QVariant own = index.data(Qt::FontRole);
            const QFontMetrics metrics(own.canConvert<QFont>() ? own.value<QFont>() : grid.font());
            // A name too wide for its cell stands on lines, and its row is as high as they are.
            const int lines = OwnLineCount(index.data().toString(), metrics, TextRoom(grid, index));
            textPx = std::max(textPx, lines * metrics.lineSpacing());
        }
        // A row made for the lines of a text it may be given, not of the text it holds now.
        if (row == headingRows && c.firstRowNeeds)
            textPx = std::max(textPx, c.firstRowNeeds(grid));
        const int shown = grid.rowHeight(row);
        if (twips <= 0)
            continue;
        // A row whose text fits the layout's height is as laid; one whose text needs more is as
        // high as the text (a row left as laid would cut it).
        const bool asLaid = std::abs(shown - layoutPx) <= 1;
        const bool tallerForText = shown >= textPx && shown <= textPx + TextRoomPx;
        if (textPx <= layoutPx ? !asLaid : !tallerForText)
            faults << u"%1 row %2: %3 px, its layout %4 twips (%5 px), its text %6 px"_s.arg(window)
                          .arg(row)
                          .arg(shown)
                          .arg(twips)
                          .arg(layoutPx)
                          .arg(textPx);
    }
    return faults;
}

TEST_F(GridRowHeightsTest, EveryGridRowIsAsTallAsItsLayoutGives) {
    main->show();
    const auto limits = [](std::int32_t kind) {
        return [kind](GridRowHeightsTest& t) -> GridView* {
            SimInputWindow* input = t.openInput(kind);
            EXPECT_NE(input, nullptr);
            return input != nullptr ? input->findChild<GridView*>(u"faLimits"_s) : nullptr;
        };
    };
    // The page 2 of a window of two pages, once page 1 is filled so that "次へ" passes: asserted
    // to show before its grid is measured.
    const auto secondPage = [](std::int32_t kind, QString caption) {
        return [kind, caption](GridRowHeightsTest& t) -> GridView* {
            SimInputWindow* input = t.openInput(kind);
            EXPECT_NE(input, nullptr);
            if (input == nullptr)
                return nullptr;
            if (kind == SimKinds::Syokyaku) {
                GridModel* split = input->findChild<SyokyakuSplitPanel*>()->gridModel();
                // The period's whole depreciation, as its row shows it, in the first cost item.
                const QString total = split->cellText(split->rowCount() - 1, 1).remove(u',');
                EXPECT_TRUE(type(split, 0, 2, total));
            } else {
                typeAsset(input, 0, u"3000"_s, u"2000"_s);
            }
            next(input);
            EXPECT_EQ(input->windowTitle().toStdString(), caption.toStdString());
            EXPECT_EQ(input->statusTexts()[0].toStdString(), "2/2ページ");
            if (input->windowTitle() != caption)
                return nullptr;
            QApplication::processEvents();
            return input->findChild<GridView*>(u"faLimits"_s);
        };
    };
    const RowHeightsCase cases[] = {
        {"損益シミュレーション 増減金額の設定", limits(SimKinds::Soneki), 360, 300},
        {"貸借シミュレーション 増減金額の設定", limits(SimKinds::Taisyaku), 360, 300},
        {"利益処分シミュレーション 増減金額の設定", limits(SimKinds::Rieki), 360, 300},
        {"債務免除シミュレーション 増減金額の設定", limits(SimKinds::Saimu), 480, 300},
        {"減価償却実施額シミュレーション 増減金額の設定",
         secondPage(SimKinds::Syokyaku, u"減価償却実施額シミュレーション　－　増減金額の設定"_s), 480, 300},
        {"減価償却実施額シミュレーション 減価償却費の入力",
         [](GridRowHeightsTest& t) -> GridView* {
             SimInputWindow* input = t.openInput(SimKinds::Syokyaku);
             auto* panel = input != nullptr ? input->findChild<SyokyakuSplitPanel*>() : nullptr;
             EXPECT_NE(panel, nullptr);
             return panel != nullptr ? panel->grid() : nullptr;
         },
         480, 300},
        {"固定資産売却シミュレーション 物件データ入力",
         [](GridRowHeightsTest& t) -> GridView* {
             SimInputWindow* input = t.openInput(SimKinds::Kotei);
             auto* table = input != nullptr ? input->findChild<KoteiAssetTable*>() : nullptr;
             EXPECT_NE(table, nullptr);
             return table != nullptr ? table->grid() : nullptr;
         },
         360, 300},
        {"固定資産売却シミュレーション 上限・下限の設定",
         secondPage(SimKinds::Kotei, u"固定資産売却シミュレーション　－　上限・下限の設定"_s), 360, 300},
        {"完成工事高シミュレーション 金額の設定",
         [](GridRowHeightsTest& t) -> GridView* {
             KojidakaPages* pages = t.prepareKojidaka();
             EXPECT_NE(pages, nullptr);
             EXPECT_EQ(pages != nullptr ? pages->page() : 0, 3);
             return pages != nullptr && pages->page() == 3 ? pages->grid() : nullptr;
         },
         360, 300},
        {"完成・未成工事選択シミュレーション 工事の選択",
         [](GridRowHeightsTest& t) -> GridView* {
             KojiSelPages* pages = t.prepareKojiSel();
             EXPECT_NE(pages, nullptr);
             EXPECT_EQ(pages != nullptr ? pages->page() : 0, 2);
             return pages != nullptr && pages->page() == 2 ? pages->grid() : nullptr;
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
             const QModelIndex firstWork = grid.model()->index(top, 2);
             const QVariant own = firstWork.data(Qt::FontRole);
             const QFontMetrics metrics(own.isValid() ? own.value<QFont>() : grid.font());
             int lines = 1;
             for (int r = 0; r < pages->priorityList()->count(); ++r)
                 lines = std::max(lines, OwnLineCount(pages->priorityList()->item(r)->text(), metrics,
                                                      TextRoom(grid, firstWork)));
             return lines * metrics.lineSpacing();
         }},
        // The technical-staff combinations: the layout gives the heading row alone (500 twips).
        {"技術職員数シミュレーション 組合せ一覧",
         [](GridRowHeightsTest& t) -> GridView* {
             t.main->router().dispatch(u"IDM_SIMULATION7"_s);
             GijyutuSimWindow* input = t.main->findChild<GijyutuWindows*>()->inputWindow();
             EXPECT_NE(input, nullptr);
             if (input == nullptr)
                 return nullptr;
             input->tradeList()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
             input->chooseSelected();
             EXPECT_TRUE(input->next());
             EXPECT_EQ(input->page(), 2);
             return input->page() == 2 ? input->comboGrid() : nullptr;
         },
         500, 0},
    };
    QStringList faults;
    for (const RowHeightsCase& c : cases) {
        SCOPED_TRACE(c.window);
        GridView* grid = c.open(*this);
        ASSERT_NE(grid, nullptr);
        QApplication::processEvents();
        ASSERT_TRUE(grid->isVisible());
        faults << RowHeightFaults(c, *grid);
        windows->closeAll();
        main->findChild<GijyutuWindows*>()->closeAll();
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
