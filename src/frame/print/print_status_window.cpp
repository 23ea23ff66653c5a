#include "frame/print/print_status_window.h"

#include "frame/form_helpers.h"
#include "frame/print/print_document.h"
#include "platform/error_reporter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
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

PrintStatusWindow::PrintStatusWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("印刷しています..."));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_page = new QLabel(this);
    m_document = new QLabel(this);
    m_device = new QLabel(this);
    for (QLabel* label : {m_page, m_document, m_device}) {
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(320);
        layout->addWidget(label);
    }
    m_cancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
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
    // No close box: the job closes the window when it ends.
    event->ignore();
}

PrintJobResult PrintWithProgress(QWidget* owner, PageSource& source, PrintDocument& document,
                                 const PrintRangeData& range, const QString& documentLine,
                                 const QString& deviceLine) {
    QCoreApplication::processEvents();
    if (owner != nullptr) {
        owner->setEnabled(false);
    }
    PrintJobResult result;
    {
        PrintStatusWindow status(owner);
        status.setAbortCaption(QStringLiteral("印刷しています..."));
        status.setAbortPrintFileName(documentLine);
        status.setAbortTextPrintDevice(deviceLine);
        status.show();
        Hourglass busy;
        result = RunPrintJob(source, document, range, status);
        status.hide();
    }
    if (owner != nullptr) {
        owner->setEnabled(true);
        owner->raise();
        owner->activateWindow();
    }
    if (result.outcome == PrintJobOutcome::Failed) {
        ErrTrap(result.error);
    }
    return result;
}

} // namespace nv
