#include "notice/windows/result_window.h"

#include "notice/dialogs/formula_window.h"
#include "notice/dialogs/table_dialog.h"
#include "notice/dialogs/y_derivation_window.h"
#include "notice/dialogs/y_formula_window.h"
#include "notice/windows/page_list_bar.h"

#include "frame/form_helpers.h"
#include "frame/options/dialog_runner.h"
#include "frame/window_tools.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/help/help_topics.h"
#include "frame/help/help_window.h"
#include "frame/main/command_router.h"
#include "frame/main/frame_services.h"
#include "frame/main/tool_table.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_service.h"
#include "frame/session/session.h"
#include "frame/tool_pictures.h"
#include "model/bundled_tables.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "notice/pages/weight_labels.h"
#include "notice/pages/y_derivation.h"
#include "notice/print/notice_print.h"
#include "notice/windows/chart_canvas.h"
#include "notice/windows/notice_link.h"
#include "notice/windows/page_grid_binding.h"
#include "notice/windows/split_handle.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <span>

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

// The pages are laid out in twips, as the notice's layout gives them; the screen shows 15 twips
// to the pixel, as the chart pictures do.
constexpr double TwipsPerPixel = 1.0 / ChartCanvas::Scale;

int Pixels(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

QRect Pixels(const TwipsRect& rect) {
    return QRect(Pixels(rect.left), Pixels(rect.top), Pixels(rect.width), Pixels(rect.height));
}

double Twips(int pixels) {
    return pixels * TwipsPerPixel;
}

TwipsSize Twips(QSize size) {
    return {Twips(size.width()), Twips(size.height())};
}

// A picture's extent around the chart's origin.
QRectF PictureExtent(TwipsSize picture, ChartPoint origin) {
    return QRectF(-origin.x, -origin.y, picture.width, picture.height);
}

void Place(QWidget* widget, const TwipsRect& rect) {
    widget->setGeometry(Pixels(rect));
    widget->show();
    widget->raise();
}

// The heading rows' height of a page model, twips.
double HeadingHeight(const PageGrid& grid) {
    double height = 0;
    for (int r = 0; r < grid.fixedRows() && static_cast<std::size_t>(r) < grid.rowHeights.size(); ++r)
        height += grid.rowHeights[static_cast<std::size_t>(r)];
    return height;
}

// The notes of page 7 above its grid, at their places of the picture (font size 10).
void PaintRankNotes(QPainter& painter, const RankChart& chart) {
    static constexpr std::array<double, 3> Tops{100, 300, 550};
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(Pixels(10 * 20));
    painter.setFont(font);
    painter.setPen(ToQColor(Black));
    const double ascent = painter.fontMetrics().ascent();
    for (std::size_t i = 0; i < chart.notes.size() && i < Tops.size(); ++i)
        painter.drawText(QPointF(150 / TwipsPerPixel, Tops[i] / TwipsPerPixel + ascent), chart.notes[i]);
    painter.restore();
}

// Page 2's captions turn white while the pointer is over their button, navy again when it leaves.
class CaptionHover : public QObject {
public:
    CaptionHover(QLabel* caption, QObject* parent) : QObject(parent), m_caption(caption) { colour(Navy); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter)
            colour(QStringLiteral("#ffffff"));
        else if (event->type() == QEvent::Leave)
            colour(Navy);
        return QObject::eventFilter(watched, event);
    }

private:
    inline static const QString Navy = QStringLiteral("#000080");
    void colour(const QString& name) { m_caption->setStyleSheet(QStringLiteral("color: %1").arg(name)); }
    QLabel* m_caption;
};

// A label that opens the manual at a section when clicked.
class ClickOpensHelp : public QObject {
public:
    ClickOpensHelp(QWidget* label, int context) : QObject(label), m_label(label), m_context(context) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            ShowHelp(m_label, m_context);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_label;
    int m_context;
};

