#include "notice/windows/result_window.h"

#include "notice/dialogs/table_dialog.h"
#include "notice/dialogs/y_derivation_window.h"
#include "notice/dialogs/y_formula_window.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/shell_utils.h"
#include "frame/main/tool_table.h"
#include "frame/session/session.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "notice/print/notice_print.h"
#include "notice/windows/chart_canvas.h"
#include "notice/windows/page_grid_binding.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace nv {

namespace {

const std::array<QString, ResultWindow::PageCount> PageTitles{QStringLiteral("P･X1･Z"),
                                                              QStringLiteral("Y"),
                                                              QStringLiteral("X2･W"),
                                                              QStringLiteral("激変緩和"),
                                                              QStringLiteral("ウエイト換算"),
                                                              QStringLiteral("レーダーチャート"),
                                                              QStringLiteral("完成工事高ランク"),
                                                              QStringLiteral("技術職員数値")};

// The stack's index of each page (pages 5 and 6 share the chart page, 7 and 8 the rank page).
constexpr std::array<int, ResultWindow::PageCount> StackIndex{0, 1, 2, 3, 4, 4, 5, 5};

constexpr int ListBarWidthTwips = 960;

// The extents of the charts around their origins, texts included (twips).
QRectF WeightExtent(const WeightChart& chart) {
    return QRectF(QPointF(chart.frameLeft - 900, chart.frameTop - 600),
                  QPointF(chart.frameRight + 600, chart.frameBottom + 900));
}

QRectF RadarExtent() {
    const double r = RadarChart::Radius;
    return QRectF(QPointF(-r - 1500, -r - 900), QPointF(r + 1500, r + 900));
}

QRectF RankExtent(const RankChart& chart) {
    return QRectF(QPointF(-600, -900), QPointF(chart.frameWidth() + 2400, chart.frameHeight() + 1200));
}

QScrollArea* Scrolling(QWidget* content) {
    auto* area = new QScrollArea;
    area->setWidget(content);
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return area;
}

} // namespace

ResultWindow::ResultWindow(Session& session, MainWindow* main, QWidget* parent)
    : QWidget(parent), m_session(session), m_main(main) {
    setWindowTitle(QStringLiteral("結果通知書"));
    setProperty(ChildKindProperty, ChildKind::ResultNotice);

    m_toolBar = new QToolBar(this);
    QAction* door =
        m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("閉じる"));
    door->setToolTip(QStringLiteral("ウィンドウを閉じます"));
    connect(door, &QAction::triggered, this, [this] {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            close();
    });
    m_toolBar->addSeparator();
    QAction* help =
        m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("help-contents")), QStringLiteral("ヘルプ"));
    help->setToolTip(QStringLiteral("表示している画面のヘルプを開きます"));
    // The Windows help file does not exist here: the help opens the README when it is installed.
    help->setEnabled(!HelpDocumentPath().isEmpty());
    connect(help, &QAction::triggered, this, [] { ShellOpen(HelpDocumentPath(), {}, {}, true); });
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->addSeparator();
    m_note = new QLabel(m_toolBar);
    QFont bold = m_note->font();
    bold.setBold(true);
    m_note->setFont(bold);
    m_note->setTextFormat(Qt::PlainText);
    m_toolBar->addWidget(m_note);

    m_list = new QListWidget(this);
    for (const QString& title : PageTitles)
        m_list->addItem(title);
    m_list->setFixedWidth(std::max(ListBarWidthTwips / 15, m_list->sizeHintForColumn(0) + 12));
    m_list->setCurrentRow(0);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showPage(row + 1);
    });

    m_stack = new QStackedWidget(this);
    m_p = makeGrid(m_stack);
    m_stack->addWidget(m_p.view);
    auto* yContent = new QWidget;
    auto* yLayout = new QVBoxLayout(yContent);
    auto* keijo = new QLabel(QStringLiteral("経営状況分析"), yContent);
    yLayout->addWidget(keijo);
    m_y = makeGrid(yContent);
    m_yKingaku = makeGrid(yContent);
    yLayout->addWidget(m_y.view);
    yLayout->addWidget(m_yKingaku.view);
    // How Y came about: the derivation viewer; the explanation of the accounts is help text,
    // which opens the README while no help file exists.
    auto* yButtons = new QHBoxLayout;
    m_yDerivationButton = new QPushButton(QStringLiteral("計算式確認"), yContent);
    connect(m_yDerivationButton, &QPushButton::clicked, this, [this] {
        ShowYDerivation(this, m_session.scores(), m_session.work());
        update();
    });
    auto* accounts = new QPushButton(QStringLiteral("計算科目確認"), yContent);
    accounts->setEnabled(!HelpDocumentPath().isEmpty());
    connect(accounts, &QPushButton::clicked, this, [] { ShellOpen(HelpDocumentPath(), {}, {}, true); });
    yButtons->addWidget(m_yDerivationButton);
    yButtons->addWidget(accounts);
    yButtons->addStretch();
    yLayout->addLayout(yButtons);
    yLayout->addStretch();
    m_stack->addWidget(Scrolling(yContent));
    m_x2 = makeGrid(m_stack);
    m_stack->addWidget(m_x2.view);
    m_hikaku = makeGrid(m_stack);
    m_stack->addWidget(m_hikaku.view);
    connect(m_hikaku.view, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { adoptColumn(index.column()); });
    m_stack->addWidget(Scrolling(buildGraphPage()));
    m_stack->addWidget(Scrolling(buildRankPage()));

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_list);
    body->addWidget(m_stack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addLayout(body, 1);

    // Any change of the open data, its scores, the settings or the tables shows at once.
    for (auto signal : {&Session::dataChanged, &Session::scoresChanged, &Session::dataReset,
                        &Session::settingsChanged, &Session::tablesChanged})
        connect(&m_session, signal, this, &ResultWindow::scheduleRefresh);
    resize(1000, 640);
}

