// A report printed from its preview on the composed program into a private print queue: Ctrl+P,
// Qt's print dialog answered as the user answers it (the queue, pages 1 to 3, copies, collated or
// not), the progress window naming the document and the device.  A stopped queue keeps the job in
// its spool, where the pages are read back in the order the copies ask for; a rejecting queue is
// told as a refusal.  Each test runs only under its kind of private queue:
//   NV_PRINT_QUEUE_KIND=stopped scripts/with-print-queue stopped -- nv_window_tests
//   --gtest_filter='PrintJobByUse*' NV_PRINT_QUEUE_KIND=rejecting scripts/with-print-queue rejecting --
//   nv_window_tests
//   --gtest_filter='PrintJobByUse*'

#include "app/composed_program_test.h"
#include "app/dialog_driving.h"
#include "frame/print/pdf_text.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_status_window.h"
#include "frame/print/print_system.h"
#include "reports/samples/preview_openers.h"
#include "support/this_test_again.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int JobWaitMs = 15000;

// The documents waiting in the private queue's spool, oldest first.
QStringList SpooledDocuments() {
    const QString spool = QFileInfo(qEnvironmentVariable("CUPS_SERVER")).dir().filePath(u"spool"_s);
    QStringList documents;
    for (const QFileInfo& file : QDir(spool).entryInfoList({u"d*"_s}, QDir::Files, QDir::Name))
        documents << file.absoluteFilePath();
    return documents;
}

QStringList PageTexts(const QString& pdf) {
    QStringList pages;
    for (int page = 1; page <= test::PdfPageCount(pdf); ++page)
        pages << test::PdfPageText(pdf, page).trimmed();
    return pages;
}

