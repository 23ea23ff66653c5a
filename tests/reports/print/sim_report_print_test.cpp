// The simulation reports on the print canvas: the frame's scale, fonts and pens as recorded, the
// print job's collated and page-by-page copies, the preview's paging, rows box and on-demand
// pages, and print settings that outlive the program.

#include "frame/print/page_setup_dialog.h"
#include "frame/print/pdf_text.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_dialog.h"
#include "frame/print/print_document.h"
#include "frame/print/print_job.h"
#include "frame/print/print_options_dialog.h"
#include "frame/print/print_service.h"
#include "frame/print/recording_device.h"
#include "frame/session/session.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/pages/trade_report_layouts.h"
#include "reports/print/sim_report_source.h"
#include "reports/windows/sim_report_windows.h"
#include "simulation/core/simulation_state.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The employee-count report of `cases` ranked cases (P 600 + index).
SimulationState SyokuinState(int cases) {
    // The scores start at CurScore and rise with the delta: case 3 has delta 3 and score 703. A
    // count of 0 gives a state without cases.
    SimulationState s;
    s.SyokuinSimSet.Count = cases;
    s.SyokuinSimSet.CurScore = 700;
    s.SyokuinSimCases.resize(static_cast<std::size_t>(cases));
    for (int c = 0; c < cases; ++c) {
        SyokuinSimCaseData& k = s.SyokuinSimCases[static_cast<std::size_t>(c)];
        k.Rank = static_cast<std::int16_t>(c + 1);
        k.Staff = 100 + c;
        k.Delta = c;
        k.Score = 700 + c;
    }
    return s;
}

// Makes an upright report source with `rows` rows a block. The request holds the address of `s`,
// so the tests keep the state in a local declared before the source, which then outlives it. The
// report is the employee-count one whatever `kind` says, so `kind` should stay SimKinds::Syokuin.
std::unique_ptr<SimReportSource> Source(const SimulationState& s, std::int32_t kind, std::int32_t rows) {
    SimReportRequest request;
    request.kind = kind;
    request.state = &s;
    request.tradeSlot = 0;
    SimReportContext context;
    context.rows = rows;
    return std::make_unique<SimReportSource>(kind, MakeSyokuinReport(request), context, false);
}

// Never asks to cancel, so a print job runs through its whole range.
class NoProgress final : public PrintProgress {
public:
    void setPageLine(const QString&) override {}
    bool cancelRequested() const override { return false; }
};

// Identifies a recorded page by its page number, the first text ending in "ページ". A page without
// one, such as a blank page, gives an empty string.
QString PageTextOf(const RecordingPaintDevice& page) {
    for (const QString& t : page.texts()) {
        if (t.endsWith(u"ページ"_s)) {
            return t;
        }
    }
    return {};
}

} // namespace

