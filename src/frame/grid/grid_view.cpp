#include "frame/grid/grid_view.h"

#include "frame/grid/amount_delegate.h"
#include "frame/grid/column_widths.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_text.h"
#include "frame/grid/heading_delegate.h"
#include "frame/grid/pressed_item.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <utility>

namespace nv {

namespace {

// A text's width in character cells without shaping it: a wide letter (kanji, kana, full-width
// forms) takes two, every other one (Latin, figures, half-width kana) one.  The longest text of a
// column by this count is the one measured.
qsizetype DisplayColumns(const QString& text) {
    qsizetype columns = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        const bool wide = (u >= 0x1100 && u < 0xFF61) || (u >= 0xFFE0 && u <= 0xFFE6);
        columns += wide ? 2 : 1;
    }
    return columns;
}

// The cells of a view's model as the clipboard text builder sees them.
class ViewCells : public GridCells {
public:
    explicit ViewCells(const GridModel& model) : m_model(model) {}
    int rowCount() const override { return m_model.rowCount(); }
    int columnCount() const override { return m_model.columnCount(); }
    int fixedRows() const override { return m_model.headingRowCount(); }
    int fixedColumns() const override { return m_model.fixedColumnCount(); }
    QString cellText(int row, int column) const override { return m_model.cellText(row, column); }

private:
    const GridModel& m_model;
};

enum FrozenPart { Top = 0, Left = 1, Corner = 2 };

} // namespace

GridView::GridView(QWidget* parent)
    : QTableView(parent), m_cells(new HeadingDelegate(this)), m_frozenCells(new HeadingDelegate(this)),
      m_amountDelegate(new AmountDelegate(this)) {
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // The view's own heading (a grid without heading rows of its own) is no cell either: a press
    // on it chooses no column and moves no cursor.  Its click keeps what a window gives it (a list
    // sorted by the column).
    disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, nullptr);
    disconnect(horizontalHeader(), &QHeaderView::sectionEntered, this, nullptr);
    setItemDelegate(m_cells);
    // The frozen parts paint alike but never edit.  They have a delegate of their own: a view
    // takes every editor signal of its delegate, and one shared with the grid would hand them the
    // grid's editors ("commitData called with an editor that does not belong to this view").
    auto* painted = m_frozenCells;
    for (QTableView*& part : m_frozen) {
        part = new QTableView(this);
        part->setItemDelegate(painted);
        part->setFocusPolicy(Qt::NoFocus);
        part->verticalHeader()->hide();
        part->horizontalHeader()->hide();
        part->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        part->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        part->setHorizontalScrollMode(ScrollPerPixel);
        part->setVerticalScrollMode(ScrollPerPixel);
        part->setFrameShape(QFrame::NoFrame);
        part->setEditTriggers(NoEditTriggers);
        // The parts share the grid's selection: a new current cell must not scroll them to it,
        // or the fixed columns would slide away sideways and the headings up.
        part->setAutoScroll(false);
        // Its clicks follow the grid's rule (frozenPartMouse), and its border drags the grid's.
        part->viewport()->installEventFilter(this);
        part->hide();
    }
    // Whatever moves them, the fixed columns stay at the left and the heading rows at the top.
    const auto pin = [](QScrollBar* bar) {
        connect(bar, &QScrollBar::valueChanged, bar, [bar](int value) {
            if (value != 0)
                bar->setValue(0);
        });
    };
    pin(m_frozen[Top]->verticalScrollBar());
    pin(m_frozen[Left]->horizontalScrollBar());
    pin(m_frozen[Corner]->horizontalScrollBar());
    pin(m_frozen[Corner]->verticalScrollBar());
    // The heading rows follow the grid sideways, the fixed columns up and down.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_frozen[Top]->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen[Left]->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // (A column given no width at all is hidden, not narrowed.)
        // (The floors measured so far: the model may be in the middle of a change.)
        const int floor = column < static_cast<int>(m_figureWidths.size())
                              ? m_figureWidths[static_cast<std::size_t>(column)]
                              : 0;
        if (size > 0 && size < floor && !horizontalHeader()->isSectionHidden(column)) {
            // Narrower than its widest figure: the column takes that width instead (and keeps it
            // as its width in twips, so that the width stored is the one shown).
            const bool setting = std::exchange(m_settingWidth, false);
            setColumnWidth(column, floor);
            m_settingWidth = setting;
            return;
        }
        for (QTableView* part : m_frozen)
            part->setColumnWidth(column, size);
        // The names of the column may now need more lines, or fewer.
        noteNames(0, INT_MAX);
        if (!m_settingWidth && column >= 0 && static_cast<std::size_t>(column) < m_widthsTwips.size())
            m_widthsTwips[static_cast<std::size_t>(column)] = PixelsToTwips(size, dpi());
        placeFrozenParts();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        for (QTableView* part : m_frozen)
            part->setRowHeight(row, size);
        placeFrozenParts();
    });
}

