/*
 * Shows the scores of an application as a table with one row for each trade applied for, under the
 * company's name. The rows are a list of trade slots that refresh() rebuilds whenever the session
 * signals a change. The column callbacks hold no scores: each turns its row into a slot through
 * that list and reads the session when the cell is asked for.
 */
#include "frame/grid/score_view.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/session/session.h"
#include "model/review_model.h"
#include "model/trade_slots.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace nv {

// The slots come out in ascending order: with entries 0 and 4 alone nonzero the result is {0, 4},
// so row 1 stands for slot 4. Only the first ShinsaRecord is read.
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
    : QWidget(parent), m_session(session), m_company(new QLabel(this)), m_model(new GridModel(this)),
      m_view(new GridView(this)) {
    setWindowTitle(u"審査結果"_s);
    // The company name comes from the file: never read as rich text.
    m_company->setTextFormat(Qt::PlainText);

    // There is no range check here: a row must be below the size of m_slots.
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
    // The callbacks outlive the constructor, so they copy its local lambdas; through `this` they
    // see the current slots and scores.
    columns.push_back(NumberColumn(
        u"X1"_s, [=, this](int row) { return number(m_session.scores().X1Score[slotAt(row)]); }, 900));
    // X2, Y and W are single values, not one per trade, so every row repeats them.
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
    m_view->horizontalHeader()->setStretchLastSection(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_company);
    layout->addWidget(m_view);
    resize(640, 360);

    connect(&session, &Session::dataReset, this, &ScoreView::refresh);
    connect(&session, &Session::dataChanged, this, &ScoreView::refresh);
    connect(&session, &Session::scoresChanged, this, &ScoreView::refresh);
    // The signals tell only of later changes; a session already open is shown by this call.
    refresh();
}

QString ScoreView::companyText() const {
    return m_company->text();
}

void ScoreView::refresh() {
    // The slots are replaced before the row count is set, so that each row the model announces has
    // its slot. A closed session gives no rows and a blank name, and its data is not touched.
    m_slots = m_session.isOpen() ? AppliedTradeSlots(m_session.model()) : std::vector<int>{};
    m_company->setText(m_session.isOpen() ? m_session.data().KihonInfo.CompanyName[0] : QString());
    m_model->setDataRowCount(static_cast<int>(m_slots.size()));
}

} // namespace nv