// Draws one page inside margins and works out the expected scale independently, then checks that
// positions and font sizes follow it while pen widths do not.
TEST(SimReportSourceTest, TheFrameScalesPositionsAndFontsButNotPens) {
    test::guiApp();
    const SimulationState s = SyokuinState(3);
    auto source = Source(s, SimKinds::Syokuin, 10);
    TargetPage a4 = MarginsFromHundredthsMm(1270, 1270, 1270, 1270);
    a4.PageWidth = 11906;
    a4.PageHeight = 16838;
    RecordingDocument document(a4);
    PrintCanvas* canvas = document.startPage(QPageLayout::Portrait);
    ASSERT_NE(canvas, nullptr);
    source->drawPage(*canvas, 1);
    document.finish();
    // The margin of 1270 hundredths of a millimetre in twips: 12.7 x 56.7 = 720.09.
    const double m = 12.7 * 56.7;
    // Ten rows and three more of 17010 / 53 twips below a top of 1134 make a height of about 5306.
    const QSizeF logical(14571.9, 1134 + 13 * 17010.0 / 53);
    // The smaller ratio wins, so that both sides fit between the margins. Here it is the width:
    // (11906 - 1440.18) / 14571.9 = 0.718, against about 2.9 for the height.
    const double scale = std::min((11906 - 2 * m) / logical.width(), (16838 - 2 * m) / logical.height());
    EXPECT_NEAR(source->lastScale(), scale, 1e-12);

    const RecordingPaintDevice& page = *document.pages().front();
    const RecordedItem* title = page.findText(u"職員数（建設業従事）シミュレーション結果"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->family, u"IPAGothic"_s);
    // Font sizes are rounded to whole pixels: 14 x 0.718 x 20 = 201.1 becomes 201.
    EXPECT_NEAR(title->pixelSize, std::lround(14 * scale * 20), 0.5);
    const RecordedItem* subtitle = page.findText(u"評点＝0.1Ｘ2"_s);
    ASSERT_NE(subtitle, nullptr);
    EXPECT_FALSE(subtitle->bold);
    // The margin is added after scaling and is not scaled itself: 737.1 x 0.718 + 720.09 = 1249.5.
    EXPECT_NEAR(subtitle->baseline.x(), 737.1 * scale + m, 0.5);
    const RecordedItem* footnote = page.findText(SimReportFootnote(1));
    ASSERT_NE(footnote, nullptr);
    EXPECT_NEAR(footnote->pixelSize, std::lround(10 * scale * 20), 0.5);

    // The outer box from whole twips (737.1 -> 737) with a thick pen that keeps its width; the
    // thin inner lines are hairlines.
    bool thickBox = false;
    bool thinLine = false;
    for (const RecordedItem& item : page.items()) {
        if (item.kind == RecordedItem::Kind::Rect && std::abs(item.rect.left() - (737 * scale + m)) < 0.5 &&
            std::abs(item.rect.top() - (1134 * scale + m)) < 0.5) {
            // Compared with the plain pen width, without the scale. The result is assigned, so if
            // several boxes start at this corner the last one drawn decides.
            thickBox = item.penWidth == ReportPenTwips(2);
        }
        // In Qt a pen of width 0 is cosmetic: one pixel wide at any scale.
        if (item.kind == RecordedItem::Kind::Line && item.penWidth == 0) {
            thinLine = true;
        }
    }
    EXPECT_TRUE(thickBox);
    EXPECT_TRUE(thinLine);
}

TEST(SimReportSourceTest, AKindWithoutLayoutPrintsOneBlankPage) {
    test::guiApp();
    // The null report stands for a kind that has no layout. The source still has to count one
    // page, so that a job has something to print.
    SimReportSource source(SimKinds::Kashih, nullptr, SimReportContext{}, true);
    EXPECT_EQ(source.pageCount(), 1);
    RecordingDocument document;
    NoProgress progress;
    // The range asks for pages 1 to 5, but the job stops at the source's last page, so one blank
    // page comes out.
    const PrintJobResult result = RunPrintJob(source, document, PrintRangeData{1, 5, 1, 1}, progress);
    EXPECT_EQ(result.outcome, PrintJobOutcome::Printed);
    ASSERT_EQ(document.pages().size(), 1U);
    EXPECT_TRUE(document.pages().front()->items().empty());
}

TEST(SimReportPrintJobTest, CollatedAndPageByPageCopies) {
    test::guiApp();
    const SimulationState s = SyokuinState(45);
    auto source = Source(s, SimKinds::Syokuin, 10); // 20 cases a page: 3 pages
    ASSERT_EQ(source->pageCount(), 3);
    // The range reads from-page, to-page, copies and collate. With collate 1 the whole range is
    // repeated for each copy; with 0 each page is repeated before the next one.
    struct Case {
        PrintRangeData range;
        std::vector<QString> pages;
    };
    const Case cases[] = {
        {{1, 3, 2, 1}, {u"1ページ"_s, u"2ページ"_s, u"3ページ"_s, u"1ページ"_s, u"2ページ"_s, u"3ページ"_s}},
        {{2, 3, 2, 0}, {u"2ページ"_s, u"2ページ"_s, u"3ページ"_s, u"3ページ"_s}},
        {{3, 70000, 1, 1}, {u"3ページ"_s}}, // a to-page beyond 16 bits is limited to the last page
    };
    for (const Case& c : cases) {
        // A fresh document for each case, because its pages are compared as a whole list.
        RecordingDocument document;
        NoProgress progress;
        RunPrintJob(*source, document, c.range, progress);
        std::vector<QString> printed;
        for (const auto& page : document.pages()) {
            printed.push_back(PageTextOf(*page));
        }
        EXPECT_EQ(printed, c.pages);
    }
}