void GridView::setGridModel(GridModel* model) {
    if (m_model != nullptr)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    for (QTableView* part : m_frozen) {
        part->setModel(model);
        part->setSelectionModel(selectionModel());
    }
    if (model == nullptr)
        return;
    connect(model, &GridModel::layoutSpecChanged, this, &GridView::applyLayoutSpec);
    connect(model, &GridModel::entryRefused, this, [this] { m_entryRefused = true; });
    connect(model, &QAbstractItemModel::modelReset, this, &GridView::applyLayoutSpec);
    connect(model, &QAbstractItemModel::modelReset, this, [this] { noteFigures(0, INT_MAX); });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { noteFigures(first, last); });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                // Colours alone change no text: nothing to measure again (a result's chosen row
                // moved over ten thousand rows).
                const auto textRole = [](int role) {
                    return role != Qt::BackgroundRole && role != Qt::ForegroundRole;
                };
                if (!roles.isEmpty() && std::none_of(roles.begin(), roles.end(), textRole))
                    return;
                const bool all = from.row() <= 0 && to.row() >= m_model->rowCount() - 1;
                noteFigures(all ? 0 : from.row(), all ? INT_MAX : to.row());
            });
    m_widthsTwips.assign(static_cast<std::size_t>(model->columnCount()), 0.0);
    for (int column = 0; column < model->columnCount(); ++column) {
        const int twips = model->column(column).widthTwips;
        if (twips > 0)
            setColumnWidthTwips(column, twips);
        else
            m_widthsTwips[static_cast<std::size_t>(column)] = PixelsToTwips(columnWidth(column), dpi());
    }
    applyLayoutSpec();
    noteFigures(0, INT_MAX);
}

int GridView::figureWidth(int column) const {
    measureFigures();
    if (column < 0 || static_cast<std::size_t>(column) >= m_figureWidths.size())
        return 0;
    return m_figureWidths[static_cast<std::size_t>(column)];
}

void GridView::noteNames(int first, int last) {
    if (m_namesFirst > m_namesLast) {
        m_namesFirst = first;
        m_namesLast = last;
    } else {
        m_namesFirst = std::min(m_namesFirst, first);
        m_namesLast = std::max(m_namesLast, last);
    }
    if (!std::exchange(m_namesPosted, true))
        QTimer::singleShot(0, this, [this] {
            m_namesPosted = false;
            fitNameRows();
        });
}

void GridView::noteFigures(int first, int last) {
    noteNames(first, last);
    if (m_figuresFirst > m_figuresLast) {
        m_figuresFirst = first;
        m_figuresLast = last;
    } else {
        m_figuresFirst = std::min(m_figuresFirst, first);
        m_figuresLast = std::max(m_figuresLast, last);
    }
    if (!std::exchange(m_figuresPosted, true))
        QTimer::singleShot(0, this, [this] {
            m_figuresPosted = false;
            keepFiguresWhole();
        });
}

void GridView::keepFiguresWhole() {
    measureFigures();
    for (int column = 0; column < static_cast<int>(m_figureWidths.size()); ++column)
        if (!isColumnHidden(column) && columnWidth(column) < m_figureWidths[static_cast<std::size_t>(column)])
            setColumnWidth(column, m_figureWidths[static_cast<std::size_t>(column)]);
}

void GridView::setRowsGrowToNames(bool on) {
    m_rowsGrowToNames = on;
    noteNames(0, INT_MAX);
}

void GridView::fitNameRows() {
    if (m_model == nullptr || m_namesFirst > m_namesLast)
        return;
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    const int first = std::max(m_namesFirst, m_model->headingRowCount());
    const int last = std::min(m_namesLast, rows - 1);
    m_namesFirst = 0;
    m_namesLast = -1;
    m_grownForNames.resize(static_cast<std::size_t>(std::max(rows, 0)), false);
    if (first > last || !m_rowsGrowToNames)
        return;
    const int margins = CellTextMargins(style(), this);
    // The height the layout gives every row of the body.
    const int laid = verticalHeader()->defaultSectionSize();
    // Only the names' own columns: a figure never wraps, and a column of figures is widened to them.
    std::vector<int> nameColumns;
    for (int column = 0; column < columns; ++column)
        if (!isColumnHidden(column) && m_model->column(column).kind == CellKind::Text)
            nameColumns.push_back(column);
    for (int row = first; row <= last; ++row) {
        if (isRowHidden(row))
            continue;
        int need = 0;
        for (const int column : nameColumns) {
            const QString text = m_model->cellText(row, column);
            if (text.isEmpty() || IsFigureText(text))
                continue;
            const QVariant cellFont = m_model->index(row, column).data(Qt::FontRole);
            const QFontMetrics metrics(cellFont.isValid() ? cellFont.value<QFont>() : font());
            const int room = columnWidth(column) - margins;
            // (No character is wider than the font's widest: a short name fits unmeasured.)
            if (text.size() * metrics.maxWidth() <= room || metrics.horizontalAdvance(text) <= room)
                continue;
            // A cell merged over several rows or columns (by the model or by its window) shares
            // their room: its rows are left as laid.
            if (rowSpan(row, column) > 1 || columnSpan(row, column) > 1)
                continue;
            const QString lines = CellDisplayText(text, metrics, room, true);
            const int count = static_cast<int>(lines.count(QChar::LineSeparator) + lines.count(u'\n')) + 1;
            // Two pixels above and below the lines, as a cell of one line has.
            need = std::max(need, count * metrics.lineSpacing() + 4);
        }
        const auto at = static_cast<std::size_t>(row);
        const int shown = rowHeight(row);
        if (need > std::max(shown, laid)) {
            setRowHeight(row, need);
            m_grownForNames[at] = true;
        } else if (m_grownForNames[at] && shown != std::max(need, laid)) {
            setRowHeight(row, std::max(need, laid));
            m_grownForNames[at] = need > laid;
        }
    }
}

