#include "frame/print/page_setup_dialog.h"
#include "frame/print/pdf_text.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_canvas.h"
#include "frame/print/print_commands.h"
#include "frame/print/print_service.h"
#include "frame/print/print_status_window.h"
#include "frame/print/print_system.h"
#include "frame/session/session.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/this_test_again.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

const QString QueuePrinter = u"検査用プリンター"_s;

// Pages that say which page they are.
class QueuedPages final : public PageSource {
public:
    explicit QueuedPages(int count, bool pageMoves = false) : m_count(count), m_pageMoves(pageMoves) {}
    int pageCount() const override { return m_count; }
    void drawPage(PrintCanvas& canvas, int page) override {
        canvas.PrtText(u"ページ%1"_s.arg(page), 1000, 1000);
    }
    PreviewTools previewTools() const override {
        PreviewTools tools;
        tools.pageMoves = m_pageMoves;
        return tools;
    }

private:
    int m_count;
    bool m_pageMoves;
};

// A print dialog that chooses the printer queue, all pages and the copies given.
class QueuePrinterDialog final : public PrintDialogRunner {
public:
    std::int32_t show(QWidget*, std::int32_t, PrintDialogState& state) override {
        state.settings->DeviceName = QueuePrinter;
        state.settings->Copies = copies;
        state.FromPage = 1;
        state.ToPage = 10000;
        return 1;
    }
    std::int16_t copies = 1;
};

// A print queue that answers every job as told and keeps the pages of each job's document.
class ScriptedPrintQueue final : public PrintSystem {
public:
    PrintSystemAnswer submit(const PrintSubmission& job) override {
        if (whileSubmitting)
            whileSubmitting(job);
        QStringList pages;
        for (int page = 1; page <= nv::test::PdfPageCount(job.document); ++page) {
            pages.append(nv::test::PdfPageText(job.document, page).trimmed());
        }
        jobs.append(pages);
        return answer;
    }
    PrintSystemAnswer answer;
    QList<QStringList> jobs;
    std::function<void(const PrintSubmission&)> whileSubmitting;
};

// Presses the progress window's キャンセル while the page line names `page`.
void PressCancelOnPage(int page) {
    SetPrintStatusHook([page](PrintStatusWindow& status) {
        if (status.pageLine().startsWith(u"%1ページ目"_s.arg(page))) {
            status.cancelButton()->click();
        }
    });
}

class PrintQueueTest : public testing::Test {
protected:
    void SetUp() override {
        nv::test::guiApp();
        if (!nv::test::HavePdfToText()) {
            GTEST_SKIP() << "pdftotext is not installed";
        }
    }
    void TearDown() override { SetPrintStatusHook({}); }
    RecordingMessageService messages;
    ScopedMessageService scopedMessages{&messages};
    QueuePrinterDialog dialog;
    ScopedPrintDialogRunner scopedDialog{&dialog};
    ScriptedPrintQueue queue;
    ScopedPrintSystem scopedQueue{&queue};
};

} // namespace

// キャンセル during the print ends the document: the pages printed before it reach the printer as
// one job, nothing after them, and no further copy starts; no message follows a stop the user
// asked for.
TEST_F(PrintQueueTest, ACancelledPrintHandsOnThePagesPrintedBeforeIt) {
    {
        SCOPED_TRACE("preview");
        PressCancelOnPage(3);
        QueuedPages pages(4);
        Session data;
        PrintService print(data);
        PreviewWindow window(pages, print, {u"印刷プレビュー"_s, u"Taliso2004 - 審査結果"_s, u"x.pdf"_s});
        EXPECT_FALSE(window.printDocument());
        ASSERT_EQ(queue.jobs.size(), 1);
        EXPECT_EQ(queue.jobs[0], (QStringList{u"ページ1"_s, u"ページ2"_s}));
    }
    {
        SCOPED_TRACE("direct print, two copies");
        queue.jobs.clear();
        dialog.copies = 2;
        PressCancelOnPage(2);
        QueuedPages pages(3);
        PrintSession session;
        session.pdlg.settings = LoadPrinterSettings(PdfDeviceName);
        EXPECT_EQ(PrintDocumentDirect(nullptr, pages, session, {}, NoticeDocumentName), 0);
        ASSERT_EQ(queue.jobs.size(), 1);
        EXPECT_EQ(queue.jobs[0], QStringList{u"ページ1"_s});
    }
    {
        SCOPED_TRACE("cancelled before the first page");
        queue.jobs.clear();
        dialog.copies = 1;
        PressCancelOnPage(1);
        QueuedPages pages(3);
        PrintSession session;
        session.pdlg.settings = LoadPrinterSettings(PdfDeviceName);
        EXPECT_EQ(PrintDocumentDirect(nullptr, pages, session, {}, NoticeDocumentName), 0);
        EXPECT_TRUE(queue.jobs.isEmpty()) << "an empty job is not sent";
    }
    EXPECT_EQ(messages.count(), 0u);
}