// A report's preview holding its report, as the report service opens it.
struct ReportPreview {
    ReportPreview(PrintService& print, std::unique_ptr<SimReportSource> source)
        : report(std::move(source)), window(*report, print, SimPreviewOptions()) {}
    // Declared before the window, which refers to it: members are built in this order and
    // destroyed in reverse, so the report is there for the window's whole life. The window is
    // given *report because `source` is empty after the move.
    std::unique_ptr<SimReportSource> report;
    PreviewWindow window;
};

class SimPreviewTest : public testing::Test {
protected:
    SimPreviewTest() : scope(&recorder) {
        test::guiApp();
        session.loadSettings();
    }
    // Changes only the rows of the kind and leaves its other print settings alone. Call it before
    // building the preview, which takes its rows from the session.
    void setRows(std::int32_t kind, std::int32_t rows) {
        SimPrintSetting setting = session.settings().AppOptions.SimPrint[static_cast<std::size_t>(kind)];
        setting.SimRow = rows;
        session.setSimPrint(kind, setting);
    }
    // The order of these members matters: the scope points at the recorder and the print service
    // refers to the session, so each is destroyed before what it uses.
    RecordingMessageService recorder;
    ScopedMessageService scope;
    Session session;
    PrintService print{session};
};

TEST_F(SimPreviewTest, OpensOnPageOneRecordingOnlyThePagesShown) {
    const SimulationState s = SyokuinState(45 * 2);
    setRows(SimKinds::Syokuin, 20); // 40 cases a page: 3 pages
    // The source is made with 1 row a block, which would give 45 pages. The preview replaces that
    // by the 20 rows of the settings, hence 3 pages.
    ReportPreview preview(print, Source(s, SimKinds::Syokuin, 1));
    PreviewWindow& window = preview.window;
    EXPECT_EQ(window.mintMaxPage(), 3);
    EXPECT_EQ(window.recordedPages(), 1);
    EXPECT_EQ(window.pageText(), u"1/3ページ"_s);
    EXPECT_EQ(window.zoomText(), u"ズーム100%"_s);
    EXPECT_EQ(window.rowsBox()->currentText(), u"20"_s);
    // On the first page the two backward tools, page0 and page1, are off and the two forward ones
    // are on; on the last page it is the other way round.
    EXPECT_FALSE(window.tool(u"page0"_s)->isEnabled());
    EXPECT_FALSE(window.tool(u"page1"_s)->isEnabled());
    EXPECT_TRUE(window.tool(u"page2"_s)->isEnabled());
    EXPECT_TRUE(window.tool(u"page3"_s)->isEnabled());
    window.tool(u"page3"_s)->trigger();
    EXPECT_EQ(window.currentPage(), 3);
    // The jump went from page 1 to page 3, so page 2 has not been recorded yet. It is when page1
    // steps back to it, which makes the 3 expected at the end.
    EXPECT_EQ(window.recordedPages(), 2);
    EXPECT_FALSE(window.tool(u"page2"_s)->isEnabled());
    EXPECT_FALSE(window.tool(u"page3"_s)->isEnabled());
    EXPECT_TRUE(window.tool(u"page0"_s)->isEnabled());
    window.tool(u"page1"_s)->trigger();
    EXPECT_EQ(window.pageText(), u"2/3ページ"_s);

    for (int i = 0; i < 5; ++i) {
        window.tool(u"zoom0"_s)->trigger();
    }
    // 200% is the upper limit: there the tool that enlarges turns off and the one that reduces
    // stays on.
    EXPECT_EQ(window.zoomText(), u"ズーム200%"_s);
    EXPECT_FALSE(window.tool(u"zoom0"_s)->isEnabled());
    EXPECT_TRUE(window.tool(u"zoom1"_s)->isEnabled());
    EXPECT_EQ(window.recordedPages(), 3); // zooming replays, it does not record again
}

