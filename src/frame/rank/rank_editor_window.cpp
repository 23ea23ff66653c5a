/*
 * Builds the rank dialog around a RankEditor and turns the trade list, buttons, keys and pop-up
 * commands into calls on the editor or its grid. The table model reads and writes that grid
 * directly, so after a change made behind its back it must be told: cellsChanged() when only the
 * contents differ, reset() when the number of rows may. Model and view count from 0 and the grid
 * from 1, hence the shifts by one throughout. The window ends through confirm(), which stores, or
 * reject(), which puts the tables back.
 */
#include "frame/rank/rank_editor_window.h"

#include "frame/form_helpers.h"
#include "frame/grid/grid_keys.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "frame/help/help_key.h"
#include "frame/help/help_topics.h"
#include "frame/options/dialog_runner.h"
#include "frame/rank/rank_file_dialogs.h"
#include "frame/shell_utils.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

const QColor LightYellow(255, 255, 192);

// Lower bounds are whole numbers 0 to 9,999; typed without separators.
// Painted as every cell of the program (HeadingDelegate); only the editor is its own.
class BoundDelegate : public HeadingDelegate {
public:
    using HeadingDelegate::HeadingDelegate;
    // The inherited delegate makes the editor, and only a line edit in the lower-bound column is
    // narrowed to digits; other editors stay as they come.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = HeadingDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor);
            line && index.column() + 1 == RankGrid::ColumnLower) {
            // Up to four digits (9,999); an emptied bound is 0 and is stored as such.
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,4}"_s), line));
            SetIMEMode(line, 2);
        }
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor);
            line && index.column() + 1 == RankGrid::ColumnLower) {
            // The bound goes in as bare digits because the validator takes no separator: 1500
            // opens as 1500, and 0 opens as an empty field ready for typing.
            const std::int32_t value = RankGrid::boundValue(index.data(Qt::EditRole).toString());
            line->setText(value ? QString::number(value) : QString());
            return;
        }
        HeadingDelegate::setEditorData(editor, index);
    }
};

} // namespace

QVariant RankGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int column = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_grid.cell(index.row() + 1, column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column == RankGrid::ColumnSymbol || column == RankGrid::ColumnFixed
                                       ? Qt::Alignment(Qt::AlignCenter)
                                       : Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        if (column == RankGrid::ColumnFixed || column == RankGrid::ColumnUpper)
            return LightYellow;
        return {};
    default:
        return {};
    }
}

QVariant RankGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // Sections count from 0 here, so heading 0 belongs to the grid's column 1. A section outside
    // the four gets an empty variant.
    static const QString headings[] = {u"ランク記号"_s, u"下限値"_s, u"≦ P ≦"_s, u"上限値"_s};
    return section >= 0 && section < 4 ? headings[section] : QVariant();
}

Qt::ItemFlags RankGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (RankGrid::isEditable(index.column() + 1))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool RankGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The fixed columns are refused here as well as in flags(), so a caller that writes to the
    // model directly cannot change them either.
    if (role != Qt::EditRole || !RankGrid::isEditable(index.column() + 1))
        return false;
    m_grid.edit(index.row() + 1, index.column() + 1, value.toString());
    // The whole grid is announced, not just the typed cell, so that any other cell the grid alters
    // along with it is repainted too.
    cellsChanged();
    return true;
}

void RankGridModel::cellsChanged() {
    // An empty grid has no corner cells to name, so nothing is sent. The row count must be the one
    // the view already knows; otherwise reset() is needed.
    if (m_grid.rowCount() > 0)
        emit dataChanged(this->index(0, 0), this->index(m_grid.rowCount() - 1, RankGrid::ColumnCount - 1));
}

// A reset makes the view read the row count again, but it also drops the current cell and the
// selection. Callers that need a current cell set it afterwards.
void RankGridModel::reset() {
    beginResetModel();
    endResetModel();
}

