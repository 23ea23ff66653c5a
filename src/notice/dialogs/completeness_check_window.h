#pragma once

#include "notice/pages/input_checks.h"

#include <QDialog>

class QTableWidget;

namespace nv {

class PageRibbon;

// The previous-period completeness window: the previous period's balance-sheet figures that the
// checks look at, and for the liability lines marked as allowances the previous and the base
// period's amounts.  It only displays its model.
class CompletenessCheckWindow : public QDialog {
    Q_OBJECT

public:
    explicit CompletenessCheckWindow(const CompletenessCheckModel& model, QWidget* parent = nullptr);

    PageRibbon* ribbon() const { return m_ribbon; }
    // "sprTData" (page 0), "sprRData" (current liabilities) or "sprKData" (fixed liabilities).
    QTableWidget* grid(const QString& name) const;

private:
    PageRibbon* m_ribbon = nullptr;
};

} // namespace nv