TEST_F(SimPreviewTest, RowsBoxLimitsTheRowsKeepsThemAndLowersThePage) {
    const SimulationState s = SyokuinState(90);
    setRows(SimKinds::Syokuin, 20);
    ReportPreview preview(print, Source(s, SimKinds::Syokuin, 20));
    PreviewWindow& window = preview.window;
    // Starts on the last page, so that a smaller number of pages has a page to bring down.
    window.movePage(3);
    struct Case {
        QString typed;
        QString shown;
        std::int32_t pages;
    };
    // Rows are held between 5 and 200, with two blocks a page: 200 rows hold 400 cases, so 90 fit
    // on one page, and 5 rows hold 10, which makes 9 pages. The cases share one window, so their
    // order counts: the empty text shows the 5 that the case before it left.
    const Case cases[] = {{u"250"_s, u"200"_s, 1}, {u"3"_s, u"5"_s, 9}, {u""_s, u"5"_s, 9}};
    for (const Case& c : cases) {
        window.applyRows(c.typed);
        EXPECT_EQ(window.rowsBox()->currentText(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(window.mintMaxPage(), c.pages) << c.typed.toStdString();
    }
    EXPECT_EQ(session.settings().AppOptions.SimPrint[SimKinds::Syokuin].SimRow, 5);
    // Text that is no number gives no value at all, not the lower limit.
    EXPECT_EQ(SimRowsFromText(u"abc"_s, PreviewMinRows), std::nullopt);
    // After 200 rows the third page no longer exists: the last page is shown.
    window.applyRows(u"200"_s);
    EXPECT_EQ(window.currentPage(), 1);
    // Loaded while the first session is still open, so the rows have to be stored when they are
    // applied, not when the program ends.
    Session restarted;
    restarted.loadSettings();
    EXPECT_EQ(restarted.settings().AppOptions.SimPrint[SimKinds::Syokuin].SimRow, 200);
}

// Typing a number into the rows box and pressing Enter applies it as choosing an entry does: the
// number as typed (the box completes nothing), letters never reach it, 5 to 200.
TEST_F(SimPreviewTest, EnterAfterATypedNumberAppliesTheRowsBox) {
    const SimulationState s = SyokuinState(90);
    setRows(SimKinds::Syokuin, 20);
    ReportPreview preview(print, Source(s, SimKinds::Syokuin, 20));
    PreviewWindow& window = preview.window;
    window.show();
    QComboBox* box = window.rowsBox();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    window.movePage(3);
    struct Case {
        const char* typed;
        QString shown;
        std::int32_t pages; // 90 cases, two blocks of rows a page
    };
    // The pages are 90 divided by twice the rows, rounded up: 10 rows give 5 pages and 15 give 3.
    // In "1x5" the x is refused as it is typed, which leaves 15.
    const Case cases[] = {
        {"10", u"10"_s, 5}, {"250", u"200"_s, 1}, {"3", u"5"_s, 9}, {"1x5", u"15"_s, 3}, {"150", u"150"_s, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Selects the old number so that typing replaces it; otherwise the digits would be added
        // to those already in the box.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->currentText(), c.shown);
        EXPECT_EQ(session.settings().AppOptions.SimPrint[SimKinds::Syokuin].SimRow, c.shown.toInt());
        EXPECT_EQ(window.mintMaxPage(), c.pages);
        // The current page is read from the window because it changes on the way: page 3 is still
        // valid with 5 pages, but 200 rows leave only one.
        EXPECT_EQ(window.pageText(), u"%1/%2ページ"_s.arg(window.currentPage()).arg(c.pages));
    }
    // The page shown came down to the last page when the pages became fewer.
    EXPECT_EQ(window.currentPage(), 1);
}

TEST_F(SimPreviewTest, MarginsSetInThePreviewSurviveARestart) {
    const SimulationState s = SyokuinState(10);
    ReportPreview preview(print, Source(s, SimKinds::Syokuin, 20));
    PreviewWindow& window = preview.window;
    // Moves the zoom off 100%, so that the page setup's return to 100% can be seen.
    window.changeZoom(true);
    // The page setup dialog is modal and holds up the trigger below until it closes, so the answer
    // has to come from a timer running in the dialog's own event loop.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        auto* dialog = qobject_cast<PageSetupDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            // The dialog is not up yet; the next tick tries again.
            return;
        }
        // Stopped before the dialog is filled in, so that it is answered only once.
        answer.stop();
        // Box 2 is the left margin and box 0 the top one, in millimetres; the settings keep
        // hundredths, so 20 becomes 2000.
        dialog->marginBox(2)->setText(u"20"_s);
        dialog->marginBox(0)->setText(u"15"_s);
        dialog->landscapeOption()->setChecked(true);
        dialog->accept();
    });
    // Has to run before the trigger, which returns only after the dialog has been answered.
    answer.start();
    window.tool(u"pageset"_s)->trigger();
    // Ends the timer even if no dialog ever appeared.
    answer.stop();
    EXPECT_EQ(session.settings().PrintMargins.MarginLeft, 2000);
    EXPECT_NEAR(window.targetPage().MarginLeft, 20 * TwipsPerMm, 1e-9);
    EXPECT_GT(window.targetPage().PageWidth, window.targetPage().PageHeight);
    EXPECT_EQ(window.zoomText(), u"ズーム100%"_s);
    // SimOrient is 1 for landscape and 0 for portrait.
    EXPECT_EQ(session.settings().AppOptions.SimPrint[SimKinds::Syokuin].SimOrient, 1);

    Session restarted;
    restarted.loadSettings();
    EXPECT_EQ(restarted.settings().PrintMargins.MarginLeft, 2000);
    EXPECT_EQ(restarted.settings().PrintMargins.MarginTOP, 1500);
    EXPECT_EQ(restarted.settings().AppOptions.SimPrint[SimKinds::Syokuin].SimOrient, 1);
}