void GridView::measureFigures() const {
    if (m_model == nullptr || m_figuresFirst > m_figuresLast)
        return;
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    int first = m_figuresFirst;
    int last = m_figuresLast;
    m_figuresFirst = 0;
    m_figuresLast = -1;
    if ((first <= 0 && last >= rows - 1) || m_figureWidths.size() != static_cast<std::size_t>(columns))
        m_figureWidths.assign(static_cast<std::size_t>(columns), 0);
    const int headingRows = std::min(m_model->headingRowCount(), rows);
    const bool headingsToo = first < headingRows;
    first = std::max(first, headingRows);
    last = std::min(last, rows - 1);
    if (first > last && !headingsToo)
        return;
    // A cell merged across columns shares its room; its figure does not widen one of them.
    std::vector<bool> merged;
    for (const GridSpan& span : m_model->spans())
        if (span.columnSpan > 1) {
            merged.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), false);
            for (int r = span.row; r < std::min(rows, span.row + span.rowSpan); ++r)
                for (int c = span.column; c < std::min(columns, span.column + span.columnSpan); ++c)
                    merged[static_cast<std::size_t>(r * columns + c)] = true;
        }
    const int margins = CellTextMargins(style(), this);
    const QFontMetrics viewMetrics(font());
    // The advances of single characters, per font: a figure's width is near the sum of its
    // characters' advances, and that sum costs no shaping.
    struct Advances {
        explicit Advances(const QFont& f) : font(f), metrics(f) {}
        QFont font;
        QFontMetricsF metrics;
        std::array<qreal, 128> ascii{};
        std::array<bool, 128> known{};
        QHash<char16_t, qreal> other;
        qreal of(QChar c) {
            const char16_t code = c.unicode();
            if (code < 128) {
                if (!known[code]) {
                    known[code] = true;
                    ascii[code] = metrics.horizontalAdvance(c);
                }
                return ascii[code];
            }
            const auto found = other.constFind(code);
            if (found != other.constEnd())
                return *found;
            return *other.insert(code, metrics.horizontalAdvance(c));
        }
        qreal of(QStringView text) {
            qreal sum = 0;
            for (const QChar c : text)
                sum += of(c);
            return sum;
        }
    };
    std::vector<std::unique_ptr<Advances>> fonts;
    const auto advancesOf = [&](const QFont& f) -> Advances& {
        for (const auto& known : fonts)
            if (known->font == f)
                return *known;
        fonts.push_back(std::make_unique<Advances>(f));
        return *fonts.back();
    };
    Advances& viewAdvances = advancesOf(font());
    // A candidate for a column's widest figure: its summed advances and the cell it stands in.
    struct Candidate {
        qreal estimate = 0;
        int row = 0;
        Advances* font = nullptr;
        QString text;
    };
    for (int column = 0; column < columns; ++column) {
        int& widest = m_figureWidths[static_cast<std::size_t>(column)];
        // A heading's widest word too ("記号", "申請"): a heading breaks between words only.
        for (int row = 0; headingsToo && row < headingRows; ++row) {
            if (!merged.empty() && merged[static_cast<std::size_t>(row * columns + column)])
                continue;
            const QString text = m_model->cellText(row, column);
            if (!text.trimmed().isEmpty())
                widest = std::max(widest, HeadingMinimumWidth(text, viewMetrics) + margins);
        }
        // Every figure's width is estimated from its characters' advances, which a digit's
        // count alone does not give (a "△" or a full-width digit is twice a digit, a "1" may
        // be narrower than an "8"); only the figures of the widest few estimates are shaped, one
        // for each estimate (figures of one estimate are figures of one width but for kerning).
        const bool ownFonts = static_cast<bool>(m_model->column(column).font);
        constexpr std::size_t shaped = 4;
        std::vector<Candidate> best; // the widest estimates, widest first, one per estimate
        for (int row = first; row <= last; ++row) {
            if (!merged.empty() && merged[static_cast<std::size_t>(row * columns + column)])
                continue;
            QString text = m_model->cellText(row, column);
            if (text.isEmpty() || !IsFigureText(text))
                continue;
            Advances* advances = &viewAdvances;
            if (ownFonts) {
                const QVariant cellFont = m_model->index(row, column).data(Qt::FontRole);
                if (cellFont.isValid())
                    advances = &advancesOf(cellFont.value<QFont>());
            }
            const qreal estimate = advances->of(QStringView(text).trimmed());
            if (best.size() == shaped && estimate <= best.back().estimate)
                continue;
            auto at = std::find_if(best.begin(), best.end(),
                                   [estimate](const Candidate& c) { return c.estimate <= estimate; });
            if (at != best.end() && at->estimate == estimate)
                continue;
            best.insert(at, Candidate{estimate, row, advances, std::move(text)});
            if (best.size() > shaped)
                best.pop_back();
        }
        for (const Candidate& candidate : best) {
            const int width = QFontMetrics(candidate.font->font).horizontalAdvance(candidate.text.trimmed());
            widest = std::max(widest, width + margins);
        }
    }
}