ResultWindow::~ResultWindow() = default;

ResultWindow::Grid ResultWindow::makeGrid(QWidget* parent) {
    Grid grid;
    grid.model = new GridModel(this);
    grid.view = new GridView(parent);
    grid.view->setGridModel(grid.model);
    grid.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

QWidget* ResultWindow::buildGraphPage() {
    auto* page = new QWidget;
    m_graphPage = page;
    auto* layout = new QVBoxLayout(page);
    m_weightControls = new QWidget(page);
    auto* controls = new QHBoxLayout(m_weightControls);
    controls->setContentsMargins(0, 0, 0, 0);
    m_valuesOption = new QRadioButton(QStringLiteral("数値"), m_weightControls);
    m_pointsOption = new QRadioButton(QStringLiteral("P点換算"), m_weightControls);
    m_valuesOption->setChecked(true);
    auto* group = new QButtonGroup(m_weightControls);
    group->addButton(m_valuesOption);
    group->addButton(m_pointsOption);
    connect(m_pointsOption, &QRadioButton::toggled, this,
            [this](bool points) { setWeightMode(points ? WeightMode::Points : WeightMode::Values); });
    controls->addWidget(m_valuesOption);
    controls->addWidget(m_pointsOption);
    m_showInitial = new QCheckBox(QStringLiteral("初期値を表示する"), page);
    m_showInitial->hide(); // the value at opening is not kept for this window yet
    connect(m_showInitial, &QCheckBox::toggled, this, [this](bool on) {
        m_view.showInitial = on;
        refresh();
    });
    controls->addWidget(m_showInitial);
    controls->addStretch();
    layout->addWidget(m_weightControls);
    // How Y is formed, for pages 5 and 6 alike.
    auto* formula = new QLabel(QStringLiteral("<a href=\"y\">Y評点算出式</a>"), page);
    formula->setObjectName(QStringLiteral("yFormulaLink"));
    formula->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(formula, &QLabel::linkActivated, this, [this] { ShowYFormulaCard(this); });
    layout->addWidget(formula);

    m_graph = new ChartCanvas(page);
    layout->addWidget(m_graph);

    // The full-automatic simulation of one indicator belongs to a window that does not exist
    // yet: its buttons stay off until it does.
    auto* simulation = new QWidget(page);
    auto* simulationLayout = new QVBoxLayout(simulation);
    simulationLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QWidget(simulation);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < 12; ++i) {
        auto* button = new QPushButton(QStringLiteral("X%1").arg(i + 1), buttons);
        button->setToolTip(QStringLiteral("X%1についてのおまかせシミュレーションをおこないます").arg(i + 1));
        button->setFixedWidth(WeightColumnWidth / 15);
        button->setEnabled(false);
        row->addWidget(button);
        m_simButtons[static_cast<std::size_t>(i)] = button;
    }
    row->addStretch();
    simulationLayout->addWidget(buttons);
    auto* note =
        new QLabel(QStringLiteral("ボタンをクリックし、シミュレーションを選択してください。"), simulation);
    note->setStyleSheet(QStringLiteral("color: red"));
    simulationLayout->addWidget(note);
    layout->addWidget(simulation);
    m_simulationRow = simulation;

    m_graphGrids = new QStackedWidget(page);
    m_weight = makeGrid(m_graphGrids);
    m_radar = makeGrid(m_graphGrids);
    m_graphGrids->addWidget(m_weight.view);
    m_graphGrids->addWidget(m_radar.view);
    layout->addWidget(m_graphGrids);
    layout->addStretch();
    return page;
}

