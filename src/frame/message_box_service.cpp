#include "frame/message_box_service.h"

#include "frame/form_helpers.h"
#include "frame/progress/input_hold.h"
#include "frame/x11_server.h"
#include "model/string_table.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "platform/line_breaks.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QInputEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSpacerItem>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace nv {

namespace {

QMessageBox::Icon toIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OK:
        return QMessageBox::Ok;
    case MessageButtons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toButton(Answer answer) {
    switch (answer) {
    case Answer::OK:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// The keys the user holds down on the display's keyboard now, by their native codes; none where
// the display does not say (another platform).
QSet<quint32> KeysHeldDown() {
    QSet<quint32> held;
#if QT_CONFIG(xcb)
    if (xcb_connection_t* connection = x11::Connection()) {
        const auto keys =
            x11::Held(xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
        if (keys != nullptr)
            for (quint32 code = 8; code < 256; ++code)
                if ((keys->keys[code / 8] >> (code % 8)) & 1U)
                    held.insert(code);
    }
#endif
    return held;
}

// How often a question that may stop being wanted asks whether it still is.
constexpr int StillWantedMs = 200;

// A question that comes unasked (a file handed over by another start) pops up while the user
// does something else: a key held down there repeats into it, and a key or a click given just
// before it came may reach it once the window manager has given it the keyboard, the later the
// busier the machine.  Its answer is only what the user gives it once it is up: a key pressed
// after the box showed (not one held down as it came, whose repeats the keyboard sends on), a
// click pressed and let go on it.
class AnswerOnlyOnceUp final : public QObject {
public:
    explicit AnswerOnlyOnceUp(QMessageBox& box) : m_box(box) { qApp->installEventFilter(this); }
    ~AnswerOnlyOnceUp() override { qApp->removeEventFilter(this); }
    AnswerOnlyOnceUp(const AnswerOnlyOnceUp&) = delete;
    AnswerOnlyOnceUp& operator=(const AnswerOnlyOnceUp&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (receiver == &m_box && event->type() == QEvent::Show && !m_shownAt.has_value()) {
            m_shownAt = InputStampNow();
            for (const quint32 code : KeysHeldDown())
                m_heldAsItCame.insert(code, std::nullopt);
            return false;
        }
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        if (!event->spontaneous() || widget == nullptr || widget->window() != &m_box)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->isAutoRepeat() || givenBeforeShown(*key) || stillHeldAsItCame(*key)) {
                // Taken here, so that no shortcut of the box acts on it either.
                event->accept();
                return true;
            }
            if (event->type() == QEvent::KeyPress)
                m_keysDown.insert(key->key());
            return false;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            // A key held as the box came counts again once it has been let go.  The keyboard's
            // repeats come as a release and a press with one stamp; the display may not yet tell
            // the last of them from the key let go.
            if (const auto held = m_heldAsItCame.find(key->nativeScanCode()); held != m_heldAsItCame.end()) {
                if (!key->isAutoRepeat())
                    *held = key->timestamp();
                return true;
            }
            return key->isAutoRepeat() || !m_keysDown.remove(key->key());
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            if (givenBeforeShown(*mouse))
                return true;
            m_buttonsDown.insert(int(mouse->button()));
            return false;
        }
        case QEvent::MouseButtonRelease:
            return !m_buttonsDown.remove(int(static_cast<const QMouseEvent*>(event)->button()));
        default:
            return false;
        }
    }

private:
    // Whether a press is the key held as the box came, or a repeat of it.
    bool stillHeldAsItCame(const QKeyEvent& key) {
        const auto held = m_heldAsItCame.find(key.nativeScanCode());
        if (held == m_heldAsItCame.end())
            return false;
        if (!held->has_value() || key.timestamp() <= **held + 1)
            return true;
        if (key.type() == QEvent::KeyPress)
            m_heldAsItCame.erase(held);
        return false;
    }

    // By the event's own stamp, on the clock the display stamps input with.  A stamp on another
    // clock (none, or one far from now) says nothing: the event counts as given now.
    bool givenBeforeShown(const QInputEvent& event) const {
        if (!m_shownAt.has_value() || event.timestamp() == 0)
            return !m_shownAt.has_value();
        const auto stamp = static_cast<std::uint32_t>(event.timestamp());
        const auto age = static_cast<std::int32_t>(InputStampNow() - stamp);
        constexpr std::int32_t CoarseTickMs = 5;
        constexpr std::int32_t OldestMs = 10'000;
        if (age < -CoarseTickMs || age > OldestMs)
            return false;
        return static_cast<std::int32_t>(stamp - *m_shownAt) < -CoarseTickMs;
    }

    QMessageBox& m_box;
    std::optional<std::uint32_t> m_shownAt;
    // The keys held down as the box came, each with the stamp of its release once let go.
    QHash<quint32, std::optional<quint64>> m_heldAsItCame;
    QSet<int> m_keysDown;
    QSet<int> m_buttonsDown;
};

} // namespace