// A start of the program removes the files that killed prints left in the temporary folder, but
// never the file of a print under way (of another instance), however long that print has taken;
// the print's file goes when the print is done.
TEST_F(PrintQueueTest, TheFileOfAPrintUnderWayIsNoLeftover) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const bool hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    QString document;
    bool kept = false;
    queue.whileSubmitting = [&](const PrintSubmission& job) {
        document = job.document;
        RemovePrintLeftovers(temporary.path(), QDateTime::currentDateTimeUtc().addSecs(3600));
        kept = QFile::exists(job.document);
    };
    QueuedPages pages(2);
    PrintSession session;
    session.pdlg.settings = LoadPrinterSettings(PdfDeviceName);
    const auto printed = PrintDocumentDirect(nullptr, pages, session, {}, NoticeDocumentName);
    if (hadTemporary)
        qputenv("TMPDIR", previous);
    else
        qunsetenv("TMPDIR");
    EXPECT_NE(printed, 0);
    EXPECT_TRUE(document.startsWith(temporary.path())) << document.toStdString();
    EXPECT_TRUE(kept) << "the file of the print under way was removed";
    ASSERT_EQ(queue.jobs.size(), 1);
    EXPECT_EQ(queue.jobs[0], (QStringList{u"ページ1"_s, u"ページ2"_s}));
    EXPECT_FALSE(QFile::exists(document));
}

// A stopped printer's queue takes the jobs: they count as printed and the user is told once,
// for all the copies, that they wait in the queue.
TEST_F(PrintQueueTest, AStoppedPrinterTakesTheJobAndTheUserIsToldItWaits) {
    const QString stopped = PrintStoppedMessage(QueuePrinter);
    EXPECT_EQ(stopped, u"プリンター 検査用プリンター は停止しています。印刷はプリンターのキューで待っており、"
                       u"プリンターが再開されると印刷されます。"_s);
    queue.answer = {true, stopped};
    dialog.copies = 2;
    QueuedPages pages(2);
    PrintSession session;
    session.pdlg.settings = LoadPrinterSettings(PdfDeviceName);
    EXPECT_EQ(PrintDocumentDirect(nullptr, pages, session, {}, NoticeDocumentName), 2);
    EXPECT_EQ(queue.jobs.size(), 2);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, stopped);
    EXPECT_EQ(messages.last().icon, MessageIcon::Information);

    messages.clear();
    Session data;
    PrintService print(data);
    PreviewWindow window(pages, print, {u"印刷プレビュー"_s, u"Taliso2004 - 審査結果"_s, u"x.pdf"_s});
    EXPECT_TRUE(window.printDocument());
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, stopped);
}

// The page of a preview in view whenever a message is up.
class PageAtMessage final : public MessageService {
public:
    explicit PageAtMessage(MessageService& inner) : m_inner(inner) {}
    Answer show(const MessageRequest& request) override {
        if (window != nullptr)
            pages.push_back(window->currentPage());
        return m_inner.show(request);
    }
    PreviewWindow* window = nullptr;
    std::vector<int> pages;

private:
    MessageService& m_inner;
};

// After a queue refuses the job, the preview shows the page the user was looking at, in both
// kinds of preview (one page at a time and every page in a scroll area): while the refusal is up
// as well as after it.
TEST_F(PrintQueueTest, ARefusedPrintLeavesThePreviewOnThePageShown) {
    const QString refused = PrintRefusalMessage(QueuePrinter, 0x0506);
    queue.answer = {false, refused};
    PageAtMessage watch(messages);
    ScopedMessageService scopedWatch{&watch};
    for (const bool pageMoves : {true, false}) {
        SCOPED_TRACE(pageMoves ? "one page at a time" : "scroll area");
        messages.clear();
        watch.pages.clear();
        QueuedPages pages(4, pageMoves);
        Session data;
        PrintService print(data);
        PreviewWindow window(pages, print, {u"印刷プレビュー"_s, u"Taliso2004 - 審査結果"_s, u"x.pdf"_s});
        watch.window = &window;
        window.resize(600, 500);
        window.show();
        QCoreApplication::processEvents();
        window.showPage(3);
        QCoreApplication::processEvents();
        ASSERT_EQ(window.currentPage(), 3);
        EXPECT_FALSE(window.printDocument());
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_TRUE(messages.last().text.contains(refused)) << messages.last().text.toStdString();
        EXPECT_EQ(watch.pages, std::vector<int>{3}) << "the page in view while the refusal is up";
        EXPECT_EQ(window.currentPage(), 3);
        watch.window = nullptr;
    }
}

