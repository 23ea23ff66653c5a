/*
 * Builds what the amount tables share: a caption line over a grid, digit-only entry and the step
 * after a typed amount. A derived panel fills m_model with columns, then calls finishLayout and
 * setEntryKeys from its constructor. Its column setters return through entryTyped, which refreshes
 * the grid and emits inputChanged.
 */
#include "simulation_windows/panels/amount_table_panel.h"

#include "frame/form_helpers.h"
#include "frame/grid/grid_keys.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

namespace nv {

AmountTablePanel::AmountTablePanel(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_model(new GridModel(this)), m_grid(new GridView(this)) {}

void AmountTablePanel::finishLayout(const QString& caption, const QString& figure, int rowsShown,
                                    int headingTwips) {
    auto* labels = new QHBoxLayout;
    m_figureLine = labels;
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("lblGendo"));
    m_caption->setBuddy(m_grid);
    labels->addWidget(m_caption);
    auto* figureLabel = new QLabel(figure, this);
    figureLabel->setObjectName(QStringLiteral("lblSGendo"));
    labels->addWidget(figureLabel);
    labels->addStretch(1);
    labels->addWidget(new QLabel(QStringLiteral("単位：千円"), this));

    // The model goes in before selectionModel() is asked for, since a Qt view gets a new selection
    // model with each model set and a connection to the earlier one would miss the cursor moves.
    m_grid->setGridModel(m_model);
    // Amounts: the input method stays closed on the table (the view would open it on every
    // editable cell).
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { SetIMEMode(m_grid, 2); });
    m_grid->setRowHeightsTwips({headingTwips}, 300);
    m_grid->setMinimumHeight(m_grid->verticalHeader()->defaultSectionSize() * rowsShown);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(labels);
    layout->addWidget(m_grid);
}

void AmountTablePanel::setEntryKeys(int digits, std::function<QModelIndex(const QModelIndex&)> next,
                                    std::function<QModelIndex()> first) {
    m_grid->setItemDelegate(new GridEntryDelegate(
        [digits](const QModelIndex& index) {
            GridEntryRule rule;
            rule.allowed = QStringLiteral("0-9");
            rule.maxLength = digits;
            // The editor starts without grouping commas: "1,234" becomes "1234", which fits the
            // digits-only rule and spends no length on separators.
            rule.startText = index.data(Qt::EditRole).toString().remove(QLatin1Char(','));
            return rule;
        },
        m_grid));
    InstallGridKeys(m_grid, std::move(next), std::move(first));
}

bool AmountTablePanel::entryTyped(bool stored) {
    // A refused entry leaves the grid unrefreshed and sends no signal; the result goes back to the
    // caller as the setter's answer.
    if (stored) {
        m_model->refresh();
        emit inputChanged();
    }
    return stored;
}

} // namespace nv