void FitMessageBox(QMessageBox& box) {
    const auto* label = box.findChild<const QWidget*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics(label != nullptr ? label->font() : box.font());
    // About thirty full-width characters a line, and within the width beyond which the box would
    // wrap its text itself (half the screen, less its icon and margins).
    int width = 30 * metrics.horizontalAdvance(QChar(0x3042));
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() / 2 - 6 * metrics.height());
    const auto advance = [&](QStringView part) { return qreal(metrics.horizontalAdvance(part.toString())); };
    QStringList lines;
    for (const QString& paragraph : box.text().split(QRegularExpression(QStringLiteral("\\r?\\n"))))
        lines += paragraph.isEmpty() ? QStringList{QString()}
                                     : BreakLines(paragraph, width, advance, AccountWordsKeptWhole());
    box.setText(lines.join(u'\n'));
    // The title bar's font is the window manager's; the box's own in bold, with room for the
    // title bar's icon and buttons, measures it generously.
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    const int titleWidth = title.horizontalAdvance(box.windowTitle()) + 8 * title.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

Answer MessageBoxService::show(const MessageRequest& request) {
    // The box belongs to the window in front (a modal dialog when one is open), so that it opens
    // over it and not behind it.
    QWidget* parent = CurrentOwnerWindow();
    // A text far beyond anything a person reads (a path a caller made up) would keep the box's
    // layout busy for seconds at every repaint; its middle goes.
    constexpr qsizetype MaxShownCharacters = 2000;
    QMessageBox box(toIcon(request.icon), request.title.isEmpty() ? ProgramTitle() : request.title,
                    ElidePath(request.text, MaxShownCharacters), toButtons(request.buttons), parent);
    // Texts may come from data files: never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    FitMessageBox(box);
    box.setDefaultButton(toButton(EffectiveDefaultButton(request)));
    std::optional<AnswerOnlyOnceUp> onlyOnceUp;
    if (request.unasked)
        onlyOnceUp.emplace(box);
    // A question nobody wants any more goes, unanswered.
    QTimer stillWanted;
    if (request.stillWanted) {
        stillWanted.setInterval(StillWantedMs);
        QObject::connect(&stillWanted, &QTimer::timeout, &box, [&box, &request, &stillWanted] {
            if (!request.stillWanted()) {
                stillWanted.stop();
                box.reject();
            }
        });
        stillWanted.start();
    }
    const int chosen = box.exec();
    stillWanted.stop();
    if (request.stillWanted && !request.stillWanted())
        return request.buttons == MessageButtons::OK      ? Answer::OK
               : request.buttons == MessageButtons::YesNo ? Answer::No
                                                          : Answer::Cancel;
    switch (chosen) {
    case QMessageBox::Ok:
        return Answer::OK;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        break;
    }
    // A box closed without a choice counts as Cancel where there is one, else as its only button.
    if (request.buttons == MessageButtons::OK)
        return Answer::OK;
    if (request.buttons == MessageButtons::YesNo)
        return Answer::No;
    return Answer::Cancel;
}

} // namespace nv
