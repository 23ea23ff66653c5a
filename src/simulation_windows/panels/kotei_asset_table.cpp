/*
 * Shows the fixed assets as one grid column each, with rows for the sale tick, price, book value
 * and gain. The cells keep no copy: they read the session's KoteiSimSet when asked, and edits
 * write back to it. NewKoteiPages puts the table on page 1 of an AmountPages, where leaving the
 * page runs LeaveKoteiAssetPage on the same record before page 2 shows the sale and book totals.
 */
#include "simulation_windows/panels/kotei_asset_table.h"

#include "frame/form_helpers.h"
#include "frame/grid/grid_model.h"
#include "frame/session/session.h"
#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation/financial/asset_sale/kotei_input.h"
#include "simulation/financial/family_common.h"
#include "simulation/models/case_list.h"
#include "simulation_windows/panels/amount_pages.h"

#include <QColor>

namespace nv {

namespace {

// These numbers and the order of KoteiAssetRow must agree, because rowKind casts a data row
// straight to the enum. Rows 1 and 2, between the two constants, are the typed amounts.
constexpr int SellRow = 0;
constexpr int GainRow = 3;

KoteiAssetRow rowKind(int row) {
    return static_cast<KoteiAssetRow>(row);
}

} // namespace

KoteiAssetTable::KoteiAssetTable(Session& session, QWidget* parent) : AmountTablePanel(session, parent) {
    // A new opening after new data starts from an empty table.
    m_session.editSimulation([](SimulationState& state) { LoadKoteiAssets(state); });

    std::vector<ColumnSpec> columns;
    columns.push_back(TextColumn(
        QString(), [](int row) { return KoteiAssetRowLabel(rowKind(row)); }, 1500));
    QStringList headings{QString()};
    for (int a = 0; a < static_cast<int>(KoteiAssets); ++a) {
        // The callbacks below outlive the loop, so they capture a and asset by value; by reference
        // they would be left pointing at ended variables.
        const auto asset = static_cast<std::size_t>(a);
        ColumnSpec c = TextColumn(
            KoteiAssetHeading(a),
            [this, a, asset](int row) -> QString {
                // Fetched anew on each call, so after a typed price the refreshed gain cell is
                // worked out from the current record.
                const KoteiSimSetData& set = m_session.simulation().KoteiSimSet;
                switch (rowKind(row)) {
                case KoteiAssetRow::Price:
                    return BlankZeroAmountText(KoteiAssetPrice(set, asset));
                case KoteiAssetRow::Book:
                    return BlankZeroAmountText(KoteiAssetBook(set, asset));
                case KoteiAssetRow::Gain:
                    return BlankZeroAmountText(KoteiAssetGain(set, a));
                // The tick row has no text; its state comes from the checked callback.
                default:
                    return QString();
                }
            },
            1350);
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        // Only price and book value are typed: the tick goes through setChecked and the gain is
        // derived.
        c.editable = [](int row) { return row != SellRow && row != GainRow; };
        c.setText = [this, a](int row, const QString& text) {
            return entryTyped(EditSimulation(m_session, [&](SimulationState& state) {
                return TypeKoteiAssetAmount(state.KoteiSimSet, a, rowKind(row), text);
            }));
        };
        c.checked = [this, asset](int row) -> std::optional<bool> {
            if (row != SellRow)
                return std::nullopt;
            return m_session.simulation().KoteiSimSet.SellFlag[asset] != False16;
        };
        // A tick is stored without a check, so this reports success each time and emits
        // inputChanged itself instead of going through entryTyped.
        c.setChecked = [this, asset](int, bool on) {
            m_session.editSimulation([asset, on](SimulationState& state) {
                state.KoteiSimSet.SellFlag[asset] = on ? True16 : False16;
            });
            emit inputChanged();
            return true;
        };
        c.colors = [](int row) {
            return CellColors{row == GainRow ? QColor(0xF0, 0xF0, 0xF0) : QColor(), QColor()};
        };
        columns.push_back(std::move(c));
        headings << KoteiAssetHeading(a);
    }
    m_model->setColumns(std::move(columns));
    m_model->setHeadingRows({headings});
    m_model->setFixedColumns(1);
    m_model->setDataRowCount(4);
    grid()->setRowHeightsTwips({360}, 300);
    // Heading row and four rows, with room for a scroll bar.
    finishLayout(QStringLiteral("固定資産(&K)："),
                 GroupedAmountText(m_session.work().WorkSummary[siKoteiShisan].truncated()), 7);
    // Enter goes down the tick, the price and the book value, then to the next asset's tick; it
    // stays on the last asset's book value.  The table is entered on the first asset's tick.
    setEntryKeys(
        10,
        [this](const QModelIndex& at) {
            // Grid rows include the heading, data rows do not. With one heading row, Enter on the
            // price at grid row 2, column 3 is data row 1 and goes to grid row 3, same column. An
            // invalid index, given for the heading, the gain row and the label column, leaves the
            // cursor where it is.
            const int row = at.row() - m_model->headingRowCount();
            if (row < 0 || row >= GainRow || at.column() < 1)
                return QModelIndex();
            if (row < GainRow - 1)
                return m_model->index(at.row() + 1, at.column());
            // From the book value the cursor goes to the tick of the next column, for example from
            // grid row 3, column 3 to row 1, column 4. The last column has no successor and stays.
            if (at.column() + 1 >= m_model->columnCount())
                return QModelIndex();
            return m_model->index(m_model->headingRowCount() + SellRow, at.column() + 1);
        },
        [this] { return m_model->index(m_model->headingRowCount() + SellRow, 1); });
}

SimInputPages* NewKoteiPages(Session& session, QWidget* parent) {
    // Makes a getter for one total, chosen by member pointer. It reads the session when called,
    // not here, so page 2 shows the totals as they stand after the page was left. The session is
    // held by reference and must outlive the pages.
    const auto total = [&session](Tagged KoteiSimSetData::*field) {
        return [&session, field] {
            return GroupedAmountText(RecordAmount(session.simulation().KoteiSimSet.*field).truncated());
        };
    };
    AmountPagesSpec spec;
    spec.captions = {KoteiPageCaption(1), KoteiPageCaption(2)};
    spec.explanations = {QStringLiteral("kotei1.html"), QStringLiteral("kotei2.html")};
    // The text returned here decides the turn: a non-empty one is shown as a warning and keeps
    // page 1 open, an empty one lets page 2 come.
    spec.nextRefusal = [&session] {
        return EditSimulation(session, [&session](SimulationState& state) {
            return LeaveKoteiAssetPage(state.KoteiSimSet, session.work().WorkSummary[siKoteiShisan]);
        });
    };
    spec.figures = {{QStringLiteral("売却予想価格："), total(&KoteiSimSetData::SaleTotal)},
                    {QStringLiteral("帳簿価格(&T)："), total(&KoteiSimSetData::BookTotal)}};
    // Back from page 2 the caption is written without its accelerator.
    spec.captionAfterBack = QStringLiteral("固定資産：");
    // The table is made without a parent; the AmountPages constructor puts it into its stack,
    // which then owns it.
    return new AmountPages(new KoteiAssetTable(session), std::move(spec), parent);
}

} // namespace nv