void GridView::applyLayoutSpec() {
    if (m_model == nullptr)
        return;
    // Columns may have come or gone with a reset.
    if (m_widthsTwips.size() != static_cast<std::size_t>(m_model->columnCount())) {
        m_widthsTwips.assign(static_cast<std::size_t>(m_model->columnCount()), 0.0);
        for (int column = 0; column < m_model->columnCount(); ++column) {
            const int twips = m_model->column(column).widthTwips;
            if (twips > 0)
                setColumnWidthTwips(column, twips);
            else
                m_widthsTwips[static_cast<std::size_t>(column)] = PixelsToTwips(columnWidth(column), dpi());
        }
    }
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const bool amount = m_model->column(column).kind == CellKind::Amount;
        setItemDelegateForColumn(column, amount ? m_amountDelegate : nullptr);
    }
    // Captions in the view's own header only when the model has no heading rows of its own, and
    // only when there is a caption to show: a row of empty captions would stand as a blank bar.
    bool anyCaption = false;
    for (int column = 0; column < m_model->columnCount() && !anyCaption; ++column)
        anyCaption = !m_model->column(column).caption.isEmpty();
    horizontalHeader()->setVisible(m_model->headingRowCount() == 0 && anyCaption);
    clearSpans();
    for (QTableView* part : m_frozen)
        part->clearSpans();
    for (const GridSpan& span : m_model->spans()) {
        setSpan(span.row, span.column, span.rowSpan, span.columnSpan);
        for (QTableView* part : m_frozen)
            part->setSpan(span.row, span.column, span.rowSpan, span.columnSpan);
    }
    for (int column = 0; column < m_model->columnCount(); ++column) {
        for (QTableView* part : m_frozen)
            part->setColumnWidth(column, columnWidth(column));
    }
    applyRowHeights();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        for (QTableView* part : m_frozen)
            part->setRowHeight(row, rowHeight(row));
    }
    placeFrozenParts();
}

void GridView::setRowHeightsTwips(std::vector<int> headingRows, int otherRows) {
    m_headingRowTwips = std::move(headingRows);
    m_otherRowTwips = std::max(0, otherRows);
    applyRowHeights();
    for (int row = 0; model() != nullptr && row < model()->rowCount(); ++row) {
        for (QTableView* part : m_frozen)
            part->setRowHeight(row, rowHeight(row));
    }
    placeFrozenParts();
}

int GridView::rowHeightTwips(int row) const {
    const int headingRows = m_model != nullptr ? m_model->headingRowCount() : 0;
    if (row < 0)
        return 0;
    if (row >= headingRows)
        return m_otherRowTwips;
    return static_cast<std::size_t>(row) < m_headingRowTwips.size()
               ? std::max(0, m_headingRowTwips[static_cast<std::size_t>(row)])
               : 0;
}

int GridView::rowTextHeight(int row) const {
    // Two pixels above and below the text, as a cell of the style draws it.
    constexpr int Padding = 4;
    const QFontMetrics viewMetrics = fontMetrics();
    int height = viewMetrics.lineSpacing();
    const QAbstractItemModel* cells = model();
    if (cells == nullptr || row < 0 || row >= cells->rowCount())
        return height + Padding;
    for (int column = 0; column < cells->columnCount(); ++column) {
        // A cell merged over several rows shares its lines among them.
        if (isColumnHidden(column) || rowSpan(row, column) > 1)
            continue;
        const QModelIndex index = cells->index(row, column);
        const QVariant font = index.data(Qt::FontRole);
        const QFontMetrics metrics =
            font.canConvert<QFont>() ? QFontMetrics(font.value<QFont>()) : viewMetrics;
        const int lines = static_cast<int>(index.data().toString().count(u'\n')) + 1;
        height = std::max(height, lines * metrics.lineSpacing());
    }
    return height + Padding;
}