// The paper is the program's: a fresh user previews on A4, and the paper chosen in a preview's
// page setup is the paper of the next preview after a restart.
TEST_F(SimPreviewTest, ThePaperIsA4AtFirstAndWhatThePageSetupChoseAfterARestart) {
    const SimulationState s = SyokuinState(10);
    // Puts the shorter side first, so that papers compare equal whichever way the page is turned.
    const auto paperOf = [](const TargetPage& page) {
        return QSizeF(std::min(page.PageWidth, page.PageHeight), std::max(page.PageWidth, page.PageHeight));
    };
    // A point is 20 twips, the unit of the target page.
    const auto twips = [](std::int16_t code) { return PageSizeOfCode(code).size(QPageSize::Point) * 20.0; };
    EXPECT_EQ(session.settings().PaperSize, PaperCode::A4);
    {
        // This preview lives in a block of its own, so it is gone before the restart is played
        // through.
        ReportPreview preview(print, Source(s, SimKinds::Syokuin, 20));
        PreviewWindow& window = preview.window;
        EXPECT_EQ(paperOf(window.targetPage()), twips(PaperCode::A4));
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&answer] {
            auto* dialog = qobject_cast<PageSetupDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            answer.stop();
            EXPECT_EQ(dialog->paperList()->currentData().toInt(), PaperCode::A4);
            // Chosen by its paper code, not by its place in the list, so the order of the entries
            // does not matter.
            dialog->paperList()->setCurrentIndex(dialog->paperList()->findData(PaperCode::B4));
            dialog->accept();
        });
        answer.start();
        window.pageSetup();
        answer.stop();
        EXPECT_EQ(paperOf(window.targetPage()), twips(PaperCode::B4));
    }
    EXPECT_EQ(session.settings().PaperSize, PaperCode::B4);

    Session restarted;
    restarted.loadSettings();
    EXPECT_EQ(restarted.settings().PaperSize, PaperCode::B4);
    PrintService another(restarted); // a new start knows no printer settings yet
    ReportPreview preview(another, Source(s, SimKinds::Syokuin, 20));
    PreviewWindow& window = preview.window;
    EXPECT_EQ(paperOf(window.targetPage()), twips(PaperCode::B4));
}

