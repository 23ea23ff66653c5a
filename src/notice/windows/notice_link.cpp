#include "notice/windows/notice_link.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>

namespace nv {

NoticeLink::NoticeLink(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The mouse's link alone would leave the keyboard out: the label itself takes Tab.
    setFocusPolicy(Qt::StrongFocus);
}

void NoticeLink::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        emit linkActivated(QString());
        return;
    }
    QLabel::keyPressEvent(event);
}

void NoticeLink::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A frame in the selection colour, plain enough to be seen in every style.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace nv
