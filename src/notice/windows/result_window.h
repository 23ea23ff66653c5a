#pragma once

// The result notice "結果通知書": eight pages picked in a list at the left, over the page models
// of one refresh.  Every activation recalculates on a copy of the working data and refills the
// pages; the window also follows the Session's change signals, so no other window refreshes it.
// It changes the data in one way only: adopting a page-4 column goes through the Session.

#include "frame/main/child_capabilities.h"
#include "notice/pages/notice_pages.h"
#include "notice/pages/page_placement.h"
#include "notice/windows/page_grid_binding.h"
#include "settings/app_settings.h"

#include <QWidget>

#include <array>
#include <memory>

class QAbstractButton;
class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace nv {

class ChartCanvas;
struct NoticePrintData;
class GridModel;
class GridView;
class FrameServices;
class PrintService;
class Session;
class SplitHandle;

class ResultWindow : public QWidget,
                     public ClipboardCommands,
                     public PageCommands,
                     public PageStatus,
                     public StatusTexts,
                     public PreviewCommand,
                     public DirectPrint,
                     public SimulationOffer {
    Q_OBJECT

public:
    static constexpr int PageCount = 8;

    // `main` (may be null in tests) starts the full-automatic simulation of the weight page;
    // `print` previews and prints its pages.
    ResultWindow(Session& session, FrameServices* main, PrintService& print, QWidget* parent = nullptr);
    ~ResultWindow() override;

    // The activation: the refresh.
    void Form_Activate();
    // Recalculates every score on a copy of the working data and refills every page.
    void refresh();

    // Shows page 1..8 (the list bar's click).
    void showPage(int page);
    int page() const { return m_page; }
    const NoticePages& pages() const { return m_pages; }
    const NoticeViewState& viewState() const { return m_view; }

    // Print and preview of the page shown, from the same page models as the screen.
    void print() override;
    void preview() override;

    // Page 4: adopts the methods of column 1..8 through the Session.  False when the column is
    // the current one or no data is open.
    bool adoptColumn(int column);

    // The grids by their page model name ("p", "y", "yKingaku", "x2", "hikaku", "weight",
    // "radar", "kojidaka", "gijyutu"); nullptr for another name.
    GridView* grid(const QString& name) const;
    // Page 5 and 6's chart, pages 7 and 8's chart.
    ChartCanvas* graphCanvas() const { return m_graph; }
    ChartCanvas* rankCanvas() const { return m_rankGraph; }
    // The rank chart as pages 7 and 8 draw it now: its steps narrowed to the room the window has.
    const RankChart& shownRankChart() const { return m_rankChart; }
    // The link of trade `slot` beside its bar on pages 7 and 8 (nullptr before it was first placed).
    QLabel* tradeLink(int slot) const { return m_tradeLinks.at(static_cast<std::size_t>(slot)); }
    QListWidget* pageList() const { return m_list; }
    QLabel* editionNote() const { return m_note; }
    // "暫定の評点テーブルで計算しています" while the bundled tables are in use (hidden otherwise).
    QLabel* provisionalNote() const { return m_provisional; }
    QToolBar* toolBar() const { return m_toolBar; }
    // Page 5's buttons that start the full-automatic simulation of one indicator.
    // A weight-page button: the full-automatic simulation of indicator X(indicator + 1).
    void startOmakase(int indicator);
    const std::array<QAbstractButton*, 12>& simulationButtons() const { return m_simButtons; }
    // The red note above page 5's grid that asks for a click on those buttons.
    QLabel* simulationNote() const { return m_simNote; }
    // Pages 5 and 6: the links "X1".."X12" that open the formula window of indicator 0..11.
    QLabel* axisLink(int indicator) const { return m_axisLinks.at(static_cast<std::size_t>(indicator)); }
    void setWeightMode(WeightMode mode);
    void setAmountMode(bool amounts);
    // Pages 5 and 6: 初期値を表示する, the grey marks of the values when the file was opened.
    QCheckBox* showInitialBox() const { return m_showInitial; }
    void setShowInitial(bool on);
    // Pages 7 and 8: the splitter's handle at the sized column's right edge and the bar that
    // follows a drag; dropping the bar sizes the column (see SplitterColumnWidth).
    SplitHandle* splitHandle() const { return m_splitHandle; }
    QWidget* splitBar() const { return m_splitBar; }
    // Page 2's scrolling content.
    QWidget* yPage() const { return m_yContent; }

    // ClipboardCommands: the shown grid's selection as text.
    void fncCopyDat() override;
    // PageCommands: 0 first, 1 previous, 2 next, 3 last page.
    void ChangePage(int move) override;
    // PageStatus: the page shown of the eight, for the page tools and their keys.
    int shownPage() const override { return m_page; }
    int pageCount() const override { return PageCount; }
    // StatusTexts: none; the page list shows the page, not the status bar.
    std::array<QString, 2> statusTexts() const override { return {}; }

    // SimulationOffer: the simulations start from the weight page, unless one runs already.
    bool offersSimulations() const override;

signals:
    void refreshed();
    void capabilitiesChanged();

protected:
    // Pages 7 and 8 fit their chart to the window's new width.
    void resizeEvent(QResizeEvent* event) override;
    // F1 is the window's ヘルプ while the focus is inside it, before the main window's F1.
    bool event(QEvent* event) override;

private:
    struct Grid {
        GridModel* model = nullptr;
        GridView* view = nullptr;
    };
    Grid makeGrid(QWidget* parent);
    QAction* m_help = nullptr;
    QWidget* buildYPage();
    void buildGraphPage();
    void buildRankPage();
    void bindPages();
    void drawChartPage();
    void placeWeightPage();
    void placeRadarPage();
    void placeRankPage(bool kojidakaPage);
    // The width of the rank picture's viewport, twips, less a vertical scroll bar.
    double rankRoom() const;
    void placeYPage();
    void placeAxisLinks(const GraphPagePlacement& place);
    void openFormulaWindow(int indicator);
    void setSimulationTools();
    void scheduleRefresh();
    GridView* shownGrid() const;

    // The splitter of pages 7 and 8 (twips of the rank picture).
    const PageGrid& rankGrid() const;
    GridView* rankView() const;
    double rankGridLeft() const;    // the left edge of the sized grid's cells
    double splitColumnLeft() const; // where the sized column begins
    void beginSplitDrag();
    void moveSplitDrag(int handleX);
    void endSplitDrag();
    void dropSplitter(double x);
    void applyColumnSizing();
    void keepRankColumnWidth(PageGrid& grid, int column, int width);
    int rankColumnFloor(const PageGrid& grid, const GridView& view, int column);
    void keepRankColumnFloors(PageGrid& grid, const GridView& view);
    void scrollChartsHome();

    Session& m_session;
    FrameServices* m_main;
    std::shared_ptr<NoticePrintData> printData();
    // The trade links beside the bars of pages 7 and 8, each opening the X1 or Z table of its trade.
    void placeTradeLinks(const RankChart& chart, bool kojidakaPage);
    void openTableDialog(int slot);
    int tradeRow(int slot, bool kojidakaPage) const;
    std::array<QLabel*, 31> m_tradeLinks{};
    NoticeViewState m_view;
    PrintService& m_print;
    NoticePages m_pages;
    RankChart m_rankChart;
    int m_page = 1;
    bool m_refreshQueued = false;

    QToolBar* m_toolBar = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_provisional = nullptr;
    QAction* m_provisionalAction = nullptr;
    QListWidget* m_list = nullptr;
    QStackedWidget* m_stack = nullptr;
    Grid m_p, m_y, m_yKingaku, m_x2, m_hikaku, m_weight, m_radar, m_kojidaka, m_gijyutu;
    // Page 2: the grids, the heading and the two picture buttons with their captions.
    QWidget* m_yContent = nullptr;
    QLabel* m_keijo = nullptr;
    std::array<QToolButton*, 2> m_yButtons{};
    std::array<QLabel*, 2> m_yCaptions{};
    // Pages 5 and 6 draw on one picture, pages 7 and 8 on another; the controls stand on them.
    ChartCanvas* m_graph = nullptr;
    ChartCanvas* m_rankGraph = nullptr;
    QRadioButton* m_valuesOption = nullptr;
    QRadioButton* m_pointsOption = nullptr;
    QCheckBox* m_showInitial = nullptr;
    QLabel* m_formulaLink = nullptr;
    QLabel* m_simNote = nullptr;
    std::array<QAbstractButton*, 12> m_simButtons{};
    std::array<QLabel*, 12> m_axisLinks{};
    QRadioButton* m_differenceOption = nullptr;
    QRadioButton* m_amountOption = nullptr;
    SplitHandle* m_splitHandle = nullptr;
    QWidget* m_splitBar = nullptr;
    bool m_splitDrag = false;
    // The rank columns' heading floors, measured once for each font and heading.
    HeadingWidths m_headingFloors;
};

} // namespace nv
