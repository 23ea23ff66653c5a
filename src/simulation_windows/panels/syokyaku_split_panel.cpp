/*
 * Shows the cost items with their whole amounts and, beside them, the share of each that is
 * depreciation, read from the session's SyokyakuSimSet. Typed shares go through TypeSyokyakuShare,
 * and a stored one refreshes the grid and emits inputChanged. NewSyokyakuPages makes this page 1
 * of an AmountPages, whose next step is held back while SyokyakuNextPageRefusal returns a text.
 */
#include "simulation_windows/panels/syokyaku_split_panel.h"

#include "frame/form_helpers.h"
#include "frame/grid/grid_model.h"
#include "frame/session/session.h"
#include "simulation/financial/depreciation/depreciation.h"
#include "simulation/financial/depreciation/syokyaku_input.h"
#include "simulation/financial/family_common.h"
#include "simulation/models/case_list.h"
#include "simulation_windows/panels/amount_pages.h"

#include <QColor>

namespace nv {

namespace {

const QColor ReadOnlyYellow(0xFF, 0xFF, 0xC0);
// The column of the shares.
constexpr int ShareColumn = 2;

} // namespace

SyokyakuSplitPanel::SyokyakuSplitPanel(Session& session, QWidget* parent)
    : AmountTablePanel(session, parent) {
    std::vector<ColumnSpec> columns;
    columns.push_back(TextColumn(
        SyokyakuInputHeading(0), [](int row) { return SyokyakuRowLabel(row); }, 3000));
    // This column is given no setText; the share column is the one that writes to the record.
    ColumnSpec whole = TextColumn(
        SyokyakuInputHeading(1),
        [this](int row) {
            return GroupedAmountText(
                RecordAmount(m_session.simulation().SyokyakuSimSet.ItemTotal[static_cast<std::size_t>(row)]));
        },
        1500);
    whole.alignment = Qt::AlignRight | Qt::AlignVCenter;
    columns.push_back(std::move(whole));
    ColumnSpec share = TextColumn(
        SyokyakuInputHeading(2),
        [this](int row) {
            return GroupedAmountText(
                RecordAmount(m_session.simulation().SyokyakuSimSet.Current[static_cast<std::size_t>(row)]));
        },
        1500);
    share.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Rows from SyokyakuCostRows on are not typed, and the colors callback marks them yellow by
    // the same test; change both together. With four cost rows, rows 0 to 3 are editable.
    share.editable = [](int row) { return row < static_cast<int>(SyokyakuCostRows); };
    share.setText = [this](int row, const QString& text) {
        return entryTyped(EditSimulation(m_session, [&](SimulationState& state) {
            return TypeSyokyakuShare(state.SyokyakuSimSet, row, text);
        }));
    };
    share.colors = [](int row) {
        return CellColors{row < static_cast<int>(SyokyakuCostRows) ? QColor(Qt::white) : ReadOnlyYellow,
                          QColor()};
    };
    columns.push_back(std::move(share));
    m_model->setColumns(std::move(columns));
    m_model->setHeadingRows({{SyokyakuInputHeading(0), SyokyakuInputHeading(1), SyokyakuInputHeading(2)}});
    m_model->setFixedColumns(2);
    m_model->setDataRowCount(static_cast<int>(SyokyakuItems));
    // A heading of two lines ("減価償却費" over "下限金額") over item rows of one.
    grid()->setRowHeightsTwips({480}, 300);
    // The limit is held in yen while the table is in thousands, and the remainder is cut, not
    // rounded: 1,234,999 yen gives 1,234. It is read once, when the panel is built.
    const Decimal limitYen = RecordAmount(m_session.model().ZeigakuSheet.DepreciationYen);
    finishLayout(QStringLiteral("法人税上の償却限度額(&G)："),
                 GroupedAmountText((limitYen / Decimal(1000)).truncated()), 8);
    // Enter walks down the shares and stays on the last cost item.
    setEntryKeys(12, [this](const QModelIndex& at) {
        // With one heading row and four cost items, Enter on grid row 1 is data row 0 and goes to
        // grid row 2. On grid row 4, data row 3, the test 3 + 1 >= 4 gives an invalid index and
        // the cursor stays. The target is the share column whichever column Enter was pressed in.
        const int row = at.row() - m_model->headingRowCount();
        if (row < 0 || row + 1 >= static_cast<int>(SyokyakuCostRows))
            return QModelIndex();
        return m_model->index(at.row() + 1, ShareColumn);
    });
}

SimInputPages* NewSyokyakuPages(Session& session, QWidget* parent) {
    AmountPagesSpec spec;
    spec.captions = {SyokyakuPageCaption(1), SyokyakuPageCaption(2)};
    spec.explanations = {QStringLiteral("gsyo1.html"), QStringLiteral("gsyo2.html")};
    // This check reads the record without editing it. No figures are set in the spec, so
    // showsOwnPart is false on page 2 and the limits have that page to themselves; with
    // captionAfterBack empty, going back leaves the table's caption alone.
    spec.nextRefusal = [&session] { return SyokyakuNextPageRefusal(session.simulation().SyokyakuSimSet); };
    return new AmountPages(new SyokyakuSplitPanel(session), std::move(spec), parent);
}

} // namespace nv
