#include "simulation_windows/trade/gijyutu_result_window.h"

#include "frame/form_helpers.h"
#include "frame/grid/column_widths.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/frame_services.h"
#include "frame/session/session.h"
#include "frame/splitter_limits.h"
#include "frame/trade_font.h"
#include "model/string_table.h"
#include "platform/message_service.h"
#include "reports/pages/sim_report_request.h"
#include "reports/pages/trade_report_layouts.h"
#include "simulation_windows/trade/gijyutu_windows.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace nv {

namespace {

// The least height of each grid, as the splitter keeps them.
constexpr double SplitMinimumTwips = 800;

// The progress label's texts: the chosen trades, the roster's start, and the roster once line
// `line` (from 1) of its `rows` is written (the tenths done).
const QString TradesText = QStringLiteral("表示処理  選択業種");
const QString RosterStartText = QStringLiteral("表示処理 0%");

QString rosterText(int line, int rows) {
    return QStringLiteral("表示処理  %1%").arg(10 * (10 * line / (rows + 1)));
}

int twips(const QWidget* w, double value) {
    return TwipsToPixels(value, w->logicalDpiY());
}

GridView* resultGrid(GridModel* model, const QString& name, QWidget* parent) {
    auto* grid = new GridView(parent);
    grid->setObjectName(name);
    grid->setGridModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setRowHeight(0, twips(grid, 450));
    return grid;
}

} // namespace

GijyutuResultWindow::GijyutuResultWindow(Session& session, GijyutuWindows& windows,
                                         GijyutuSearchResult search, QWidget* parent)
    : WhatIfResultWindow(session, parent), m_windows(windows), m_search(std::move(search)),
      m_roster(session.work()) {
    setObjectName(QStringLiteral("frmGijyutuKekka"));
    setWindowTitle(QStringLiteral("その他の技術職員シミュレーション　－　結果の表示"));
    session.setResultOpen(true, SimKinds::Gijyutu);
    m_before.z = session.scores().ZScore;
    m_before.value = session.scores().GijyutuValue;

    m_toolBar = buildWhatIfToolBar(QStringLiteral("tlbGijutu"),
                                   QStringLiteral("ランクアップ組み合わせ設定ページに戻ります"),
                                   QStringLiteral("表示結果を現在値に適用します"), [this] { Sel_Optimum(); });

    m_msg = new QLabel(this);
    m_msg->setObjectName(QStringLiteral("lblMsg"));
    m_msg->hide();

    // The chosen trades.
    m_zModel = new GridModel(this);
    {
        std::vector<ColumnSpec> columns;
        // Wider than the form's 600, 2,000 and 2,000 twips: the headings take one line in the
        // program's font.
        const int widths[] = {800, 2200, 2400, 2800};
        for (int c = 0; c < 4; ++c) {
            ColumnSpec spec = (c == 1 ? TextColumn : NumberColumn)(
                QString(),
                [this, c](int r) {
                    const std::vector<QStringList> rows =
                        GijyutuZRows(m_session.simulation(), m_search, m_before);
                    return r < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r)].value(c)
                                                             : QString();
                },
                widths[c]);
            if (c != 1)
                spec.alignment = Qt::AlignCenter;
            // A trade shows in the font of the lists it was chosen from, one face for its number
            // and name alike.
            if (c == 1)
                spec.font = [this](int) -> std::optional<QFont> {
                    return m_zGrid != nullptr ? std::optional<QFont>(TradeFont(m_zGrid->font()))
                                              : std::nullopt;
                };
            columns.push_back(std::move(spec));
        }
        m_zModel->setColumns(std::move(columns));
        QStringList headings;
        for (int n = 41550; n <= 41553; ++n)
            headings << LoadResString(n);
        m_zModel->setHeadingRows({headings});
    }
    // Every roster line.
    m_codeModel = new GridModel(this);
    {
        std::vector<ColumnSpec> columns;
        const int widths[] = {450, 450, 1800, 1200, 1200};
        for (int c = 0; c < 5; ++c) {
            ColumnSpec spec = (c == 2 ? TextColumn : NumberColumn)(
                QString(),
                [this, c](int r) {
                    return r < static_cast<int>(m_codeRows.size())
                               ? m_codeRows[static_cast<std::size_t>(r)].value(c)
                               : QString();
                },
                widths[c]);
            columns.push_back(std::move(spec));
        }
        m_codeModel->setColumns(std::move(columns));
        const QString code = LoadResString(41554) + QLatin1Char('\n');
        m_codeModel->setHeadingRows({{LoadResString(41555), LoadResString(41556), LoadResString(41557),
                                      code + LoadResString(41558), code + LoadResString(41559)}});
    }

    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setObjectName(QStringLiteral("imgSplitter"));
    m_split->setChildrenCollapsible(false);
    m_zGrid = resultGrid(m_zModel, QStringLiteral("faZ"), m_split);
    m_codeGrid = resultGrid(m_codeModel, QStringLiteral("faCode"), m_split);
    m_split->addWidget(m_zGrid);
    m_split->addWidget(m_codeGrid);
    // The trades' grid keeps its height when the window changes size; the bar goes as near the
    // tool bar and the label strip, and the window's bottom, as its layout lets it.
    m_split->setStretchFactor(0, 0);
    m_split->setStretchFactor(1, 1);
    m_split->setSizes({twips(this, 2400), twips(this, 6000)});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_msg);
    layout->addWidget(m_split, 1);
    KeepSplitterRoom(m_split, this, {{SplitMinimumTwips, {m_msg, m_toolBar}}}, {{SplitMinimumTwips}});
}

