/*
 * Lets the user put trades in priority order, searches the combinations for them and opens the
 * result of one combination. Both lists are redrawn from m_choice, which holds what is chosen; the
 * list widgets only supply the selected rows. next() keeps the search in m_search and the
 * combinations in the session's simulation state, where the grid's cells read them. selectCombo()
 * keeps m_current, the combination that showResult() hands to the reassignment. setPage() shows a
 * page and sets the tools to suit it, so a page change has to go through it.
 */
#include "simulation_windows/trade/gijyutu_sim_window.h"

#include "frame/chosen_item.h"
#include "frame/form_helpers.h"
#include "frame/grid/column_widths.h"
#include "frame/grid/current_row.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/frame_services.h"
#include "frame/page_stack.h"
#include "frame/progress/input_hold.h"
#include "frame/session/session.h"
#include "frame/splitter_limits.h"
#include "frame/tool_pictures.h"
#include "frame/trade_font.h"
#include "frame/window_tools.h"
#include "platform/message_service.h"
#include "simulation/models/definition_files.h"
#include "simulation_windows/trade/gijyutu_windows.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace nv {

namespace {

// The least height of the upper area and of the explanation, as the splitter keeps them.
constexpr double SplitMinimumTwips = 800;

// Uses the vertical resolution of the widget itself. A twip is 1/1440 inch, so at 96 dpi 1440
// twips make 96 pixels and 5200 twips about 347.
int twips(const QWidget* w, double value) {
    return TwipsToPixels(value, w->logicalDpiY());
}

// Walks the rows from top to bottom, so the result is ascending and names no row twice, whatever
// order the user clicked them in. No selection gives an empty vector, which the callers test
// before they move anything.
std::vector<int> selectedRows(const QListWidget* list) {
    std::vector<int> rows;
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->isSelected())
            rows.push_back(r);
    return rows;
}

} // namespace

// The parts are built in the order they need one another: m_split is the parent of m_pages,
// m_pages that of the grid, and refreshLists() and setPage() use the lists, the tools and the
// pages together. The applied trades are read from the session's data once, here, and this window
// does not read them again.
GijyutuSimWindow::GijyutuSimWindow(Session& session, GijyutuWindows& windows, QWidget* parent)
    : QWidget(parent), m_session(session), m_windows(windows),
      m_choice(GijyutuAppliedTrades(session.data())) {
    Hourglass busy;
    setObjectName(QStringLiteral("frmGijyutuSim"));
    buildTools();

    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setObjectName(QStringLiteral("imgSplitter"));
    m_split->setChildrenCollapsible(false);
    // The page out of sight never holds the bar.
    m_pages = new PageStack(m_split);
    auto* scroll = new QScrollArea(m_pages);
    scroll->setWidget(buildChoicePage());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page scrolls, but the keys belong to its lists: the window opens with them on the
    // applied trades, not on the page around them.
    scroll->setFocusPolicy(Qt::NoFocus);
    KeepFocusInView(scroll);
    // The order of adding fixes the indexes in the stack: the choice page is 0 and the grid 1,
    // which setPage() reaches as page - 1.
    m_pages->addWidget(scroll);
    buildComboGrid();
    m_pages->addWidget(m_grid);
    m_explanation = new QTextBrowser(m_split);
    m_explanation->setObjectName(QStringLiteral("rtbSetumei"));
    // QTextBrowser would otherwise follow a clicked link itself and replace the explanation with
    // the link's target.
    m_explanation->setOpenLinks(false);
    m_split->addWidget(m_pages);
    m_split->addWidget(m_explanation);
    // The upper area keeps its height when the window changes size; the bar goes as near the
    // tool bar and the window's bottom as its layout lets it.
    m_split->setStretchFactor(0, 0);
    m_split->setStretchFactor(1, 1);
    // QSplitter fits these sizes to the height it really has, so they give the opening proportion
    // of 5200 to 2400 and not exact pixels.
    m_split->setSizes({twips(this, 5200), twips(this, 2400)});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_split, 1);
    KeepSplitterRoom(m_split, this, {{SplitMinimumTwips, {m_toolBar}}}, {{SplitMinimumTwips}});

    // The first applied trade starts current and selected, so ">" has something to move at once;
    // -1 leaves the chosen list, still empty, without a current row.
    refreshLists(0, -1);
    setPage(1);
    // The queued call waits for the event loop, so the message box does not hold up the
    // constructor and the caller can go on to show the window. With this as its context, the call
    // is dropped if the window is deleted first.
    if (m_choice.available().empty())
        QMetaObject::invokeMethod(
            this,
            [] {
                ShowMessage(QStringLiteral("申請業種を設定しないとこのシミュレーションは行えません。\n"
                                           "ドルメキアで設定して下さい。"),
                            MessageIcon::Warning);
            },
            Qt::QueuedConnection);
    loadExplanation(QStringLiteral("gijutu1.html"));
    // Runs once for each window, before next() can search or showResult() can reassign, so it
    // meets the model and the simulation state as they were before this window's own edits.
    session.editSimulation(
        [&session](SimulationState& state) { RecordGijyutuBefore(session.model(), state); });
}