// Page 4: Enter or Space on a cell adopts the methods of its column.
class AdoptKey : public QObject {
public:
    AdoptKey(QAbstractItemView* view, std::function<void(int)> adopt, std::function<QModelIndex()> start)
        : QObject(view), m_view(view), m_adopt(std::move(adopt)), m_start(std::move(start)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The keyboard arrives on the column in force (unless it left a cell of the figures), so
        // that the arrows start from there.
        if (event->type() == QEvent::FocusIn && m_start) {
            const QModelIndex start = m_start();
            const QModelIndex cell = m_view->currentIndex();
            if (!cell.isValid() || cell.row() < start.row() || cell.column() < 1)
                m_view->setCurrentIndex(start);
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool adoptKey =
                key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
            if (adoptKey && key->modifiers() == Qt::NoModifier) {
                if (const QModelIndex cell = m_view->currentIndex(); cell.isValid()) {
                    const int row = cell.row();
                    const int column = cell.column();
                    m_adopt(column);
                    // The refill leaves the keyboard on the same cell.
                    m_view->setCurrentIndex(m_view->model()->index(row, column));
                }
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* m_view;
    std::function<void(int)> m_adopt;
    std::function<QModelIndex()> m_start;
};

const QString AdoptionTip = QStringLiteral("列をクリックするか、矢印キーで列に移って Enter "
                                           "キー（またはスペース キー）を押すと、その列の求め方を採用します");

QScrollArea* Scrolling(QWidget* content) {
    auto* area = new QScrollArea;
    area->setWidget(content);
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    KeepFocusInView(area);
    return area;
}

} // namespace

ResultWindow::ResultWindow(Session& session, FrameServices* main, PrintService& print, QWidget* parent)
    : QWidget(parent), m_session(session), m_main(main), m_print(print) {
    setWindowTitle(QStringLiteral("結果通知書"));
    setProperty(ChildKindProperty, ChildKind::ResultNotice);

    m_toolBar = new QToolBar(this);
    QAction* door = AddWindowTool(m_toolBar, WindowTool::Close, QStringLiteral("door"),
                                  QStringLiteral("door"), QStringLiteral("ウィンドウを閉じます"));
    connect(door, &QAction::triggered, this, [this] {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            close();
    });
    m_toolBar->addSeparator();
    QAction* help = AddWindowTool(m_toolBar, WindowTool::Help, QStringLiteral("help"), QStringLiteral("help"),
                                  QStringLiteral("表示している画面のヘルプを開きます"));
    // F1 opens the section of the page shown.  The main window's F1 (トピックの検索) stands in
    // the same window, so the key is taken in event() before any shortcut is looked at; the
    // action holds it for its tip and for the window's own keys alone.
    m_help = help;
    // The manual's section of the page shown.
    help->setEnabled(!HelpDocumentPath().isEmpty());
    connect(help, &QAction::triggered, this,
            [this] { ShowHelp(this, HelpContext::NoticePageBase + m_page); });
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->addSeparator();
    m_note = new QLabel(m_toolBar);
    QFont bold = m_note->font();
    bold.setBold(true);
    m_note->setFont(bold);
    m_note->setTextFormat(Qt::PlainText);
    m_toolBar->addWidget(m_note);
    // Said on every page, beside the rules in force, while the scores come from provisional tables.
    m_provisional = new QLabel(m_toolBar);
    m_provisional->setFont(bold);
    m_provisional->setTextFormat(Qt::PlainText);
    m_provisional->setStyleSheet(QStringLiteral("color: red"));
    m_provisional->setContentsMargins(m_provisional->fontMetrics().horizontalAdvance(QStringLiteral("　")), 0,
                                      0, 0);
    m_provisionalAction = m_toolBar->addWidget(m_provisional);
    // What the line means and what to do: its tip says it, a click opens the manual's section.
    m_provisional->setToolTip(ProvisionalTablesTip() +
                              QStringLiteral("（クリックすると、その節を開きます）"));
    m_provisional->setCursor(Qt::PointingHandCursor);
    m_provisional->installEventFilter(new ClickOpensHelp(m_provisional, HelpContext::Tables));

    auto* listBar =
        new PageListBar(QStringList(PageTitles.begin(), PageTitles.end()), ListBarWidthTwips / 15, this);
    m_list = listBar->list();
    m_list->setCurrentRow(0);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showPage(row + 1);
    });

    m_stack = new QStackedWidget(this);
    m_p = makeGrid(m_stack);
    m_stack->addWidget(m_p.view);
    m_stack->addWidget(Scrolling(buildYPage()));
    m_x2 = makeGrid(m_stack);
    m_stack->addWidget(m_x2.view);
    m_hikaku = makeGrid(m_stack);
    m_stack->addWidget(m_hikaku.view);
    connect(m_hikaku.view, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { adoptColumn(index.column()); });
    // The arrow keys only move the cell; Enter or Space adopts its column, as a click does.
    m_hikaku.view->installEventFilter(new AdoptKey(
        m_hikaku.view, [this](int column) { adoptColumn(column); },
        [this] {
            const int row = std::min(m_pages.hikaku.fixedRows(), m_hikaku.model->rowCount() - 1);
            return m_hikaku.model->index(row, m_pages.comparison.currentColumn);
        }));
    m_hikaku.view->setToolTip(AdoptionTip);
    m_graph = new ChartCanvas;
    m_rankGraph = new ChartCanvas;
    buildGraphPage();
    buildRankPage();
    m_stack->addWidget(Scrolling(m_graph));
    m_stack->addWidget(Scrolling(m_rankGraph));

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(listBar);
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
    // The notice's grids are read, not filled: the arrow keys move in them and Tab goes on to the
    // page's next control, so that every control of the page is within the keyboard's reach.
    grid.view->setTabKeyNavigation(false);
    // The trade names and labels in the fixed columns name the rows: the cursor never stands there.
    grid.view->setFixedColumnsTakeNoCursor(true);
    return grid;
}

