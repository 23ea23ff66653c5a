#include "automatic/windows/omakase_result_window.h"

#include "automatic/core/omakase_row_apply.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "automatic/core/sub_simulation_run.h"
#include "automatic/windows/omakase_icons.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/chosen_item.h"
#include "frame/form_helpers.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/command_router.h"
#include "frame/main/frame_services.h"
#include "frame/names_in_sight.h"
#include "frame/print/print_commands.h"
#include "frame/results/result_chrome.h"
#include "frame/results/result_grid.h"
#include "frame/session/session.h"
#include "frame/splitter_limits.h"
#include "frame/window_tools.h"
#include "model/string_table.h"
#include "model/tax_calc.h"
#include "platform/message_service.h"
#include "reports/pages/sim_report_request.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace nv {

namespace {

bool isKojidaka(const QString& code) {
    return code.startsWith(QLatin1Char('k'));
}

// The single simulation of a code's family, as the simulation menu numbers them.
int singleKind(const QString& code) {
    const char16_t letter = code.isEmpty() ? u'\0' : code.front().unicode();
    switch (letter) {
    case 'k':
        return 0;
    case 't':
        return 1;
    case 's':
        return 2;
    case 'g':
        return 4;
    case 'd':
        return 10;
    default:
        break;
    }
    return -1;
}

} // namespace

OmakaseResultWindow::OmakaseResultWindow(Session& session, OmakaseWindows& windows,
                                         std::unique_ptr<SessionSnapshot> before, QWidget* parent)
    : WhatIfResultWindow(session, std::move(before), parent), m_windows(windows) {
    setWindowTitle(QStringLiteral("おまかせシミュレーション　－　結果の表示"));
    setObjectName(QStringLiteral("frmOmakaseKekka"));

    buildToolBar();
    buildCodeList();
    buildHeads();
    buildGrid();
    layOut();
    connectControls();
}

void OmakaseResultWindow::buildToolBar() {
    m_toolBar = NewResultToolBar(QStringLiteral("tlbData"), this);
    connect(AddWindowTool(m_toolBar, WindowTool::Close, QStringLiteral("door"), QStringLiteral("door"),
                          QStringLiteral("ウィンドウを閉じます")),
            &QAction::triggered, this, [this] {
                closeNotice();
                closeWindow();
            });
    m_toolBar->addSeparator();
    connect(AddWindowTool(m_toolBar, WindowTool::Reselect, QStringLiteral("undo"), QStringLiteral("undo"),
                          QStringLiteral("シミュレーション選択画面に戻ります")),
            &QAction::triggered, this, &OmakaseResultWindow::reselect);
    m_toolBar->addSeparator();
    connect(AddWindowTool(m_toolBar, WindowTool::Detail, QStringLiteral("move"), QStringLiteral("move"),
                          QStringLiteral("選択しているシミュレーションの設定画面に移ります")),
            &QAction::triggered, this, &OmakaseResultWindow::moveToSingle);
}

void OmakaseResultWindow::buildCodeList() {
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lvMenu"));
    m_list->setIconSize(QSize(20, 20));
    // Narrowed by the bar, a code's description ends in "…" (its tip shows it whole).
    ShowNamesInSight(*m_list);
    FollowChosenItemRule(*m_list);
}

// picTop for the financial codes, picTop2 for the completed-amount code.
void OmakaseResultWindow::buildHeads() {
    ResultHeadSpec finance;
    finance.formula = QStringLiteral("評点＝0.1Ｘ2＋0.2Ｙ");
    finance.notes = QStringLiteral("※現在値以外の評点、金額は、現在値からの増減を表しています。\n"
                                   "※評点は小数第１位で四捨五入されています。そのため、P点が1点"
                                   "増減することがありますが、点数は正しく表示されています。");
    finance.useTables2006 = m_session.useTables2006();
    finance.msgName = QStringLiteral("lblMsg0");
    finance.gyoName = QStringLiteral("lblGyo0");
    const ResultHead top = BuildResultHead(finance, this);
    m_finance = top.strip;
    m_msg[0] = top.msg;
    m_gyo[0] = top.gyo;
    m_trades = top.trades;

    ResultHeadSpec amounts = finance;
    amounts.formula = QStringLiteral("評点Ｐ＝0.35Ｘ1＋0.1Ｘ2＋0.2Ｙ＋0.2Ｚ＋0.15Ｗ");
    amounts.notes = QStringLiteral("※現在値以外の金額は、現在値からの増減を表しています。\n"
                                   "※P点については、点数そのものを表示しています。");
    amounts.wrapNotes = false;
    amounts.trades = false;
    amounts.msgName = QStringLiteral("lblMsg1");
    amounts.gyoName = QStringLiteral("lblGyo1");
    const ResultHead top2 = BuildResultHead(amounts, this);
    m_amounts = top2.strip;
    m_msg[1] = top2.msg;
    m_gyo[1] = top2.gyo;
    m_amounts->hide();
}

