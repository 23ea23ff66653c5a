#include "frame/print/print_system.h"

#include "platform/save_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPrinter>

#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView PrintFilePrefix = u"norvesta-print-";
constexpr qsizetype PrintFileUniqueLength = 6;

// Whether `name` is the name QTemporaryFile gives a job's file: the prefix and six letters or
// digits in place of its "XXXXXX".
bool IsPrintFileName(QStringView name) {
    if (name.size() != PrintFilePrefix.size() + PrintFileUniqueLength || !name.startsWith(PrintFilePrefix))
        return false;
    for (const QChar c : name.last(PrintFileUniqueLength)) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')))
            return false;
    }
    return true;
}

// IPP status codes the user is told apart.
constexpr int IppNotFound = 0x0406;         // client-error-not-found
constexpr int IppNotAcceptingJobs = 0x0506; // server-error-not-accepting-jobs
// The printer-state of a stopped printer.
constexpr QByteArrayView IppPrinterStopped = "5";

// The print system of the desktop, reached through its client library, which Qt's own printing
// loads as well.  Only the calls of one job and of one queue's state are used.
class CupsPrintSystem final : public PrintSystem {
public:
    PrintSystemAnswer submit(const PrintSubmission& job) override {
        struct Option {
            char* name;
            char* value;
        };
        struct Destination {
            char* name;
            char* instance;
            int isDefault;
            int optionCount;
            Option* options;
        };
        using PrintFile = int (*)(const char*, const char*, const char*, int, Option*);
        using LastError = int (*)();
        using GetNamedDest = Destination* (*)(void*, const char*, const char*);
        using GetOption = const char* (*)(const char*, int, Option*);
        using FreeDests = void (*)(int, Destination*);
        QLibrary cups(u"cups"_s, 2);
        const auto printFile = reinterpret_cast<PrintFile>(cups.resolve("cupsPrintFile"));
        const auto lastError = reinterpret_cast<LastError>(cups.resolve("cupsLastError"));
        const auto getNamedDest = reinterpret_cast<GetNamedDest>(cups.resolve("cupsGetNamedDest"));
        const auto getOption = reinterpret_cast<GetOption>(cups.resolve("cupsGetOption"));
        const auto freeDests = reinterpret_cast<FreeDests>(cups.resolve("cupsFreeDests"));
        if (printFile == nullptr || lastError == nullptr)
            return {false, u"印刷システムを利用できないため、印刷できませんでした。"_s};
        QList<QPair<QByteArray, QByteArray>> options = job.options;
        std::vector<Option> list;
        list.reserve(static_cast<std::size_t>(options.size()));
        for (auto& [name, value] : options)
            list.push_back({name.data(), value.data()});
        // The queue without the instance that may follow it ("queue/instance").
        const QByteArray queue = job.printer.section(u'/', 0, 0).toLocal8Bit();
        const int id = printFile(queue.constData(), QFile::encodeName(job.document).constData(),
                                 job.title.toUtf8().constData(), static_cast<int>(list.size()),
                                 list.empty() ? nullptr : list.data());
        const bool stateKnown = getNamedDest != nullptr && getOption != nullptr && freeDests != nullptr;
        if (id <= 0) {
            int status = lastError();
            // A queue deleted since the dialog was shown fails the job with a status of the
            // client library's own; the print system's answer for the queue says what it is.
            if (status != IppNotAcceptingJobs && stateKnown) {
                Destination* destination = getNamedDest(nullptr, queue.constData(), nullptr);
                if (destination == nullptr && lastError() == IppNotFound)
                    status = IppNotFound;
                if (destination != nullptr)
                    freeDests(1, destination);
            }
            return {false, PrintRefusalMessage(job.printer, status)};
        }
        // A stopped printer takes the job into its queue and prints nothing until started.
        PrintSystemAnswer answer;
        if (stateKnown) {
            if (Destination* destination = getNamedDest(nullptr, queue.constData(), nullptr)) {
                const char* state =
                    getOption("printer-state", destination->optionCount, destination->options);
                if (state != nullptr && QByteArrayView(state) == IppPrinterStopped)
                    answer.message = PrintStoppedMessage(job.printer);
                freeDests(1, destination);
            }
        }
        return answer;
    }
};

