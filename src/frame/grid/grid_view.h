#pragma once

// The view of the grid layer: a QTableView over a GridModel whose heading rows and fixed columns
// stay in place while the rest scrolls, whose merged headings span their cells, whose amount
// columns edit through the amount delegate, and whose selection copies as tab-separated text.
// Over a model of another kind (set by setModel) it keeps only its editing: the Enter that ends
// an entry, and the Enter walk of InstallGridKeys.

#include <QStringView>
#include <QTableView>

#include <array>
#include <functional>
#include <vector>

namespace nv {

class GridModel;
class HeadingDelegate;

class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(QWidget* parent = nullptr);

    void setGridModel(GridModel* model);
    GridModel* gridModel() const { return m_model; }

    // The selection as clipboard text (see GridSelectionText); the whole grid's current cell
    // alone when nothing is selected.
    QString selectionText() const;
    // Empties the clipboard and puts the selection text on it (also Ctrl+C).
    void copySelection();

    // Column widths in twips, as remembered in the settings.
    double columnWidthTwips(int column) const;
    void setColumnWidthTwips(int column, double twips);
    // Applies the widths stored under `name` in section "ColWidth" (`defaults` when nothing is
    // stored), and stores the current widths there.
    void restoreColumnWidths(QStringView name, const std::vector<int>& defaults);
    // Widens every column whose text does not fit its cells at the font in use (wrapped within
    // the row's height where the text can wrap), so that no cell ends in "…".  Cells merged over
    // several columns leave the widths alone.  The widths the layout asks for are the least; a grid
    // whose columns the user sizes keeps the widths it is given.
    void widenColumnsToText();
    // The same for a long list whose body cells share one font and one line: the headings are
    // measured, and of the body the longest text of each column only.
    void widenColumnsToLongestText();
    void saveColumnWidths(QStringView name) const;
    // The least width of `column` in pixels: its widest figure on one line (and its headings'
    // widest word, a heading breaking between words only).  No column is ever
    // narrower, whoever sizes it (the layout's widths, the stored ones, the user's drag): a figure
    // is never cut, wrapped or ended in "…".  The figures of changed cells are measured once the
    // model has settled (the next turn of the event loop), or at once by these two calls.
    int figureWidth(int column) const;
    // Measures the changed figures now and widens every column narrower than its widest.
    void keepFiguresWhole();
    // A name (a cell's text that is no figure) too wide for its column stands on the lines the
    // cells break it into between its words, and its row grows to them (never lower than its
    // layout's height); a row grown so goes back to that height once its names fit on one line
    // again.  Done once the model has settled for the rows it changed, and for every row once a
    // column's width changed; at once by this call.  Only in a grid whose rows are set to grow
    // (setRowsGrowToNames): a table sized to its rows keeps the heights it was sized by.
    void fitNameRows();
    void setRowsGrowToNames(bool on);

    // The rows' heights in twips as the grid's layout gives them: one for each heading row of the
    // grid model (0 or none given: the view's own) and one for every other row (0: the view's
    // own).  They are turned into pixels at the screen's resolution, and no row is made lower
    // than its text needs (rowTextHeight).
    void setRowHeightsTwips(std::vector<int> headingRows, int otherRows);
    // The height in twips the layout gives model row `row`; 0 where it gives none.
    int rowHeightTwips(int row) const;

    // The least height of model row `row`: its tallest cell's lines at the cell's font, and a
    // little room above and below.  A row the layout makes lower takes this height instead, so
    // that a figure or a heading is never cut at the row's edge.
    int rowTextHeight(int row) const;

    // The frozen parts drawn over the scrolling area (for tests of the wiring): 0 the heading
    // rows, 1 the fixed columns, 2 their corner.
    QTableView* frozenPart(int which) const { return m_frozen.at(static_cast<std::size_t>(which)); }

