#include "frame/grid/pressed_item.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>

namespace nv {

namespace {

// Watches the presses on a list's items.
class PressedItems : public QObject {
public:
    explicit PressedItems(QAbstractItemView& list)
        : QObject(&list), m_list(list), m_viewport(list.viewport()) {
        list.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Compared with the viewport kept at the start: the list is no longer whole while its
        // viewport still passes on the events of the list's destruction.
        if (watched == m_viewport && event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            MakePressedItemCurrent(m_list, m_list.indexAt(press->position().toPoint()), *press);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView& m_list;
    const QObject* m_viewport;
};

} // namespace

void MakePressedItemCurrent(QAbstractItemView& view, const QModelIndex& index, const QMouseEvent& press) {
    QItemSelectionModel* selection = view.selectionModel();
    if (selection == nullptr || !index.isValid() || press.button() != Qt::LeftButton ||
        !(index.flags() & Qt::ItemIsEnabled) || index == selection->currentIndex())
        return;
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::NoUpdate;
    const bool adds = (press.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) != 0;
    if (view.selectionMode() != QAbstractItemView::NoSelection && !adds &&
        (index.flags() & Qt::ItemIsSelectable)) {
        command = QItemSelectionModel::ClearAndSelect;
        if (view.selectionBehavior() == QAbstractItemView::SelectRows)
            command |= QItemSelectionModel::Rows;
        else if (view.selectionBehavior() == QAbstractItemView::SelectColumns)
            command |= QItemSelectionModel::Columns;
    }
    // The view keeps still under the pointer, as it does for its own presses: a cell half in
    // sight scrolled into it would move another cell under the release.
    const bool scrolls = view.hasAutoScroll();
    view.setAutoScroll(false);
    selection->setCurrentIndex(index, command);
    view.setAutoScroll(scrolls);
}

void FollowClicksOnCheckBoxes(QAbstractItemView& list) {
    new PressedItems(list);
}

} // namespace nv