GijyutuResultWindow::~GijyutuResultWindow() = default;

QStringList GijyutuFillProgressTexts(int rows) {
    QStringList texts{TradesText, RosterStartText};
    for (int line = 1; line <= rows; ++line)
        if (const QString text = rosterText(line, rows); text != texts.back())
            texts << text;
    return texts;
}

void GijyutuResultWindow::showProgress(const QString& text) {
    m_progressShown << text;
    m_msg->setText(text);
    // The fill runs in one go on the GUI thread: the label is painted now, or never.
    m_msg->repaint();
}

void GijyutuResultWindow::fill() {
    Hourglass busy;
    const int rows = GijyutuCodeRowCount(m_roster);
    m_progressShown = {TradesText};
    m_msg->setText(TradesText);
    m_msg->show();
    // The label takes its place above the grids now, and the window shows with it before the
    // grids are filled.
    if (layout() != nullptr)
        layout()->activate();
    repaint();
    m_zModel->setDataRowCount(static_cast<int>(m_search.chosen.size()));
    showProgress(RosterStartText);
    m_codeRows.clear();
    m_codeRows.reserve(static_cast<std::size_t>(std::max(rows, 0)));
    for (int line = 1; line <= rows; ++line) {
        m_codeRows.push_back(GijyutuCodeRow(m_roster, m_session.simulation(), line - 1));
        if (const QString text = rosterText(line, rows); text != m_msg->text())
            showProgress(text);
    }
    m_codeModel->setDataRowCount(rows);
    // The roster carries the new pairs while the window is open (the old ones are kept for the
    // close), and the staff are counted from them.
    m_session.previewCase([this](ReviewModel& model) {
        // The new pairs of the chosen combination, and the roster's codes before them, are the
        // run's own: they go into the simulation state with the preview.
        m_session.editSimulation(
            [&model](SimulationState& state) { PutGijyutuNewCodes(model.work, model.tables, state); });
    });
    m_zModel->refresh();
    m_codeModel->refresh();
    m_zGrid->widenColumnsToText();
    m_codeGrid->widenColumnsToText();
    m_msg->hide();
    m_toolBar->setEnabled(true);
    emit capabilitiesChanged();
}

bool GijyutuResultWindow::canPrint() const {
    return CurrentSimReportService() != nullptr;
}

std::array<QString, 2> GijyutuResultWindow::statusTexts() const {
    if (m_closed)
        return {};
    return {LoadResString(42282), QString()};
}

void GijyutuResultWindow::preview() {
    SimReportRequest request;
    request.kind = SimKinds::Gijyutu;
    request.make = MakeGijyutuReport;
    request.state = &m_session.simulation();
    request.model = &m_session.model(); // the roster as the result shows it
    RequestSimReport(this, request);
}

bool GijyutuResultWindow::Sel_Optimum() {
    if (!m_session.simulation().GyakusanRunning &&
        ShowMessage(QStringLiteral("選択されている結果で業種コードを変更します。よろしいですか？"),
                    MessageIcon::Warning, MessageButtons::OKCancel) != Answer::OK)
        return false;
    // The new pairs become the user's data from the data as it was before the preview.
    m_session.endPreview();
    const GijyutuSearchResult& search = m_search;
    m_session.applyCase(
        [&search](ReviewModel& model, SimulationState& s) { KeepGijyutuResult(model, s, search); });
    markApplied();
    m_windows.main().offerRestore();
    closeWindow();
    return true;
}

void GijyutuResultWindow::fncCopyDat() {
    (m_zGrid->hasFocus() || m_zGrid->isAncestorOf(focusWidget()) ? m_zGrid : m_codeGrid)->copySelection();
}

void GijyutuResultWindow::resultClosed(bool backToSettings) {
    m_closed = true;
    emit capabilitiesChanged(); // its texts go with it
    m_windows.resultClosing(backToSettings);
}

} // namespace nv