QWidget* ResultWindow::buildYPage() {
    m_yContent = new QWidget;
    // The heading is written downward beside the grids, as on the printed notice.
    const QString heading = QStringLiteral("経営状況分析");
    QStringList characters;
    for (const QChar c : heading)
        characters << QString(c);
    m_keijo = new QLabel(characters.join(u'\n'), m_yContent);
    m_keijo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_y = makeGrid(m_yContent);
    m_yKingaku = makeGrid(m_yContent);
    // How Y came about: the derivation viewer; the explanation of the accounts is the manual's
    // section on them.
    const std::array<QString, 2> captions{QStringLiteral("計算式確認"), QStringLiteral("計算科目確認")};
    const std::array<QStyle::StandardPixmap, 2> icons{QStyle::SP_FileDialogContentsView,
                                                      QStyle::SP_FileDialogDetailedView};
    for (std::size_t i = 0; i < 2; ++i) {
        auto* button = new QToolButton(m_yContent);
        button->setIcon(style()->standardIcon(icons[i], nullptr, button));
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(Pixels(600), Pixels(600));
        button->setToolTip(captions[i]);
        m_yButtons[i] = button;
        auto* caption = new QLabel(captions[i], m_yContent);
        button->installEventFilter(new CaptionHover(caption, button));
        m_yCaptions[i] = caption;
    }
    connect(m_yButtons[0], &QToolButton::clicked, this, [this] {
        ShowYDerivation(this, m_session.scores(), m_session.work());
        update();
    });
    m_yButtons[1]->setEnabled(!HelpDocumentPath().isEmpty());
    connect(m_yButtons[1], &QToolButton::clicked, this, [this] { ShowHelp(this, HelpContext::Accounts); });
    return m_yContent;
}

void ResultWindow::buildGraphPage() {
    QWidget* picture = m_graph;
    m_valuesOption = new QRadioButton(QStringLiteral("数値"), picture);
    m_pointsOption = new QRadioButton(QStringLiteral("P点換算"), picture);
    m_valuesOption->setChecked(true);
    auto* group = new QButtonGroup(picture);
    group->addButton(m_valuesOption);
    group->addButton(m_pointsOption);
    connect(m_pointsOption, &QRadioButton::toggled, this,
            [this](bool points) { setWeightMode(points ? WeightMode::Points : WeightMode::Values); });
    m_showInitial = new QCheckBox(QStringLiteral("初期値を表示する"), picture);
    connect(m_showInitial, &QCheckBox::toggled, this, &ResultWindow::setShowInitial);
    // How Y is formed, for pages 5 and 6 alike.
    m_formulaLink = new NoticeLink(QStringLiteral("<a href=\"y\">Y評点算出式</a>"), picture);
    m_formulaLink->setObjectName(QStringLiteral("yFormulaLink"));
    connect(m_formulaLink, &QLabel::linkActivated, this, [this] { ShowYFormulaCard(this); });

    // The full-automatic simulation of one indicator: the buttons are on while the program offers
    // it, and start it through the main window's command after this window has gone.
    const bool omakase = m_main != nullptr && m_main->router().hasService(Service::Omakase);
    for (int i = 0; i < 12; ++i) {
        auto* button = new QPushButton(QStringLiteral("X%1").arg(i + 1), picture);
        button->setToolTip(QStringLiteral("X%1についてのおまかせシミュレーションをおこないます").arg(i + 1));
        button->setFixedWidth(Pixels(WeightColumnWidth));
        button->setEnabled(omakase);
        connect(button, &QPushButton::clicked, this, [this, i] { startOmakase(i); });
        m_simButtons[static_cast<std::size_t>(i)] = button;
    }
    // Each indicator's name links to the window that explains its formula.
    for (int i = 0; i < 12; ++i) {
        auto* link = new NoticeLink(QStringLiteral("<a href=\"x\">X%1</a>").arg(i + 1), picture);
        link->setObjectName(QStringLiteral("lblX%1").arg(i));
        link->setToolTip(LoadResString(9607 + i));
        QFont font = link->font();
        font.setPixelSize(Pixels(11 * 20));
        link->setFont(font);
        link->hide();
        connect(link, &QLabel::linkActivated, this, [this, i] { openFormulaWindow(i); });
        m_axisLinks[static_cast<std::size_t>(i)] = link;
    }
    m_simNote =
        new QLabel(QStringLiteral("ボタンをクリックし、シミュレーションを選択してください。"), picture);
    m_simNote->setStyleSheet(QStringLiteral("color: red"));
    m_weight = makeGrid(picture);
    m_radar = makeGrid(picture);
}