void GridView::applyRowHeights() {
    const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
    if (model() == nullptr)
        return;
    const int headingRows =
        m_model != nullptr ? std::min(m_model->headingRowCount(), m_model->rowCount()) : 0;
    const auto lowerTheFloor = [](QHeaderView* header, int height) {
        if (header->minimumSectionSize() > height)
            header->setMinimumSectionSize(height);
    };
    if (const int twips = rowHeightTwips(headingRows); twips > 0) {
        // Every data row, those the model gains later too (one line of the grid's font at least).
        const int height = std::max(TwipsToPixels(twips, dpiY), rowTextHeight(-1));
        for (QTableView* view :
             {static_cast<QTableView*>(this), m_frozen[Top], m_frozen[Left], m_frozen[Corner]}) {
            lowerTheFloor(view->verticalHeader(), height);
            view->verticalHeader()->setDefaultSectionSize(height);
        }
    }
    for (int row = 0; row < headingRows; ++row) {
        if (const int twips = rowHeightTwips(row); twips > 0) {
            const int height = std::max(TwipsToPixels(twips, dpiY), rowTextHeight(row));
            lowerTheFloor(verticalHeader(), height);
            setRowHeight(row, height);
        }
    }
}

void GridView::placeFrozenParts() {
    if (m_frozen[Corner] == nullptr)
        return; // the base class lays out before the frozen parts exist
    const int headingRows = m_model != nullptr ? std::min(m_model->fixedRowCount(), m_model->rowCount()) : 0;
    const int fixedColumns =
        m_model != nullptr ? std::min(m_model->fixedColumnCount(), m_model->columnCount()) : 0;
    int height = 0;
    for (int row = 0; row < headingRows; ++row)
        height += rowHeight(row);
    int width = 0;
    for (int column = 0; column < fixedColumns; ++column)
        width += columnWidth(column);
    const QRect area = viewport()->geometry();
    const auto place = [&](QTableView* part, bool show, const QRect& rect) {
        part->setVisible(show);
        if (show) {
            part->setGeometry(rect.intersected(area));
            part->raise();
        }
    };
    place(m_frozen[Top], headingRows > 0, QRect(area.left(), area.top(), area.width(), height));
    place(m_frozen[Left], fixedColumns > 0, QRect(area.left(), area.top(), width, area.height()));
    place(m_frozen[Corner], headingRows > 0 && fixedColumns > 0,
          QRect(area.left(), area.top(), width, height));
    m_frozen[Top]->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_frozen[Left]->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozenParts();
}

void GridView::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozenParts();
}

void GridView::setCellColoursOverSelection(bool on) {
    m_cells->setCellColoursOverSelection(on);
    m_frozenCells->setCellColoursOverSelection(on);
    viewport()->update();
    for (QTableView* part : m_frozen)
        part->viewport()->update();
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    if (m_model == nullptr || !index.isValid())
        return;
    const QRect cell = visualRect(index);
    const int frozenWidth = m_frozen[Left]->isVisible() ? m_frozen[Left]->width() : 0;
    if (index.column() >= m_model->fixedColumnCount() && cell.left() < frozenWidth)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth - cell.left()));
    const int frozenHeight = m_frozen[Top]->isVisible() ? m_frozen[Top]->height() : 0;
    if (index.row() >= m_model->fixedRowCount() && cell.top() < frozenHeight)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (frozenHeight - cell.top()));
}

QString GridView::selectionText() const {
    if (m_model == nullptr || m_model->rowCount() == 0 || m_model->columnCount() == 0)
        return {};
    ViewCells cells(*m_model);
    const QModelIndexList selected =
        selectionModel() != nullptr ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty()) {
        const QModelIndex current = currentIndex().isValid() ? currentIndex() : m_model->index(0, 0);
        cells.currentRow = cells.selectionEndRow = current.row();
        cells.currentColumn = cells.selectionEndColumn = current.column();
    } else {
        int top = selected.first().row(), bottom = top;
        int left = selected.first().column(), right = left;
        for (const QModelIndex& index : selected) {
            top = std::min(top, index.row());
            bottom = std::max(bottom, index.row());
            left = std::min(left, index.column());
            right = std::max(right, index.column());
        }
        cells.currentRow = top;
        cells.currentColumn = left;
        cells.selectionEndRow = bottom;
        cells.selectionEndColumn = right;
    }
    return GridSelectionText(cells);
}

void GridView::copySelection() {
    const QString text = selectionText();
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear(); // the copy command always empties the clipboard first
        clipboard->setText(text);
    }
}

void GridView::moveByEnter(const QModelIndex& to) {
    m_movingByEnter = true;
    setCurrentIndex(to);
    m_movingByEnter = false;
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event))
        return false;
    // The grid watches the keys of the editor it opened before the editor's delegate does: the
    // Enter that ends an entry is the grid's own (see confirmEntryByEnter), whatever the delegate.
    if (QWidget* editor = indexWidget(index))
        editor->installEventFilter(this);
    return true;
}

