#include "frame/names_in_sight.h"

#include <QFontMetrics>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>

namespace nv {

namespace {

// Draws a list's names within the part of the list in sight: its rows are as wide as its longest
// name, so a name the bar narrows would run on out of sight beside its picture.  Cut to the view, a
// name ends in "…" (its tip shows it whole); where the row has no room for the picture beside a
// character of the name and the "…", the name stands without its picture.
class NameInSightDelegate : public QStyledItemDelegate {
public:
    explicit NameInSightDelegate(QListView* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        shown.rect.setRight(std::min(shown.rect.right(), m_list->viewport()->width() - 1));
        const QStyle* style = m_list->style();
        if ((shown.features & QStyleOptionViewItem::HasDecoration) != 0 && !shown.text.isEmpty()) {
            // The style leaves the text its margins inside the room beside the picture.
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
            const int room =
                style->subElementRect(QStyle::SE_ItemViewItemText, &shown, m_list).width() - 2 * margin;
            const int least =
                QFontMetrics(shown.font).horizontalAdvance(shown.text.left(1) + QStringLiteral("…"));
            if (room < least && room < QFontMetrics(shown.font).horizontalAdvance(shown.text)) {
                shown.features &= ~QStyleOptionViewItem::HasDecoration;
                shown.icon = QIcon();
                shown.decorationSize = QSize();
            }
        }
        style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, m_list);
    }

private:
    QListView* m_list;
};

} // namespace

void ShowNamesInSight(QListWidget& list) {
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setTextElideMode(Qt::ElideRight);
    list.setItemDelegate(new NameInSightDelegate(&list));
}

} // namespace nv
