#include "frame/chosen_item.h"

#include "frame/focus_marks.h"
#include "frame/grid/pressed_item.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QTableView>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace nv {

namespace {

constexpr int MarkWidth = 2;

// The mark of a list that has the keys and no current item: a frame inside the list's viewport,
// as the current item shows one inside itself.  It lies over the viewport and lets every click
// through.
class NoItemMark : public QWidget {
public:
    explicit NoItemMark(QAbstractItemView& list) : QWidget(&list) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(FocusMarkColour(palette()));
        QRegion frame(rect());
        frame -= QRegion(rect().adjusted(MarkWidth, MarkWidth, -MarkWidth, -MarkWidth));
        for (const QRect& part : frame)
            painter.drawRect(part);
    }
};

class ChosenItemRule : public QObject {
public:
    explicit ChosenItemRule(QAbstractItemView& list)
        : QObject(&list), m_list(list), m_viewport(list.viewport()), m_mark(new NoItemMark(list)) {
        list.viewport()->installEventFilter(this);
        list.installEventFilter(this);
        if (QItemSelectionModel* selection = list.selectionModel()) {
            connect(selection, &QItemSelectionModel::selectionChanged, this, [this] { keepCurrentChosen(); });
            connect(selection, &QItemSelectionModel::currentChanged, this, [this] {
                keepCurrentChosen();
                showMark();
            });
        }
        if (QAbstractItemModel* model = list.model()) {
            for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
                connect(model, signal, this, [this] { showMark(); });
            connect(model, &QAbstractItemModel::modelReset, this, [this] { showMark(); });
            connect(model, &QAbstractItemModel::layoutChanged, this, [this] { showMark(); });
        }
        keepCurrentChosen();
        showMark();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Compared with the viewport kept at the start: the list is no longer whole while its
        // viewport still passes on the events of the list's destruction.
        if (watched == m_viewport)
            return viewportEvent(event) || QObject::eventFilter(watched, event);
        if (watched == &m_list) {
            switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Show:
                QMetaObject::invokeMethod(
                    this, [this] { showMark(); }, Qt::QueuedConnection);
                break;
            case QEvent::KeyPress:
                if (keyToTheEnd(*static_cast<QKeyEvent*>(event)))
                    return true;
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool choosesOne() const { return m_list.selectionMode() == QAbstractItemView::SingleSelection; }

    bool viewportEvent(QEvent* event) {
        switch (event->type()) {
        case QEvent::Resize:
            showMark();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton)
                return false;
            const QModelIndex index = m_list.indexAt(press->position().toPoint());
            // The white part, or an item that takes no click: the choice stays as it shows.
            // Ctrl on the one item chosen would take its bar away and leave it named.
            m_dropped = !index.isValid() || !(index.flags() & Qt::ItemIsEnabled) ||
                        (choosesOne() && (press->modifiers() & Qt::ControlModifier) &&
                         m_list.selectionModel() != nullptr && m_list.selectionModel()->isSelected(index));
            if (m_dropped)
                return true;
            if (event->type() == QEvent::MouseButtonPress)
                MakePressedItemCurrent(m_list, index, *press);
            return false;
        }
        case QEvent::MouseMove:
            return m_dropped && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
        case QEvent::MouseButtonRelease:
            return std::exchange(m_dropped, false);
        default:
            return false;
        }
    }

    // End and Home of a list drawn as a table go to its last and first item, as in any list;
    // the table's own End went to the last column of the row chosen.
    bool keyToTheEnd(const QKeyEvent& key) {
        if ((key.key() != Qt::Key_End && key.key() != Qt::Key_Home) ||
            (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            qobject_cast<QTableView*>(&m_list) == nullptr ||
            m_list.selectionBehavior() != QAbstractItemView::SelectRows)
            return false;
        QKeyEvent whole(QEvent::KeyPress, key.key(), Qt::ControlModifier, key.text(), key.isAutoRepeat(),
                        static_cast<ushort>(key.count()));
        QCoreApplication::sendEvent(&m_list, &whole);
        return true;
    }

    // A list that chooses one item at a time shows its current item chosen, whatever moved it
    // there: its buttons act on the current item.
    void keepCurrentChosen() {
        QItemSelectionModel* selection = m_list.selectionModel();
        if (m_keeping || selection == nullptr || !choosesOne())
            return;
        const QModelIndex current = selection->currentIndex();
        if (!current.isValid() || selection->isSelected(current) ||
            !(current.flags() & Qt::ItemIsSelectable) || !(current.flags() & Qt::ItemIsEnabled))
            return;
        m_keeping = true;
        QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect;
        if (m_list.selectionBehavior() == QAbstractItemView::SelectRows)
            command |= QItemSelectionModel::Rows;
        selection->select(current, command);
        m_keeping = false;
    }

    void showMark() {
        NoItemMark* mark = m_mark.data();
        if (mark == nullptr)
            return;
        const bool none = m_list.hasFocus() && !m_list.currentIndex().isValid();
        if (none) {
            mark->setGeometry(m_list.viewport()->geometry());
            mark->raise();
            mark->update();
        }
        mark->setVisible(none);
    }

    QAbstractItemView& m_list;
    const QObject* m_viewport;
    QPointer<NoItemMark> m_mark;
    bool m_dropped = false;
    bool m_keeping = false;
};

} // namespace

void FollowChosenItemRule(QAbstractItemView& list) {
    // (Once per list: a window that routes a list through it twice gets one watcher.)
    if (list.property("nvChosenItemRule").toBool())
        return;
    list.setProperty("nvChosenItemRule", true);
    new ChosenItemRule(list);
}

int ChosenRow(const QAbstractItemView& list) {
    const QItemSelectionModel* selection = list.selectionModel();
    if (selection == nullptr)
        return -1;
    const QModelIndex current = selection->currentIndex();
    return current.isValid() && selection->isSelected(current) ? current.row() : -1;
}

} // namespace nv
