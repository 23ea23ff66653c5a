#include "notice/windows/page_grid_binding.h"

#include "frame/grid/column_widths.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "notice/charts/chart_painter.h"

#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace nv {

namespace {

Qt::Alignment AlignmentOf(const PageGrid& grid, int column) {
    const auto index = static_cast<std::size_t>(column);
    const CellAlign align = index < grid.columnAlign.size() ? grid.columnAlign[index] : CellAlign::Left;
    switch (align) {
    case CellAlign::Centre:
        return Qt::AlignCenter;
    case CellAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlign::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

CellColors ColorsOf(const PageCell& cell, ColourValue defaultBack) {
    CellColors colors;
    if (cell.fore != NoColour)
        colors.foreground = ToQColor(cell.fore);
    const ColourValue back = cell.back != NoColour ? cell.back : defaultBack;
    if (back != NoColour)
        colors.background = ToQColor(back);
    return colors;
}

// The check mark of page 4's column in force, drawn here so that it looks the same with every
// icon theme.
QIcon CheckMarkIcon() {
    static const QIcon icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0, 128, 0));
        pen.setWidthF(2.5);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
        return QIcon(pixmap);
    }();
    return icon;
}

} // namespace

void BindPageGrid(GridModel& model, const PageGrid& grid) {
    const PageGrid* source = &grid;
    const int fixedRows = grid.fixedRows();
    std::vector<ColumnSpec> columns;
    columns.reserve(static_cast<std::size_t>(grid.columns()));
    for (int c = 0; c < grid.columns(); ++c) {
        const auto index = static_cast<std::size_t>(c);
        ColumnSpec spec =
            TextColumn({}, [source, fixedRows, c](int row) { return source->text(row + fixedRows, c); });
        spec.alignment = AlignmentOf(grid, c);
        spec.widthTwips = index < grid.columnWidths.size() ? grid.columnWidths[index] : 0;
        const ColourValue fixedBack = c < grid.fixedColumns() ? grid.fixedBack : NoColour;
        spec.colors = [source, fixedRows, c, fixedBack](int row) {
            return ColorsOf(source->cell(row + fixedRows, c), fixedBack);
        };
        columns.push_back(std::move(spec));
    }
    std::vector<QStringList> headings;
    for (int r = 0; r < fixedRows; ++r) {
        QStringList texts;
        for (int c = 0; c < grid.columns(); ++c)
            texts << grid.text(r, c);
        headings.push_back(texts);
    }
    model.setColumns(std::move(columns));
    const bool mergeDown =
        std::find(grid.mergeColumn.begin(), grid.mergeColumn.end(), true) != grid.mergeColumn.end();
    model.setHeadingRows(std::move(headings), mergeDown);
    model.setFixedColumns(grid.fixedColumns());
    model.setDataRowCount(grid.rows() - fixedRows);
    std::vector<GridSpan> bodySpans;
    for (const CellSpan& span : grid.bodySpans)
        bodySpans.push_back({span.row, span.column, span.rows, span.columns});
    for (const CellSpan& tall : grid.tallCells)
        bodySpans.push_back({tall.row, tall.column, tall.rows, tall.columns, true});
    model.setBodySpans(std::move(bodySpans));
    // Heading cells with a colour of their own (the options' heading colours) keep it.
    for (int r = 0; r < fixedRows; ++r)
        for (int c = 0; c < grid.columns(); ++c)
            model.setCellColors(r, c, ColorsOf(grid.cell(r, c), grid.fixedBack));
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.columns(); ++c)
            if (grid.cell(r, c).marked)
                model.setCellIcon(r, c, CheckMarkIcon());
    model.refresh();
}

void FitGridView(GridView& view) {
    int width =
        2 * view.frameWidth() + (view.verticalHeader()->isHidden() ? 0 : view.verticalHeader()->width());
    for (int c = 0; c < view.model()->columnCount(); ++c)
        width += view.columnWidth(c);
    int height =
        2 * view.frameWidth() + (view.horizontalHeader()->isHidden() ? 0 : view.horizontalHeader()->height());
    for (int r = 0; r < view.model()->rowCount(); ++r)
        height += view.rowHeight(r);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFixedSize(width, height);
}