// The number a report page prints in its head ("1ページ"); 0 when it prints none.
int PageNumber(const QString& text) {
    const QRegularExpressionMatch match = QRegularExpression(u"(\\d+)ページ"_s).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Answers Qt's print dialog: the queue "office", pages 1 to 3, `copies` copies, collated or not.
void AnswerPrintDialog(QPrintDialog& dialog, int copies, bool collate, int* copiesOffered = nullptr) {
    auto* printers = dialog.findChild<QComboBox*>(u"printers"_s);
    ASSERT_NE(printers, nullptr);
    const int office = printers->findText(u"office"_s);
    ASSERT_GE(office, 0) << "the private queue is not offered";
    printers->setCurrentIndex(office);
    auto* range = dialog.findChild<QRadioButton*>(u"printRange"_s);
    auto* from = dialog.findChild<QSpinBox*>(u"from"_s);
    auto* to = dialog.findChild<QSpinBox*>(u"to"_s);
    auto* count = dialog.findChild<QSpinBox*>(u"copies"_s);
    auto* collated = dialog.findChild<QCheckBox*>(u"collate"_s);
    ASSERT_TRUE(range != nullptr && from != nullptr && to != nullptr && count != nullptr &&
                collated != nullptr);
    if (copiesOffered != nullptr)
        *copiesOffered = count->value();
    range->click();
    to->setValue(3);
    from->setValue(1);
    count->setValue(copies);
    collated->setChecked(collate);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QPushButton* print = buttons->button(QDialogButtonBox::Ok);
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
}

// Whether the private queue of scripts/with-print-queue is of `kind`.
bool QueueIs(const QString& kind) {
    return qEnvironmentVariable("NV_PRINT_QUEUE_KIND") == kind && !qEnvironmentVariableIsEmpty("CUPS_SERVER");
}

// A test that needs a private queue of `kind`, run without one: it runs itself again under one.
void RunUnderQueue(const QString& kind) {
    const QString tool = test::PrintQueueTool();
    ASSERT_FALSE(tool.isEmpty()) << "scripts/with-print-queue not found in the source tree";
    QProcessEnvironment queue;
    queue.insert(QStringLiteral("NV_PRINT_QUEUE_KIND"), kind);
    const test::RunAgain run =
        test::RunThisTestAgain(queue, {QStringLiteral("bash"), tool, kind, QStringLiteral("--")});
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}

class PrintJobByUseTest : public test::ComposedProgramTest {
protected:
    void SetUp() override {
        if (!test::HavePdfToText())
            GTEST_SKIP() << "pdftotext is not installed";
    }
    void TearDown() override { SetPrintStatusHook({}); }

    // The preview of the first report of three pages or more, in front.
    PreviewWindow* openReportOfThreePages() {
        for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
            opener.open();
            PreviewWindow* preview = test::PreviewOnScreen();
            if (preview == nullptr)
                return nullptr;
            if (preview->tool(u"opt"_s) != nullptr && preview->mintMaxPage() >= 3 &&
                opener.name != u"full-automatic report"_s)
                return test::BringToFront(*preview) ? preview : nullptr;
            const QPointer<PreviewWindow> closing(preview);
            preview->close();
            if (!QTest::qWaitFor(
                    [&] {
                        const PreviewWindow* shown = closing.data();
                        return shown == nullptr || !shown->isVisible();
                    },
                    JobWaitMs))
                return nullptr;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!test::BringToFront(*main))
                return nullptr;
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
};

TEST_F(PrintJobByUseTest, TwoCopiesOfThreePagesCollatedAndPageByPage) {
    if (!QueueIs(u"stopped"_s)) {
        RunUnderQueue(u"stopped"_s);
        return;
    }
    main->show();
    ASSERT_TRUE(test::BringToFront(*main));
    PreviewWindow* preview = openReportOfThreePages();
    ASSERT_NE(preview, nullptr) << "no report of three pages";

    // The pages as the report's own PDF has them, each with its number.
    QTemporaryDir folder;
    const QString reference = folder.filePath(u"report.pdf"_s);
    ASSERT_TRUE(preview->savePdf(reference));
    const QStringList pages = PageTexts(reference);
    ASSERT_GE(pages.size(), 3);
    for (int page = 1; page <= 3; ++page)
        ASSERT_EQ(PageNumber(pages[page - 1]), page);

    struct Status {
        QString title;
        QStringList lines;
        QStringList pageLines;
    } status;
    SetPrintStatusHook([&status](PrintStatusWindow& window) {
        status.title = window.windowTitle();
        status.lines.clear();
        for (const QLabel* label : window.findChildren<QLabel*>())
            status.lines << label->text();
        status.pageLines << window.pageLine();
    });

    // Esc in the print dialog prints nothing and leaves the preview on its page.
    {
        const int before = int(SpooledDocuments().size());
        preview->showPage(2);
        ASSERT_TRUE(test::BringToFront(*preview));
        test::WhenShown<QPrintDialog> cancel(
            [](QPrintDialog& dialog) { QTest::keyClick(test::KeyTarget(dialog), Qt::Key_Escape); });
        QTest::keyClick(test::KeyTarget(*preview), Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(cancel.seen()) << "Ctrl+P opened no print dialog";
        EXPECT_EQ(int(SpooledDocuments().size()), before);
        EXPECT_EQ(preview->currentPage(), 2);
        EXPECT_TRUE(status.pageLines.isEmpty()) << "a progress window came for a cancelled print";
    }

    const std::pair<bool, QList<int>> orders[] = {{true, {1, 2, 3, 1, 2, 3}}, {false, {1, 1, 2, 2, 3, 3}}};
    for (const auto& [collateCase, order] : orders) {
        const bool collate = collateCase; // a plain copy, which a lambda may capture
        SCOPED_TRACE(collate ? "collated" : "page by page");
        const int before = int(SpooledDocuments().size());
        status = {};
        recorder.clear();
        ASSERT_TRUE(test::BringToFront(*preview));
        int copiesOffered = 0;
        test::WhenShown<QPrintDialog> answer([collate, &copiesOffered](QPrintDialog& dialog) {
            AnswerPrintDialog(dialog, 2, collate, &copiesOffered);
        });
        QTest::keyClick(test::KeyTarget(*preview), Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(answer.seen()) << "Ctrl+P opened no print dialog";
        EXPECT_EQ(copiesOffered, 1) << "the copies of the last print were left in the settings";
        ASSERT_TRUE(QTest::qWaitFor([&] { return int(SpooledDocuments().size()) > before; }, JobWaitMs))
            << "no job reached the queue";
        QList<int> printed;
        for (const QString& text : PageTexts(SpooledDocuments().last()))
            printed << PageNumber(text);
        EXPECT_EQ(printed, order);
        EXPECT_EQ(status.title, u"印刷しています..."_s);
        EXPECT_TRUE(status.lines.contains(u"Taliso2004 - シミュレーション結果"_s))
            << status.lines.join(u" | "_s).toStdString();
        EXPECT_TRUE(status.lines.contains(u"office"_s)) << status.lines.join(u" | "_s).toStdString();
        EXPECT_TRUE(status.pageLines.contains(u"3ページ目を印刷しています..."_s))
            << status.pageLines.join(u" | "_s).toStdString();
        // The stopped queue keeps the job: the user is told it waits.
        ASSERT_GE(recorder.count(), 1u);
        EXPECT_TRUE(recorder.last().text.contains(u"office"_s)) << recorder.last().text.toStdString();
        EXPECT_TRUE(main->isEnabled() || !main->isVisible());
        EXPECT_TRUE(preview->isEnabled());
    }
    SetPrintStatusHook({});
    preview->close();
}

// A queue that refuses jobs: the user is told the print did not go through, and nothing claims it
// did; the preview and the main window are usable again.
TEST_F(PrintJobByUseTest, ARefusingQueueIsToldAsARefusal) {
    if (!QueueIs(u"rejecting"_s)) {
        RunUnderQueue(u"rejecting"_s);
        return;
    }
    main->show();
    ASSERT_TRUE(test::BringToFront(*main));
    PreviewWindow* preview = openReportOfThreePages();
    ASSERT_NE(preview, nullptr) << "no report of three pages";
    recorder.clear();
    test::WhenShown<QPrintDialog> answer([](QPrintDialog& dialog) { AnswerPrintDialog(dialog, 1, true); });
    QTest::keyClick(test::KeyTarget(*preview), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(answer.seen()) << "Ctrl+P opened no print dialog";
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() > 0; }, JobWaitMs))
        << "the refusal was not told";
    EXPECT_EQ(recorder.last().text, PrintRefusalMessage(u"office"_s, 0x0506));
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->isEnabled(); }, JobWaitMs));
    EXPECT_TRUE(SpooledDocuments().isEmpty());
    preview->close();
}

} // namespace
