#pragma once

// Where a printer's job goes once its document is whole: the desktop's print system (CUPS).  Qt's
// own printer hands its document to the print system itself and never says whether the print
// system took it, so a queue that refuses jobs would lose the print without a word.  The program
// has the printer write its document into a file of its own instead and hands that over here: a
// job that the print system refuses or that fails is told to the user as a failure.

#include "frame/print/print_document.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryFile>

class QPrinter;

namespace nv {

// One job for the print system.
struct PrintSubmission {
    QString printer;  // the queue, as the print dialog names it
    QString title;    // the job's title in the queue
    QString document; // the printable document the printer wrote (PDF)
    // The job's options, as Qt's printer passes them (paper, sides, orientation).
    QList<QPair<QByteArray, QByteArray>> options;
};

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    // Hands the job over; "" when the print system took it, else the message that tells the user
    // why the job did not print.
    virtual QString submit(const PrintSubmission& job) = 0;
};

// The print system in use: the desktop's CUPS unless a test installed another.
PrintSystem& CurrentPrintSystem();
// Installs a print system (not owned) for the lifetime of the object.
class ScopedPrintSystem {
public:
    explicit ScopedPrintSystem(PrintSystem* system);
    ~ScopedPrintSystem();
    ScopedPrintSystem(const ScopedPrintSystem&) = delete;
    ScopedPrintSystem& operator=(const ScopedPrintSystem&) = delete;

private:
    PrintSystem* m_previous;
};

// The message for a job that the print system refused with IPP status `status` (the status
// codes of the Internet Printing Protocol) on queue `printer`.
QString PrintRefusalMessage(const QString& printer, int status);

// A printer's job: the pages are drawn on `printer`, set up from the print dialog's settings,
// into a temporary file, which finish() hands to the print system as one job on `queue` titled
// `title`.  A job that was abandoned, or whose file could not be made, is not handed over.
class PrinterJobDocument final : public PrintDocument {
public:
    PrinterJobDocument(QPrinter& printer, const QString& queue, const QString& title,
                       const TargetPage& margins);
    ~PrinterJobDocument() override;
    PrintCanvas* startPage(QPageLayout::Orientation orientation) override;
    bool finish() override;
    void abandon() override;
    int pagesStarted() const override { return m_pages.pagesStarted(); }
    QString failureText() const override { return m_failure; }

private:
    QPrinter& m_printer;
    QString m_queue;
    QString m_title;
    QTemporaryFile m_file;
    bool m_ready = false;
    PagedDeviceDocument m_pages;
    bool m_finished = false;
    bool m_finishedWell = false;
    bool m_abandoned = false;
    QString m_failure;
};

} // namespace nv