RankEditorWindow::RankEditorWindow(RankTables& tables, AppOptionsData& options, QWidget* parent)
    : QDialog(parent), m_editor(tables, options) {
    Hourglass busy;
    // CustomizeWindowHint drops the default title bar buttons, leaving a title and no request for
    // a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setProperty(HelpContextProperty, HelpContext::RankSettings);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"格付設定する業種を選択してから、格付を入力してください"_s, this));
    auto* tradeRow = new QHBoxLayout;
    m_trades = new QComboBox(this);
    m_trades->setSizeAdjustPolicy(QComboBox::AdjustToContents); // every trade name whole
    auto* tradeLabel = new QLabel(u"業種(&G)　:"_s, this);
    tradeLabel->setBuddy(m_trades);
    tradeRow->addWidget(tradeLabel);
    tradeRow->addWidget(m_trades, 1);
    layout->addLayout(tradeRow);

    // The grid is still unloaded at this point. The model is attached to it now and told of its
    // rows by the reset() that follows load().
    m_model = new RankGridModel(m_editor.grid(), this);
    // The grid layer's view over the rank grid's own model: its editors and its Enter are the
    // grid layer's, as in every other entry grid.
    m_view = new GridView(this);
    m_view->setModel(m_model);
    m_view->verticalHeader()->show();
    m_view->setItemDelegate(new BoundDelegate(m_view));
    m_view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::EditKeyPressed);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view is watched for key presses and for the keyboard's menu key; the two viewports below
    // are watched for the mouse.
    m_view->installEventFilter(this);
    // Enter walks symbol, lower bound, the next rank's symbol, and stays on the last lower bound;
    // the Enter that stores a typed entry walks on alike.
    InstallGridKeys(m_view, [this](const QModelIndex& at) {
        // The grid is asked in its own 1-based numbers and its answer is shifted back: Enter at
        // index (0, 0) asks about row 1, column 1, and an answer of row 1, column 2 becomes index
        // (0, 1). No target gives an invalid index.
        const auto to = m_editor.grid().enterTarget(at.row() + 1, at.column() + 1);
        return to ? m_model->index(to->first - 1, to->second - 1) : QModelIndex();
    });
    layout->addWidget(m_view, 1);

    m_rankView = new QCheckBox(
        u"P点を表示させるシミュレーションで業種毎又は業種を選択したら格付表示させる(&R)"_s, this);
    layout->addWidget(m_rankView);
    auto* buttons = new QHBoxLayout;
    auto* load = new QPushButton(u"データ読込(&L)..."_s, this);
    auto* save = new QPushButton(u"データ登録(&S)..."_s, this);
    auto* ok = new QPushButton(u"OK"_s, this);
    auto* cancel = new QPushButton(u"キャンセル"_s, this);
    load->setToolTip(u"データを外部ファイルから読込ます"_s);
    save->setToolTip(u"データを外部ファイルに保存します"_s);
    // Push buttons in a dialog are auto-default, so Enter could press one of them; here Enter
    // belongs to the grid.
    for (QPushButton* b : {load, save, ok, cancel})
        b->setAutoDefault(false);
    buttons->addWidget(load);
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(load, &QPushButton::clicked, this, &RankEditorWindow::loadFile);
    connect(save, &QPushButton::clicked, this, &RankEditorWindow::saveFile);
    connect(ok, &QPushButton::clicked, this, &RankEditorWindow::confirm);
    // The button takes the same way out as Esc, so both restore the tables.
    connect(cancel, &QPushButton::clicked, this, &RankEditorWindow::reject);
    // A right click keeps the selected block (the view would drop it on a press outside it); the
    // pop-up then decides from the block and the clicked cell.
    m_view->viewport()->installEventFilter(this);
    m_view->verticalHeader()->viewport()->installEventFilter(this);
    connect(m_view, &QWidget::customContextMenuRequested, this, &RankEditorWindow::requestPopup);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // With no current cell the column comes out as 0, which matches neither bound.
                const int column = current.column() + 1;
                if (column == RankGrid::ColumnLower || column == RankGrid::ColumnUpper)
                    SetIMEMode(m_view, 2);
            });

    m_editor.load();
    m_trades->addItems(RankEditor::tradeNames());
    for (int i = 0; i < m_trades->count(); ++i)
        m_trades->setItemData(i, i);
    m_trades->setCurrentIndex(0);
    // Connected only after the list is filled and set, so that building it is not taken for a
    // choice of trade.
    connect(m_trades, &QComboBox::currentIndexChanged, this, &RankEditorWindow::tradeChosen);
    m_rankView->setChecked(m_editor.rankView);
    // load() has filled the grid since the model was attached, so the view must read the rows
    // afresh before a current cell can be set.
    m_model->reset();
    m_view->setCurrentIndex(m_model->index(0, 0));
    // The keys start on the grid's first entry, row 1's rank symbol, whose cell shows the mark of
    // the keys: a rank typed at once goes there.  (The trade list has no entry to type into.)
    m_view->setFocus(Qt::OtherFocusReason);
    refreshCaption();
    fitGrid();
    // A fixed dialog border: the window keeps the size its layout and its grid give it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Centring comes last because it depends on the size settled by the grid and the layout.
    CenterForm(this);
}