    // Brings a cell into sight clear of the heading rows and fixed columns that cover the edge.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // Lets the user size a column by dragging its right border in the heading rows (the view's
    // own header is hidden while the model has heading rows).  The borders of `locked` columns
    // stay put.  A finished drag is reported by columnResizedByUser.
    void setHeadingBordersDraggable(bool on, std::vector<int> locked = {});
    // Cells with a colour of their own keep it when selected (see HeadingDelegate).
    void setCellColoursOverSelection(bool on);

    // The cell the keyboard enters the grid on: the one the grid names (setFirstEntry), else its
    // first editable cell, row by row from the left, else its first body cell right of the fixed
    // columns (invalid for a grid without body cells).
    QModelIndex firstEntry() const;
    // A grid whose keys walk its cells in an order of their own names the cell they start from
    // (an invalid index: the rule above).
    void setFirstEntry(std::function<QModelIndex()> first) { m_firstEntry = std::move(first); }
    // Puts the keyboard in the grid on its first entry, wherever the cursor stood before: a page
    // turned to the grid is entered as Tab enters it the first time.
    void enterOnFirstEntry();

    // Whether a cell of the grid takes an entry: editing is on and some cell is editable.
    bool takesEntries() const;

    // A grid to read whose fixed columns only name its rows (the notice's trade names): a click on
    // a name puts the cursor on the first cell of its row right of them, and the arrow keys stop
    // there, so that a fixed cell never shows as the cursor's.
    void setFixedColumnsTakeNoCursor(bool noCursor) { m_fixedColumnsNoCursor = noCursor; }

    // Moves the cursor to `to` as Enter does: a grid whose cells open for an entry as soon as they
    // are entered leaves the cell that Enter reaches closed until a key or a click.
    void moveByEnter(const QModelIndex& to);
    bool movingByEnter() const { return m_movingByEnter; }

    using QTableView::edit;

    // Whether `row` of the model is a heading or a fixed row under the headings (a result's
    // unchanged data): no cell the user puts the cursor on or chooses.
    bool isFixedRow(int row) const;
    // The entry of a cell's open editor stored and the editor closed, as Enter stores it, for a
    // command that leaves the cell otherwise (a page turned under it): a figure typed is never
    // dropped unsaid.  False when the entry is refused (with the model's message, or a text the
    // editor does not take): the editor stays open with what was typed.  True without an editor.
    bool storeOpenEntry();
    // The open entry, if any, closed without storing what was typed into it.
    void dropOpenEntry();
    // In a window whose pages turn by Ctrl+Home and Ctrl+End, those keys turn the page from a
    // cell's open editor too (its entry stored by the page turn), rather than moving its cursor.
    void setPageKeysOverEntries(bool on) { m_pageKeysOverEntries = on; }