void ResultWindow::buildRankPage() {
    QWidget* picture = m_rankGraph;
    m_differenceOption = new QRadioButton(QStringLiteral("差額"), picture);
    m_amountOption = new QRadioButton(QStringLiteral("完工高"), picture);
    m_differenceOption->setChecked(true);
    auto* group = new QButtonGroup(picture);
    group->addButton(m_differenceOption);
    group->addButton(m_amountOption);
    connect(m_amountOption, &QRadioButton::toggled, this, [this](bool amounts) { setAmountMode(amounts); });
    m_kojidaka = makeGrid(picture);
    m_gijyutu = makeGrid(picture);
    // The trade names' column and the sized column (the splitter's) keep their borders.
    for (GridView* view : {m_kojidaka.view, m_gijyutu.view}) {
        view->setHeadingBordersDraggable(true, {0, 5});
        connect(view, &GridView::columnResizedByUser, this, &ResultWindow::applyColumnSizing);
    }

    m_splitHandle = new SplitHandle(picture);
    m_splitBar = new QWidget(picture);
    m_splitBar->setAutoFillBackground(true);
    // Black over the white cells: its own role, not the picture's white base it would inherit.
    m_splitBar->setBackgroundRole(QPalette::Window);
    QPalette black = m_splitBar->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_splitBar->setPalette(black);
    m_splitBar->hide();
    connect(m_splitHandle, &SplitHandle::dragStarted, this, &ResultWindow::beginSplitDrag);
    connect(m_splitHandle, &SplitHandle::dragMoved, this, &ResultWindow::moveSplitDrag);
    connect(m_splitHandle, &SplitHandle::dragEnded, this, [this](int x) {
        moveSplitDrag(x);
        endSplitDrag();
    });
}

void ResultWindow::Form_Activate() {
    refresh();
    scrollChartsHome();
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
    m_provisional->setText(m_pages.provisionalNote);
    m_provisionalAction->setVisible(!m_pages.provisionalNote.isEmpty());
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
    // The trade names of the rank pages show whole at the font in use; the splitter and the
    // chart beside them reckon with the widened column.
    WidenColumnToText(m_pages.kojidaka, 0, *m_kojidaka.view);
    WidenColumnToText(m_pages.gijyutu, 0, *m_gijyutu.view);
    // Page 7's columns the user has not sized take the width of their texts, so that the chart
    // has room beside them.
    std::vector<int> unsized;
    for (std::size_t c = 0; c < m_view.kojiColumnWidths.size(); ++c)
        if (m_view.kojiColumnWidths[c] == 0)
            unsized.push_back(static_cast<int>(c) + 1);
    FitColumnsToText(m_pages.kojidaka, unsized, *m_kojidaka.view, RankColumnMin, RankColumnStartWidth);
    // A refresh (after an adoption on page 4, or any change of the data) rebuilds the models: the
    // keyboard stays on the cell it was on, so that the next arrow moves on from there.
    for (const auto& [grid, page] : bindings) {
        const QModelIndex current = grid->view->currentIndex();
        const int row = current.isValid() ? current.row() : -1;
        const int column = current.column();
        BindPageGrid(*grid->model, *page);
        if (row >= 0 && row < grid->model->rowCount() && column < grid->model->columnCount())
            grid->view->setCurrentIndex(grid->model->index(row, column));
    }
    // Pages 1 and 3 scroll and stand on no picture: their labels of several lines get the rows
    // and columns they need at the font in use.
    FitRowsToTheirLines(*m_p.view);
    FitRowsToTheirLines(*m_x2.view);
    // The chart stands beside the rank grids' columns no narrower than their floors, the widths
    // the user gave them included.
    keepRankColumnFloors(m_pages.kojidaka, *m_kojidaka.view);
    keepRankColumnFloors(m_pages.gijyutu, *m_gijyutu.view);
    // Pages 2 and 5 to 8 stand on pictures laid out in twips: their grids take the models' sizes.
    const std::array<std::pair<Grid*, const PageGrid*>, 6> sized{{{&m_y, &m_pages.y},
                                                                  {&m_yKingaku, &m_pages.yKingaku},
                                                                  {&m_weight, &m_pages.weight},
                                                                  {&m_radar, &m_pages.radar},
                                                                  {&m_kojidaka, &m_pages.kojidaka},
                                                                  {&m_gijyutu, &m_pages.gijyutu}}};
    for (const auto& [grid, page] : sized) {
        const bool besideChart = grid == &m_kojidaka || grid == &m_gijyutu;
        SizeGridView(*grid->view, *page, besideChart ? RowSizing::Exact : RowSizing::AtLeastALine);
    }
    placeYPage();
}