void OmakaseResultWindow::buildGrid() {
    m_grid = new GridView(this);
    m_grid->setObjectName(QStringLiteral("faData"));
    m_rows = new ResultGrid(
        *m_grid, [this] { return m_selected; }, this);
    m_model = m_rows->model();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    showGrid({});
}

void OmakaseResultWindow::layOut() {
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_finance);
    rightLayout->addWidget(m_amounts);
    rightLayout->addWidget(m_grid, 1);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("imgSplitter"));
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(right);
    m_splitter->setChildrenCollapsible(false);
    // The list takes 30 % of the width, or what its longest description needs (at most 45 %).
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_splitter, 1);
    // The bar goes as near either side as the layout lets it, however wide the header panels.
    KeepSplitterRoom(m_splitter, this, {{800}}, {{800}});
}

void OmakaseResultWindow::connectControls() {
    connect(m_list, &QListWidget::currentRowChanged, this, &OmakaseResultWindow::chooseCode);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { moveToSingle(); });
    // The trades applied for in the base period, whose P the financial grids show.
    for (int slot : AppliedTradeSlots(m_session.data()))
        m_trades->addItem(LoadResString(551 + slot), slot);
    connect(m_trades, &QComboBox::activated, this,
            [this](int index) { chooseTrade(m_trades->itemData(index).toInt()); });
    // Only a case row is chosen: a heading or the unchanged data's row leaves the choice and the
    // data as they are.
    connect(m_rows, &ResultGrid::caseRowChosen, this, [this](int row) {
        if (row != m_selected)
            selectGridRow(row);
    });
    connect(m_windows.main().workspace(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        if (active != nullptr && active->widget() == this)
            onActivated();
    });
}

OmakaseResultWindow::~OmakaseResultWindow() {
    if (restoreNow())
        keepRecords();
}

void OmakaseResultWindow::keepRecords() {
    // The data, the tax sheet and the flags are as before the run; the families' records become
    // what the last code of each left them.
    m_session.editSimulation([this](SimulationState& state) { KeepOmakaseRecords(state, m_kept); });
}

void OmakaseResultWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizeList();
}

void OmakaseResultWindow::sizeList() {
    if (m_splitter == nullptr || width() <= 0)
        return;
    int widest = 0;
    for (int i = 0; i < m_list->count(); ++i)
        widest = std::max(widest, m_list->fontMetrics().horizontalAdvance(m_list->item(i)->text()));
    const int list =
        std::clamp(widest + m_list->iconSize().width() + 40, width() * 3 / 10, width() * 45 / 100);
    m_splitter->setSizes({list, width() - list});
}

void OmakaseResultWindow::setRuns(std::vector<OmakaseCodeRun> runs, std::vector<QString> rankEntries) {
    // The grid shown goes with the runs before: the grid reads the window's own copy until the
    // first of the new runs is shown.
    if (m_shownRun != nullptr) {
        m_shown = *m_shownRun;
        m_shownRun = nullptr;
    }
    m_runs = std::move(runs);
    // A run after 再選択 follows the ones before it: its codes are the later ones of their family.
    // Their records and cases are what is kept, not their grids.
    for (const OmakaseCodeRun& run : m_runs) {
        OmakaseCodeRun& kept = m_kept.emplace_back();
        kept.code = run.code;
        kept.ran = run.ran;
        kept.state = run.state;
    }
    m_ranks = std::move(rankEntries);
    m_ranks.resize(m_runs.size(), QStringLiteral("0"));
    m_pCache.clear();
    m_code = -1;
    {
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (const OmakaseCodeRun& run : m_runs) {
            const QString description = SubSimDescription(run.code);
            auto* item = new QListWidgetItem(SubSimIcon(SubSimIconKey(run.code)), description, m_list);
            item->setToolTip(description);
        }
    }
    sizeList();
    m_trade = m_trades->count() > 0 ? m_trades->itemData(0).toInt() : -1;
    m_trades->setCurrentIndex(m_trades->count() > 0 ? 0 : -1);
    if (m_runs.empty()) {
        showGrid({});
        ShowMessage(QStringLiteral("シミュレーション結果はありません。"), MessageIcon::Warning);
        return;
    }
    m_list->setCurrentRow(0);
    focusCaseGrid(m_grid);
}

