#pragma once

// Where a printer's job goes once its document is whole: the desktop's print system (CUPS).  Qt's
// own printer hands its document to the print system itself and never says whether the print
// system took it, so a queue that refuses jobs would lose the print without a word.  The program
// has the printer write its document into a file of its own instead and hands that over here: a
// job that the print system refuses or that fails is told to the user as a failure.

#include "frame/print/print_document.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryFile>

#include <chrono>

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

// What the print system answered a job.
struct PrintSystemAnswer {
    bool taken = true;
    // A job not taken: why it did not print.  A job taken: what the user is told of it all the
    // same ("" for nothing), as that it waits in the queue of a stopped printer.
    QString message;
};

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    // Hands the job over.
    virtual PrintSystemAnswer submit(const PrintSubmission& job) = 0;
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
// The message for a job taken by the queue `printer` of a stopped printer: it prints only once
// the printer is started again.
QString PrintStoppedMessage(const QString& printer);

// A job's file ("norvesta-print-" and six letters or digits, in the temporary folder) lives as
// long as the job and is held by a lock meanwhile; a print killed before its end leaves it behind.
// A file younger than this is left alone all the same: an older version of the program takes no
// lock on the file of its print.
inline constexpr std::chrono::minutes StalePrintAge{1};

// Removes from `folder` the files that killed prints left: files of the job's name, regular and
// of this user, that no running print holds and that are older than StalePrintAge at `now`.
// Returns how many were removed; nothing is shown, and a file that cannot be removed stays.
int RemovePrintLeftovers(const QString& folder = QDir::tempPath(),
                         const QDateTime& now = QDateTime::currentDateTimeUtc());

// A printer's job: the pages are drawn on `printer`, set up from the print dialog's settings,
// into a temporary file, which finish() hands to the print system as one job on `queue` titled
// `title`.  A job that was abandoned, or whose file could not be made, is not handed over; a job
// the user stopped is handed over with the pages drawn before the stop, which a printer would
// already have printed.
class PrinterJobDocument final : public PrintDocument {
public:
    PrinterJobDocument(QPrinter& printer, const QString& queue, const QString& title,
                       const TargetPage& margins);
    ~PrinterJobDocument() override;
    PrintCanvas* startPage(QPageLayout::Orientation orientation) override;
    bool finish() override;
    void abandon() override;
    void cancel() override {}
    int pagesStarted() const override { return m_pages.pagesStarted(); }
    QString failureText() const override { return m_failure; }
    QString noticeText() const override { return m_notice; }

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
    QString m_notice;
};

} // namespace nv