QWidget* ResultWindow::buildRankPage() {
    auto* page = new QWidget;
    m_rankPage = page;
    auto* layout = new QVBoxLayout(page);
    m_kankoControls = new QWidget(page);
    auto* controls = new QHBoxLayout(m_kankoControls);
    controls->setContentsMargins(0, 0, 0, 0);
    m_differenceOption = new QRadioButton(QStringLiteral("差額"), m_kankoControls);
    m_amountOption = new QRadioButton(QStringLiteral("完工高"), m_kankoControls);
    m_differenceOption->setChecked(true);
    auto* group = new QButtonGroup(m_kankoControls);
    group->addButton(m_differenceOption);
    group->addButton(m_amountOption);
    connect(m_amountOption, &QRadioButton::toggled, this, [this](bool amounts) { setAmountMode(amounts); });
    controls->addWidget(m_differenceOption);
    controls->addWidget(m_amountOption);
    controls->addStretch();
    layout->addWidget(m_kankoControls);

    auto* row = new QHBoxLayout;
    m_rankGrids = new QStackedWidget(page);
    m_kojidaka = makeGrid(m_rankGrids);
    m_gijyutu = makeGrid(m_rankGrids);
    m_rankGrids->addWidget(m_kojidaka.view);
    m_rankGrids->addWidget(m_gijyutu.view);
    row->addWidget(m_rankGrids, 0, Qt::AlignTop);
    m_rankGraph = new ChartCanvas(page);
    row->addWidget(m_rankGraph, 0, Qt::AlignTop);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

void ResultWindow::Form_Activate() {
    if (m_main != nullptr)
        m_main->SetToolState(ToolState::ResultNotice);
    refresh();
}

void ResultWindow::scheduleRefresh() {
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] { refresh(); });
}

void ResultWindow::refresh() {
    m_refreshQueued = false;
    if (!m_session.isOpen())
        return;
    // The comparison of page 4 switches the methods of the data in turn: it runs on a copy, so
    // the Session's data and scores stay as they are until the user adopts a column.
    const ReviewModel& model = m_session.model();
    CompanyData company = *model.data;
    WorkingData work = model.work;
    Scores scores = model.scores;
    RefreshNotice(company, work, model.tables, model.options, m_session.settings().AppOptions, scores, m_view,
                  m_pages);
    bindPages();
    m_note->setText(m_pages.editionNote);
    drawChartPage();
    setSimulationTools();
    emit refreshed();
}

void ResultWindow::bindPages() {
    const std::array<std::pair<Grid*, const PageGrid*>, 9> bindings{{{&m_p, &m_pages.p},
                                                                     {&m_y, &m_pages.y},
                                                                     {&m_yKingaku, &m_pages.yKingaku},
                                                                     {&m_x2, &m_pages.x2},
                                                                     {&m_hikaku, &m_pages.hikaku},
                                                                     {&m_weight, &m_pages.weight},
                                                                     {&m_radar, &m_pages.radar},
                                                                     {&m_kojidaka, &m_pages.kojidaka},
                                                                     {&m_gijyutu, &m_pages.gijyutu}}};
    for (const auto& [grid, page] : bindings)
        BindPageGrid(*grid->model, *page);
    for (Grid* grid : {&m_y, &m_yKingaku, &m_weight, &m_radar, &m_kojidaka, &m_gijyutu})
        FitGridView(*grid->view);
    m_graphPage->adjustSize();
}

