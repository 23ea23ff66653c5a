#pragma once

// The small window shown while a job prints ("印刷しています..."): the page, the document and the
// device, and a キャンセル button that stops the job before its next page.

#include "frame/print/print_job.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace nv {

class PrintDocument;
class PageSource;

class PrintStatusWindow final : public QDialog, public PrintProgress {
    Q_OBJECT
public:
    explicit PrintStatusWindow(QWidget* owner = nullptr);

    bool Cancel() const { return m_cancel; }
    void setAbortPrintPage(const QString& text);
    void setAbortPrintFileName(const QString& text);
    void setAbortTextPrintDevice(const QString& text);
    void setAbortCaption(const QString& text) { setWindowTitle(text); }

    QPushButton* cancelButton() const { return m_cancelButton; }
    QString pageLine() const;

    // PrintProgress
    void setPageLine(const QString& text) override { setAbortPrintPage(text); }
    void yield() override;
    bool cancelRequested() const override { return m_cancel; }

protected:
    void reject() override; // Esc presses キャンセル
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_cancel = false;
    QLabel* m_page;
    QLabel* m_document;
    QLabel* m_device;
    QPushButton* m_cancelButton;
};

// Runs a job behind the progress window: the owner is disabled meanwhile, the window shows the
// document and device lines and closes at the end in every case; a failure is reported through
// the error reporter.
PrintJobResult PrintWithProgress(QWidget* owner, PageSource& source, PrintDocument& document,
                                 const PrintRangeData& range, const QString& documentLine,
                                 const QString& deviceLine);

// Tells the user the notice of a job that printed (PrintJobResult::notice); nothing for "".
void ShowPrintNotice(const QString& notice);

// A hook for tests: called with the status window before each page's events run.
void SetPrintStatusHook(std::function<void(PrintStatusWindow&)> hook);

} // namespace nv
