/*
 * Puts a priority list with up and down buttons into the strip above the shared asset table. A
 * move changes the order in the session's KoteiSimSet, and fillList then rebuilds the list from
 * that record, so the widget holds no order of its own.
 */
#include "simulation_windows/panels/kotei_sel_panel.h"

#include "frame/chosen_item.h"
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
    FollowChosenItemRule(*m_list);
    auto* up = new QPushButton(QStringLiteral("上へ"), this);
    up->setObjectName(QStringLiteral("cmdMove0"));
    auto* down = new QPushButton(QStringLiteral("下へ"), this);
    down->setObjectName(QStringLiteral("cmdMove1"));
    connect(up, &QPushButton::clicked, this, [this] { move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { move(1); });
    m_list->setMaximumWidth(m_list->fontMetrics().horizontalAdvance(QStringLiteral("長期借入金・社債等")) *
                            2);

    // The order stands in the strip above the asset grid, after the unit.
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(up);
    buttons->addWidget(down);
    // The strip exists by now because the table's constructor lays it out. Adding widgets to it
    // makes the table their Qt parent, in place of this panel.
    QHBoxLayout* strip = m_table->figureLine();
    strip->addSpacing(24);
    strip->addWidget(label, 0, Qt::AlignTop);
    strip->addWidget(m_list, 0, Qt::AlignTop);
    strip->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    // -1 opens the list with no row chosen. The filling must come before the height below, which
    // needs the row count: five rows of 18 pixels and a frame of 1 give 92.
    fillList(-1);
    // The items show whole, every one of them.
    m_list->setFixedHeight(m_list->sizeHintForRow(0) * m_list->count() + 2 * m_list->frameWidth());
}

void KoteiSelPanel::move(int direction) {
    const int selected = m_list->currentRow();
    // A list can have a current row with nothing selected, so both are checked.
    if (selected < 0 || m_list->selectedItems().isEmpty())
        return;
    // The row to select comes from MoveKoteiSelPriority, not from selected + direction.
    fillList(EditSimulation(m_session, [&](SimulationState& state) {
        return MoveKoteiSelPriority(state.KoteiSimSet, selected, direction);
    }));
}

void KoteiSelPanel::fillList(int selected) {
    // Clearing also drops the selection, so the row is set again after the names are in.
    m_list->clear();
    m_list->addItems(KoteiSelPriorityNames(m_session.simulation().KoteiSimSet));
    if (selected >= 0)
        m_list->setCurrentRow(selected);
}

} // namespace nv