// The widgets and the grid model belong to their Qt parents, so nothing is deleted by hand.
GijyutuSimWindow::~GijyutuSimWindow() = default;

void GijyutuSimWindow::buildTools() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tlbGijutu"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* door = AddWindowTool(m_toolBar, WindowTool::Close, QStringLiteral("door"),
                                  QStringLiteral("door"), QStringLiteral("ウィンドウを閉じます"));
    // The window does not close itself: GijyutuWindows hears the signal and closes the input
    // through its window pair.
    connect(door, &QAction::triggered, this, &GijyutuSimWindow::closeRequested);
    m_toolBar->addSeparator();
    m_back = AddWindowTool(m_toolBar, WindowTool::Back, QStringLiteral("back"), QStringLiteral("back"),
                           QStringLiteral("前の画面を表示します"));
    connect(m_back, &QAction::triggered, this, &GijyutuSimWindow::back);
    m_next = AddWindowTool(m_toolBar, WindowTool::Next, QStringLiteral("next"), QStringLiteral("next"),
                           QStringLiteral("次の画面を表示します"));
    connect(m_next, &QAction::triggered, this, [this] { next(); });
    m_toolBar->addSeparator();
    m_result = AddWindowTool(m_toolBar, WindowTool::Result, QStringLiteral("simkekka"),
                             QStringLiteral("simkekka"), QStringLiteral("シミュレーション結果を表示します"));
    connect(m_result, &QAction::triggered, this, [this] { showResult(); });
    // No page is set yet. setPage() decides on these three at the end of the constructor and again
    // at each page turn.
    m_back->setEnabled(false);
    m_next->setEnabled(false);
    m_result->setEnabled(false);
}

