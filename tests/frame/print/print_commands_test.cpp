#include "frame/print/pdf_text.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_canvas.h"
#include "frame/print/print_commands.h"
#include "frame/print/print_system.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace nv;

namespace {

class OneLandscapePage final : public PageSource {
public:
    int pageCount() const override { return 1; }
    QPageLayout::Orientation orientation(int) const override { return QPageLayout::Landscape; }
    void drawPage(PrintCanvas& canvas, int) override {
        ++draws;
        canvas.PrtText(QStringLiteral("レーダーチャート"), 1000, 1000);
    }
    int draws = 0;
};

class ScriptedPrintDialog final : public PrintDialogRunner {
public:
    std::int32_t show(QWidget*, std::int32_t, PrintDialogState& state) override {
        seenOrientation = state.settings->Orientation;
        seenFrom = state.FromPage;
        seenTo = state.ToPage;
        state.FromPage = 5; // a range the direct print does not use
        state.ToPage = 9;
        state.settings->Copies = 3;
        state.settings->DeviceName = PdfDeviceName;
        state.settings->OutputFile = outputFile;
        return result;
    }
    std::int32_t result = 1;
    QString outputFile;
    int seenOrientation = 0, seenFrom = 0, seenTo = 0;
};

} // namespace

TEST(PrintDocumentDirect, PrintsTheWholeDocumentOncePerCopyInItsOrientation) {
    nv::test::guiApp();
    if (!nv::test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir dir;
    ScriptedPrintDialog dialog;
    dialog.outputFile = dir.filePath(QStringLiteral("direct.pdf"));
    ScopedPrintDialogRunner scoped(&dialog);
    OneLandscapePage page;
    PrintSession session;
    session.pdlg.settings = LoadPrinterSettings(PdfDeviceName); // held portrait before
    EXPECT_EQ(PrintDocumentDirect(nullptr, page, session, {}, NoticeDocumentName), 1);
    EXPECT_EQ(dialog.seenOrientation, 2);
    EXPECT_EQ(dialog.seenFrom, 1);
    EXPECT_EQ(dialog.seenTo, 1);
    ASSERT_EQ(nv::test::PdfPageCount(dialog.outputFile), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(nv::test::PdfPageText(dialog.outputFile, i), QStringLiteral("レーダーチャート"));
        EXPECT_NEAR(nv::test::PdfPageSizeMm(dialog.outputFile, i).width(), 297, 0.5);
    }
}

TEST(PrintDocumentDirect, CancelAndSettingsOnlyPrintNothing) {
    nv::test::guiApp();
    QTemporaryDir dir;
    ScriptedPrintDialog dialog;
    dialog.outputFile = dir.filePath(QStringLiteral("none.pdf"));
    ScopedPrintDialogRunner scoped(&dialog);
    for (std::int32_t result : {0, 2}) {
        dialog.result = result;
        OneLandscapePage page;
        PrintSession session;
        EXPECT_EQ(PrintDocumentDirect(nullptr, page, session, {}, NoticeDocumentName), 0);
        EXPECT_EQ(page.draws, 0);
        EXPECT_FALSE(QFile::exists(dialog.outputFile));
    }
}

namespace {

// A print queue of the print system: takes or refuses each job as told, and keeps what it was
// given while the job's document was there.
class ScriptedPrintSystem final : public PrintSystem {
public:
    PrintSystemAnswer submit(const PrintSubmission& job) override {
        jobs.push_back(job);
        documentPages.push_back(nv::test::PdfPageCount(job.document));
        return {refusal.isEmpty(), refusal};
    }
    QString refusal;
    std::vector<PrintSubmission> jobs;
    std::vector<int> documentPages;
};

// A print dialog that chooses a printer queue and notes what it offered.
class PrinterDialog final : public PrintDialogRunner {
public:
    std::int32_t show(QWidget*, std::int32_t flags, PrintDialogState& state) override {
        seenFlags = flags;
        state.settings->DeviceName = QStringLiteral("検査用プリンター");
        state.settings->Copies = 2;
        return 1;
    }
    std::int32_t seenFlags = 0;
};

} // namespace

// A job the print system refuses (a queue that does not accept jobs) or that fails is a failure:
// the user is told why, nothing counts as printed and no further copy is sent.  A job it takes is
// one job per copy, each a whole document of the printer.
TEST(PrintDocumentDirect, AJobThePrintSystemRefusesIsToldAsAFailure) {
    nv::test::guiApp();
    if (!nv::test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    RecordingMessageService messages;
    ScopedMessageService scopedMessages(&messages);
    PrinterDialog dialog;
    ScopedPrintDialogRunner scopedDialog(&dialog);
    ScriptedPrintSystem queue;
    ScopedPrintSystem scopedQueue(&queue);
    const QString refused = PrintRefusalMessage(QStringLiteral("検査用プリンター"), 0x0506);
    EXPECT_EQ(
        refused,
        QStringLiteral("プリンター 検査用プリンター は印刷を受け付けていないため、印刷できませんでした。"));
    struct Case {
        const char* what;
        QString refusal;
        int printed;
        std::size_t jobs;
    };
    const Case cases[] = {
        {"taken", QString(), 2, 2},
        {"not accepting jobs", refused, 0, 1},
        {"failed", PrintRefusalMessage(QStringLiteral("検査用プリンター"), 0x0500), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        queue.refusal = c.refusal;
        queue.jobs.clear();
        queue.documentPages.clear();
        messages.clear();
        OneLandscapePage page;
        PrintSession session;
        session.pdlg.settings = LoadPrinterSettings(PdfDeviceName);
        EXPECT_EQ(PrintDocumentDirect(nullptr, page, session, {}, NoticeDocumentName), c.printed);
        ASSERT_EQ(queue.jobs.size(), c.jobs);
        for (std::size_t j = 0; j < queue.jobs.size(); ++j) {
            EXPECT_EQ(queue.jobs[j].printer, QStringLiteral("検査用プリンター"));
            EXPECT_EQ(queue.jobs[j].title, NoticeDocumentName);
            EXPECT_EQ(queue.documentPages[j], 1);
            EXPECT_FALSE(QFile::exists(queue.jobs[j].document)) << "the job's file is removed";
        }
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(messages.count(), 0u);
        } else {
            ASSERT_EQ(messages.count(), 1u);
            EXPECT_TRUE(messages.last().text.contains(c.refusal)) << messages.last().text.toStdString();
        }
    }
    // The direct print prints the whole document: its dialog offers no page range.
    EXPECT_NE(dialog.seenFlags & PrintDialogNoPageNumbers, 0);
    EXPECT_FALSE(PrintDialogOptionsOf(dialog.seenFlags).testFlag(QAbstractPrintDialog::PrintPageRange));
    EXPECT_TRUE(PrintDialogOptionsOf(PrintDialogFlags).testFlag(QAbstractPrintDialog::PrintPageRange));
}

// The question of the full-automatic preview, answered by its letters and Enter as a user does:
// it opens on the option it is given with the keys on it, Alt+S and Alt+A choose, Enter confirms
// and Escape cancels.
TEST(SelectPrintMethodDialog, OpensOnTheChoiceGivenAndAnswersByItsLetters) {
    nv::test::guiApp();
    struct Case {
        bool printAll;   // the option it opens on
        const char* key; // the letter pressed with Alt, or none
        bool confirmed;  // Enter (true) or Escape (false)
        std::optional<bool> answer;
    };
    const Case cases[] = {
        {true, nullptr, true, true}, {false, nullptr, true, false},    {true, "S", true, false},
        {false, "A", true, true},    {true, "S", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.printAll ? "all" : "selected") + " " + (c.key ? c.key : "-"));
        std::optional<bool> answer = !c.answer.value_or(false);
        bool seenAll = !c.printAll;
        bool asked = false;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<SelectPrintMethodDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || asked)
                return;
            asked = true;
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("印刷方法の選択"));
            seenAll = dialog->allOption()->isChecked();
            EXPECT_EQ(dialog->pbSelPrtAll(), seenAll);
            // The letters reach the window that has the keyboard.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, 5000));
            // The keys stand on the option ticked (once on 一括印刷 whichever was ticked).
            QRadioButton* ticked = seenAll ? dialog->allOption() : dialog->selectedOption();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == ticked; }, 5000))
                << "the keys are not on 「" << ticked->text().toStdString() << "」";
            const auto keys = [dialog] {
                return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                              : static_cast<QWidget*>(dialog);
            };
            if (c.key != nullptr) {
                const bool all = c.key[0] == 'A';
                QTest::keyClick(keys(), all ? Qt::Key_A : Qt::Key_S, Qt::AltModifier);
                // A button's letter clicks it as the mouse would, a moment later.
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return (all ? dialog->allOption() : dialog->selectedOption())->isChecked(); },
                    5000));
            }
            QTest::keyClick(keys(), c.confirmed ? Qt::Key_Return : Qt::Key_Escape);
        });
        timer.start();
        answer = AskPrintMethod(nullptr, c.printAll);
        timer.stop();
        ASSERT_TRUE(asked);
        EXPECT_EQ(seenAll, c.printAll);
        EXPECT_EQ(answer, c.answer);
    }
    SelectPrintMethodDialog dialog;
    EXPECT_TRUE(dialog.allOption()->isChecked()) << "the whole report is offered first";
    dialog.accept();
    EXPECT_TRUE(dialog.DlgOK());
    SelectPrintMethodDialog cancelled;
    cancelled.reject();
    EXPECT_FALSE(cancelled.DlgOK());
}