void ResultWindow::placeYPage() {
    YPageSizes sizes;
    sizes.indicators = Twips(m_y.view->size());
    sizes.amounts = Twips(m_yKingaku.view->size());
    sizes.button = Twips(m_yButtons[0]->size());
    for (std::size_t i = 0; i < 2; ++i)
        sizes.captions[i] = Twips(m_yCaptions[i]->sizeHint());
    sizes.heading = Twips(m_keijo->sizeHint());
    const YPagePlacement place = PlaceYPage(sizes);
    m_yContent->setFixedSize(Pixels(place.area.width), Pixels(place.area.height));
    Place(m_keijo, place.heading);
    Place(m_y.view, place.indicators);
    Place(m_yKingaku.view, place.amounts);
    for (std::size_t i = 0; i < 2; ++i) {
        Place(m_yButtons[i], place.buttons[i]);
        Place(m_yCaptions[i], place.captions[i]);
    }
}

void ResultWindow::drawChartPage() {
    switch (m_page) {
    case 5:
        placeWeightPage();
        break;
    case 6:
        placeRadarPage();
        break;
    case 7:
        placeRankPage(true);
        break;
    case 8:
        placeRankPage(false);
        break;
    default:
        break;
    }
}

void ResultWindow::placeWeightPage() {
    GraphPageSizes sizes;
    const QSize values = m_valuesOption->sizeHint();
    const QSize points = m_pointsOption->sizeHint();
    sizes.option =
        Twips(QSize(std::max(values.width(), points.width()), std::max(values.height(), points.height())));
    sizes.showInitial = Twips(m_showInitial->sizeHint());
    sizes.formulaLink = Twips(m_formulaLink->sizeHint());
    sizes.simButton = Twips(QSize(m_simButtons[0]->width(), m_simButtons[0]->sizeHint().height()));
    sizes.note = Twips(m_simNote->sizeHint());
    sizes.grid = Twips(m_weight.view->size());
    for (std::size_t i = 0; i < m_axisLinks.size(); ++i)
        sizes.axisLinks[i] = Twips(m_axisLinks[i]->sizeHint());
    GraphPagePlacement place = PlaceWeightPage(sizes);
    // The picture reaches past the frame on the right: X12's value stands there, beyond the
    // frame's line, where it does not fit inside.
    const double needed =
        m_pages.weightChart.frameRight +
        WeightRoomBeyondFrameFor(m_pages.weightChart, m_graph->font(), m_graph->placement());
    place.picture.width = std::max(place.picture.width, place.origin.x + needed);
    const double beyondFrame = place.picture.width - place.origin.x - m_pages.weightChart.frameRight;
    m_graph->setChart(
        [this, beyondFrame](QPainter& painter, const ChartPlacement& at) {
            PaintWeightChart(painter, m_pages.weightChart, at, beyondFrame);
        },
        PictureExtent(place.picture, place.origin));
    m_radar.view->hide();
    Place(m_weight.view, place.grid);
    Place(m_valuesOption, place.options[0]);
    Place(m_pointsOption, place.options[1]);
    Place(m_showInitial, place.showInitial);
    Place(m_formulaLink, place.formulaLink);
    const bool omakase = m_session.simulation().OmakaseRunning;
    for (std::size_t i = 0; i < m_simButtons.size(); ++i) {
        Place(m_simButtons[i], place.simButtons[i]);
        m_simButtons[i]->setVisible(!omakase);
    }
    Place(m_simNote, place.note);
    // The note asks for a click on the buttons: it shows only while one of them can be clicked.
    const bool clickable = !omakase && std::any_of(m_simButtons.begin(), m_simButtons.end(),
                                                   [](const QAbstractButton* b) { return b->isEnabled(); });
    m_simNote->setVisible(clickable);
    placeAxisLinks(place);
}

void ResultWindow::placeAxisLinks(const GraphPagePlacement& place) {
    for (std::size_t i = 0; i < m_axisLinks.size(); ++i)
        Place(m_axisLinks[i], place.axisLinks[i]);
}

