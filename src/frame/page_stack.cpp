#include "frame/page_stack.h"

#include <QLayoutItem>

namespace nv {

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent) {
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

// As the page itself asks of a layout: its hints bounded by its own least and most size and its
// size policy.
QSize PageStack::sizeHint() const {
    QWidget* page = currentWidget();
    return page != nullptr ? QWidgetItem(page).sizeHint() : QStackedWidget::sizeHint();
}

QSize PageStack::minimumSizeHint() const {
    QWidget* page = currentWidget();
    return page != nullptr ? QWidgetItem(page).minimumSize() : QStackedWidget::minimumSizeHint();
}

} // namespace nv
