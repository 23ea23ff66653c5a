/*
 * Supplies the tables, labels and window frames from which the check windows are put together. A
 * table is created by NewDisplayTable without scroll bars, gets its cells through SetDisplayCell,
 * directly or from FillTable, and ends in FitTableToContents, which fixes its size. That last step
 * reads texts, row heights and column widths, so they have to be set before it. A window goes
 * through SetUpCheckWindow first and FixCheckWindowSize once its layout is filled. The functions
 * keep no state between calls.
 */
#include "notice/dialogs/dialog_widgets.h"

#include "frame/grid/column_widths.h"
#include "frame/grid/heading_delegate.h"
#include "frame/print/print_canvas.h"
#include "frame/wrapped_text.h"
#include "notice/charts/chart_painter.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <algorithm>
#include <limits>

namespace nv {

namespace {

Qt::Alignment alignmentOf(CellAlign align) {
    switch (align) {
    case CellAlign::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case CellAlign::Centre:
        return Qt::AlignCenter;
    case CellAlign::Right:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

} // namespace

// The horizontal resolution serves heights too. With 1440 twips to the inch, 1860 twips at 96 dpi
// come to 1860 * 96 / 1440 = 124 pixels.
int Px(const QWidget& widget, int twips) {
    return TwipsToPixels(twips, widget.logicalDpiX());
}

QTableWidget* NewDisplayTable(QWidget* parent, int rows, int columns) {
    auto* table = new QTableWidget(rows, columns, parent);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // With no scroll bars, cells outside the table's size are out of the user's reach, hence the
    // need for FitTableToContents after filling.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A cell's text wraps between words, as every table cell of the program does, where its row
    // has room for more lines, and not as the view would wrap it.
    table->setWordWrap(false);
    // The view does not take ownership of a delegate; the table deletes it as its parent.
    table->setItemDelegate(new HeadingDelegate(table));
    return table;
}

void SetDisplayCell(QTableWidget& table, int row, int column, const QString& text, CellAlign align,
                    ColourValue back, ColourValue fore) {
    auto* item = new QTableWidgetItem(PlainLines(text));
    // Enabled alone: the text is not greyed, and the cell can be neither selected nor edited.
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alignmentOf(align));
    if (back != NoColour)
        item->setBackground(ToQColor(back));
    if (fore != NoColour)
        item->setForeground(ToQColor(fore));
    // The table takes the item over and deletes one that stood in this cell before, so a cell may
    // be set repeatedly.
    table.setItem(row, column, item);
}

void FillTable(QTableWidget& table, const PageGrid& grid) {
    table.clear();
    table.setRowCount(grid.rows());
    table.setColumnCount(grid.columns());
    for (int c = 0; c < grid.columns(); ++c) {
        const auto column = static_cast<std::size_t>(c);
        if (column < grid.columnWidths.size() && grid.columnWidths[column] > 0)
            table.setColumnWidth(c, Px(table, grid.columnWidths[column]));
    }
    // A row given a height keeps it, but never hides a line of its texts at the table's font.
    const int lineSpacing = table.fontMetrics().lineSpacing();
    for (int r = 0; r < grid.rows(); ++r) {
        const auto row = static_cast<std::size_t>(r);
        if (row < grid.rowHeights.size() && grid.rowHeights[row] > 0) {
            qsizetype lines = 1;
            for (int c = 0; c < grid.columns(); ++c)
                lines = std::max(lines, PlainLines(grid.cell(r, c).text).count(QLatin1Char('\n')) + 1);
            // Three lines at a spacing of 12 need 3 * 12 + 6 = 42 pixels, so a row given 30
            // becomes 42 and one given 50 stays at 50. For a single line the minimum is 0 and the
            // given height stands.
            const int least = lines > 1 ? static_cast<int>(lines) * lineSpacing + 6 : 0;
            table.setRowHeight(r, std::max(Px(table, grid.rowHeights[row]), least));
        }
        for (int c = 0; c < grid.columns(); ++c) {
            const PageCell& cell = grid.cell(r, c);
            const bool fixed = r < grid.fixedRows() || c < grid.fixedColumns();
            const auto column = static_cast<std::size_t>(c);
            CellAlign align = column < grid.columnAlign.size() ? grid.columnAlign[column] : CellAlign::Left;
            if (r < grid.fixedRows())
                align = CellAlign::Centre;
            // A cell's own background wins over the one for fixed rows and columns; a body cell
            // without one keeps the table's.
            const ColourValue back = cell.back != NoColour ? cell.back : (fixed ? grid.fixedBack : NoColour);
            SetDisplayCell(table, r, c, cell.text, align, back, cell.fore);
        }
    }
    // Spans belong to the view, not to the items, so those of an earlier filling would join cells
    // of the new grid.
    table.clearSpans();
    for (const CellSpan& span : grid.bodySpans)
        table.setSpan(span.row, span.column, span.rows, span.columns);
    FitTableToContents(table);
}

QLabel* NewHeading(const QString& text, QWidget* parent, bool bordered) {
    QLabel* label = NewPlainLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(11.25);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    if (bordered) {
        label->setFrameShape(QFrame::Box);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, ToQColor(0xC0FFFF));
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    } else {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
        label->setPalette(palette);
    }
    return label;
}

QString PlainLines(QString text) {
    // CR LF has to go first: replacing lone CRs before it would make two line breaks out of one CR
    // LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QFont FixedGothicFont(const QFont& base, qreal points) {
    QFont font = base;
    font.setFamilies({SubstituteFontFamily(QStringLiteral("ＭＳ ゴシック"))});
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(points);
    return font;
}

QLabel* NewPlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    // A label's default format guesses from the text, so data that looks like markup would be
    // rendered as such.
    label->setTextFormat(Qt::PlainText);
    label->setText(PlainLines(text));
    return label;
}