// The layout's widths (row numbers 500 twips, the columns 700, 1,200, 600 and 1,200) and heights
// (headings 400 twips, rows 300) at the least, wider where a heading or the widest text a column
// holds (a four-digit bound with its separator) needs it at the font in use; the grid as wide as
// its columns and about ten rows high.
void RankEditorWindow::fitGrid() {
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    const QFontMetrics metrics = m_view->fontMetrics();
    const int padding = metrics.horizontalAdvance(u"0"_s) * 2;
    const QString widest[] = {u"ランク記号"_s, u"9,999"_s, u"≦ P ≦"_s, u"9,999"_s};
    const double layoutTwips[] = {700, 1200, 600, 1200};
    QHeaderView* header = m_view->horizontalHeader();
    QHeaderView* numbers = m_view->verticalHeader();
    header->setMinimumHeight(TwipsToPixels(400, dpiY));
    numbers->setMinimumWidth(TwipsToPixels(500, dpiX));
    const int headerMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The sum starts with the row numbers and both frame edges; the loop adds each column at its
    // final width.
    int width = std::max(numbers->minimumWidth(), numbers->sizeHint().width()) + 2 * m_view->frameWidth();
    for (int c = 0; c < RankGrid::ColumnCount; ++c) {
        const QString heading = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int cell = metrics.horizontalAdvance(widest[c]) + padding;
        const int title = header->fontMetrics().horizontalAdvance(heading) + headerMargins + padding;
        // The widest of three needs wins. At 96 dpi a 1,200-twip column is at least 80 pixels
        // (1,440 twips to the inch), and a larger font widens it through the cell or heading text.
        m_view->setColumnWidth(c, std::max({cell, title, TwipsToPixels(layoutTwips[c], dpiX)}));
        width += m_view->columnWidth(c);
    }
    // Row heights are set before the minimum height below, which reads the row headings' default
    // section size. At 96 dpi 300 twips are 20 pixels, so ten rows take 200.
    m_view->setRowHeightsTwips({}, 300);
    // Room for the scroll bar is kept whether or not it shows, so a long table does not lose part
    // of its last column to it.
    width += m_view->verticalScrollBar()->sizeHint().width();
    m_view->setMinimumWidth(width);
    m_view->setMinimumHeight(std::max(header->minimumHeight(), header->sizeHint().height()) +
                             10 * numbers->defaultSectionSize());
}

void RankEditorWindow::setTool(const char* tool, bool enabled) {
    // The callback is optional; without one the tool states are simply not reported.
    if (enableTool)
        enableTool(QString::fromLatin1(tool), enabled);
}

