#pragma once

// The depreciation panel: how much of each of the four cost items is depreciation, against the
// items' whole amounts and the period's depreciation, with the tax depreciation limit.  The limit
// grid below it follows the shares.

#include "simulation_windows/panels/amount_table_panel.h"

namespace nv {

class SyokyakuSplitPanel : public AmountTablePanel {
    Q_OBJECT

public:
    SyokyakuSplitPanel(Session& session, QWidget* parent = nullptr);
};

} // namespace nv