bool GridView::storeEntry(QWidget* editor) {
    // A text the editor's check does not take yet gets the check's own fix-up first, as the item
    // delegates do before they store; a text that stays unacceptable keeps the editor open.
    if (auto* line = qobject_cast<QLineEdit*>(editor); line != nullptr && !line->hasAcceptableInput()) {
        if (const QValidator* validator = line->validator()) {
            QString text = line->text();
            validator->fixup(text);
            line->setText(text);
        }
        if (!line->hasAcceptableInput())
            return false;
    }
    m_entryRefused = false;
    commitData(editor);
    if (std::exchange(m_entryRefused, false))
        return false; // the editor stays open with what was typed
    closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    return true;
}

void GridView::confirmEntryByEnter(QWidget* editor) {
    if (storeEntry(editor))
        emit entryConfirmedByEnter();
}

bool GridView::storeOpenEntry() {
    if (state() != EditingState)
        return true;
    QWidget* editor = indexWidget(currentIndex());
    return editor == nullptr || storeEntry(editor);
}

void GridView::dropOpenEntry() {
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

QModelIndex GridView::firstEntry() const {
    const QAbstractItemModel* shown = model();
    if (shown == nullptr)
        return {};
    if (m_firstEntry)
        if (const QModelIndex named = m_firstEntry(); named.isValid())
            return named;
    const int firstRow = m_model != nullptr ? m_model->fixedRowCount() : 0;
    const int firstColumn = m_model != nullptr ? m_model->fixedColumnCount() : 0;
    for (int row = firstRow; row < shown->rowCount(); ++row)
        for (int column = 0; column < shown->columnCount(); ++column) {
            const QModelIndex at = shown->index(row, column);
            if (!isRowHidden(row) && !isColumnHidden(column) && (shown->flags(at) & Qt::ItemIsEditable))
                return at;
        }
    if (firstRow < shown->rowCount() && firstColumn < shown->columnCount())
        return shown->index(firstRow, firstColumn);
    return {};
}

void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason || m_model == nullptr)
        return;
    // The keyboard that comes in by Tab finds no cursor on a fixed column either (the line
    // numbers, the labels); a focus that comes back (from a menu, a message) leaves it there.
    const auto reason = event->reason();
    const bool byKeys =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() >= m_model->headingRowCount() &&
        (!byKeys || current.column() >= m_model->fixedColumnCount()))
        return;
    if (const QModelIndex first = firstEntry(); first.isValid())
        setCurrentIndex(first);
}

void GridView::enterOnFirstEntry() {
    setFocus(Qt::TabFocusReason);
    if (const QModelIndex first = firstEntry(); first.isValid()) {
        setCurrentIndex(first);
        scrollTo(first);
    }
}

void EnterTurnedPage(QWidget* page) {
    if (page == nullptr || !page->isVisible())
        return;
    // The page's controls in the order Tab takes them.
    QWidget* firstControl = nullptr;
    QWidget* start = page->window();
    for (QWidget* w = start->nextInFocusChain(); w != nullptr && w != start; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || !w->isVisible() || !w->isEnabled())
            continue;
        if (auto* grid = qobject_cast<GridView*>(w)) {
            grid->enterOnFirstEntry();
            return;
        }
        if (firstControl == nullptr && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            w->focusProxy() == nullptr)
            firstControl = w;
    }
    if (firstControl != nullptr)
        firstControl->setFocus(Qt::TabFocusReason);
}

bool GridView::takesEntries() const {
    const QAbstractItemModel* cells = model();
    if (cells == nullptr || editTriggers() == NoEditTriggers)
        return false;
    for (int row = 0; row < cells->rowCount(); ++row)
        for (int column = 0; column < cells->columnCount(); ++column)
            if (cells->flags(cells->index(row, column)) & Qt::ItemIsEditable)
                return true;
    return false;
}