// Qt's print dialog offers only what the program prints: no page range where the whole document
// prints, and never CUPS's own page list, odd or even pages or the last page first, which the
// program's jobs would drop.  Shown from the tool bar's 印刷 of a preview and from the direct print.
TEST(PrintDialogChoices, TheDialogOffersOnlyWhatIsPrinted) {
    nv::test::guiApp();
    struct Seen {
        bool found = false;
        bool rangeGroup = false, fromTo = false, cupsPages = false, pageSet = false, reverse = false;
    };
    const auto answer = [](Seen& seen) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, &seen] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            timer->stop();
            timer->deleteLater();
            const auto offered = [dialog](const char* name) {
                const auto* widget = dialog->findChild<QWidget*>(QString::fromLatin1(name));
                return widget != nullptr && widget->isVisibleTo(dialog->findChild<QWidget*>(u"copiesTab"_s));
            };
            seen.found = true;
            seen.rangeGroup = offered("gbPrintRange");
            seen.fromTo = offered("printRange") && offered("from") && offered("to");
            seen.cupsPages = offered("pagesRadioButton") || offered("pagesLineEdit");
            seen.pageSet = offered("pageSetCombo");
            seen.reverse = offered("reverse");
            dialog->reject();
        });
        timer->start();
    };
    {
        Seen seen;
        answer(seen);
        PrintSession session;
        session.pdlg.settings = LoadPrinterSettings(PdfDeviceName);
        QueuedPages pages(2);
        EXPECT_EQ(PrintDocumentDirect(nullptr, pages, session, {}, NoticeDocumentName), 0);
        ASSERT_TRUE(seen.found);
        EXPECT_FALSE(seen.rangeGroup) << "the direct print prints every page";
        EXPECT_FALSE(seen.cupsPages || seen.pageSet || seen.reverse);
    }
    {
        Seen seen;
        answer(seen);
        QueuedPages pages(2, true);
        Session data;
        PrintService print(data);
        PreviewWindow window(pages, print, {u"印刷プレビュー"_s, u"Taliso2004 - 審査結果"_s, u"x.pdf"_s});
        window.tool(u"print"_s)->trigger();
        ASSERT_TRUE(seen.found);
        EXPECT_TRUE(seen.rangeGroup && seen.fromTo) << "a preview prints the pages chosen";
        EXPECT_FALSE(seen.cupsPages || seen.pageSet || seen.reverse);
    }
}

// The print system of the desktop against a private scheduler whose default queue "office" is of
// the kind named by NV_PRINT_QUEUE_KIND (raw, stopped or rejecting), as made by scripts/with-print-queue:
//   NV_PRINT_QUEUE_KIND=stopped scripts/with-print-queue stopped -- nv_frame_tests
//   --gtest_filter='CupsQueue.*'
// Run without one, the test runs itself again under each kind: the machine's own printers are
// never printed on.
TEST(CupsQueue, EachQueueStateIsToldAsItIs) {
    nv::test::guiApp();
    const QString kind = qEnvironmentVariable("NV_PRINT_QUEUE_KIND");
    if (kind.isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        const QString tool = test::PrintQueueTool();
        ASSERT_FALSE(tool.isEmpty()) << "scripts/with-print-queue not found in the source tree";
        for (const QString& each : {u"raw"_s, u"stopped"_s, u"rejecting"_s}) {
            QProcessEnvironment queue;
            queue.insert(u"NV_PRINT_QUEUE_KIND"_s, each);
            const test::RunAgain run = test::RunThisTestAgain(queue, {u"bash"_s, tool, each, u"--"_s});
            EXPECT_TRUE(run.passed) << each.toStdString() << ":\n" << run.output.toStdString();
        }
        return;
    }
    QTemporaryDir dir;
    const QString document = dir.filePath(u"job"_s);
    {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n%%EOF\n");
    }
    const auto submit = [&document](const QString& queue) {
        return CurrentPrintSystem().submit({queue, u"Taliso2004 - 審査結果"_s, document, {}});
    };
    const PrintSystemAnswer office = submit(u"office"_s);
    if (kind == u"raw") {
        EXPECT_TRUE(office.taken);
        EXPECT_EQ(office.message, QString());
    } else if (kind == u"stopped") {
        EXPECT_TRUE(office.taken);
        EXPECT_EQ(office.message, PrintStoppedMessage(u"office"_s));
    } else if (kind == u"rejecting") {
        EXPECT_FALSE(office.taken);
        EXPECT_EQ(office.message, PrintRefusalMessage(u"office"_s, 0x0506));
    } else {
        FAIL() << "unknown kind " << kind.toStdString();
    }
    // A queue that is gone (deleted while the print dialog was open).
    const PrintSystemAnswer gone = submit(u"office-gone"_s);
    EXPECT_FALSE(gone.taken);
    EXPECT_EQ(gone.message, u"プリンター office-gone が見つからないため、印刷できませんでした。"_s);

    // The queue names no papers: the standard papers are offered, A4 first and chosen.
    const PrinterSettingsData settings = LoadPrinterSettings();
    EXPECT_EQ(settings.DeviceName, u"office"_s);
    EXPECT_EQ(settings.Papers, StandardPapers());
    EXPECT_EQ(settings.PaperSize, PaperCode::A4);
    PrintDialogState pdlg;
    PrintMarginsData margins;
    PageSetupDialog dialog(pdlg, margins);
    ASSERT_EQ(dialog.paperList()->count(), 6);
    EXPECT_TRUE(dialog.paperList()->isEnabled());
    EXPECT_EQ(dialog.paperList()->currentData().toInt(), PaperCode::A4);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dialog.paperList()->itemData(i).toInt(), StandardPapers()[i].code);
    }
}