// The pop-up for a cell of the grid (viewport coordinates): not while a cell is being typed; with
// no block the clicked cell becomes active; whole rows only take it on one of them (or when all
// rows are selected), any other block only on one of its columns.
void RankEditorWindow::requestPopup(const QPoint& pos) {
    // A click outside the cells, such as below the last row, gives an invalid index and opens
    // nothing.
    const QModelIndex at = m_view->indexAt(pos);
    if (at.isValid())
        openPopup(at.row() + 1, at.column() + 1, m_view->viewport()->mapToGlobal(pos));
}

// `column` 0: the row's heading, where whole rows are selected.
void RankEditorWindow::openPopup(int row, int column, const QPoint& globalPos) {
    if (editing())
        return;
    if (const std::optional<RankGridBlock> block = selectedBlock()) {
        // With whole rows 3 to 5 selected, a click on row 4 opens the pop-up and one on row 7 does
        // not. Any other block is tested by column alone: for columns 1 and 2, a click in column 2
        // counts on any row, while a row heading, column 0, never does.
        if (block->wholeRows) {
            const bool allRows = block->firstRow == 1 && block->lastRow == m_editor.grid().rowCount();
            if (!allRows && (row < block->firstRow || row > block->lastRow))
                return;
        } else if (column < block->firstColumn || column > block->lastColumn) {
            return;
        }
    } else {
        // A row heading passes column 0, which max() turns into the row's first cell.
        m_view->setCurrentIndex(m_model->index(row - 1, std::max(column, 1) - 1));
    }
    // The tools are set just before the pop-up is asked for, since the clipboard and the number of
    // rows may have changed since the last one.
    setTool("IDM_PCUT", true);
    setTool("IDM_PCOPY", true);
    setTool("IDM_PDELETE", true);
    setTool("IDM_PPASTE", !QApplication::clipboard()->text().isEmpty());
    // The row commands have no other way in while this window is up; deleting stops at two rows.
    setTool("IDM_INSROW", true);
    setTool("IDM_ADDROW", true);
    setTool("IDM_DELROW", m_editor.grid().rowCount() > RankGrid::MinRows);
    setTool("IDM_POPUP1", true);
    // The window only asks for the pop-up; showing it is up to whoever is connected to the signal.
    emit popupRequested(globalPos);
}

void RankEditorWindow::refreshCaption() {
    setWindowTitle(m_editor.caption());
}

void RankEditorWindow::tradeChosen(int index) {
    if (index == m_editor.currentTrade())
        return;
    // The list already shows the new trade when this runs. If the shown grid is refused, the list
    // goes back to the old trade, with its signals blocked so that the step back is not taken for
    // another choice.
    if (!m_editor.selectTrade(index)) {
        const QSignalBlocker block(m_trades);
        m_trades->setCurrentIndex(m_editor.currentTrade());
        return;
    }
    // The new trade may have a different number of rows, and the reset leaves no current cell, so
    // the first one is set again.
    m_model->reset();
    m_view->setCurrentIndex(m_model->index(0, 0));
}

std::optional<RankGridBlock> RankEditorWindow::selectedBlock() const {
    const QItemSelection selection = m_view->selectionModel()->selection();
    if (selection.isEmpty())
        return std::nullopt;
    // The view allows only contiguous selections, so the first range stands for the whole block.
    const QItemSelectionRange& range = selection.first();
    // A single cell is not a block: callers then fall back to the active cell.
    if (range.width() * range.height() <= 1)
        return std::nullopt;
    // Indexes 2 to 4 down and 0 to 3 across become rows 3 to 5, columns 1 to 4, and count as whole
    // rows. A selection of the entire grid sets both flags.
    RankGridBlock block{range.top() + 1, range.bottom() + 1, range.left() + 1, range.right() + 1};
    block.wholeRows = range.left() == 0 && range.right() == RankGrid::ColumnCount - 1;
    block.wholeColumns = range.top() == 0 && range.bottom() == m_model->rowCount() - 1;
    return block;
}

