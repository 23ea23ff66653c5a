#pragma once

// The asset table of the fixed-asset sale and the sale selection: ten assets side by side, each
// with its sale tick, expected price, book value and the gain, price less book value.  What the
// user enters goes straight into the shared fixed-asset record, which outlives the window.

#include "simulation_windows/panels/amount_table_panel.h"

namespace nv {

class KoteiAssetTable : public AmountTablePanel {
    Q_OBJECT

public:
    KoteiAssetTable(Session& session, QWidget* parent = nullptr);
};

} // namespace nv
