/*
 * Shows the ranked cases of one simulation and lets the user try one out before keeping it. The
 * constructor only builds the widgets and an unfilled case list; fill() then lists the cases,
 * works out P for a trade and selects the first row. The grid stores no texts of its own but asks
 * the case list for them through callbacks, so a change to the list is followed by a refresh of
 * the model. Selecting a row previews its case through the session, and Sel_Optimum() ends that
 * preview, applies the case and closes the window. A row is a position in the list as filtered,
 * while a case number is fixed, so caseOfRow() stands between the two wherever a case is
 * previewed, reported or applied.
 */
#include "simulation_windows/sim_result_window.h"

#include "frame/form_helpers.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/frame_services.h"
#include "frame/results/result_chrome.h"
#include "frame/results/result_grid.h"
#include "frame/session/session.h"
#include "model/rank_tables.h"
#include "model/string_table.h"
#include "model/tax_calc.h"
#include "platform/message_service.h"
#include "reports/pages/sim_report_request.h"
#include "simulation/models/case_selection.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/simulation_windows.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace nv {

// The steps depend on each other: the tax flag is stored before the case list and the grid look
// are made, m_layout is settled before the head and the grid test it, and the case list exists
// before the head asks it for hasFilter(). The controls are connected last because the connections
// need the widgets.
SimResultWindow::SimResultWindow(Session& session, SimulationWindows& windows, const SimFamily& family,
                                 const SimChoice& choice, const std::vector<bool>& flagged, QWidget* parent)
    : WhatIfResultWindow(session, parent), m_windows(windows), m_family(family), m_choice(choice) {
    setWindowTitle(family.resultCaption);
    setObjectName(QStringLiteral("SimKekka%1").arg(family.kind));
    session.setResultOpen(true, family.kind);
    session.editSimulation([&session](SimulationState& state) {
        state.RyuhoTaxOn = IsRyuhoKazei(session.model().ZeigakuSheet) != 0;
    });
    m_cases =
        std::make_unique<SimCaseList>(family, session.simulationAccess(), choice.variant, session.model());
    m_cases->setShownItems(flagged);
    // m_layout stays empty for a family without its own grid, and that emptiness selects the
    // generic listing in the rest of the class: the trade list, the P column and a data row for
    // the unchanged data.
    if (family.ownGrid.layout)
        session.editSimulation([&](SimulationState& state) {
            m_layout = family.ownGrid.layout(state, session.model(), session.settings().AppOptions);
        });

    buildToolBar();
    buildHead();
    buildGrid();
    layOut();
    connectControls();
}

void SimResultWindow::buildToolBar() {
    const SimResultLook& look = m_family.look;
    m_toolBar = buildWhatIfToolBar(
        QStringLiteral("tlbSimKekka"),
        look.backTip.isEmpty() ? QStringLiteral("金額設定画面に戻ります") : look.backTip,
        look.applyTip.isEmpty() ? QStringLiteral("選択している金額を適用します") : look.applyTip,
        [this] { Sel_Optimum(); });
}

