/*
 * Turns a plain dialog into a frameless window with a raised border, a caption label and an empty
 * body for the caller's contents. An event filter keeps the caption on the window's title. Nothing
 * is stored here: the caption is found again by its object name, and the work flag is a dynamic
 * property on the window itself.
 */
#include "frame/progress/progress_frame.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

namespace nv {

namespace {

const char CaptionName[] = "progressCaption";
const char WorkUnderWayName[] = "nvWorkUnderWay";

// Keeps the caption bar on the window's title.
class CaptionFollower final : public QObject {
public:
    // The window is the parent, so the follower dies with it. The filter is in place before the
    // first copy of the title.
    CaptionFollower(QDialog& window, QLabel& caption) : QObject(&window), m_caption(caption) {
        window.installEventFilter(this);
        m_caption.setText(window.windowTitle());
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange && watched == parent())
            m_caption.setText(static_cast<QWidget*>(watched)->windowTitle());
        // The event is only watched, so the window still handles its own title change.
        return false;
    }

private:
    QLabel& m_caption;
};

} // namespace

QWidget* UseProgressFrame(QDialog& window) {
    const bool modal = window.isModal();
    window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Modality is read before the flags are replaced and set again after, so the caller's choice
    // holds whatever the flag change does.
    window.setModal(modal);

    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(&window);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    outer->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(2, 2, 2, 2);
    inner->setSpacing(0);

    auto* caption = new QLabel(frame);
    caption->setObjectName(QString::fromLatin1(CaptionName));
    // A title holding markup characters is shown as typed.
    caption->setTextFormat(Qt::PlainText);
    caption->setAutoFillBackground(true);
    caption->setContentsMargins(6, 3, 6, 3);
    QPalette colours = caption->palette();
    // The colours come from the active group but are set for all groups, so the caption looks the
    // same when the window is inactive.
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Active, QPalette::HighlightedText));
    caption->setPalette(colours);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    inner->addWidget(caption);
    new CaptionFollower(window, *caption);

    auto* body = new QWidget(frame);
    inner->addWidget(body, 1);
    return body;
}

QWidget* ProgressCaption(const QWidget* window) {
    return window == nullptr ? nullptr : window->findChild<QLabel*>(QString::fromLatin1(CaptionName));
}

void SetWorkUnderWay(QWidget& window, bool underWay) {
    window.setProperty(WorkUnderWayName, underWay);
}

bool WorkUnderWay(const QWidget& window) {
    // A window never marked has no such property; the invalid variant reads as false.
    return window.property(WorkUnderWayName).toBool();
}

} // namespace nv