void WidenColumnsToTheirTexts(QTableWidget& table) {
    const QFontMetrics metrics(table.font());
    const int margins = CellTextMargins(table.style(), &table);
    for (int c = 0; c < table.columnCount(); ++c) {
        // Starts from the present width and carries it from row to row, so a column can widen but
        // not shrink.
        int width = table.columnWidth(c);
        for (int r = 0; r < table.rowCount(); ++r) {
            const QTableWidgetItem* item = table.item(r, c);
            if (item == nullptr || item->text().isEmpty())
                continue;
            const QString text = item->text();
            const int lines = CellLineCount(metrics, table.rowHeight(r));
            const QStringList own = WrappedLines(text, metrics, std::numeric_limits<int>::max());
            int widest = 0;
            for (const QString& line : own)
                widest = std::max(widest, metrics.horizontalAdvance(line));
            // As the cell paints it: its own lines where it has room for no more, else on lines
            // broken between words.
            const auto fits = [&](int candidate) {
                const int room = candidate - margins;
                // The row has no line to spare for wrapping, so the widest of the text's own lines
                // must fit as it is.
                if (lines <= own.size())
                    return widest <= room;
                return UnbrokenWidth(text, metrics) <= room &&
                       WrappedLines(text, metrics, room).size() <= lines;
            };
            const int oneLine = widest + margins;
            // Widens by about one character at a time, up to the width where no wrapping is
            // needed, which also ends the loop. Starting at 60 with steps of 7 and a oneLine of
            // 100, it tries 60, 67 and so on to 95, then settles for 100.
            while (width < oneLine && !fits(width))
                width = std::min(oneLine, width + std::max(1, metrics.averageCharWidth()));
        }
        table.setColumnWidth(c, width);
    }
}

void FitTableToContents(QTableWidget& table) {
    // Every name and figure whole first: the table grows to its texts, not the texts shrink.
    WidenColumnsToTheirTexts(table);
    int width = 2 * table.frameWidth();
    for (int c = 0; c < table.columnCount(); ++c)
        width += table.columnWidth(c);
    int height = 2 * table.frameWidth();
    for (int r = 0; r < table.rowCount(); ++r)
        height += table.rowHeight(r);
    table.setFixedSize(width, height);
}

void SetUpCheckWindow(QDialog& window, const QString& caption) {
    window.setWindowTitle(caption);
    window.setModal(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);
}

void FixCheckWindowSize(QDialog& window) {
    QLayout* layout = window.layout();
    if (layout == nullptr)
        return;
    // Measured as it will be shown: polished, with the fonts of its headings.
    window.ensurePolished();
    // Brings the layout up to date now, so that the size hint below takes in widgets added since.
    layout->activate();
    const QSize hint = window.sizeHint();
    // The larger height counts: a hint of 400 with wrapped text that needs 460 at that width gives
    // 460.
    window.setFixedSize(hint.width(), std::max(hint.height(), layout->totalHeightForWidth(hint.width())));
}

} // namespace nv