void ResultWindow::drawChartPage() {
    switch (m_page) {
    case 5:
        m_graph->setChart(
            [this](QPainter& painter, const ChartPlacement& place) {
                PaintWeightChart(painter, m_pages.weightChart, place);
            },
            WeightExtent(m_pages.weightChart));
        m_graphGrids->setCurrentIndex(0);
        m_graphGrids->setFixedSize(m_weight.view->size());
        break;
    case 6:
        m_graph->setChart(
            [this](QPainter& painter, const ChartPlacement& place) {
                PaintRadarChart(painter, m_pages.radarChart, place, true);
            },
            RadarExtent());
        m_graphGrids->setCurrentIndex(1);
        m_graphGrids->setFixedSize(m_radar.view->size());
        break;
    case 7:
        m_rankGraph->setChart(
            [this](QPainter& painter, const ChartPlacement& place) {
                PaintRankChart(painter, m_pages.kojidakaChart, place);
            },
            RankExtent(m_pages.kojidakaChart));
        placeTradeLinks(m_pages.kojidakaChart, true);
        m_rankGrids->setCurrentIndex(0);
        m_rankGrids->setFixedSize(m_kojidaka.view->size());
        break;
    case 8:
        m_rankGraph->setChart(
            [this](QPainter& painter, const ChartPlacement& place) {
                PaintRankChart(painter, m_pages.gijyutuChart, place);
            },
            RankExtent(m_pages.gijyutuChart));
        placeTradeLinks(m_pages.gijyutuChart, false);
        m_rankGrids->setCurrentIndex(1);
        m_rankGrids->setFixedSize(m_gijyutu.view->size());
        break;
    default:
        return;
    }
    const bool weight = m_page == 5;
    m_weightControls->setVisible(weight);
    m_simulationRow->setVisible(weight && !m_session.simulation().OmakaseRunning);
    m_kankoControls->setVisible(m_page == 7);
    m_graphPage->adjustSize();
    m_rankPage->adjustSize();
}

void ResultWindow::setSimulationTools() {
    if (m_main == nullptr)
        return;
    const bool on = m_page == 5 && !m_session.simulation().OmakaseRunning;
    m_main->EnableTool(QStringLiteral("IDM_SIMULATION"), on);
    m_main->EnableTool(QStringLiteral("IDM_SIMULATIONAUTO"), on);
    for (int i = 1; i <= 11; ++i)
        m_main->EnableTool(QStringLiteral("IDM_SIMULATION%1").arg(i), on);
}

void ResultWindow::showPage(int page) {
    if (page < 1 || page > PageCount)
        return;
    m_page = page;
    if (m_list->currentRow() != page - 1) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(page - 1);
    }
    m_stack->setCurrentIndex(StackIndex[static_cast<std::size_t>(page - 1)]);
    drawChartPage();
    setSimulationTools();
}

void ResultWindow::setWeightMode(WeightMode mode) {
    if (m_view.weightMode == mode)
        return;
    m_view.weightMode = mode;
    {
        const QSignalBlocker block(m_pointsOption);
        m_pointsOption->setChecked(mode == WeightMode::Points);
        m_valuesOption->setChecked(mode == WeightMode::Values);
    }
    refresh();
}

void ResultWindow::setAmountMode(bool amounts) {
    if (m_view.amountMode == amounts)
        return;
    m_view.amountMode = amounts;
    {
        const QSignalBlocker block(m_amountOption);
        m_amountOption->setChecked(amounts);
        m_differenceOption->setChecked(!amounts);
    }
    refresh();
}

bool ResultWindow::adoptColumn(int column) {
    if (!m_session.isOpen() || column < 1 || column > MethodColumns)
        return false;
    const std::optional<MethodSwitches> switches = AdoptColumn(m_pages.comparison, column);
    if (!switches)
        return false;
    const MethodSwitches chosen = *switches;
    m_session.applyCase(
        [chosen](ReviewModel& model, SimulationState&) { ApplySwitches(*model.data, chosen); });
    refresh();
    return true;
}

GridView* ResultWindow::grid(const QString& name) const {
    const std::array<std::pair<const char*, const Grid*>, 9> grids{{{"p", &m_p},
                                                                    {"y", &m_y},
                                                                    {"yKingaku", &m_yKingaku},
                                                                    {"x2", &m_x2},
                                                                    {"hikaku", &m_hikaku},
                                                                    {"weight", &m_weight},
                                                                    {"radar", &m_radar},
                                                                    {"kojidaka", &m_kojidaka},
                                                                    {"gijyutu", &m_gijyutu}}};
    for (const auto& [key, grid] : grids)
        if (name == QLatin1String(key))
            return grid->view;
    return nullptr;
}