void SizeGridView(GridView& view, const PageGrid& grid, RowSizing rows) {
    // The figures of the page just bound are measured before the widths are set and the view is
    // fitted to them.
    view.keepFiguresWhole();
    const double dpi = view.logicalDpiY() > 0 ? view.logicalDpiY() : 96.0;
    const int line = view.verticalHeader()->defaultSectionSize();
    // The model's sizes hold even where they are below the style's smallest section.
    for (QTableView* table :
         {static_cast<QTableView*>(&view), view.frozenPart(0), view.frozenPart(1), view.frozenPart(2)}) {
        table->horizontalHeader()->setMinimumSectionSize(1);
        table->verticalHeader()->setMinimumSectionSize(1);
    }
    const int columns = std::min(grid.columns(), view.model()->columnCount());
    for (int c = 0; c < columns; ++c) {
        const auto index = static_cast<std::size_t>(c);
        if (index < grid.columnWidths.size() && grid.columnWidths[index] > 0)
            view.setColumnWidthTwips(c, grid.columnWidths[index]);
    }
    const int rowCount = std::min(grid.rows(), view.model()->rowCount());
    for (int r = 0; r < rowCount; ++r) {
        const auto index = static_cast<std::size_t>(r);
        const int twips = index < grid.rowHeights.size() ? grid.rowHeights[index] : 0;
        const int height = twips > 0 ? TwipsToPixels(twips, dpi) : line;
        view.setRowHeight(r, rows == RowSizing::Exact ? height : std::max(height, line));
    }
    // The layout's widths suit the Windows program's narrow font; a wider one widens a column
    // rather than cutting its text off.
    view.widenColumnsToText();
    FitGridView(view);
}

void FitRowsToTheirLines(GridView& view) {
    const GridModel* model = view.gridModel();
    if (model == nullptr)
        return;
    const QFontMetrics metrics(view.font());
    // A row of one line leaves this much room around its line; a row of more lines as much.
    const int around = std::max(0, view.verticalHeader()->defaultSectionSize() - metrics.lineSpacing());
    // (The heading rows are the grid's own: they wrap and merge as headings do.)
    for (int r = model->headingRowCount(); r < model->rowCount(); ++r) {
        qsizetype lines = 1;
        for (int c = 0; c < model->columnCount(); ++c)
            lines = std::max(lines, model->index(r, c).data(Qt::DisplayRole).toString().count(u'\n') + 1);
        if (lines < 2)
            continue;
        const int height = static_cast<int>(lines) * metrics.lineSpacing() + around;
        if (view.rowHeight(r) < height)
            view.setRowHeight(r, height);
    }
    view.widenColumnsToText();
}

int FigureWidthTwips(const GridView& view, int column) {
    const double dpi = view.logicalDpiX() > 0 ? view.logicalDpiX() : 96.0;
    return static_cast<int>(std::ceil(PixelsToTwips(view.figureWidth(column), dpi)));
}

void WidenColumnToText(PageGrid& grid, int column, const GridView& view) {
    if (column < 0 || column >= grid.columns() ||
        static_cast<std::size_t>(column) >= grid.columnWidths.size())
        return;
    const QFontMetrics metrics = view.fontMetrics();
    const int margins = CellTextMargins(view.style(), &view);
    int widest = 0;
    for (int r = 0; r < grid.rows(); ++r)
        widest = std::max(widest, metrics.horizontalAdvance(grid.text(r, column)));
    const double dpi = view.logicalDpiX() > 0 ? view.logicalDpiX() : 96.0;
    const int twips = static_cast<int>(std::ceil(PixelsToTwips(widest + margins, dpi)));
    int& width = grid.columnWidths[static_cast<std::size_t>(column)];
    width = std::max(width, twips);
}

} // namespace nv

