#include "frame/print/print_status_window.h"

#include "frame/form_helpers.h"
#include "frame/print/print_document.h"
#include "frame/progress/progress_frame.h"
#include "platform/error_reporter.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv {

namespace {

std::function<void(PrintStatusWindow&)>& StatusHook() {
    static std::function<void(PrintStatusWindow&)> hook;
    return hook;
}

} // namespace

void SetPrintStatusHook(std::function<void(PrintStatusWindow&)> hook) {
    StatusHook() = std::move(hook);
}

PrintStatusWindow::PrintStatusWindow(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("印刷しています..."));
    setModal(false);
    QWidget* body = UseProgressFrame(*this);
    auto* layout = new QVBoxLayout(body);
    m_page = new QLabel(this);
    m_document = new QLabel(this);
    m_device = new QLabel(this);
    for (QLabel* label : {m_page, m_document, m_device}) {
        label->setParent(body);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(320);
        layout->addWidget(label);
    }
    m_cancelButton = new QPushButton(QStringLiteral("キャンセル"), body);
    layout->addWidget(m_cancelButton, 0, Qt::AlignHCenter);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { m_cancel = true; });
    CenterForm(this);
}

void PrintStatusWindow::setAbortPrintPage(const QString& text) {
    m_page->setText(text);
}

void PrintStatusWindow::setAbortPrintFileName(const QString& text) {
    m_document->setText(text);
}

void PrintStatusWindow::setAbortTextPrintDevice(const QString& text) {
    m_device->setText(text);
}

QString PrintStatusWindow::pageLine() const {
    return m_page->text();
}

void PrintStatusWindow::yield() {
    if (StatusHook()) {
        StatusHook()(*this);
    }
    QCoreApplication::processEvents();
}

void PrintStatusWindow::reject() {
    m_cancel = true;
}

void PrintStatusWindow::closeEvent(QCloseEvent* event) {
    // The window has no close box; a close asked of the window manager all the same (its key)
    // stops the job as キャンセル does, and the job closes the window when it ends.
    m_cancel = true;
    event->ignore();
}

namespace {

// The window of the main window's work area that holds `widget`, if any.
QMdiSubWindow* WorkAreaWindowOf(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
            return frame;
        }
    }
    return nullptr;
}

// While the owner is disabled for the job, the work area's windows stay as they were.  Disabling
// the widget that has the focus hands the focus on, and with it the activation to another child
// of the work area, which would take over a maximised window's place: so the focus is taken away
// first, and the active child, its state and the focus are put back when the job ends.
class KeepWindowsAsTheyWere {
public:
    explicit KeepWindowsAsTheyWere(QWidget* owner) {
        if (owner == nullptr) {
            return;
        }
        m_focus = owner->window()->focusWidget();
        if (m_focus != nullptr && (m_focus == owner || owner->isAncestorOf(m_focus))) {
            m_focus->clearFocus();
        } else {
            m_focus = nullptr;
        }
        if (QMdiSubWindow* frame = WorkAreaWindowOf(owner); frame != nullptr && frame->mdiArea() != nullptr) {
            m_area = frame->mdiArea();
            m_active = m_area->activeSubWindow();
            m_states = m_active != nullptr ? m_active->windowState() : Qt::WindowNoState;
        }
    }
    ~KeepWindowsAsTheyWere() { restore(); }
    void restore() {
        if (m_area != nullptr && m_active != nullptr) {
            if (m_area->activeSubWindow() != m_active) {
                m_area->setActiveSubWindow(m_active);
            }
            if (m_active->windowState() != m_states) {
                m_active->setWindowState(m_states);
            }
        }
        if (m_focus != nullptr) {
            m_focus->setFocus();
        }
        m_area = nullptr;
        m_focus = nullptr;
    }
    KeepWindowsAsTheyWere(const KeepWindowsAsTheyWere&) = delete;
    KeepWindowsAsTheyWere& operator=(const KeepWindowsAsTheyWere&) = delete;

private:
    QPointer<QWidget> m_focus;
    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_active;
    Qt::WindowStates m_states = Qt::WindowNoState;
};

// The job's progress through its window for as long as the window is there.  The window belongs
// to its owner (a preview) like every child window; should the owner go during the job's events,
// the window goes with it and the job stops at its next page instead of reaching a deleted window.
class ProgressWhileShown final : public PrintProgress {
public:
    explicit ProgressWhileShown(PrintStatusWindow* window) : m_window(window) {}
    void setPageLine(const QString& text) override {
        if (PrintStatusWindow* window = m_window.data())
            window->setPageLine(text);
    }
    void yield() override {
        if (PrintStatusWindow* window = m_window.data())
            window->yield();
    }
    bool cancelRequested() const override {
        const PrintStatusWindow* window = m_window.data();
        return window == nullptr || window->cancelRequested();
    }

private:
    QPointer<PrintStatusWindow> m_window;
};

} // namespace

PrintJobResult PrintWithProgress(QWidget* owner, PageSource& source, PrintDocument& document,
                                 const PrintRangeData& range, const QString& documentLine,
                                 const QString& deviceLine) {
    QCoreApplication::processEvents();
    KeepWindowsAsTheyWere keep(owner);
    const QPointer<QWidget> ownerLeft(owner);
    if (owner != nullptr) {
        owner->setEnabled(false);
    }
    PrintJobResult result;
    {
        // On the heap, not the stack: a window with a parent is deleted with that parent, and one
        // on the stack would then be freed a second time (an invalid free that aborts the
        // program).
        const QPointer<PrintStatusWindow> status = new PrintStatusWindow(owner);
        status->setAbortCaption(QStringLiteral("印刷しています..."));
        status->setAbortPrintFileName(documentLine);
        status->setAbortTextPrintDevice(deviceLine);
        status->show();
        Hourglass busy;
        ProgressWhileShown progress(status.data());
        result = RunPrintJob(source, document, range, progress);
        delete status.data();
    }
    owner = ownerLeft.data();
    if (owner != nullptr) {
        owner->setEnabled(true);
        keep.restore();
        owner->window()->raise();
        owner->window()->activateWindow();
    }
    if (result.outcome == PrintJobOutcome::Failed) {
        ErrTrap(result.error);
    }
    return result;
}

void ShowPrintNotice(const QString& notice) {
    if (!notice.isEmpty()) {
        ShowMessage(notice, MessageIcon::Information);
    }
}

} // namespace nv