namespace {

// Stands in for the print dialog: it keeps the last page offered, writes the scripted answer into
// the state and returns the scripted result. It writes the answer even when the result is a
// cancel, so a caller that took over the values regardless would be noticed.
class ScriptedPrintDialog final : public PrintDialogRunner {
public:
    std::int32_t show(QWidget*, std::int32_t, PrintDialogState& state) override {
        // Read before ToPage is overwritten below.
        offeredTo = state.ToPage;
        state.FromPage = from;
        state.ToPage = to;
        state.settings->Copies = copies;
        state.settings->Collate = collate;
        state.settings->Orientation = orientation;
        // Sends the output to a PDF file, so that no printer is needed and the pages can be read
        // back.
        state.settings->DeviceName = PdfDeviceName;
        state.settings->OutputFile = outputFile;
        return result;
    }
    // 1 prints, 2 takes over the settings without printing and 0 cancels.
    std::int32_t result = 1;
    std::int32_t from = 1, to = 3;
    std::int16_t copies = 1;
    bool collate = true;
    // 1 is portrait and 2 landscape, one more than the SimOrient that is stored.
    std::int16_t orientation = 1;
    QString outputFile;
    std::int32_t offeredTo = 0;
};

} // namespace

TEST_F(SimPreviewTest, PrintOffersEveryPageAndOnlyAPrintAnswerPrints) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const SimulationState s = SyokuinState(90);
    setRows(SimKinds::Syokuin, 20); // 3 pages
    QTemporaryDir dir;
    struct Case {
        std::int32_t result;
        std::int16_t orientation;
        std::int16_t copies;
        bool collate;
        std::vector<QString> pages; // empty: no file
    };
    const Case cases[] = {
        {0, 2, 1, true, {}}, // cancelled: nothing changes
        {2, 2, 1, true, {}}, // settings only
        {1, 1, 2, false, {u"2ページ"_s, u"2ページ"_s, u"3ページ"_s, u"3ページ"_s}}, // page by page
        {1, 1, 2, true, {u"2ページ"_s, u"3ページ"_s, u"2ページ"_s, u"3ページ"_s}},  // collated
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a new preview, but the session and print service are shared, so settings
        // taken over in one case are there for the next.
        ReportPreview preview(print, Source(s, SimKinds::Syokuin, 20));
        PreviewWindow& window = preview.window;
        // Page 2 and 120% differ from the state after opening, so a return to page 1 at 100% shows
        // that the answer was taken over.
        window.movePage(2);
        window.changeZoom(true);
        ScriptedPrintDialog dialog;
        // Declared after the dialog it points to, so the dialog is still there when the runner is
        // taken out again.
        ScopedPrintDialogRunner scoped(&dialog);
        dialog.result = c.result;
        dialog.orientation = c.orientation;
        dialog.copies = c.copies;
        dialog.collate = c.collate;
        // The to-page stays at 3, so pages 2 and 3 are printed.
        dialog.from = 2;
        // A name of its own for each case, so that a file from another case cannot pass for this
        // one's.
        dialog.outputFile = dir.filePath(u"report%1.pdf"_s.arg(++n));
        EXPECT_EQ(window.printDocument(), !c.pages.empty());
        EXPECT_EQ(dialog.offeredTo, 3);
        if (c.result == 0) {
            EXPECT_EQ(window.currentPage(), 2);
            EXPECT_EQ(window.zoomText(), u"ズーム120%"_s);
            EXPECT_FALSE(preview.report->landscape());
        } else {
            EXPECT_EQ(window.currentPage(), 1);
            EXPECT_EQ(window.zoomText(), u"ズーム100%"_s);
            EXPECT_EQ(preview.report->landscape(), c.orientation == 2);
        }
        if (c.pages.empty()) {
            EXPECT_FALSE(QFile::exists(dialog.outputFile));
            continue;
        }
        // The copies are pages of the file itself: two pages in two copies make four.
        ASSERT_EQ(test::PdfPageCount(dialog.outputFile), static_cast<int>(c.pages.size()));
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            EXPECT_TRUE(test::PdfPageText(dialog.outputFile, static_cast<int>(i) + 1).contains(c.pages[i]));
        }
    }
    // The orientation of the last print answer is the kind's.
    EXPECT_EQ(session.settings().AppOptions.SimPrint[SimKinds::Syokuin].SimOrient, 0);
}