void SimResultWindow::buildHead() {
    const SimResultLook& look = m_family.look;
    ResultHeadSpec spec;
    spec.formula = look.scoreFormula.isEmpty() ? QStringLiteral("評点＝0.1Ｘ2＋0.2Ｙ") : look.scoreFormula;
    spec.notes = look.notes.isEmpty()
                     ? QStringLiteral("※現在値以外の評点、金額は、現在値からの増減を表しています。\n"
                                      "※評点は小数第１位で四捨五入されています。そのため、P点が1点増減"
                                      "することがありますが、点数は正しく表示されています。")
                     : look.notes;
    spec.useTables2006 = m_session.useTables2006();
    const ResultHead head = BuildResultHead(spec, this);
    m_head = head.strip;
    m_msg = head.msg;
    m_gyo = head.gyo;
    m_x1 = head.edition;
    m_x1->setObjectName(QStringLiteral("lblX1"));
    m_x1->setVisible(!look.editionHidden);
    m_trades = head.trades;
    // The text is worked out once, here, so the label keeps the counts as they stood when the
    // window was built.
    if (look.counts) {
        auto* counts = ResultLabel(look.counts(m_session.simulation(), m_session.model()), m_head);
        counts->setObjectName(QStringLiteral("lblNin"));
        head.grid->addWidget(counts, 0, 3);
    }
    if (!look.legend.isEmpty()) {
        auto* legend = new QLabel(look.legend, m_head);
        legend->setObjectName(QStringLiteral("Label1"));
        head.grid->addWidget(legend, 0, 3);
    }
    // A family with its own grid shows the P of every trade it moves: no trade to choose.
    if (m_layout)
        for (int i = 0; i < head.tradeRow->count(); ++i)
            if (QWidget* w = head.tradeRow->itemAt(i)->widget())
                w->hide();
    m_filter = new QCheckBox(
        QStringLiteral("当期利益が変わらない（総合順位の横に＊印がついている）ものを抽出する"), m_head);
    m_filter->setObjectName(QStringLiteral("chkShowDSumZero"));
    if (m_layout && !m_layout->filterCaption.isEmpty())
        m_filter->setText(m_layout->filterCaption);
    // The box is hidden rather than left out, so fill() can read its state for every family;
    // setFilter() refuses a family without the filter on its own.
    m_filter->setVisible(m_cases->hasFilter());
    head.grid->addWidget(m_filter, 4, 0, 1, 4);
}

void SimResultWindow::layOut() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_head);
    layout->addWidget(m_grid, 1);
}

// The trade list is connected by activated, which Qt emits for a user's choice only, so
// GyosyuIndex() may set the index without calling itself again. The check box's toggled also fires
// when code changes it, which is why setFilter() blocks its signals.
void SimResultWindow::connectControls() {
    connect(m_filter, &QCheckBox::toggled, this, &SimResultWindow::setFilter);
    connect(m_trades, &QComboBox::activated, this,
            [this](int index) { GyosyuIndex(m_trades->itemData(index).toInt()); });
    // Only a case row is chosen: a heading or the unchanged data's row leaves the choice as it is.
    connect(m_rows, &ResultGrid::caseRowChosen, this, [this](int modelRow) {
        // Turns a model row into a case row: if the first case stands at model row 3, model row 5
        // is case row 2. Leaving out the row already selected stops selectRow() from being
        // repeated when its own move of the grid's current cell is reported back here.
        const int row = modelRow - m_rows->modelRow(0);
        if (row != m_selected)
            selectRow(row);
    });
}

SimResultWindow::~SimResultWindow() = default;

// A rank counts from 1, so 0 or less means that no listed case leaves the data unchanged. Only
// families that read the current figures from such a case have to wait for it.
bool SimResultWindow::unchangedListed() const {
    return !m_family.look.currentFromListedCase || m_cases->currentRank() > 0;
}

// The rank belongs to the list as it now stands, so this runs after every fillCases(). A rank of 3
// gives "現在値：3位", followed by the score where the family asks for it.
void SimResultWindow::showCurrentRank() {
    if (m_family.look.noCurrentMessage) {
        m_msg->hide();
        return;
    }
    if (m_cases->currentRank() <= 0) {
        m_msg->setText(QStringLiteral("現在値：無し"));
        return;
    }
    QString text = QStringLiteral("現在値：%1位").arg(m_cases->currentRank());
    if (m_family.look.scoreInMessage)
        text += QStringLiteral("  %1点").arg(m_cases->currentScoreText());
    m_msg->setText(text);
}

