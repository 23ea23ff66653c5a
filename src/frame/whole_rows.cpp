#include "frame/whole_rows.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace nv {

int WholeRowsHeight(const QAbstractItemView& view, int rows) {
    const QAbstractItemModel* model = view.model();
    const int count = model != nullptr ? std::min(rows, model->rowCount()) : 0;
    int height = 2 * view.frameWidth();
    const auto* table = qobject_cast<const QTableView*>(&view);
    if (table != nullptr && !table->horizontalHeader()->isHidden())
        height += table->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < count; ++row)
        height += table != nullptr ? table->rowHeight(row) : view.sizeHintForRow(row);
    // A horizontal scroll bar that always shows takes its height from the rows'.
    if (view.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        height += view.horizontalScrollBar()->sizeHint().height();
    return height;
}

void FitWholeRows(QWidget& window, QAbstractItemView& view, int maxHeight) {
    const int rows = view.model() != nullptr ? view.model()->rowCount() : 0;
    int height = WholeRowsHeight(view, 1);
    for (int n = std::max(1, rows); n >= 1; --n) {
        height = WholeRowsHeight(view, n);
        view.setFixedHeight(height);
        if (QLayout* layout = window.layout())
            layout->activate();
        if (window.sizeHint().height() <= maxHeight)
            break;
    }
    // A window taller for its other parts may give the view more room: below the last row.
    view.setMinimumHeight(height);
    view.setMaximumHeight(QWIDGETSIZE_MAX);
}

} // namespace nv
