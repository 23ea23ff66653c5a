/*
 * Offers two radio buttons for where the forgiven amount is booked and writes each click straight
 * to the session. The button ids 0 and 1 are the stored values, so no translation is needed
 * between the group and SaimuBookNonOperating.
 */
#include "simulation_windows/panels/saimu_booking_panel.h"

#include "frame/session/session.h"
#include "frame/wrapped_label.h"
#include "simulation/financial/debt_forgiveness/saimu_input.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace nv {

SaimuBookingPanel::SaimuBookingPanel(Session& session, QWidget* parent)
    : QWidget(parent), m_extraordinary(new QRadioButton(SaimuBookingOption(0), this)),
      m_nonOperating(new QRadioButton(SaimuBookingOption(1), this)) {
    auto* group = new QButtonGroup(this);
    group->addButton(m_extraordinary, 0);
    group->addButton(m_nonOperating, 1);
    // Any stored value other than 1 shows the first option. Checking a button in code does not
    // emit idClicked, so opening the panel writes nothing back to the session.
    option(session.simulation().SaimuBookNonOperating == 1 ? 1 : 0)->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [&session](int id) {
        session.editSimulation([id](SimulationState& state) { state.SaimuBookNonOperating = id; });
    });

    auto* note = new WrappedLabel(SaimuBookingNote(), this);
    note->setStyleSheet(QStringLiteral("color: #ff0000;"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("振分先："), this));
    row->addWidget(m_extraordinary);
    row->addWidget(m_nonOperating);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(note);
}

} // namespace nv
