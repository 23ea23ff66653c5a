#pragma once

// The asset table of the fixed-asset sale and the sale selection: ten assets side by side, each
// with its sale tick, expected price, book value and the gain, price less book value.  What the
// user enters goes straight into the shared fixed-asset record, which outlives the window.

#include "simulation_windows/panels/amount_table_panel.h"

namespace nv {

class SimInputPages;

class KoteiAssetTable : public AmountTablePanel {
    Q_OBJECT

public:
    KoteiAssetTable(Session& session, QWidget* parent = nullptr);
};

// The fixed-asset sale's input pages: 1 the asset table, whose ticks, prices and book values are
// checked and totalled by "次へ"; 2 the totals above the step and the repayment limits.
SimInputPages* NewKoteiPages(Session& session, QWidget* parent);

} // namespace nv