// The formula window opens under the link, half of it to each side, and stays on the screen.
void ResultWindow::openFormulaWindow(int indicator) {
    const QLabel* link = m_axisLinks.at(static_cast<std::size_t>(indicator));
    FormulaWindow window(this);
    window.setWindowTitle(YIndicatorTitle(indicator));
    window.setFormula(YFormulaText(indicator, QString()));
    const QRect screen = link->screen()->geometry();
    const QPoint linkAt = link->mapToGlobal(QPoint(0, 0)) - screen.topLeft();
    const ChartPoint at = FormulaWindowTopLeft({Twips(linkAt.x()), Twips(linkAt.y())},
                                               Twips(window.frameGeometry().size()), Twips(screen.size()));
    window.move(screen.topLeft() + QPoint(Pixels(at.x), Pixels(at.y)));
    RunDialog(window);
}

void ResultWindow::placeRadarPage() {
    GraphPageSizes sizes;
    sizes.showInitial = Twips(m_showInitial->sizeHint());
    sizes.formulaLink = Twips(m_formulaLink->sizeHint());
    sizes.grid = Twips(m_radar.view->size());
    for (std::size_t i = 0; i < m_axisLinks.size(); ++i)
        sizes.axisLinks[i] = Twips(m_axisLinks[i]->sizeHint());
    const GraphPagePlacement place = PlaceRadarPage(sizes);
    // The indicators' names are the links placed beside the spokes, not text of the picture.
    m_graph->setChart(
        [this](QPainter& painter, const ChartPlacement& at) {
            PaintRadarChart(painter, m_pages.radarChart, at, false);
        },
        PictureExtent(place.picture, place.origin));
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{m_weight.view, m_valuesOption, m_pointsOption, m_simNote})
        hidden->hide();
    for (QAbstractButton* button : m_simButtons)
        button->hide();
    Place(m_radar.view, place.grid);
    Place(m_showInitial, place.showInitial);
    Place(m_formulaLink, place.formulaLink);
    placeAxisLinks(place);
}

double ResultWindow::rankRoom() const {
    const auto* area = qobject_cast<const QScrollArea*>(m_stack->widget(StackIndex[6]));
    if (area == nullptr)
        return std::numeric_limits<double>::max();
    // A vertical scroll bar may come with a short window: its room is kept for it.
    return Twips(area->maximumViewportSize().width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

bool ResultWindow::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->keyCombination() == QKeyCombination(Qt::Key_F1) && m_help != nullptr &&
            m_help->isEnabled()) {
            if (event->type() == QEvent::KeyPress)
                m_help->trigger();
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void ResultWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_page == 7 || m_page == 8)
        drawChartPage();
}

