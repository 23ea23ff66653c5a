/*
 * Turns the scores already held in a review model into a read-only table. The constructor lays out
 * the label and the eight fixed columns once; each refresh then empties the table and builds its
 * rows again from the model passed in. The model is only read during that call and no reference to
 * it is kept, so later changes show only after another call.
 */
#include "frame/score_overview.h"

#include "model/review_model.h"
#include "model/trade_slots.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nv {

namespace {

// The item has no owner until setItem hands it to the table, which then deletes it.
QTableWidgetItem* numberItem(int value) {
    auto* item = new QTableWidgetItem(QString::number(value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Any nonzero mark counts as applied; the caller keeps `slot` within 0 to TradeCount - 1.
bool isApplied(const ReviewModel& model, int slot) {
    return model.data->ShinsaRecord[0].Base.AppliedTrade[static_cast<std::size_t>(slot)] != 0;
}

} // namespace

ScoreOverview::ScoreOverview(QWidget* parent)
    : QWidget(parent), m_company(new QLabel(this)), m_table(new QTableWidget(0, 8, this)) {
    setWindowTitle(QStringLiteral("審査結果"));
    // Plain text keeps a name containing markup characters from being rendered as rich text.
    m_company->setTextFormat(Qt::PlainText);
    m_table->setHorizontalHeaderLabels({QStringLiteral("コード"), QStringLiteral("業種"),
                                        QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("Y"),
                                        QStringLiteral("Z"), QStringLiteral("W"), QStringLiteral("P")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_company);
    layout->addWidget(m_table);
    resize(640, 360);
}

QString ScoreOverview::companyText() const {
    return m_company->text();
}

void ScoreOverview::showScores(const ReviewModel& model) {
    const Scores& s = model.scores;
    m_company->setText(model.data->KihonInfo.CompanyName[0]);
    // Dropping the rows also deletes their items, so a trade no longer applied leaves nothing
    // behind.
    m_table->setRowCount(0);
    for (int slot = 0; slot < TradeCount; ++slot) {
        if (!isApplied(model, slot))
            continue;
        const auto index = static_cast<std::size_t>(slot);
        // Rows are packed while slots may have gaps: with only slots 0 and 3 applied, slot 3 lands
        // in row 1.
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(
            row, 0,
            new QTableWidgetItem(GyosyuCodeText(GyosyuCodeFromIndex(static_cast<std::int16_t>(slot)))));
        m_table->setItem(row, 1, new QTableWidgetItem(GyosyuName(slot)));
        m_table->setItem(row, 2, numberItem(s.X1Score[index]));
        // X2, Y and W are single values repeated on every row; X1, Z and P are looked up by slot.
        m_table->setItem(row, 3, numberItem(s.X2Score));
        m_table->setItem(row, 4, numberItem(s.YScore));
        m_table->setItem(row, 5, numberItem(s.ZScore[index]));
        m_table->setItem(row, 6, numberItem(s.WScore));
        m_table->setItem(row, 7, numberItem(s.PScore[index]));
    }
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

} // namespace nv
