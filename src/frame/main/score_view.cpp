/*
 * Shows the scores of the open data as a small grid, one row for each trade applied for, with the
 * company's name above it and a note below it while the tables are provisional. The grid holds no
 * scores of its own: its columns read them from the session at the moment a cell's text is asked
 * for. The session's signals lead to a refresh, which rebuilds the row-to-slot list, then the row
 * count, then the column widths and least height. The size hint is worked out from those widths
 * and row heights, so it is right only after a refresh, and the constructor ends with one.
 */
#include "frame/main/score_view.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/session/session.h"
#include "model/bundled_tables.h"
#include "model/review_model.h"
#include "model/trade_slots.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace nv {

namespace {

// Beyond this many trades the rows scroll.
constexpr int ScoreRowsShown = 12;

} // namespace

// Goes through the slots in ascending order, so the rows keep the table's order. With flags set at
// slots 0, 4 and 7 the result is {0, 4, 7}. The model's data is dereferenced unchecked, and
// refresh() calls this only while the session is open.
std::vector<int> AppliedTradeSlots(const ReviewModel& model) {
    std::vector<int> tradeSlots;
    const auto& applied = model.data->ShinsaRecord[0].Base.AppliedTrade;
    for (int slot = 0; slot < TradeCount; ++slot) {
        if (applied[static_cast<std::size_t>(slot)] != 0)
            tradeSlots.push_back(slot);
    }
    return tradeSlots;
}

ScoreView::ScoreView(const Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_company(new QLabel(this)), m_provisional(new QLabel(this)),
      m_model(new GridModel(this)), m_view(new GridView(this)) {
    setWindowTitle(u"審査結果"_s);
    // The company name comes from the file: never read as rich text.
    m_company->setTextFormat(Qt::PlainText);

    // Reads m_slots at call time, so the columns built once here follow each refresh. With m_slots
    // {0, 4, 7}, row 1 reads the scores at slot 4. The row is not checked and must be below the
    // size of m_slots.
    const auto slotAt = [this](int row) {
        return static_cast<std::size_t>(m_slots[static_cast<std::size_t>(row)]);
    };
    const auto number = [](int value) { return QString::number(value); };
    std::vector<ColumnSpec> columns;
    columns.push_back(TextColumn(
        u"コード"_s,
        [slotAt](int row) {
            return GyosyuCodeText(GyosyuCodeFromIndex(static_cast<std::int16_t>(slotAt(row))));
        },
        900));
    columns.push_back(TextColumn(
        u"業種"_s, [slotAt](int row) { return GyosyuName(static_cast<int>(slotAt(row))); }, 2400));
    columns.push_back(NumberColumn(
        u"X1"_s, [=, this](int row) { return number(m_session.scores().X1Score[slotAt(row)]); }, 900));
    // X2, Y and W are single values for the whole company, so their columns ignore the row and
    // repeat the same number; X1, Z and P are looked up by slot.
    columns.push_back(NumberColumn(
        u"X2"_s, [=, this](int) { return number(m_session.scores().X2Score); }, 900));
    columns.push_back(NumberColumn(
        u"Y"_s, [=, this](int) { return number(m_session.scores().YScore); }, 900));
    columns.push_back(NumberColumn(
        u"Z"_s, [=, this](int row) { return number(m_session.scores().ZScore[slotAt(row)]); }, 900));
    columns.push_back(NumberColumn(
        u"W"_s, [=, this](int) { return number(m_session.scores().WScore); }, 900));
    columns.push_back(NumberColumn(
        u"P"_s, [=, this](int row) { return number(m_session.scores().PScore[slotAt(row)]); }, 900));
    m_model->setColumns(std::move(columns));
    m_model->setFixedColumns(2);
    m_view->setGridModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A stretched last section would take the spare width and override the width fitColumns()
    // gives P.
    m_view->horizontalHeader()->setStretchLastSection(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_company);
    layout->addWidget(m_view);
    m_provisional->setText(ProvisionalTablesNote());
    m_provisional->setToolTip(ProvisionalTablesTip());
    m_provisional->setStyleSheet(u"color: red"_s);
    layout->addWidget(m_provisional);

    connect(&session, &Session::dataReset, this, &ScoreView::refresh);
    connect(&session, &Session::dataChanged, this, &ScoreView::refresh);
    connect(&session, &Session::scoresChanged, this, &ScoreView::refresh);
    connect(&session, &Session::tablesChanged, this, &ScoreView::refresh);
    // The answer of offersRestore() hangs on the open and changed state of the document, so its
    // listeners are told to ask again; the grid itself needs no refresh for that.
    connect(&session, &Session::documentChanged, this, &ScoreView::capabilitiesChanged);
    refresh();
}

bool ScoreView::offersRestore() const {
    return m_session.isOpen() && m_session.isDirty();
}

QString ScoreView::companyText() const {
    return m_company->text();
}

void ScoreView::refresh() {
    // Set before the row count, because the cell callbacks index this list. Without open data it
    // is empty, which leaves no data rows.
    m_slots = m_session.isOpen() ? AppliedTradeSlots(m_session.model()) : std::vector<int>{};
    m_company->setText(m_session.isOpen() ? m_session.data().KihonInfo.CompanyName[0] : QString());
    m_model->setDataRowCount(static_cast<int>(m_slots.size()));
    m_provisional->setVisible(m_session.model().tables.Provisional);
    // Last, since it measures the cell texts of the rows just set.
    fitColumns();
}

// Each column as wide as its widest text (numbers at least four digits), so that all of them,
// P included, show without eliding at any font.
void ScoreView::fitColumns() {
    const QFontMetrics metrics = m_view->fontMetrics();
    const int padding = metrics.horizontalAdvance(u"00"_s);
    for (int column = 0; column < m_model->columnCount(); ++column) {
        int widest = std::max(metrics.horizontalAdvance(m_model->column(column).caption),
                              metrics.horizontalAdvance(u"0000"_s));
        for (int row = 0; row < m_model->dataRowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(m_model->cellText(row, column)));
        m_view->setColumnWidth(column, widest + padding);
    }
    // The grid as tall as its rows, never the taller least height of a scrolling view: a company of
    // one trade showed an empty band under its row, read as a trade lost.
    m_view->setMinimumHeight(gridHeight());
    // The size hint has changed with the widths and rows; a layout holding this view asks for it
    // again only when told.
    updateGeometry();
}

// Adds up real row heights up to the limit: 3 rows count as 3, 15 rows as 12.
int ScoreView::gridHeight() const {
    int height = 2 * m_view->frameWidth() + m_view->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < std::min(m_model->rowCount(), ScoreRowsShown); ++row)
        height += m_view->rowHeight(row);
    return height;
}

QSize ScoreView::sizeHint() const {
    // The whole grid and the company's name; beyond twelve trades the rows scroll.
    const int rows = m_model->rowCount();
    int width = 2 * m_view->frameWidth();
    if (rows > ScoreRowsShown)
        width += m_view->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_model->columnCount(); ++column)
        width += m_view->columnWidth(column);
    const int height = gridHeight();
    const QMargins margins = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    // The provisional tables' note, when it shows, under the grid.
    const bool noted = m_provisional->isVisibleTo(this);
    const int noteWidth = noted ? m_provisional->sizeHint().width() : 0;
    const int noteHeight = noted ? m_provisional->sizeHint().height() + spacing : 0;
    return {std::max({width, m_company->sizeHint().width(), noteWidth}) + margins.left() + margins.right(),
            height + m_company->sizeHint().height() + spacing + noteHeight + margins.top() +
                margins.bottom()};
}

} // namespace nv