void ResultWindow::placeRankPage(bool kojidakaPage) {
    GridView* view = kojidakaPage ? m_kojidaka.view : m_gijyutu.view;
    (kojidakaPage ? m_gijyutu.view : m_kojidaka.view)->hide();
    const RankChart& chart = kojidakaPage ? m_pages.kojidakaChart : m_pages.gijyutuChart;
    // The chart's rows begin level with the grid's first trade row.
    const double firstRow = Twips(view->frameWidth() + view->rowHeight(0));
    const TwipsSize grid = Twips(view->size());
    // The chart narrows its steps where the whole page would not show in the window.
    const auto fitChart = [&](double besides) {
        m_rankChart = WithStepWidth(chart, RankStepToFit(rankRoom(), besides, chart.steps, chart.stepWidth));
    };
    RankPagePlacement place;
    if (kojidakaPage) {
        const QSize difference = m_differenceOption->sizeHint();
        const QSize amount = m_amountOption->sizeHint();
        const TwipsSize option = Twips(QSize(std::max(difference.width(), amount.width()),
                                             std::max(difference.height(), amount.height())));
        fitChart(PlaceKojidakaPage(grid, firstRow, 0, option).picture.width);
        place = PlaceKojidakaPage(grid, firstRow, m_rankChart.frameWidth(), option);
        m_rankGraph->setChart(
            [this](QPainter& painter, const ChartPlacement& at) {
                PaintRankChart(painter, m_rankChart, at);
                PaintRankNotes(painter, m_rankChart);
            },
            PictureExtent(place.picture, place.origin));
        Place(m_differenceOption, place.options[0]);
        Place(m_amountOption, place.options[1]);
    } else {
        fitChart(PlaceGijyutuPage(grid, firstRow, 0).picture.width);
        place = PlaceGijyutuPage(grid, firstRow, m_rankChart.frameWidth());
        m_rankGraph->setChart(
            [this](QPainter& painter, const ChartPlacement& at) { PaintRankChart(painter, m_rankChart, at); },
            PictureExtent(place.picture, place.origin));
        m_differenceOption->hide();
        m_amountOption->hide();
    }
    Place(view, place.grid);
    placeTradeLinks(m_rankChart, kojidakaPage);
    // The scale's labels read downward under the frame: the picture reaches past the longest.
    QFont font = m_rankGraph->font();
    font.setPixelSize(Pixels(10.5 * 20));
    const QFontMetrics metrics(font);
    double longest = 0;
    for (const RankScaleLabel& label : m_rankChart.scale)
        longest = std::max(longest, Twips(metrics.horizontalAdvance(label.text)));
    const double below = place.origin.y + m_rankChart.frameHeight() + 30 + longest + 150;
    // A long bar's value stands right of the frame: the picture reaches past the farthest.
    double right = place.picture.width;
    for (const RankBar& bar : m_rankChart.bars) {
        if (bar.text.isEmpty())
            continue;
        const double width = Twips(metrics.horizontalAdvance(bar.text));
        const double left = RankValueLeft(bar.right, width, m_rankChart.frameWidth(), bar.textX - bar.right);
        right = std::max(right, place.origin.x + left + width + 150);
    }
    if (below > place.picture.height || right > place.picture.width) {
        place.picture.height = std::max(place.picture.height, below);
        place.picture.width = right;
        m_rankGraph->setChart(m_rankGraph->painter(), PictureExtent(place.picture, place.origin));
    }
    const TwipsRect gridCells{rankGridLeft(), place.grid.top, place.grid.width, place.grid.height};
    Place(m_splitHandle, SplitterHandle(gridCells, SplitterPosition(rankGrid()), HeadingHeight(rankGrid())));
    if (!m_splitDrag)
        m_splitBar->hide();
}

const PageGrid& ResultWindow::rankGrid() const {
    return m_page == 7 ? m_pages.kojidaka : m_pages.gijyutu;
}

GridView* ResultWindow::rankView() const {
    return m_page == 7 ? m_kojidaka.view : m_gijyutu.view;
}

double ResultWindow::rankGridLeft() const {
    const GridView* view = rankView();
    return Twips(view->x() + view->frameWidth());
}

double ResultWindow::splitColumnLeft() const {
    return rankGridLeft() + SplitterLeftWidth(rankGrid());
}

void ResultWindow::beginSplitDrag() {
    if (m_splitDrag || (m_page != 7 && m_page != 8))
        return;
    const GridView* view = rankView();
    m_splitBar->setGeometry(m_splitHandle->x(), view->y(), Pixels(30), view->height());
    m_splitBar->show();
    m_splitBar->raise();
    m_splitDrag = true;
}

void ResultWindow::moveSplitDrag(int handleX) {
    if (!m_splitDrag)
        return;
    const double pointer = Twips(m_splitHandle->x() + handleX);
    m_splitBar->move(
        Pixels(SplitterBarLeft(splitColumnLeft(), pointer, rankColumnFloor(rankGrid(), *rankView(), 5))),
        m_splitBar->y());
}

void ResultWindow::endSplitDrag() {
    if (!m_splitDrag)
        return;
    m_splitDrag = false;
    m_splitBar->hide();
    dropSplitter(Twips(m_splitBar->x()));
}

// The sized column is column 5 on both pages: the average amount on page 7 (its neighbours to
// the right keep their widths) and the value on page 8.  The width is kept in the view state, so
// refreshes and page switches build the grid with it; the chart moves with the grid's edge.
void ResultWindow::dropSplitter(double x) {
    if (m_page != 7 && m_page != 8)
        return;
    PageGrid& grid = m_page == 7 ? m_pages.kojidaka : m_pages.gijyutu;
    // Within the limits, and never below the column's floor.
    const int width = std::max(
        SplitterColumnWidth(SplitterLeftWidth(grid), static_cast<int>(std::lround(x - rankGridLeft()))),
        rankColumnFloor(grid, *rankView(), 5));
    keepRankColumnWidth(grid, 5, width);
    SizeGridView(*rankView(), grid, RowSizing::Exact);
    drawChartPage();
}

// The one floor of a rank column, whoever sizes it (the splitter, the heading borders, the layout,
// the widths kept from before): 300 twips, its widest figure, and the width in which each of its
// headings stands whole on the lines of its heading rows, which keep their height beside the
// chart's rows.
int ResultWindow::rankColumnFloor(const PageGrid& grid, const GridView& view, int column) {
    return std::max(
        {RankColumnMin, FigureWidthTwips(view, column), m_headingFloors.twips(grid, column, view)});
}