bool GridView::focusNextPrevChild(bool next) {
    if (!takesEntries())
        return QWidget::focusNextPrevChild(next);
    const QModelIndex current = currentIndex();
    if (tabKeyNavigation() && current.isValid() && hasFocus()) {
        const QModelIndex to = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
        const bool onward =
            to.isValid() && (next ? (to.row() > current.row() ||
                                     (to.row() == current.row() && to.column() > current.column()))
                                  : (to.row() < current.row() ||
                                     (to.row() == current.row() && to.column() < current.column())));
        if (!onward)
            return QWidget::focusNextPrevChild(next);
    }
    return QTableView::focusNextPrevChild(next);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // A Tab that found no other control to go to leaves a list's cursor where it is.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && !takesEntries()) {
        event->ignore();
        return;
    }
    if (m_model != nullptr && event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::keyboardSearch(const QString& /*search*/) {}

void GridView::setHeadingBordersDraggable(bool on, std::vector<int> locked) {
    m_bordersDraggable = on;
    m_lockedBorders = std::move(locked);
    m_frozen[Top]->viewport()->setMouseTracking(on);
}

// The column whose right border lies within a few pixels of `x` (the heading part's viewport),
// or -1.
int GridView::headingBorderAt(int x) const {
    if (m_model == nullptr)
        return -1;
    constexpr int Reach = 3;
    const QTableView* part = m_frozen[Top];
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int edge = part->columnViewportPosition(column) + part->columnWidth(column);
        if (std::abs(x - edge) <= Reach &&
            std::find(m_lockedBorders.begin(), m_lockedBorders.end(), column) == m_lockedBorders.end())
            return column;
    }
    return -1;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    // The keys of an open editor (its parent is the viewport; the heading parts are the view's).
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->parentWidget() == viewport()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirmEntryByEnter(static_cast<QWidget*>(watched));
            return true;
        }
        return QTableView::eventFilter(watched, event);
    }
    // The editor does not claim the page keys: left unclaimed, they reach the page commands.
    if (event->type() == QEvent::ShortcutOverride && m_pageKeysOverEntries && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->parentWidget() == viewport()) {
        const auto* keys = static_cast<QKeyEvent*>(event);
        if (keys->modifiers() == Qt::ControlModifier &&
            (keys->key() == Qt::Key_Home || keys->key() == Qt::Key_End))
            return true;
    }
    QTableView* part = nullptr;
    for (QTableView* frozen : m_frozen)
        if (frozen != nullptr && watched == frozen->viewport())
            part = frozen;
    if (part == nullptr)
        return QTableView::eventFilter(watched, event);
    if (m_bordersDraggable && part == m_frozen[Top]) {
        auto* headings = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int x = static_cast<int>(mouse->position().x());
            const int column = mouse->button() == Qt::LeftButton ? headingBorderAt(x) : -1;
            if (column < 0)
                break;
            m_dragColumn = column;
            m_dragStartX = x;
            m_dragStartWidth = columnWidth(column);
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int x = static_cast<int>(mouse->position().x());
            if (m_dragColumn >= 0) {
                setColumnWidth(m_dragColumn, std::max(1, m_dragStartWidth + x - m_dragStartX));
                return true;
            }
            if (headingBorderAt(x) >= 0)
                headings->setCursor(Qt::SizeHorCursor);
            else
                headings->unsetCursor();
            break;
        }
        case QEvent::MouseButtonRelease: {
            if (m_dragColumn < 0)
                break;
            const int column = m_dragColumn;
            m_dragColumn = -1;
            emit columnResizedByUser(column);
            return true;
        }
        default:
            break;
        }
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        if (frozenPartMouse(part, static_cast<QMouseEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return QTableView::eventFilter(watched, event);
}

bool GridView::isFixedRow(int row) const {
    return m_model != nullptr && row >= 0 && row < m_model->fixedRowCount();
}

bool GridView::clickable(const QModelIndex& index) const {
    return index.isValid() && !isFixedRow(index.row());
}

bool GridView::isCursorlessColumn(int column) const {
    return m_fixedColumnsNoCursor && m_model != nullptr && column < m_model->fixedColumnCount();
}

bool GridView::frozenPartMouse(QTableView* part, QMouseEvent* event) {
    const QModelIndex index = part->indexAt(event->position().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_frozenPressDropped = !clickable(index);
        if (m_frozenPressDropped)
            return true;
        // A name of a grid whose fixed columns take no cursor puts it on its row's first cell.
        if (isCursorlessColumn(index.column())) {
            if (event->type() == QEvent::MouseButtonPress &&
                m_model->fixedColumnCount() < m_model->columnCount())
                MakePressedItemCurrent(*this, m_model->index(index.row(), m_model->fixedColumnCount()),
                                       *event);
            m_frozenPressDropped = true;
            return true;
        }
        // A fixed column's cell of a body row is chosen as the grid chooses its cells.
        part->setSelectionMode(selectionMode());
        part->setSelectionBehavior(selectionBehavior());
        if (event->type() == QEvent::MouseButtonPress)
            MakePressedItemCurrent(*this, index, *event);
        return false;
    case QEvent::MouseButtonRelease:
        return std::exchange(m_frozenPressDropped, false);
    case QEvent::MouseMove:
        return event->buttons() != Qt::NoButton && (m_frozenPressDropped || !clickable(index));
    default:
        return false;
    }
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressDropped = !clickable(index);
    if (m_pressDropped) {
        event->accept();
        return;
    }
    MakePressedItemCurrent(*this, index, *event);
    QTableView::mousePressEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    m_pressDropped = !clickable(indexAt(event->position().toPoint()));
    if (m_pressDropped) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    // A drag chooses as far as the last cell of the body it went over.
    if (event->buttons() != Qt::NoButton &&
        (m_pressDropped || !clickable(indexAt(event->position().toPoint())))) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    if (std::exchange(m_pressDropped, false)) {
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex to = QTableView::moveCursor(action, modifiers);
    // Left of the first column the cursor takes, the row's first such cell.
    if (to.isValid() && isCursorlessColumn(to.column())) {
        if (m_model->fixedColumnCount() >= m_model->columnCount())
            return currentIndex();
        to = m_model->index(to.row(), m_model->fixedColumnCount());
    }
    if (m_model == nullptr || !to.isValid() || !isFixedRow(to.row()))
        return to;
    // The first row of the body in the same column; where the body has none, nowhere.
    for (int row = m_model->fixedRowCount(); row < m_model->rowCount(); ++row)
        if (!isRowHidden(row))
            return m_model->index(row, to.column());
    return currentIndex().isValid() && !isFixedRow(currentIndex().row()) ? currentIndex() : QModelIndex();
}

QItemSelectionModel::SelectionFlags GridView::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    if (isFixedRow(index.row()))
        return QItemSelectionModel::NoUpdate;
    return QTableView::selectionCommand(index, event);
}

double GridView::dpi() const {
    const int value = logicalDpiX();
    return value > 0 ? value : 96.0;
}

double GridView::columnWidthTwips(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= m_widthsTwips.size())
        return 0.0;
    return m_widthsTwips[static_cast<std::size_t>(column)];
}