int RankEditorWindow::activeRow() const {
    // With no current cell the first row stands in, so callers always get a number the grid can
    // use; activeColumn() does the same.
    return m_view->currentIndex().isValid() ? m_view->currentIndex().row() + 1 : 1;
}

int RankEditorWindow::activeColumn() const {
    return m_view->currentIndex().isValid() ? m_view->currentIndex().column() + 1 : 1;
}

bool RankEditorWindow::editing() const {
    const QWidget* focus = QApplication::focusWidget();
    // A cell's editor is a child of the view, so focus on a descendant means typing, while focus
    // on the view itself means moving between cells.
    return focus && focus != m_view && m_view->isAncestorOf(focus);
}

bool RankEditorWindow::gridActive() const {
    // A window that is not shown cannot hold the focus, so it counts as active and the commands
    // still work on it.
    return m_view->hasFocus() || m_view->isAncestorOf(QApplication::focusWidget()) || !isVisible();
}

// Returns 1 when handled and 0 when the grid does not have the keys. Cut, delete and paste answer
// differently: 0 when handled, -1 when not.
int RankEditorWindow::fncCopyDat() {
    if (!gridActive())
        return 0;
    if (editing()) {
        if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            line->copy();
        return 1;
    }
    // Without a block the active cell becomes a block of one: row 2, column 1 gives {2, 2, 1, 1}.
    const RankGridBlock block =
        selectedBlock().value_or(RankGridBlock{activeRow(), activeRow(), activeColumn(), activeColumn()});
    QApplication::clipboard()->setText(m_editor.grid().copyText(block));
    return 1;
}

int RankEditorWindow::fncCut() {
    if (!gridActive())
        return -1;
    if (editing()) {
        if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            line->cut();
    } else {
        const RankGridBlock block =
            selectedBlock().value_or(RankGridBlock{activeRow(), activeRow(), activeColumn(), activeColumn()});
        // The text must be taken before the block is cleared, since it is read from the same
        // cells.
        QApplication::clipboard()->setText(m_editor.grid().copyText(block));
        m_editor.grid().clearBlock(block);
        m_model->cellsChanged();
    }
    setTool("IDM_PPASTE", !QApplication::clipboard()->text().isEmpty());
    return 0;
}

int RankEditorWindow::fncDelete() {
    if (!gridActive())
        return -1;
    Hourglass busy;
    // Deleting is a cut, so the removed text also replaces what was on the clipboard.
    return fncCut();
}

int RankEditorWindow::fncPaste() {
    if (!gridActive())
        return -1;
    // The text goes into the cell's editor at its cursor while a cell is being typed; otherwise
    // the grid spreads it from the block or the active cell and says whether the view needs
    // repainting.
    const QString text = QApplication::clipboard()->text();
    if (editing()) {
        if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            line->insert(text);
    } else if (m_editor.grid().paste(selectedBlock(), activeRow(), activeColumn(), text)) {
        m_model->cellsChanged();
    }
    return 0;
}

void RankEditorWindow::afterRowCommand(bool changed) {
    if (changed) {
        // The current cell is read first because the reset clears it.
        const QModelIndex current = m_view->currentIndex();
        m_model->reset();
        // The row is held within the new table: with the current index at 9 and two of ten rows
        // deleted, min(9, 7) gives the new last row. With no current cell, -1 becomes 0.
        m_view->setCurrentIndex(m_model->index(std::min(std::max(current.row(), 0), m_model->rowCount() - 1),
                                               std::max(current.column(), 0)));
    }
    setTool("IDM_DELROW", m_editor.grid().rowCount() > RankGrid::MinRows);
    // The command may have come from a pop-up, so the keys are handed back to the grid.
    m_view->setFocus();
}

