#include "frame/first_entry.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace nv {

namespace {

// Puts the keys in the entry as the dialog shows: before the dialog gives them to the first
// control of its Tab order and before it becomes active, so that the entry has them when the first
// key comes.
class FirstEntryOnShow final : public QObject {
public:
    FirstEntryOnShow(QWidget* dialog, std::function<QWidget*()> choose)
        : QObject(dialog), m_choose(std::move(choose)) {
        dialog->installEventFilter(this);
        giveKeys();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show)
            giveKeys();
        return false;
    }

private:
    void giveKeys() {
        if (QWidget* entry = m_choose(); entry != nullptr && entry->isEnabled())
            entry->setFocus(Qt::OtherFocusReason);
    }

    std::function<QWidget*()> m_choose;
};

} // namespace

void OpenWithTheKeysIn(QWidget* dialog, QWidget* entry) {
    OpenWithTheKeysIn(dialog, [entry = QPointer<QWidget>(entry)]() -> QWidget* { return entry.data(); });
}

void OpenWithTheKeysIn(QWidget* dialog, std::function<QWidget*()> choose) {
    if (dialog != nullptr && choose)
        new FirstEntryOnShow(dialog, std::move(choose));
}

} // namespace nv