    // A grid never looks a typed key up among its cells' texts: a key typed on a cell that takes
    // no entry would move the cursor to another cell whose text starts with it, and the next keys
    // would go into that cell's figure.  A key there changes nothing and moves nothing.
    void keyboardSearch(const QString& search) override;

signals:
    void columnResizedByUser(int column);
    // Enter in a cell's editor stored the entry and closed the editor; the grid's Enter move
    // follows (see InstallGridKeys).  An entry the model refuses keeps the editor open with its
    // text, and nothing moves.  Only Enter does this: an editor closed by a click elsewhere, by
    // Tab or by the focus leaving stores its entry and leaves the cursor to that click or key.
    void entryConfirmedByEnter();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab walks the cells of a grid that takes entries, and from the last cell (Shift+Tab from the
    // first) goes on to the window's next control instead of starting the cells again: the
    // window's other controls stay within the keyboard's reach.  A grid whose cells take no entry
    // (a list to choose from, a table to read) is one stop of the Tab order: Tab leaves it for the
    // next control at once, and its current cell and selection stay as they are (a list whose
    // Tab walked its cells chose another file).
    bool focusNextPrevChild(bool next) override;
    // A grid entered by the keyboard while its cursor stands on no cell of the body (on a heading
    // or a fixed column, where the view puts it by itself) takes its first entry: the cursor shows, and a
    // typed figure goes into a cell.  A grid that names another first entry (InstallGridKeys) has set it
    // already.
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A heading is no cell: a click on a heading or a fixed row (or on the grid's empty part
    // below and beside its cells) makes no cell current and chooses no row; the cursor and the
    // row chosen stay as the screen shows them, and every command that acts on them acts where
    // the screen shows.  A press on a cell makes it current before the cell's painter takes the
    // press (a check box ticked by it), so that the next key goes to the cell clicked.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The keys that move the cursor stop at the first row under the headings: Up, Page Up or
    // Ctrl+Home never put it on a heading.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // Nothing chooses a heading or a fixed row (Space there paints no row as chosen).
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void applyLayoutSpec();
    // The heights the model's layout gives its rows, in pixels, never below their text's.
    void applyRowHeights();
    void widenColumns(bool longestBodyTextOnly);
    void placeFrozenParts();
    // Notes rows first..last (all of them: the columns' least widths start afresh) for measuring
    // once the model has settled: a model bound to a page that is being rebuilt may not answer
    // for its cells before.
    void noteFigures(int first, int last);
    // The same for the rows' names (fitNameRows), which a column's new width changes too.
    void noteNames(int first, int last);
    void measureFigures() const;
    double dpi() const;
    // Enter in the open editor `editor`: stores its entry and closes it (see entryConfirmedByEnter).
    void confirmEntryByEnter(QWidget* editor);
    // Stores the entry of `editor` and closes it; false when refused (the editor stays open).
    bool storeEntry(QWidget* editor);

    GridModel* m_model = nullptr;
    HeadingDelegate* m_cells;
    HeadingDelegate* m_frozenCells; // paints the frozen parts, which never edit
    QAbstractItemDelegate* m_amountDelegate;
    std::array<QTableView*, 3> m_frozen{};
    std::vector<double> m_widthsTwips;
    std::vector<int> m_headingRowTwips;
    int m_otherRowTwips = 0;
    mutable std::vector<int> m_figureWidths; // pixels, per column
    mutable int m_figuresFirst = 0;          // the rows noted and not yet measured
    mutable int m_figuresLast = -1;
    int m_namesFirst = 0; // the rows noted and not yet fitted to their names
    int m_namesLast = -1;
    bool m_namesPosted = false;
    bool m_rowsGrowToNames = false;
    std::vector<bool> m_grownForNames; // per model row
    bool m_figuresPosted = false;
    bool m_settingWidth = false;
    bool m_movingByEnter = false;
    bool m_entryRefused = false; // by the model, during the commit of an entry by Enter
    bool m_pageKeysOverEntries = false;
    bool m_fixedColumnsNoCursor = false;
    std::function<QModelIndex()> m_firstEntry;
    // Whether a press at `index` (of this view or a frozen part) points at a cell a click chooses.
    bool clickable(const QModelIndex& index) const;
    // Whether `column` is a fixed column of a grid whose fixed columns take no cursor.
    bool isCursorlessColumn(int column) const;
    // The mouse events of a frozen part's viewport under the rule of mousePressEvent; true where
    // the event is dropped.
    bool frozenPartMouse(QTableView* part, QMouseEvent* event);
    bool m_pressDropped = false;       // the press of the button held was on no cell
    bool m_frozenPressDropped = false; // the same in a frozen part
    // Sizing by the heading borders.
    int headingBorderAt(int x) const;
    bool m_bordersDraggable = false;
    std::vector<int> m_lockedBorders;
    int m_dragColumn = -1;
    int m_dragStartX = 0;
    int m_dragStartWidth = 0;
};

// A page of a window was turned: the keyboard goes to the page as Tab takes it there, into the
// page's first grid on its first entry (a page without a grid: its first control).  Every paged
// window turns its pages through this, so that typed figures never go to a cell or a control left
// over from the page before.
void EnterTurnedPage(QWidget* page);

} // namespace nv