void ResultWindow::keepRankColumnFloors(PageGrid& grid, const GridView& view) {
    for (int c = 0; c < grid.columns() && static_cast<std::size_t>(c) < grid.columnWidths.size(); ++c) {
        int& width = grid.columnWidths[static_cast<std::size_t>(c)];
        if (width > 0)
            width = std::max(width, c == 0 ? FigureWidthTwips(view, c) : rankColumnFloor(grid, view, c));
    }
}

// A width the user gave a column of page 7's or 8's grid: kept in the grid and, for the next
// refresh, in the view state, whose widths start at the grid's column 1.
void ResultWindow::keepRankColumnWidth(PageGrid& grid, int column, int width) {
    if (static_cast<std::size_t>(column) < grid.columnWidths.size())
        grid.columnWidths[static_cast<std::size_t>(column)] = width;
    const std::span<int> stored =
        m_page == 7 ? std::span<int>(m_view.kojiColumnWidths) : std::span<int>(m_view.gijyutuColumnWidths);
    if (column >= 1 && static_cast<std::size_t>(column - 1) < stored.size())
        stored[static_cast<std::size_t>(column - 1)] = width;
}

// After the user sized a column of page 7 or 8 every column is held within 300..1,575 twips and
// above its floor; the widths are kept for the next refresh and the chart follows the grid's new
// right edge.
void ResultWindow::applyColumnSizing() {
    if (m_page != 7 && m_page != 8)
        return;
    PageGrid& grid = m_page == 7 ? m_pages.kojidaka : m_pages.gijyutu;
    GridView* view = rankView();
    for (int c = 0; c < grid.columns() && static_cast<std::size_t>(c) < grid.columnWidths.size(); ++c) {
        keepRankColumnWidth(
            grid, c,
            std::max(ClampRankColumn(static_cast<int>(std::lround(view->columnWidthTwips(c)))),
                     rankColumnFloor(grid, *view, c)));
    }
    SizeGridView(*view, grid, RowSizing::Exact);
    drawChartPage();
}

void ResultWindow::setShowInitial(bool on) {
    if (m_view.showInitial == on)
        return;
    m_view.showInitial = on;
    {
        const QSignalBlocker block(m_showInitial);
        m_showInitial->setChecked(on);
    }
    refresh();
}

void ResultWindow::startOmakase(int indicator) {
    FrameServices* main = m_main;
    if (main == nullptr)
        return;
    // This window goes first; then an open simulation result applies its case (or closes), the
    // data review closes, and the full-automatic simulation starts without the command's guards.
    QTimer::singleShot(0, main->frameWidget(), [main, indicator] {
        CommandRouter& router = main->router();
        if (main->childOfKind(ChildKind::SimResult) != nullptr ||
            main->childOfKind(ChildKind::AutoResult) != nullptr)
            router.applyOptimumOfOpenResult();
        if (QObject* review = main->childOfKind(ChildKind::DataReview))
            main->closeChild(review);
        router.runService(Service::Omakase, indicator);
    });
    if (QWidget* frame = parentWidget())
        frame->close();
    else
        close();
}

void ResultWindow::setSimulationTools() {
    emit capabilitiesChanged();
}

bool ResultWindow::offersSimulations() const {
    return m_page == 5 && !m_session.simulation().OmakaseRunning;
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
    scrollChartsHome();
    setSimulationTools();
}

// A chart page opens at its top left corner (on a page switch and on activation; the options,
// the check box and the column sizing keep the place the user scrolled to).
void ResultWindow::scrollChartsHome() {
    for (QWidget* picture : {static_cast<QWidget*>(m_graph), static_cast<QWidget*>(m_rankGraph)}) {
        QWidget* viewport = picture->parentWidget();
        if (auto* area =
                qobject_cast<QScrollArea*>(viewport != nullptr ? viewport->parentWidget() : nullptr)) {
            area->horizontalScrollBar()->setValue(0);
            area->verticalScrollBar()->setValue(0);
        }
    }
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
            link = new NoticeLink(QString(), m_rankGraph);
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
    return BuildNoticePrintData(*model.data, model.scores, model.tables, m_session.settings(), m_pages,
                                m_view, QDate::currentDate());
}

void ResultWindow::print() {
    if (m_session.isOpen())
        PrintNoticeDirect(this, m_page, printData(), m_print);
}

void ResultWindow::preview() {
    if (m_session.isOpen())
        OpenNoticePreview(window(), m_page, printData(), m_print);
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
