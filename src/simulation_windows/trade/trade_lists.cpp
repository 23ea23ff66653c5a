/*
 * Builds a two-list trade chooser and keeps it in step with a TradeChoice, which holds the real
 * data. The buttons read row numbers from the lists and hand them to the TradeChoice; if it
 * changed, both lists are rebuilt from it, the current rows are set again and chosenChanged goes
 * out. Rows and positions in the TradeChoice must therefore stay the same numbers. The free
 * functions at the top depend only on the widgets passed in.
 */
#include "simulation_windows/trade/trade_lists.h"

#include "frame/chosen_item.h"
#include "frame/trade_font.h"
#include "platform/message_service.h"
#include "simulation/trade/trade_common.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace nv {

namespace {

// Walks the rows from the top, so the result is ascending whatever order the user clicked in; it
// is empty when nothing is selected.
std::vector<int> selectedRows(const QListWidget* list) {
    std::vector<int> rows;
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->isSelected())
            rows.push_back(r);
    return rows;
}

// Adds one item per code in the vector's order, so row r is entry r. Clearing drops the selection
// and the current row, which callers must set again.
void fillList(QListWidget* list, const std::vector<std::int16_t>& codes) {
    list->clear();
    for (const std::int16_t code : codes)
        list->addItem(TradeText(code));
}

} // namespace

void UseOneTradeFont(QWidget* widget) {
    widget->setFont(TradeFont(widget->font()));
    // A drop-down's pop-up is a window of its own, which the font does not reach.
    if (auto* box = qobject_cast<QComboBox*>(widget))
        box->view()->setFont(TradeFont(box->view()->font()));
}

QVBoxLayout* PriorityMoveArrows(QWidget* parent, std::function<void(int)> move) {
    // The layout has no parent yet: the caller must add it to one. The arrows already belong to
    // `parent`.
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (const int step : {-1, 1}) {
        auto* arrow = new QToolButton(parent);
        arrow->setArrowType(step < 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setObjectName(step < 0 ? QStringLiteral("cmdMove0") : QStringLiteral("cmdMove1"));
        // Each arrow keeps its own copy of `move`, and `parent` as context ends the connection
        // when it is destroyed.
        QObject::connect(arrow, &QToolButton::clicked, parent, [move, step] { move(step); });
        moves->addWidget(arrow);
    }
    moves->addStretch(1);
    return moves;
}

void OrderTradeChoiceKeys(QWidget* applied, QWidget* into, QWidget* back, QWidget* chosen, QWidget* up,
                          QWidget* down) {
    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back.
    QWidget::setTabOrder(applied, into);
    QWidget::setTabOrder(into, back);
    QWidget::setTabOrder(back, chosen);
    QWidget::setTabOrder(chosen, up);
    QWidget::setTabOrder(up, down);
}

TradeLists::TradeLists(TradeChoice choice, std::function<void(std::size_t)> unchosen, QWidget* parent)
    : QWidget(parent), m_choice(std::move(choice)), m_unchosen(std::move(unchosen)) {
    auto* layout = new QGridLayout(this);
    auto* appliedLabel = new QLabel(QStringLiteral("審査対象業種(&T)"), this);
    auto* chosenLabel = new QLabel(QStringLiteral("シミュレーションをする業種（優先度順に選択）(&S)"), this);
    m_applied = new QListWidget(this);
    m_applied->setObjectName(QStringLiteral("lstSinsaGyosyu"));
    m_applied->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_chosen = new QListWidget(this);
    m_chosen->setObjectName(QStringLiteral("lstSimGyosyu"));
    m_chosen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    appliedLabel->setBuddy(m_applied);
    chosenLabel->setBuddy(m_chosen);
    for (QListWidget* list : {m_applied, m_chosen}) {
        list->setMinimumSize(220, 180);
        UseOneTradeFont(list);
        FollowChosenItemRule(*list);
    }

    auto* into = new QPushButton(QStringLiteral(">"), this);
    into->setObjectName(QStringLiteral("cmdGyosyuSel0"));
    auto* back = new QPushButton(QStringLiteral("<"), this);
    back->setObjectName(QStringLiteral("cmdGyosyuSel1"));
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(into);
    buttons->addWidget(back);
    buttons->addStretch(1);
    // Must come before the tab order is set: the arrows are looked up by name among this widget's
    // children, and this call creates them.
    QVBoxLayout* moves = PriorityMoveArrows(this, [this](int step) { moveCurrent(step); });
    OrderTradeChoiceKeys(m_applied, into, back, m_chosen, findChild<QWidget*>(QStringLiteral("cmdMove0")),
                         findChild<QWidget*>(QStringLiteral("cmdMove1")));

    layout->addWidget(appliedLabel, 0, 0);
    layout->addWidget(chosenLabel, 0, 2);
    layout->addWidget(m_applied, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(m_chosen, 1, 2);
    layout->addLayout(moves, 1, 3);
    layout->setColumnStretch(4, 1);

    connect(into, &QPushButton::clicked, this, &TradeLists::chooseSelected);
    connect(back, &QPushButton::clicked, this, &TradeLists::unchooseSelected);
    showLists();
    if (m_applied->count() > 0)
        m_applied->setCurrentRow(0);
}

void TradeLists::showLists() {
    fillList(m_applied, m_choice.applied());
    fillList(m_chosen, m_choice.chosen());
}

void TradeLists::chooseSelected() {
    const std::size_t before = m_choice.chosen().size();
    const std::vector<int> rows = selectedRows(m_applied);
    // The warning appears only if there was something to select; with an empty list the press does
    // nothing visible.
    if (rows.empty() && !m_choice.applied().empty()) {
        ShowMessage(QStringLiteral("業種を選択して下さい。"), MessageIcon::Warning);
        return;
    }
    m_choice.choose(rows);
    // An unchanged count means no trade was taken over, so the lists keep their selection and no
    // signal is sent.
    if (m_choice.chosen().size() == before)
        return;
    showLists();
    if (m_applied->count() > 0)
        m_applied->setCurrentRow(0);
    m_chosen->setCurrentRow(m_chosen->count() - 1);
    emit chosenChanged();
}

void TradeLists::unchooseSelected() {
    const std::vector<int> rows = selectedRows(m_chosen);
    if (rows.empty() && !m_choice.chosen().empty()) {
        ShowMessage(QStringLiteral("業種を選択して下さい。"), MessageIcon::Warning);
        return;
    }
    const std::vector<std::size_t> left = m_choice.unchoose(rows);
    if (left.empty())
        return;
    // The owner hears of the removed positions before chosenChanged, so data it keeps by position
    // can be adjusted first. If rows 1 and 3 leave, 3 is told before 1, and removing entry 3 does
    // not shift entry 1.
    if (m_unchosen)
        for (const std::size_t position : left)
            m_unchosen(position);
    showLists();
    if (m_chosen->count() > 0)
        m_chosen->setCurrentRow(0);
    m_applied->setCurrentRow(m_applied->count() - 1);
    emit chosenChanged();
}

void TradeLists::moveCurrent(int direction) {
    // The trade shown chosen with its mark moves, and no other.
    const int row = ChosenRow(*m_chosen);
    if (row < 0 && m_chosen->count() > 0) {
        ShowMessage(QStringLiteral("業種を選択して下さい。"), MessageIcon::Warning);
        return;
    }
    if (!m_choice.moveChosen(row, direction))
        return;
    showLists();
    // The mark follows the moved trade, so repeated presses carry the same one on: row 2 moved up
    // is marked again at row 1.
    m_chosen->setCurrentRow(row + (direction < 0 ? -1 : 1));
    emit chosenChanged();
}

} // namespace nv