// The page is returned without a parent and passes to the scroll area with setWidget(). Its lists
// stay empty until refreshLists() fills them.
QWidget* GijyutuSimWindow::buildChoicePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* availableLabel = new QLabel(QStringLiteral("審査対象業種(&T)"), page);
    auto* chosenLabel = new QLabel(QStringLiteral("シミュレーションをする業種（優先度順に選択）(&S)"), page);
    m_available = new QListWidget(page);
    m_available->setObjectName(QStringLiteral("lstSinsaGyosyu"));
    m_available->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_chosenList = new QListWidget(page);
    m_chosenList->setObjectName(QStringLiteral("lstSimGyosyu"));
    m_chosenList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    availableLabel->setBuddy(m_available);
    chosenLabel->setBuddy(m_chosenList);
    for (QListWidget* list : {m_available, m_chosenList}) {
        list->setMinimumWidth(260);
        // A focused list gets its keys before the window does, so the filter is what makes ">" and
        // "<" work there; keyPressEvent() serves the keys that reach the window.
        list->installEventFilter(this);
        UseOneTradeFont(list);
        FollowChosenItemRule(*list);
    }

    auto* moveButtons = new QVBoxLayout;
    auto* add = new QPushButton(QStringLiteral(">"), page);
    add->setObjectName(QStringLiteral("cmdGyosyuSel0"));
    auto* remove = new QPushButton(QStringLiteral("<"), page);
    remove->setObjectName(QStringLiteral("cmdGyosyuSel1"));
    moveButtons->addStretch(1);
    moveButtons->addWidget(add);
    moveButtons->addWidget(remove);
    moveButtons->addStretch(1);
    auto* orderButtons = new QVBoxLayout;
    auto* up = new QPushButton(QStringLiteral("上へ"), page);
    up->setObjectName(QStringLiteral("cmdMove0"));
    auto* down = new QPushButton(QStringLiteral("下へ"), page);
    down->setObjectName(QStringLiteral("cmdMove1"));
    orderButtons->addStretch(1);
    orderButtons->addWidget(up);
    orderButtons->addWidget(down);
    orderButtons->addStretch(1);
    OrderTradeChoiceKeys(m_available, add, remove, m_chosenList, up, down);

    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(chosenLabel, 0, 2);
    grid->addWidget(m_available, 1, 0);
    grid->addLayout(moveButtons, 1, 1);
    grid->addWidget(m_chosenList, 1, 2);
    grid->addLayout(orderButtons, 1, 3);
    // Column 4 holds nothing and takes the spare width, which keeps the lists and their buttons
    // together on the left.
    grid->setColumnStretch(4, 1);

    connect(add, &QPushButton::clicked, this, &GijyutuSimWindow::chooseSelected);
    connect(remove, &QPushButton::clicked, this, &GijyutuSimWindow::unchooseSelected);
    connect(up, &QPushButton::clicked, this, [this] { moveChosen(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveChosen(1); });
    // A double click runs the same method as the button, which takes the selected rows of the list
    // and not the item passed with the signal.
    connect(m_available, &QListWidget::itemDoubleClicked, this, &GijyutuSimWindow::chooseSelected);
    connect(m_chosenList, &QListWidget::itemDoubleClicked, this, &GijyutuSimWindow::unchooseSelected);
    return page;
}

// Makes the grid without columns or rows; next() supplies them, since the number of columns
// depends on how many trades were searched.
void GijyutuSimWindow::buildComboGrid() {
    m_model = new GridModel(this);
    m_grid = new GridView(m_pages);
    m_grid->setObjectName(QStringLiteral("faUPList"));
    m_grid->setGridModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { showResult(); });
    // Connected after setGridModel(), because a view that is given a model gets a new selection
    // model. Model rows include the headings: with one heading row, model row 1 is combination 1 -
    // 1 + 1 = 1. The heading row gives 0 and an invalid index -1, both of which selectCombo()
    // ignores.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& at) { selectCombo(at.row() - m_model->headingRowCount() + 1); });
}

// Rebuilds both lists and then makes the given rows current. An index outside its list, such as
// -1, or 0 in an empty list, leaves that list without a current row. clear() drops the old
// selection, so a caller has to read the selected rows beforehand.
void GijyutuSimWindow::refreshLists(int availableCurrent, int chosenCurrent) {
    const auto fill = [](QListWidget* list, const std::vector<int>& numbers, int current) {
        list->clear();
        for (const int number : numbers)
            list->addItem(GijyutuTradeText(number));
        if (current >= 0 && current < list->count()) {
            list->setCurrentRow(current);
            list->item(current)->setSelected(true);
        }
    };
    fill(m_available, m_choice.available(), availableCurrent);
    fill(m_chosenList, m_choice.chosen(), chosenCurrent);
    // The same condition as in setPage(), renewed here because the first trade can be chosen or
    // the last one taken back without a page turn.
    m_next->setEnabled(m_page == 1 && !m_choice.chosen().empty());
}

void GijyutuSimWindow::chooseSelected() {
    if (m_page != 1)
        return;
    const std::vector<int> rows = selectedRows(m_available);
    // The warning is left out when the list is empty, as there would be nothing to select.
    if (rows.empty() && !m_choice.available().empty()) {
        ShowMessage(QStringLiteral("業種を選択して下さい。"), MessageIcon::Warning);
        return;
    }
    // A result of 0 skips the redraw, so the user's selection stays as it was.
    if (m_choice.choose(rows) == 0)
        return;
    // The first remaining trade is selected on the left, the last chosen one is current.
    refreshLists(0, static_cast<int>(m_choice.chosen().size()) - 1);
}

