#pragma once

// The depreciation panel: how much of each of the four cost items is depreciation, against the
// items' whole amounts and the period's depreciation, with the tax depreciation limit.  The
// limits on the next page follow the shares.

#include "simulation_windows/panels/amount_table_panel.h"

namespace nv {

class SimInputPages;

class SyokyakuSplitPanel : public AmountTablePanel {
    Q_OBJECT

public:
    SyokyakuSplitPanel(Session& session, QWidget* parent = nullptr);
};

// The depreciation input's pages: 1 the split, which must add up to the period's depreciation
// before "次へ" passes; 2 the step and the limits of the shares.
SimInputPages* NewSyokyakuPages(Session& session, QWidget* parent);

} // namespace nv