void GridView::setColumnWidthTwips(int column, double twips) {
    if (column < 0 || static_cast<std::size_t>(column) >= m_widthsTwips.size())
        return;
    // The twips are kept as given, so that widths read and saved again do not drift by rounding.
    m_widthsTwips[static_cast<std::size_t>(column)] = twips;
    m_settingWidth = true;
    setColumnWidth(column, TwipsToPixels(twips, dpi()));
    m_settingWidth = false;
}

void GridView::widenColumnsToText() {
    widenColumns(false);
}

void GridView::widenColumnsToLongestText() {
    widenColumns(true);
}

void GridView::widenColumns(bool longestBodyTextOnly) {
    if (m_model == nullptr)
        return;
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    const int headingRows = m_model->headingRowCount();
    std::vector<bool> merged(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), false);
    for (const GridSpan& span : m_model->spans())
        for (int r = span.row; r < std::min(rows, span.row + span.rowSpan); ++r)
            for (int c = span.column; c < std::min(columns, span.column + span.columnSpan); ++c)
                merged[static_cast<std::size_t>(r * columns + c)] = span.columnSpan > 1;
    // The text's margins inside a cell as the style draws items, the grid line, and a pixel for
    // the fractions of the glyphs' advances.
    const int margins = CellTextMargins(style(), this);
    // Where the user sizes the columns (by their borders or a splitter) the widths are the user's.
    if (m_bordersDraggable)
        return;
    for (int column = 0; column < columns; ++column) {
        int width = columnWidth(column);
        const auto widenTo = [&](int row, const QString& text) {
            const QModelIndex index = m_model->index(row, column);
            const QVariant cellFont = index.data(Qt::FontRole);
            const QFontMetrics metrics(cellFont.isValid() ? cellFont.value<QFont>() : font());
            const int height = std::max(rowHeight(row) * std::max(1, rowSpan(row, column)), metrics.height());
            // A cell with a picture before its text (a file's kind) has that much less room.
            const int picture =
                index.data(Qt::DecorationRole).isValid()
                    ? (iconSize().isValid() ? iconSize().width()
                                            : style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this)) +
                          style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1
                    : 0;
            const int oneLine = metrics.horizontalAdvance(text) + margins + picture;
            // A cell's text breaks between words, as the cells paint it, and its column is wide
            // enough for its widest word ("(0.1X2)" is not cut into "(0.1X" / "2)", nor an amount
            // into "-12,34" / "5,678"); measured only for a text too wide for one line.
            int word = -1;
            const auto fits = [&](int candidate) {
                if (word < 0)
                    word = HeadingMinimumWidth(text, metrics);
                if (candidate - margins < word)
                    return false;
                const QString lines = HeadingDisplayText(text, metrics, candidate - margins);
                const QRect needed = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, lines);
                return needed.width() <= candidate - margins && needed.height() <= height;
            };
            // A view that does not wrap shows each text on its one line.
            if (!wordWrap()) {
                width = std::max(width, oneLine);
                return;
            }
            while (width < oneLine && !fits(width))
                width = std::min(oneLine, width + std::max(1, metrics.averageCharWidth()));
        };
        int longestRow = -1;
        QString longest;
        qsizetype longestColumns = 0;
        for (int row = 0; row < rows; ++row) {
            if (merged[static_cast<std::size_t>(row * columns + column)])
                continue;
            QString text = m_model->index(row, column).data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            if (!longestBodyTextOnly || row < headingRows) {
                widenTo(row, text);
            } else if (const qsizetype cells = DisplayColumns(text); cells > longestColumns) {
                longest = std::move(text);
                longestRow = row;
                longestColumns = cells;
            }
        }
        if (longestRow >= 0)
            widenTo(longestRow, longest);
        if (width > columnWidth(column))
            setColumnWidth(column, width);
    }
}

void GridView::restoreColumnWidths(QStringView name, const std::vector<int>& defaults) {
    if (m_model == nullptr)
        return;
    const auto widths = ParseColumnWidths(LoadColumnWidthsText(name), m_model->columnCount(), defaults);
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (widths[column])
            setColumnWidthTwips(static_cast<int>(column), *widths[column]);
    }
}

void GridView::saveColumnWidths(QStringView name) const {
    SaveColumnWidthsText(name, ColumnWidthsText(m_widthsTwips));
}

} // namespace nv