GridView* ResultWindow::shownGrid() const {
    static const std::array<const char*, PageCount> names{"p",      "y",     "x2",       "hikaku",
                                                          "weight", "radar", "kojidaka", "gijyutu"};
    return grid(QLatin1String(names[static_cast<std::size_t>(m_page - 1)]));
}

// The grid row of a trade: page 7 lists the trades in display order, page 8 in slot order.
int ResultWindow::tradeRow(int slot, bool kojidakaPage) const {
    if (!kojidakaPage)
        return slot + 1;
    const auto& rows = m_pages.kojidakaRank.rows;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].slot == slot)
            return static_cast<int>(k) + 2;
    return -1;
}

void ResultWindow::placeTradeLinks(const RankChart& chart, bool kojidakaPage) {
    for (QLabel* link : m_tradeLinks)
        if (link != nullptr)
            link->hide();
    const PageGrid& grid = kojidakaPage ? m_pages.kojidaka : m_pages.gijyutu;
    for (const RankBar& bar : chart.bars) {
        if (bar.slot < 0 || bar.slot >= static_cast<int>(m_tradeLinks.size()))
            continue;
        QLabel*& link = m_tradeLinks[static_cast<std::size_t>(bar.slot)];
        if (link == nullptr) {
            link = new QLabel(m_rankGraph);
            link->setTextFormat(Qt::RichText);
            link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
            const int slot = bar.slot;
            connect(link, &QLabel::linkActivated, this, [this, slot] { openTableDialog(slot); });
        }
        const int row = tradeRow(bar.slot, kojidakaPage);
        const QString name = row >= 0 && row < grid.rows() ? grid.text(row, 0) : QString();
        // The texts are the program's own trade names, never text from a data file.
        link->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(bar.slot).arg(name.toHtmlEscaped()));
        link->setToolTip(QStringLiteral("%1").arg(GyosyuCodeFromIndex(static_cast<std::int16_t>(bar.slot)), 3,
                                                  10, QLatin1Char('0')) +
                         LoadResString(551 + bar.slot));
        link->adjustSize();
        link->move(m_rankGraph->toWidget(-360, bar.linkTop).toPoint());
        link->show();
    }
}

void ResultWindow::openTableDialog(int slot) {
    if (!m_session.isOpen())
        return;
    const ReviewModel& model = m_session.model();
    // The engine's view takes the working data writable; the dialog only reads, so a copy serves.
    WorkingData work = model.work;
    const ScoreContext context{*model.data, work, model.tables, model.options};
    const NoticeData notice{context, model.scores, m_session.settings().AppOptions};
    const bool kojidakaPage = m_page == 7;
    const int row = tradeRow(slot, kojidakaPage);
    const PageGrid& grid = kojidakaPage ? m_pages.kojidaka : m_pages.gijyutu;
    const QString figure = row >= 0 && row < grid.rows() ? grid.text(row, kojidakaPage ? 5 : 2) : QString();
    if (kojidakaPage)
        ShowX1TableDialog(this, notice, slot, figure);
    else
        ShowZTableDialog(this, notice, slot, figure);
    update();
}

std::shared_ptr<NoticePrintData> ResultWindow::printData() {
    const ReviewModel& model = m_session.model();
    m_printMargins = m_session.settings().PrintMargins;
    return BuildNoticePrintData(*model.data, model.scores, model.tables, m_session.settings(), m_pages,
                                m_view, QDate::currentDate());
}

void ResultWindow::print() {
    if (m_session.isOpen())
        PrintNoticeDirect(this, m_page, printData(), m_printSession, m_printMargins);
}

void ResultWindow::preview() {
    if (m_session.isOpen())
        OpenNoticePreview(window(), m_page, printData(), m_printSession, m_printMargins);
}

void ResultWindow::fncCopyDat() {
    if (GridView* view = shownGrid())
        view->copySelection();
}

void ResultWindow::ChangePage(int move) {
    switch (move) {
    case 0:
        showPage(1);
        break;
    case 1:
        showPage(std::max(1, m_page - 1));
        break;
    case 2:
        showPage(std::min(PageCount, m_page + 1));
        break;
    case 3:
        showPage(PageCount);
        break;
    default:
        break;
    }
}

} // namespace nv
