#include "simulation_windows/panels/kotei_sel_panel.h"

#include "frame/session/session.h"
#include "simulation/financial/sale_selection/kotei_sel_input.h"
#include "simulation_windows/panels/kotei_asset_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv {

KoteiSelPanel::KoteiSelPanel(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_table(new KoteiAssetTable(session, this)),
      m_list(new QListWidget(this)) {
    auto* label = new QLabel(QStringLiteral("優先順(&U)："), this);
    label->setBuddy(m_list);
    auto* up = new QPushButton(QStringLiteral("上へ"), this);
    up->setObjectName(QStringLiteral("cmdMove0"));
    auto* down = new QPushButton(QStringLiteral("下へ"), this);
    down->setObjectName(QStringLiteral("cmdMove1"));
    connect(up, &QPushButton::clicked, this, [this] { move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { move(1); });
    m_list->setMaximumHeight(m_list->fontMetrics().height() * 5);
    m_list->setMaximumWidth(m_list->fontMetrics().horizontalAdvance(QStringLiteral("長期借入金・社債等")) *
                            2);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch(1);
    // The list is lower than the row the panel gives it: it keeps to the top, beside its label and
    // its buttons, instead of floating in the middle of the row.
    auto* order = new QHBoxLayout;
    order->addWidget(label, 0, Qt::AlignTop);
    order->addWidget(m_list, 0, Qt::AlignTop);
    order->addLayout(buttons);
    order->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    layout->addLayout(order);
    fillList(-1);
}

void KoteiSelPanel::move(int direction) {
    const int selected = m_list->currentRow();
    if (selected < 0 || m_list->selectedItems().isEmpty())
        return;
    fillList(EditSimulation(m_session, [&](SimulationState& state) {
        return MoveKoteiSelPriority(state.KoteiSimSet, selected, direction);
    }));
}

void KoteiSelPanel::fillList(int selected) {
    m_list->clear();
    m_list->addItems(KoteiSelPriorityNames(m_session.simulation().KoteiSimSet));
    if (selected >= 0)
        m_list->setCurrentRow(selected);
}

} // namespace nv