void GijyutuSimWindow::unchooseSelected() {
    if (m_page != 1)
        return;
    const std::vector<int> rows = selectedRows(m_chosenList);
    if (rows.empty() && !m_choice.chosen().empty()) {
        ShowMessage(QStringLiteral("業種を選択して下さい。"), MessageIcon::Warning);
        return;
    }
    if (m_choice.unchoose(rows) == 0)
        return;
    // The reverse of chooseSelected(): with 4 trades on the left and 2 still chosen, rows 3 and 0
    // become current. Once no trade is chosen, -1 leaves the right list without a current row.
    refreshLists(static_cast<int>(m_choice.available().size()) - 1, m_choice.chosen().empty() ? -1 : 0);
}

void GijyutuSimWindow::moveChosen(int direction) {
    // The trade shown chosen with its mark moves, and no other.
    const int row = ChosenRow(*m_chosenList);
    if (row < 0) {
        if (m_page == 1 && m_chosenList->count() > 0)
            ShowMessage(QStringLiteral("業種を選択して下さい。"), MessageIcon::Warning);
        return;
    }
    // Both arguments are worked out before the call, so the left list's current row is read before
    // refreshLists() clears it. The row that move() returns becomes current and selected on the
    // right.
    refreshLists(m_available->currentRow(), m_choice.move(row, direction));
}

// Searches for the chosen trades and then rebuilds the grid from the outcome. Columns are counted
// from m_search and rows from GijyutuSimCombos, so both are read only after the search has run.
bool GijyutuSimWindow::next() {
    if (m_page != 1)
        return false;
    if (m_choice.chosen().empty()) {
        ShowMessage(QStringLiteral("業種を選択して下さい。"), MessageIcon::Warning);
        return false;
    }
    Hourglass busy;
    m_search = EditSimulation(m_session, [this](SimulationState& state) {
        return SearchGijyutu(m_session.model(), state, m_choice.chosen());
    });
    // One leading column and one for each trade of the search: three trades give columns 0 to 3.
    const int columns = static_cast<int>(m_search.chosen.size()) + 1;
    std::vector<ColumnSpec> specs;
    for (int c = 0; c < columns; ++c) {
        // The cell text is read from the simulation state when it is asked for, not copied here.
        // Data rows count from 0 and combinations from 1, hence row + 1; c is captured by value
        // because the loop is over by then.
        ColumnSpec spec = NumberColumn(
            QString(), [this, c](int row) { return GijyutuComboCell(m_session.simulation(), row + 1, c); },
            c == 0 ? 300 : 1500);
        spec.alignment = c == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter;
        // A trade heads its column in the font of the lists it was chosen from, one face for its
        // code and name alike.
        if (c > 0)
            spec.headingFont = [this](int) -> std::optional<QFont> { return TradeFont(m_grid->font()); };
        specs.push_back(std::move(spec));
    }
    // The test reads m_current each time it is asked, so a new m_current and a refresh are enough
    // to move the colour. It needs specs before they are moved into the model.
    ColourCurrentRow(*m_grid, specs, [this](int row) { return row + 1 == m_current; });
    m_model->setColumns(std::move(specs));
    m_model->setHeadingRows({GijyutuComboHeadings(m_search)});
    m_model->setFixedColumns(1);
    const auto combos = static_cast<int>(m_session.simulation().GijyutuSimCombos.size());
    m_model->setDataRowCount(combos);
    m_grid->setRowHeight(0, twips(this, 500));
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnWidthTwips(c, c == 0 ? 500 : 1500);
    // Comes after the headings, the rows and the starting widths are set, so that it finds the
    // text it has to measure.
    m_grid->widenColumnsToText();
    // selectCombo() returns at once for the row it already holds, so a 1 left from an earlier
    // search would make selectCombo(1) do nothing for the new grid. Without combinations m_current
    // stays 0 and showResult() refuses.
    m_current = 0;
    if (combos > 0)
        selectCombo(1);
    loadExplanation(QStringLiteral("gijutu2.html"));
    setPage(2);
    return true;
}

