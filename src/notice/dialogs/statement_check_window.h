#pragma once

#include "notice/pages/input_checks.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace nv {

class PageRibbon;

// The statement consistency window: the figures behind the consistency findings on three pages
// of small two-column grids, and one verdict line per comparison, red where the figures
// disagree.  It only displays its model.
class StatementCheckWindow : public QDialog {
    Q_OBJECT

public:
    explicit StatementCheckWindow(const StatementCheckModel& model, QWidget* parent = nullptr);

    PageRibbon* ribbon() const { return m_ribbon; }
    // The grid named as in the model ("ssSisan", ...), or nullptr.
    QTableWidget* grid(const QString& name) const;

private:
    PageRibbon* m_ribbon = nullptr;
};

} // namespace nv