void OmakaseResultWindow::chooseCode(int index) {
    if (index < 0 || index >= static_cast<int>(m_runs.size()))
        return;
    m_code = index;
    const OmakaseCodeRun& run = m_runs[static_cast<std::size_t>(index)];
    const bool k = isKojidaka(run.code);
    m_finance->setVisible(!k);
    m_amounts->setVisible(k);
    const QString entry = m_ranks[static_cast<std::size_t>(index)];
    const int rank = entry.toInt();
    const int panel = k ? 1 : 0;
    // A code that did not run has no rank of its own: an earlier run's entry would mislead.
    const bool none = !run.ran || (k && rank < 1);
    m_msg[panel]->setText(none ? QStringLiteral("現在値：無し") : QStringLiteral("現在値：%1位").arg(entry));
    m_gyo[panel]->setText(QStringLiteral("現在選択：無し"));
    // A code that left no result shows an empty grid, never the grid of the code before.
    m_session.endPreview();
    if (run.grid && !k && m_trade >= 0) {
        OmakaseResultGrid grid = *run.grid;
        WriteSubSimPColumn(grid, m_pCache.column(m_session.model(), run, m_trade),
                           m_session.settings().AppOptions.RankView ? &m_session.model().ranks : nullptr);
        showGrid(std::move(grid));
    } else if (run.grid) {
        showRunGrid(*run.grid);
    } else {
        showGrid({});
    }
    if (shown().rows > shown().fixedRows)
        selectGridRow(shown().fixedRows);
}

void OmakaseResultWindow::chooseTrade(int slot) {
    m_trade = slot;
    const int index = m_trades->findData(slot);
    if (m_trades->currentIndex() != index)
        m_trades->setCurrentIndex(index);
    if (m_code < 0 || isKojidaka(m_runs[static_cast<std::size_t>(m_code)].code))
        return;
    rewritePColumn();
}

void OmakaseResultWindow::rewritePColumn() {
    std::optional<Hourglass> busy;
    if (shown().rows > 1000)
        busy.emplace();
    const int selected = m_selected;
    const OmakaseCodeRun& run = m_runs[static_cast<std::size_t>(m_code)];
    if (!run.grid)
        return;
    // The P of every row is worked out from the unchanged data.
    m_session.endPreview();
    OmakaseResultGrid grid = *run.grid;
    WriteSubSimPColumn(grid, m_pCache.column(m_session.model(), run, m_trade),
                       m_session.settings().AppOptions.RankView ? &m_session.model().ranks : nullptr);
    m_shown = std::move(grid);
    m_shownRun = nullptr;
    // The unchanged data's P and rank go with the trade as much as the cases' do.
    m_model->refresh();
    if (!m_rows->model()->look().currentAmongHeadings)
        m_grid->widenColumnsToLongestText();
    m_selected = -1;
    selectGridRow(selected);
}

void OmakaseResultWindow::showGrid(OmakaseResultGrid grid) {
    // Taken over, not copied: a grid of ten thousand rows is two hundred thousand texts.
    m_shown = std::move(grid);
    m_shownRun = nullptr;
    layOutShown();
}

void OmakaseResultWindow::showRunGrid(const OmakaseResultGrid& grid) {
    // Read where the run keeps it, not copied.
    m_shown = {};
    m_shownRun = &grid;
    layOutShown();
}