PrintSystem*& InstalledSystem() {
    static PrintSystem* system = nullptr;
    return system;
}

} // namespace

PrintSystem& CurrentPrintSystem() {
    static CupsPrintSystem cups;
    PrintSystem* system = InstalledSystem();
    return system != nullptr ? *system : cups;
}

ScopedPrintSystem::ScopedPrintSystem(PrintSystem* system) : m_previous(InstalledSystem()) {
    InstalledSystem() = system;
}

ScopedPrintSystem::~ScopedPrintSystem() {
    InstalledSystem() = m_previous;
}

QString PrintRefusalMessage(const QString& printer, int status) {
    const QString subject = u"プリンター "_s + printer;
    switch (status) {
    case IppNotAcceptingJobs:
        return subject + u" は印刷を受け付けていないため、印刷できませんでした。"_s;
    case IppNotFound:
        return subject + u" が見つからないため、印刷できませんでした。"_s;
    default:
        return subject + u" に印刷を送れませんでした。プリンターの状態を確認してください。"_s;
    }
}

QString PrintStoppedMessage(const QString& printer) {
    return u"プリンター "_s + printer +
           u" は停止しています。印刷はプリンターのキューで待っており、プリンターが再開されると印刷されます。"_s;
}

int RemovePrintLeftovers(const QString& folder, const QDateTime& now) {
    return RemoveIdleLeftovers(folder, now, StalePrintAge, IsPrintFileName);
}

PrinterJobDocument::PrinterJobDocument(QPrinter& printer, const QString& queue, const QString& title,
                                       const TargetPage& margins)
    : m_printer(printer), m_queue(queue), m_title(title),
      m_file(QDir::tempPath() + u"/norvesta-print-XXXXXX"_s), m_pages(printer, margins) {
    // The printer writes the job into this file (a name without ".pdf" keeps it the printer's own
    // output, on its paper) instead of handing it to the print system unseen.  The file stays open
    // with a lock on it while the job lasts, so that a start of the program meanwhile tells it
    // from the leftover of a killed print.
    // (A folder without locks prints all the same.)
    m_ready = m_file.open();
    if (m_ready) {
        ::flock(m_file.handle(), LOCK_EX | LOCK_NB);
        m_printer.setOutputFileName(m_file.fileName());
    }
}

PrinterJobDocument::~PrinterJobDocument() {
    finish();
}

PrintCanvas* PrinterJobDocument::startPage(QPageLayout::Orientation orientation) {
    return m_ready && !m_finished ? m_pages.startPage(orientation) : nullptr;
}

void PrinterJobDocument::abandon() {
    m_abandoned = true;
    m_pages.abandon();
}

bool PrinterJobDocument::finish() {
    if (m_finished)
        return m_finishedWell;
    m_finished = true;
    m_finishedWell = m_pages.finish();
    if (!m_finishedWell || m_abandoned || m_pages.pagesStarted() == 0)
        return m_finishedWell;
    // The options Qt's printer gives a job of its own: the paper, the sides and the orientation
    // of its last page.
    PrintSubmission job;
    job.printer = m_queue;
    job.title = m_title;
    job.document = m_file.fileName();
    const auto option = [&job](const char* name, const QByteArray& value) {
        job.options.append(qMakePair(QByteArray(name), value));
    };
    const QPageLayout layout = m_printer.pageLayout();
    option("media", layout.pageSize().key().toLocal8Bit());
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    switch (m_printer.duplex()) {
    case QPrinter::DuplexNone:
        option("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        option("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide:
        option("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        option("sides", "two-sided-short-edge");
        break;
    }
    if (landscape)
        option("landscape", "");
    const PrintSystemAnswer answer = CurrentPrintSystem().submit(job);
    m_finishedWell = answer.taken;
    (answer.taken ? m_notice : m_failure) = answer.message;
    return m_finishedWell;
}

} // namespace nv