namespace nv {

namespace {

bool MergesDown(const PageGrid& grid, int column) {
    const auto c = static_cast<std::size_t>(column);
    return c < grid.mergeColumn.size() && grid.mergeColumn[c];
}

// The columns heading cell (row, column) merges with across: the run of equal texts around it in a
// merged row (the column alone when it merges with none).
std::pair<int, int> MergedColumns(const PageGrid& grid, int row, int column) {
    const auto r = static_cast<std::size_t>(row);
    if (r >= grid.mergeRow.size() || !grid.mergeRow[r])
        return {column, column};
    const QString text = grid.text(row, column);
    int first = column;
    int last = column;
    while (first > 0 && grid.text(row, first - 1) == text)
        --first;
    while (last + 1 < grid.columns() && grid.text(row, last + 1) == text)
        ++last;
    return {first, last};
}

// The narrowest room, pixels with the cell's margins, in which `text` stands whole at `view`'s font
// on at most the lines a cell `height` pixels high holds: broken between words as the grid shows
// headings (HeadingDisplayText), no word broken, no line beyond the cell's last.
int HeadingRoomPixels(const QString& text, int height, const GridView& view) {
    const QFontMetrics metrics = view.fontMetrics();
    const int margins = CellTextMargins(view.style(), &view);
    // (The cell's rect leaves out the grid line below it.)
    const int lines = CellLineCount(metrics, height - 1);
    int whole = 0;
    for (const QString& line : QString(text).replace(QChar::LineSeparator, u'\n').split(u'\n'))
        whole = std::max(whole, metrics.horizontalAdvance(line) + margins);
    const auto fits = [&](int width) {
        return HeadingDisplayText(text, metrics, width - margins).count(QChar::LineSeparator) < lines;
    };
    // The narrowest width whose lines fit, found by halving (a wider room never takes more lines):
    // between the widest word's and the widest own line's (one line at the most).
    int narrow = HeadingMinimumWidth(text, metrics) + margins;
    int wide = std::max(narrow, whole);
    if (fits(narrow))
        return narrow;
    while (wide - narrow > 1) {
        const int middle = narrow + (wide - narrow) / 2;
        (fits(middle) ? wide : narrow) = middle;
    }
    return wide;
}

// The least width, pixels, that column `column` needs for its headings to stand whole on the lines
// of their rows (heading rows merged down count together; a heading merged across columns asks each
// of them for an equal share).
int HeadingRoomPixels(const PageGrid& grid, int column, const GridView& view) {
    const double dpi = view.logicalDpiY() > 0 ? view.logicalDpiY() : 96.0;
    int least = 0;
    for (int r = 0; r < grid.fixedRows(); ++r) {
        const QString text = grid.text(r, column);
        const bool below = r > 0 && MergesDown(grid, column) && grid.text(r - 1, column) == text;
        if (text.trimmed().isEmpty() || below)
            continue;
        // The rows the cell spans, in the pixels the grid shows them in.
        int height = 0;
        for (int k = r;
             k < grid.fixedRows() && (k == r || (MergesDown(grid, column) && grid.text(k, column) == text));
             ++k)
            height += TwipsToPixels(grid.rowHeights[static_cast<std::size_t>(k)], dpi);
        const auto [first, last] = MergedColumns(grid, r, column);
        const int room = HeadingRoomPixels(text, height, view);
        least = std::max(least, (room + (last - first)) / (last - first + 1));
    }
    return least;
}

} // namespace

int HeadingWidthTwips(const PageGrid& grid, int column, const GridView& view) {
    if (column < 0 || column >= grid.columns())
        return 0;
    const double dpi = view.logicalDpiX() > 0 ? view.logicalDpiX() : 96.0;
    return static_cast<int>(std::ceil(PixelsToTwips(HeadingRoomPixels(grid, column, view), dpi)));
}

bool HeadingWidths::Measured::operator==(const Measured& other) const {
    return font == other.font && dpiX == other.dpiX && dpiY == other.dpiY && style == other.style &&
           column == other.column && columns == other.columns && headings == other.headings &&
           heights == other.heights && mergeRow == other.mergeRow && mergeColumn == other.mergeColumn;
}

int HeadingWidths::twips(const PageGrid& grid, int column, const GridView& view) {
    Measured key;
    key.font = view.font().key();
    key.dpiX = view.logicalDpiX();
    key.dpiY = view.logicalDpiY();
    key.style = view.style();
    key.column = column;
    key.columns = grid.columns();
    // Every heading row of every column: a heading merged across asks its neighbours' texts.
    const int rows = std::min(grid.fixedRows(), grid.rows());
    key.headings.reserve(static_cast<qsizetype>(rows) * grid.columns());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < grid.columns(); ++c)
            key.headings.push_back(grid.text(r, c));
    key.heights.assign(grid.rowHeights.begin(),
                       grid.rowHeights.begin() + std::min<std::ptrdiff_t>(rows, static_cast<std::ptrdiff_t>(
                                                                                    grid.rowHeights.size())));
    key.mergeRow = grid.mergeRow;
    key.mergeColumn = grid.mergeColumn;
    const auto found = std::find(m_measured.begin(), m_measured.end(), key);
    if (found != m_measured.end())
        return found->twips;
    key.twips = HeadingWidthTwips(grid, column, view);
    // A few grids of a few columns each: the oldest goes where another font or data has brought
    // more than these.
    constexpr std::size_t Kept = 64;
    if (m_measured.size() >= Kept)
        m_measured.erase(m_measured.begin());
    m_measured.push_back(std::move(key));
    return m_measured.back().twips;
}

void FitColumnsToText(PageGrid& grid, const std::vector<int>& columns, const GridView& view, int minTwips,
                      int maxTwips) {
    const QFontMetrics metrics = view.fontMetrics();
    const int margins = CellTextMargins(view.style(), &view);
    const double dpi = view.logicalDpiX() > 0 ? view.logicalDpiX() : 96.0;
    for (const int column : columns) {
        if (column < 0 || column >= grid.columns() ||
            static_cast<std::size_t>(column) >= grid.columnWidths.size())
            continue;
        // The figures on one line, however wide: the limit holds for the headings only.
        int figures = 0;
        for (int r = grid.fixedRows(); r < grid.rows(); ++r)
            figures = std::max(figures, metrics.horizontalAdvance(grid.text(r, column)) + margins);
        const int figureTwips = static_cast<int>(std::ceil(PixelsToTwips(figures, dpi)));
        grid.columnWidths[static_cast<std::size_t>(column)] =
            std::max(std::clamp(HeadingWidthTwips(grid, column, view), minTwips, maxTwips), figureTwips);
    }
}

} // namespace nv