void RankEditorWindow::AddRow() {
    // Adding passes only the block; inserting and deleting also pass the active row.
    afterRowCommand(m_editor.grid().addRows(selectedBlock()));
}

void RankEditorWindow::InsertRow() {
    afterRowCommand(m_editor.grid().insertRows(selectedBlock(), activeRow()));
}

void RankEditorWindow::DeleteRow() {
    afterRowCommand(m_editor.grid().deleteRows(selectedBlock(), activeRow()));
}

void RankEditorWindow::confirm() {
    m_view->setFocus(); // commits a cell still being typed
    // ok() writes the editor's copy of the check box, so it must be taken over first.
    m_editor.rankView = m_rankView->isChecked();
    // The editor has already shown its message; the window stays open for the entry to be
    // corrected or the write tried again.
    if (!m_editor.ok())
        return;
    // Marks the tables as accepted, so that a later reject() does not restore the old ones.
    m_finished = true;
    accept();
}

void RankEditorWindow::reject() {
    // The restore runs once at most, and never after confirm() has succeeded.
    if (!m_finished) {
        m_finished = true;
        m_editor.cancel();
    }
    QDialog::reject();
}

void RankEditorWindow::loadFile() {
    // A cancelled or refused load leaves the grid's rows alone, so only a successful one needs the
    // reset and the new file name in the title.
    if (m_editor.loadFromFile([this](const QString& title) { return ChooseRankFileToOpen(title, this); })) {
        m_model->reset();
        refreshCaption();
    }
}

void RankEditorWindow::saveFile() {
    // The editor checks the grid before it calls this chooser, so an invalid grid never brings up
    // the save dialog.
    if (m_editor.saveToFile([this](const QString& title, const RankTables& tables) {
            return SaveRankFileAs(title, tables, this);
        }))
        refreshCaption();
}

bool RankEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            return true; // the context menu event that follows opens the pop-up
    }
    QHeaderView* rowHeadings = m_view->verticalHeader();
    if (watched == rowHeadings->viewport() && event->type() == QEvent::ContextMenu) {
        const QPoint pos = static_cast<QContextMenuEvent*>(event)->pos();
        const int row = rowHeadings->logicalIndexAt(pos);
        if (row >= 0)
            openPopup(row + 1, 0, rowHeadings->viewport()->mapToGlobal(pos));
        // The event is taken even below the last row (index -1), so that it does not climb on to
        // the view.
        return true;
    }
    if (event->type() == QEvent::ContextMenu && (watched == m_view->viewport() || watched == m_view)) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // From the keyboard the pop-up belongs to the active cell.
        requestPopup(menu->reason() == QContextMenuEvent::Mouse && watched == m_view->viewport()
                         ? menu->pos()
                         : m_view->visualRect(m_view->currentIndex()).center());
        // Taking the event keeps the view from reporting the same request through its own signal,
        // which would open the pop-up a second time.
        return true;
    }
    if (watched != m_view || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys that a cell's editor leaves unused can climb to the view. While a cell is being typed
    // they must not cut, clear or paste over the block.
    const bool editing = this->editing();
    if (key->key() == Qt::Key_Delete && !editing) {
        fncDelete();
        return true;
    }
    // Only Ctrl alone matches, so Ctrl+Shift+C passes through to the usual handling.
    if (key->modifiers() == Qt::ControlModifier && !editing) {
        switch (key->key()) {
        case Qt::Key_X:
            fncCut();
            return true;
        case Qt::Key_C:
            fncCopyDat();
            return true;
        case Qt::Key_V:
            fncPaste();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The window works on the caller's tables and options by reference, so both must outlive the run.
// An accepted window leaves the new ranks in the tables; a cancelled one leaves them as they were.
void ShowRankEditor(RankTables& tables, AppOptionsData& options, QWidget* parent) {
    RankEditorWindow window(tables, options, parent);
    RunDialog(window);
}

} // namespace nv