void OmakaseResultWindow::layOutShown() {
    m_selected = -1;
    const OmakaseCodeRun* run = m_code >= 0 ? &m_runs[static_cast<std::size_t>(m_code)] : nullptr;
    ResultGridLook look;
    if (run != nullptr && run->state)
        look = SubSimResultLook(m_session.model(), *run->state, run->code, m_session.settings().AppOptions);
    // A grid the family's look does not fit (none ran) keeps its own rows under one heading row.
    const bool fits =
        static_cast<int>(look.columns.size()) == shown().cols && look.firstCaseRow() == shown().fixedRows;
    if (!fits)
        look = plainLook();
    ResultGridTexts texts;
    texts.current = [this, row = look.currentRow()](int column) { return shown().text(row, column); };
    texts.caseText = [this, first = look.firstCaseRow()](int row, int column) {
        return shown().text(row + first, column);
    };
    m_rows->layOut(look, std::max(shown().rows - look.firstCaseRow(), 0), std::move(texts));
    // Sized after the texts they now hold, not before, as the family's own window sizes them: no
    // trade name or amount ends in "…".  The body is measured by its longest text per column
    // (every cell of ten thousand rows took longer than the run itself).  The per-trade grid keeps
    // its widths, the figures' own floor (GridView) keeping every figure whole in them.
    if (!fits || !look.currentAmongHeadings)
        m_grid->widenColumnsToLongestText();
}

ResultGridLook OmakaseResultWindow::plainLook() const {
    // Its fixed rows head it, the unchanged data's among them where it has one.
    ResultGridLook look;
    look.headingRows = std::max(shown().fixedRows, 1);
    look.currentAmongHeadings = true;
    for (int c = 0; c < std::max(shown().cols, 1); ++c) {
        ResultColumnLook column;
        for (int r = 0; r < look.headingRows; ++r)
            if (r != look.currentRow())
                column.headings << shown().text(r, c);
        column.widthTwips = c < 3 ? 900 : 1700;
        if (c == 0)
            column.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        look.columns.push_back(std::move(column));
    }
    return look;
}

void OmakaseResultWindow::selectGridRow(int row) {
    if (m_code < 0)
        return;
    const OmakaseCodeRun& run = m_runs[static_cast<std::size_t>(m_code)];
    const int panel = isKojidaka(run.code) ? 1 : 0;
    const std::optional<std::int32_t> c = OmakaseCaseOfRow(shown(), row);
    // A heading or the unchanged data is no case: the chosen one and the data stay as they are.
    if (!c)
        return;
    m_selected = row;
    if (m_grid->currentIndex().row() != row) {
        const QSignalBlocker block(m_grid->selectionModel());
        m_grid->setCurrentIndex(m_model->index(row, 0));
    }
    m_gyo[panel]->setText(QStringLiteral("現在選択：%1位").arg(*c + 1));
    m_rows->model()->refreshColours();
    const bool rankView = m_session.settings().AppOptions.RankView;
    const std::int32_t caseIndex = *c;
    m_session.previewCase([&run, caseIndex, rankView](ReviewModel& model) {
        ApplyOmakaseRow(model, run, caseIndex, rankView);
    });
}

QString OmakaseResultWindow::messageText() const {
    return m_msg[m_amounts->isVisible() ||
                         (m_code >= 0 && isKojidaka(m_runs[static_cast<std::size_t>(m_code)].code))
                     ? 1
                     : 0]
        ->text();
}

QString OmakaseResultWindow::selectionText() const {
    const bool k = m_code >= 0 && isKojidaka(m_runs[static_cast<std::size_t>(m_code)].code);
    return m_gyo[k ? 1 : 0]->text();
}

bool OmakaseResultWindow::canPrint() const {
    return CurrentSimReportService() != nullptr;
}

std::array<QString, 2> OmakaseResultWindow::statusTexts() const {
    if (isClosing())
        return {};
    return {LoadResString(42281), QString()};
}

// Every activation previews the selected row again (another window may have shown other data).
void OmakaseResultWindow::onActivated() {
    if (m_selected >= 0) {
        const int row = m_selected;
        m_selected = -1;
        selectGridRow(row);
    }
}

void OmakaseResultWindow::closeNotice() {
    // The result notice shows this window's selected row: it goes with the selection.
    FrameServices& main = m_windows.main();
    if (QObject* notice = main.childOfKind(ChildKind::ResultNotice))
        main.closeChild(notice);
}

void OmakaseResultWindow::reselect() {
    closeNotice();
    m_session.endPreview();
    QWidget* frame = parentWidget() != nullptr ? parentWidget() : this;
    frame->hide();
    if (!m_windows.runAgain()) {
        closeWindow();
        return;
    }
    frame->showMaximized();
    m_windows.main().activateChild(qobject_cast<QMdiSubWindow*>(parentWidget()));
}