// Only the page and its explanation change; m_search and the grid keep the last search until
// next() runs again.
void GijyutuSimWindow::back() {
    if (m_page != 2)
        return;
    loadExplanation(QStringLiteral("gijutu1.html"));
    setPage(1);
}

// Keeps m_current and the grid's current row together, whichever changes first. A row outside 1 to
// the number of combinations is ignored.
void GijyutuSimWindow::selectCombo(int row) {
    if (row < 1 || row > static_cast<int>(m_session.simulation().GijyutuSimCombos.size()) || row == m_current)
        return;
    // Set before setCurrentIndex(), which raises currentRowChanged and so calls this method again;
    // the nested call finds row == m_current and ends there.
    m_current = row;
    const QModelIndex at = m_model->index(m_model->headingRowCount() + row - 1, 0);
    if (m_grid->currentIndex().row() != at.row())
        m_grid->setCurrentIndex(at);
    m_model->refresh();
}

bool GijyutuSimWindow::showResult() {
    if (m_page != 2)
        return false;
    // From the command to the result: the reassignment and the result's grids are worked out on
    // this thread, which serves no event until the result is up, when the keys and clicks given
    // with the command would otherwise reach it.
    const InputHold hold;
    // m_current is tested first, so no reassignment is tried without a combination. m_search and
    // the combinations come from the same next(), so the row number fits both.
    if (m_current < 1 || !EditSimulation(m_session, [this](SimulationState& state) {
            return ReassignGijyutu(m_session.model(), state, m_search, m_current);
        })) {
        ShowMessage(QStringLiteral("行が正しく選択されていません。"), MessageIcon::Warning);
        return false;
    }
    m_windows.showResult(*this);
    return true;
}

// m_page is set before capabilitiesChanged() goes out, because statusTexts() reads it and a
// listener may ask for it at once. Pages count from 1 and the stack from 0, so page 2 shows index
// 1.
void GijyutuSimWindow::setPage(int page) {
    m_page = page;
    m_pages->setCurrentIndex(page - 1);
    m_back->setEnabled(page == 2);
    m_next->setEnabled(page == 1 && !m_choice.chosen().empty());
    m_result->setEnabled(page == 2);
    setWindowTitle(GijyutuPageCaption(page));
    emit capabilitiesChanged();
    EnterTurnedPage(m_pages);
}

std::array<QString, 2> GijyutuSimWindow::statusTexts() const {
    return {GijyutuPageText(m_page), QString()};
}

bool GijyutuSimWindow::offersRestore() const {
    return m_session.isDirty();
}

// When the file cannot be read, the message is shown and the earlier explanation stays. The
// callers get no result, so the page turn goes on regardless.
void GijyutuSimWindow::loadExplanation(const QString& name) {
    QString problem;
    const QString html = ReadExplanation(SimFileFolder() + name, &problem);
    if (!problem.isEmpty()) {
        ShowMessage(problem, MessageIcon::Warning);
        return;
    }
    m_explanation->setHtml(html);
}

QString GijyutuSimWindow::explanationText() const {
    return m_explanation->toPlainText();
}

// Compares the typed character and not the key code, so the keyboard layout does not matter. True
// means the key is used up, even if its move ended in a warning.
bool GijyutuSimWindow::typedMove(const QKeyEvent* event) {
    if (m_page != 1)
        return false;
    if (event->text() == QStringLiteral(">"))
        chooseSelected();
    else if (event->text() == QStringLiteral("<"))
        unchooseSelected();
    else
        return false;
    return true;
}

void GijyutuSimWindow::keyPressEvent(QKeyEvent* event) {
    if (!typedMove(event))
        QWidget::keyPressEvent(event);
}

// Returning true keeps the key from the list, and it does not go on to keyPressEvent() either, so
// one key press makes one move.
bool GijyutuSimWindow::eventFilter(QObject* watched, QEvent* event) {
    // The lists would take ">" and "<" as the start of a search among their items.
    if (event->type() == QEvent::KeyPress && typedMove(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace nv