void SimResultWindow::buildGrid() {
    m_grid = new GridView(this);
    m_grid->setObjectName(QStringLiteral("faData"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The callback can be asked while the ResultGrid is still being constructed, when m_rows is
    // not yet assigned; the null test answers -1, no current row, until then.
    m_rows = new ResultGrid(
        *m_grid, [this] { return m_selected < 0 || m_rows == nullptr ? -1 : m_rows->modelRow(m_selected); },
        this);
    m_model = m_rows->model();
    // The family's look, which the full-automatic result lays out its grids of the family by too.
    const ResultGridLook look = m_layout
                                    ? OwnResultLook(*m_layout)
                                    : ListedResultLook(*m_cases, m_session.settings().AppOptions.RankView,
                                                       m_session.simulation().RyuhoTaxOn);
    ResultGridTexts texts;
    if (m_layout) {
        texts.current = [this](int column) {
            return m_layout->columns.at(static_cast<std::size_t>(column)).current();
        };
        // A family's own column takes a case number, so the row is translated first; the generic
        // listing below passes the row itself, because the case list's text methods expect rows.
        texts.caseText = [this](int row, int column) {
            return m_layout->columns.at(static_cast<std::size_t>(column)).caseText(m_cases->caseOfRow(row));
        };
    } else {
        // Copied into the callbacks by value, since look is a local that ends with this method
        // while the grid goes on asking for texts.
        std::vector<ResultColumnLook> columns = look.columns;
        texts.current = [this, columns](int column) {
            return listedText(columns.at(static_cast<std::size_t>(column)), -1);
        };
        texts.caseText = [this, columns](int row, int column) {
            return listedText(columns.at(static_cast<std::size_t>(column)), row);
        };
    }
    m_rows->layOut(look, 0, std::move(texts));
}

// A negative row means the unchanged data. Rank and tax are shown for it even while its other
// figures wait for a listed case, and a missing P gives an empty grade.
QString SimResultWindow::listedText(const ResultColumnLook& column, int row) const {
    const bool current = row < 0;
    // The unchanged data's figures wait for a listed case that changes nothing, where the family
    // reads them from it.
    if (current && column.role != ResultColumnRole::Rank && column.role != ResultColumnRole::Tax &&
        !unchangedListed())
        return {};
    switch (column.role) {
    case ResultColumnRole::Rank:
        return current ? LoadResString(41363) : m_cases->rankText(row);
    case ResultColumnRole::Item:
        return current ? m_cases->currentItemText(column.item) : m_cases->itemText(row, column.item);
    case ResultColumnRole::Score:
        return current ? m_cases->currentScoreText() : m_cases->scoreText(row);
    case ResultColumnRole::P:
        return current ? m_cases->currentPText() : m_cases->pText(row);
    case ResultColumnRole::Grade: {
        const std::optional<int> p = current ? m_cases->currentP() : m_cases->p(row);
        return p ? GetRank(m_session.model().ranks, m_cases->trade(), *p) : QString();
    }
    case ResultColumnRole::Tax:
        return current ? m_cases->currentTaxText() : m_cases->taxText(row);
    case ResultColumnRole::Own:
        break;
    }
    return {};
}

// The main window is disabled while the list is built, and both ways out of the method have to
// enable it again. The cases are listed first because P, the column widths and the selection all
// work on the listed rows.
void SimResultWindow::fill() {
    Hourglass busy;
    QWidget* mainWindow = m_windows.main().frameWidget();
    mainWindow->setEnabled(false);
    fillCases(m_filter->isChecked());
    showCurrentRank();
    // An own grid has no trade to choose, so the trade list, the P column and the measuring of
    // widths are passed over.
    if (m_layout) {
        m_model->refresh();
        mainWindow->setEnabled(true);
        m_toolBar->setEnabled(true);
        emit capabilitiesChanged();
        if (m_cases->rowCount() > 0)
            selectRow(0);
        focusCaseGrid(m_grid);
        return;
    }
    // The trades applied for in the base period, by slot.
    m_trades->clear();
    // The slot travels as item data because positions in the list skip the trades not applied for:
    // with slots 0, 4 and 7 in use, entry 1 carries slot 4 and the text 555.
    const auto& applied = m_session.data().ShinsaRecord[0].Base.AppliedTrade;
    for (std::size_t slot = 0; slot < applied.size(); ++slot)
        if (applied[slot] != 0)
            m_trades->addItem(LoadResString(551 + static_cast<int>(slot)), static_cast<int>(slot));
    // The first applied trade fills the P column; a company without one shows no P.
    if (m_trades->count() > 0) {
        // Fills P before the columns are widened below, so that the P texts are measured too.
        GyosyuIndex(m_trades->itemData(0).toInt());
    } else {
        m_trades->setCurrentIndex(-1);
        m_cases->fillP(-1);
        m_model->refresh();
    }
    // No heading ends in "…" in the program's font.  The case rows share one font and one line,
    // so the longest text of a column is what its width must hold; measuring each of thousands of
    // cells took most of the fill.
    m_grid->widenColumnsToLongestText();
    mainWindow->setEnabled(true);
    m_toolBar->setEnabled(true);
    // Printing a result comes with its report pages; until they exist the commands stay off.
    emit capabilitiesChanged();
    if (m_cases->rowCount() > 0)
        selectRow(0);
    focusCaseGrid(m_grid);
}

// Replaces the rows only. P, the selection and the message still belong to the former list
// afterwards, so the callers renew them.
void SimResultWindow::fillCases(bool filterOn) {
    // The second panel counts the cases by tens while they are listed, and is emptied once they
    // stand.  The list fills in one go on the GUI thread, so a count is painted as it is written:
    // the first at once, then at most every 30 ms, which a long list shows without slowing down.
    const std::int64_t count = m_cases->caseCount();
    // The timer is invalid until its first start, which lets the first count through. With counts
    // at 0, 10, 20 and 45 ms, those at 0 and 45 are painted and the two between are dropped.
    QElapsedTimer painted;
    const auto counted = [this, count, &painted](std::int64_t walked) {
        // Only a painted count is seen: the frame is told no more often than it paints.
        if (painted.isValid() && painted.elapsed() < 30)
            return;
        m_countText = QStringLiteral("%1/%2件").arg(walked).arg(count);
        m_windows.main().showStatusTextsNow(this);
        painted.start();
    };
    m_cases->fill(filterOn, counted);
    // The generic listing needs one more data row for the unchanged data: 120 cases make 121 rows
    // there, and 120 in a family's own grid.
    m_model->setDataRowCount(m_cases->rowCount() + firstCaseRow());
    // Emptied before the signal, so that a listener asking for the status texts no longer gets the
    // last count.
    m_countText.clear();
    emit capabilitiesChanged();
}

bool SimResultWindow::canPrint() const {
    return CurrentSimReportService() != nullptr;
}

std::array<QString, 2> SimResultWindow::statusTexts() const {
    if (m_closed)
        return {};
    return {LoadResString(42281), m_countText};
}

void SimResultWindow::preview() {
    SimReportRequest request;
    request.kind = m_family.kind;
    request.make = m_family.report.make;
    // State, model and cases are handed over as pointers to what the session and this window own,
    // not as copies, so the request must not be used after they are gone.
    request.state = &m_session.simulation();
    request.model = &m_session.model();
    request.cases = m_cases.get();
    request.tradeSlot = m_cases->trade();
    request.filterOn = m_cases->filterOn();
    request.retainedTax = m_session.simulation().RyuhoTaxOn;
    request.tax = m_cases->currentTax();
    request.itemColumns = static_cast<std::int32_t>(m_cases->shownItems().size());
    // P of every listed case as the window worked it out, by case in rank order.
    for (int row = 0; row < m_cases->rowCount(); ++row) {
        // Indexed by case number, not by row. With the filter on and only cases 0 and 3 listed,
        // the vector grows to four entries and the two between keep their default value.
        const auto c = static_cast<std::size_t>(m_cases->caseOfRow(row));
        if (request.casePs.size() <= c)
            request.casePs.resize(c + 1);
        request.casePs[c] = m_cases->p(row);
    }
    RequestSimReport(this, request);
}

QString SimResultWindow::messageText() const {
    return m_msg->text();
}

QString SimResultWindow::selectionText() const {
    return m_gyo->text();
}

// A slot that is not in the trade list gives index -1, which clears the choice and fills the
// column for no trade. The busy cursor appears only above 1000 rows and lasts until the method
// returns.
void SimResultWindow::GyosyuIndex(int slot) {
    std::optional<Hourglass> busy;
    if (m_cases->rowCount() > 1000)
        busy.emplace();
    const int index = m_trades->findData(slot);
    if (m_trades->currentIndex() != index)
        m_trades->setCurrentIndex(index);
    m_cases->fillP(index < 0 ? -1 : slot);
    m_model->refresh();
}

// Serves both the check box and direct calls. A call that changes nothing returns early, so the
// list is not rebuilt and the selection stays.
void SimResultWindow::setFilter(bool on) {
    if (on == m_cases->filterOn() || !m_cases->hasFilter())
        return;
    Hourglass busy;
    // On a direct call the box still shows the old state. Without the blocker its toggled signal
    // would enter this method again before filterOn() has changed, and the list would be filled
    // twice.
    if (m_filter->isChecked() != on) {
        const QSignalBlocker block(m_filter);
        m_filter->setChecked(on);
    }
    fillCases(on);
    showCurrentRank();
    // The rows are new, so P is worked out again for the trade already chosen.
    m_cases->fillP(m_cases->trade());
    // The old row number may now stand for another case, so it is dropped before the refresh asks
    // which row is current.
    m_selected = -1;
    m_model->refresh();
    // With no row left to select, the preview is ended; otherwise the session would go on showing
    // a case that is no longer listed.
    if (m_cases->rowCount() > 0)
        selectRow(0);
    else
        m_session.endPreview();
}

void SimResultWindow::selectRow(int row) {
    if (row < 0 || row >= m_cases->rowCount())
        return;
    // Set before the grid's current cell moves, because the handler in connectControls() compares
    // with it to recognise its own echo.
    m_selected = row;
    // Headings come first, then the unchanged data's row if there is one: with two heading rows in
    // the generic listing, case row 0 is model row 3.
    const QModelIndex at = m_model->index(m_model->headingRowCount() + firstCaseRow() + row, 0);
    // Only the row is compared, so a cell the user clicked in another column stays current instead
    // of jumping to column 0.
    if (m_grid->currentIndex().row() != at.row())
        m_grid->setCurrentIndex(at);
    // The mark of an unchanged-profit case is part of the rank text; "*3" becomes "3" for the
    // label.
    QString rank = m_cases->rankText(row);
    if (rank.startsWith(QLatin1Char('*')))
        rank.remove(0, 1);
    m_gyo->setText(QStringLiteral("現在選択：") + rank + QStringLiteral("位"));
    m_rows->model()->refreshColours();
    previewRow(row);
}

void SimResultWindow::previewRow(int row) {
    const std::int64_t c = m_cases->caseOfRow(row);
    const SimFamilyCore& core = m_family.core;
    const SimulationState& state = m_session.simulation();
    const int variant = m_cases->variant();
    // The case number and the variant are captured by value; core and state are references to
    // objects of the family and the session, so the callable does not depend on this method's
    // locals.
    m_session.previewCase(
        [&core, &state, c, variant](ReviewModel& model) { core.preview(model, state, c, variant); });
}

// Returns false, with the window still open and the preview standing, when no valid row is
// selected or the user declines.
bool SimResultWindow::Sel_Optimum() {
    if (m_selected < 0 || m_selected >= m_cases->rowCount()) {
        ShowMessage(m_layout && !m_layout->noSelection.isEmpty()
                        ? m_layout->noSelection
                        : QStringLiteral("有効なデータが選択されていません。"),
                    MessageIcon::Warning);
        return false;
    }
    const std::int64_t c = m_cases->caseOfRow(m_selected);
    // The question is skipped while GyakusanRunning is set. The rank it names is the case number
    // plus one, not the row: with the filter on, row 1 may be case 4 and is then called 第5位.
    if (!m_session.simulation().GyakusanRunning &&
        ShowMessage(QStringLiteral("第%1位の結果で現在のデータを変更します。よろしいですか？").arg(c + 1),
                    MessageIcon::Warning, MessageButtons::OKCancel) != Answer::OK)
        return false;
    // The case becomes the user's data from the data as it was before the preview.
    m_session.endPreview();
    // Needs the case list and m_selected, so closing the window comes last.
    KeepListedCase(*m_cases, m_selected, m_choice,
                   [this](const auto& change) { m_session.applyCase(change); });
    markApplied();
    m_windows.main().offerRestore();
    closeWindow();
    return true;
}

void SimResultWindow::fncCopyDat() {
    m_grid->copySelection();
}

void SimResultWindow::resultClosed(bool backToSettings) {
    // Set before the signal, since statusTexts() returns empty texts only once the flag is up.
    m_closed = true;
    emit capabilitiesChanged(); // its texts go with it
    m_windows.resultClosing(backToSettings);
}

} // namespace nv