void OmakaseResultWindow::moveToSingle() {
    if (m_code < 0)
        return;
    const QString code = m_runs[static_cast<std::size_t>(m_code)].code;
    OmakaseWindows& windows = m_windows;
    closeNotice();
    closeWindow();
    m_session.setOmakaseRunning(false);
    const int kind = singleKind(code);
    if (kind >= 0)
        windows.openSingle(kind, code);
}

void OmakaseResultWindow::fncCopyDat() {
    m_grid->copySelection();
}

void OmakaseResultWindow::preview() {
    if (m_runs.empty() || CurrentSimReportService() == nullptr)
        return;
    const std::optional<bool> all = AskPrintMethod(window(), m_printAll);
    // A cancel offers the whole report again next time; a choice is offered again as made.
    m_printAll = all.value_or(true);
    if (!all)
        return;
    // The report works from the data without the selected row, which comes back when it closes.
    m_session.endPreview();
    m_printAllSims = *all;

    OmakaseReportRequest request;
    for (const OmakaseCodeRun& run : m_runs)
        request.codes.push_back(run.code);
    if (m_code >= 0) {
        request.selectedCode = m_runs[static_cast<std::size_t>(m_code)].code;
        request.selectedState = m_runs[static_cast<std::size_t>(m_code)].state;
    }
    request.model = &m_session.model();
    request.printAllSims = *all;
    OmakaseReportContext& context = request.context;
    context.trade = std::max(m_trade, 0);
    context.rankView = m_session.settings().AppOptions.RankView;
    context.useTables2006 = m_session.useTables2006();
    context.zeigaku = m_session.work().WorkSummary[58].truncated().toInt64();
    context.saimuBookNonOperating = m_session.simulation().SaimuBookNonOperating == 1;
    context.retainedTax = IsRyuhoKazei(m_session.model().ZeigakuSheet) != 0;
    for (const OmakaseCodeRun& run : m_runs) {
        if (!run.state)
            continue;
        // The completed-amount and debt-forgiveness pages print what their own run used.
        if (isKojidaka(run.code))
            context.kojidakaRatioMode = run.state->KojidakaSimSet.RatioMode;
        else if (run.code.startsWith(QLatin1Char('d')))
            context.saimuBookNonOperating = run.state->SaimuBookNonOperating == 1;
    }
    const QPointer<OmakaseResultWindow> self(this);
    request.writeP = [self](const QString& code, OmakaseResultGrid& grid) {
        if (self)
            self->writePColumn(code, grid);
    };
    request.loader = [self](const QString& code) -> std::optional<OmakaseResultGrid> {
        return self ? self->gridOfCode(code) : std::nullopt;
    };
    request.closed = [self] {
        if (self)
            self->reportClosed();
    };
    RequestOmakaseReport(this, request);
}

std::optional<OmakaseResultGrid> OmakaseResultWindow::gridOfCode(const QString& code) const {
    // The grid of the run, which is what its result file holds (and stays when the file could
    // not be written).
    for (const OmakaseCodeRun& run : m_runs)
        if (run.code == code)
            return run.grid;
    return std::nullopt;
}

void OmakaseResultWindow::writePColumn(const QString& code, OmakaseResultGrid& grid) {
    if (m_trade < 0)
        return;
    for (const OmakaseCodeRun& run : m_runs) {
        if (run.code != code)
            continue;
        m_session.endPreview();
        WriteSubSimPColumn(grid, m_pCache.column(m_session.model(), run, m_trade),
                           m_session.settings().AppOptions.RankView ? &m_session.model().ranks : nullptr);
        return;
    }
}

void OmakaseResultWindow::reportClosed() {
    m_printAllSims = false;
    // The selected row goes onto the data again, as a new selection of it.
    if (m_selected >= 0) {
        const int row = m_selected;
        m_selected = -1;
        selectGridRow(row);
    }
    m_grid->setFocus();
}

// This window applies nothing, so closing it always put the data back as before the run.
void OmakaseResultWindow::resultClosed(bool /*backToSettings*/) {
    keepRecords();
    // A run was made, whether or not anything is kept of it.
    m_session.markSimRunDone();
    emit capabilitiesChanged(); // its texts go with it
    m_windows.resultClosing();
}

} // namespace nv
