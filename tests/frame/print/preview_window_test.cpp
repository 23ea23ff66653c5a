/*
 * Tests the zoom steps and the print preview window, using page sources that count their drawings
 * and a print dialog answered by script. A test opens a window over a source and a session,
 * triggers tools or calls the window, then checks the recordings, the number of drawings, the
 * settings or the PDF read back. The drawing counts matter because the window shows and prints
 * recorded pages: a higher count tells that a page was drawn again. The objects a window works on
 * are declared before it, so that they outlive it.
 */
#include "frame/print/page_setup_dialog.h"
#include "frame/print/page_source.h"
#include "frame/print/pdf_text.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_canvas.h"
#include "frame/print/print_service.h"
#include "frame/session/session.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Three pages, each with its number and a Japanese line at a known place; counts its drawings.
class CountingPages final : public PageSource {
public:
    int pageCount() const override { return 3; }
    void drawPage(PrintCanvas& canvas, int page) override {
        ++draws;
        canvas.setFontName(QStringLiteral("ＭＳ 明朝"));
        canvas.setFontSize(12);
        // Places are given in layout twips, here 20 mm across and 30 mm down. The page number in
        // this topmost text lets the print tests tell the pages apart.
        canvas.PrtText(QStringLiteral("ページ%1").arg(page), static_cast<float>(20 * TwipsPerMm),
                       static_cast<float>(30 * TwipsPerMm));
        // The PDF test looks for this very text at 60 mm and 120.5 mm, so the two must change
        // together.
        canvas.PrtText(QStringLiteral("経営規模等評価結果通知書"), static_cast<float>(60 * TwipsPerMm),
                       static_cast<float>(120.5 * TwipsPerMm));
        canvas.PrtBox(static_cast<int>(10 * TwipsPerMm), static_cast<int>(10 * TwipsPerMm),
                      static_cast<int>(190 * TwipsPerMm), static_cast<int>(280 * TwipsPerMm));
    }
    // Drawings over the life of the source, not per window: opening a preview of all three pages
    // makes 3, and drawing them all again makes 6.
    int draws = 0;
};

// Stands in for the print dialog: show writes the scripted answer into the job's state and returns
// at once, so no test waits for a user. The fields are written whatever the result is, because the
// window takes the settings even when the answer is not to print.
class ScriptedPrintDialog final : public PrintDialogRunner {
public:
    std::int32_t show(QWidget*, std::int32_t, PrintDialogState& state) override {
        ++shown;
        state.FromPage = from;
        state.ToPage = to;
        state.settings->Copies = copies;
        state.settings->Collate = collate;
        state.settings->Orientation = orientation;
        // The PDF device sends the job to outputFile, which a test can read back without a
        // printer.
        state.settings->DeviceName = PdfDeviceName;
        state.settings->OutputFile = outputFile;
        return result;
    }
    // 1 is the answer that prints. The tests use 2 for a dialog closed without printing and 0 for
    // a cancelled one.
    std::int32_t result = 1;
    // The default range runs far past the last page, and the window is expected to limit it to the
    // pages there are.
    std::int32_t from = 1, to = 10000;
    std::int16_t copies = 1;
    bool collate = true;
    // Counted from 1, while the window's device counts from 0: an answer of 2 shows there as 1 and
    // makes the page wider than high.
    std::int16_t orientation = 1;
    QString outputFile;
    int shown = 0;
};

// Three pages whose preview offers the tools given.
class DeclaringPages final : public PageSource {
public:
    explicit DeclaringPages(PreviewTools tools) : m_tools(std::move(tools)) {}
    int pageCount() const override { return 3; }
    void drawPage(PrintCanvas&, int) override { ++draws; }
    PreviewTools previewTools() const override { return m_tools; }
    int draws = 0;

private:
    PreviewTools m_tools;
};

// A report of 60 lines of kind 7, as many pages as its kind's rows per page make.
class DeclaringKinds final : public ReportKindSource {
public:
    explicit DeclaringKinds(PreviewTools tools) : m_tools(std::move(tools)) {}
    // Rounds up: 20 rows a page give 59 / 20 + 1 = 3 pages, and 10 rows give 59 / 10 + 1 = 6.
    // Until takeSettings has run, m_rows is 1 and the report has 60 pages.
    int pageCount() const override { return (60 - 1) / m_rows + 1; }
    void drawPage(PrintCanvas&, int) override { ++draws; }
    PreviewTools previewTools() const override { return m_tools; }
    std::int32_t kindOfPage(int) const override { return 7; }
    void takeSettings(const Session& session) override {
        // Kept at 1 or more because pageCount divides by it. The value is a copy, so a change in
        // the session reaches the page count only when takeSettings is called again.
        m_rows = std::max(1, session.settings().AppOptions.SimPrint[7].SimRow);
    }
    bool landscape() const override { return false; }
    void setLandscape(bool) override {}
    int draws = 0;

private:
    PreviewTools m_tools;
    int m_rows = 1;
};

// The tool bar in order: each tool's key, "|" for a separator, "rows" for the rows box.
QStringList ToolBarOf(const PreviewWindow& window) {
    QStringList keys;
    for (const QAction* action : window.findChild<QToolBar*>()->actions()) {
        // A tool carries its key as the object name. The rows box is known only by having none, so
        // another unnamed item on the bar would be listed as "rows" too.
        keys << (action->isSeparator()            ? u"|"_s
                 : action->objectName().isEmpty() ? u"rows"_s
                                                  : action->objectName());
    }
    return keys;
}

PreviewOptions Options() {
    return {QStringLiteral("結果印刷プレビュー"), QStringLiteral("Taliso2004 - 審査結果"),
            QStringLiteral("notice.pdf")};
}

} // namespace

TEST(PreviewZoom, StepsLimitsAndStatusText) {
    PreviewZoom zoom;
    EXPECT_EQ(zoom.statusText(), QStringLiteral("ズーム 100%"));
    struct Step {
        bool in;
        float percent;
        bool inEnabled, outEnabled;
    };
    // Each entry is one step and the state expected after it. The fifth step reaches 200 and
    // switches zooming in off, the sixth goes against the limit and must change nothing, and the
    // seventh, outwards, switches it on again.
    const Step steps[] = {
        {true, 120, true, true},  {true, 140, true, true},  {true, 160, true, true},  {true, 180, true, true},
        {true, 200, false, true}, {true, 200, false, true}, {false, 180, true, true},
    };
    for (const Step& s : steps) {
        zoom.change(s.in);
        EXPECT_EQ(zoom.ZoomPercent, s.percent);
        EXPECT_EQ(zoom.zoomInEnabled, s.inEnabled) << s.percent;
        EXPECT_EQ(zoom.zoomOutEnabled, s.outEnabled) << s.percent;
    }
    // Seven steps of 20 out from 180 end at 180 - 140 = 40, one step above the lower limit.
    for (int i = 0; i < 7; ++i) {
        zoom.change(false);
    }
    EXPECT_EQ(zoom.ZoomPercent, 40);
    zoom.change(false);
    EXPECT_EQ(zoom.ZoomPercent, 20);
    EXPECT_FALSE(zoom.zoomOutEnabled);
    EXPECT_TRUE(zoom.zoomInEnabled);
    zoom.change(false); // at 20 % another step out changes nothing
    EXPECT_EQ(zoom.ZoomPercent, 20);
    EXPECT_EQ(zoom.statusText(), QStringLiteral("ズーム 20%"));
    zoom.reset();
    EXPECT_EQ(zoom.ZoomPercent, 100);
    EXPECT_TRUE(zoom.zoomInEnabled && zoom.zoomOutEnabled);
}

TEST(PreviewWindow, RecordsEachPageOnceAndZoomsWithoutRedrawing) {
    nv::test::guiApp();
    CountingPages pages;
    Session data;
    PrintService print(data);
    PreviewWindow window(pages, print, Options());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("結果印刷プレビュー"));
    // A source that declares no page moves is recorded whole at opening, one drawing for each of
    // its three pages.
    EXPECT_EQ(pages.draws, 3);
    EXPECT_EQ(window.recordedPages(), 3);
    EXPECT_EQ(window.zoomText(), QStringLiteral("ズーム 100%"));
    for (const char* key : {"print", "pdf", "pageset", "zoom0", "zoom1", "door"}) {
        ASSERT_NE(window.tool(QString::fromLatin1(key)), nullptr) << key;
    }
    EXPECT_EQ(window.tool(QStringLiteral("print"))->toolTip(),
              QStringLiteral("表示データを印刷します (Ctrl+P)"));
    // Five steps of 20 take the zoom from 100 to 200; the sixth checks that the limit also holds
    // when the tool is used.
    for (int i = 0; i < 6; ++i) {
        window.tool(QStringLiteral("zoom0"))->trigger();
    }
    EXPECT_EQ(window.zoomText(), QStringLiteral("ズーム 200%"));
    EXPECT_FALSE(window.tool(QStringLiteral("zoom0"))->isEnabled());
    EXPECT_TRUE(window.tool(QStringLiteral("zoom1"))->isEnabled());
    EXPECT_EQ(pages.draws, 3); // zooming shows the same recording
}

// A print dialog answered with a PDF file, for the tests that read what was printed.
class PreviewPrintTest : public testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running, so the tests of this fixture need no
    // check of their own.
    void SetUp() override {
        nv::test::guiApp();
        if (!nv::test::HavePdfToText()) {
            GTEST_SKIP() << "pdftotext is not installed";
        }
    }
    QTemporaryDir dir;
    ScriptedPrintDialog dialog;
    // Declared after the dialog it points to. Members are destroyed in reverse order, so the scope
    // ends while the dialog still exists.
    ScopedPrintDialogRunner scoped{&dialog};
};

// Asks for two uncollated copies from page 2 on, so the sheets must come out as 2, 2, 3, 3;
// collated copies would be 2, 3, 2, 3.
TEST_F(PreviewPrintTest, PrintingReplaysTheRecordingInJobOrderAndResetsTheZoom) {
    dialog.copies = 2;
    dialog.collate = false;
    dialog.from = 2;
    dialog.outputFile = dir.filePath(QStringLiteral("copies.pdf"));
    CountingPages pages;
    Session data;
    PrintService print(data);
    PreviewWindow window(pages, print, Options());
    // Leaves 100 % first, so that the reset checked at the end has something to undo.
    window.changeZoom(false);
    window.tool(QStringLiteral("print"))->trigger();
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(pages.draws, 6); // the load and the redraw after the dialog; printing replays
    ASSERT_EQ(nv::test::PdfPageCount(dialog.outputFile), 4); // pages 2 and 3 (to-page 10000 limited), twice
    const char16_t* expected[] = {u"ページ2", u"ページ2", u"ページ3", u"ページ3"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(
            nv::test::PdfPageText(dialog.outputFile, i + 1).startsWith(QString::fromUtf16(expected[i])));
    }
    EXPECT_EQ(window.zoomText(), QStringLiteral("ズーム 100%"));
    EXPECT_TRUE(window.tool(QStringLiteral("zoom0"))->isEnabled());
    EXPECT_TRUE(window.tool(QStringLiteral("zoom1"))->isEnabled());
}

// The dialog is closed without printing, yet its orientation is taken over: the device turns to
// landscape and the three pages are drawn again for the new paper, 3 + 3 = 6 drawings.
TEST(PreviewWindow, ADialogResultOtherThanPrintOnlyAppliesTheSettings) {
    nv::test::guiApp();
    ScriptedPrintDialog dialog;
    ScopedPrintDialogRunner scoped(&dialog);
    dialog.result = 2;
    dialog.orientation = 2;
    CountingPages pages;
    Session data;
    PrintService print(data);
    PreviewWindow window(pages, print, Options());
    EXPECT_EQ(window.device().Orientation, 0);
    window.printDocument();
    EXPECT_EQ(window.device().Orientation, 1);
    ASSERT_NE(window.recordedPage(1), nullptr);
    // A recording keeps the page it was made for, so its width and height show that the redraw
    // used the new orientation and not just that the device changed.
    const TargetPage& page = window.recordedPage(1)->page;
    EXPECT_GT(page.PageWidth, page.PageHeight);
    EXPECT_EQ(pages.draws, 6);
}

TEST(PreviewWindow, PdfHasTheTextsWhereTheyWereDrawnAndIsSearchable) {
    nv::test::guiApp();
    if (!nv::test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preview.pdf"));
    CountingPages pages;
    Session data;
    PrintService print(data);
    PreviewWindow window(pages, print, Options());
    ASSERT_TRUE(window.savePdf(path));
    ASSERT_EQ(nv::test::PdfPageCount(path), 3);
    const auto words = nv::test::PdfWords(path);
    // The line has no spaces, so pdftotext reports it as one word whose box is that of the whole
    // text. Page 1 is asked for because the same line stands on all three pages.
    const auto it = std::find_if(words.begin(), words.end(), [](const auto& w) {
        return w.page == 1 && w.text == QStringLiteral("経営規模等評価結果通知書");
    });
    ASSERT_NE(it, words.end());
    // With 56.7 twips to the millimetre this is 56.7 * 25.4 / 1440 = 1.000125, so 120.5 mm moves
    // by only 0.015 mm, well inside the 0.3 allowed.
    const double scale = TwipsPerMm * 25.4 / TwipsPerInch; // layout millimetres to true ones
    EXPECT_NEAR(it->boxMm.left(), 60 * scale, 0.3);
    EXPECT_NEAR(it->boxMm.top(), 120.5 * scale, 0.3);
    const QSizeF paper = nv::test::PdfPageSizeMm(path, 1);
    // The session has loaded no settings here, and the paper must still come out as upright A4.
    EXPECT_NEAR(paper.width(), 210, 0.5);
    EXPECT_NEAR(paper.height(), 297, 0.5);
}

TEST(PreviewWindow, AnUnwritablePdfIsReportedAndNothingElseChanges) {
    nv::test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scoped(&messages);
    CountingPages pages;
    Session data;
    PrintService print(data);
    PreviewWindow window(pages, print, Options());
    // The folder does not exist, so the file cannot be created. The call must return false, report
    // this once, and leave the three recordings as they were.
    EXPECT_FALSE(window.savePdf(QStringLiteral("/nonexistent-folder/out.pdf")));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(window.recordedPages(), 3);
}

TEST(PreviewWindow, PageSetupRedrawsWithTheNewMarginsAtOneHundredPercent) {
    nv::test::guiApp();
    CountingPages pages;
    Session data;
    data.loadSettings(); // the program's paper, A4
    PrintService print(data);
    PreviewWindow window(pages, print, Options());
    // The margins of an accepted setup are the program's settings, saved at once.
    int saves = 0;
    // Connected after loadSettings, so that only changes made through the window are counted.
    QObject::connect(&data, &Session::settingsChanged, [&saves] { ++saves; });
    // Moves the zoom off 100 % so that the accepted setup has something to reset.
    window.changeZoom(true);
    // The cancelled pass comes first: it must leave the margin at 0 and the drawings at 3, so
    // whatever the second pass finds changed is due to the accepted dialog.
    for (const bool ok : {false, true}) {
        // Answers the dialog once it is shown (the command lets pending events run first).
        QTimer answer;
        answer.setInterval(10);
        // The tool's trigger() does not return until the dialog is closed, so the answer has to
        // come from the dialog's own event loop. The timer ticks every 10 ms and does nothing
        // until the page setup dialog is the active modal widget.
        QObject::connect(&answer, &QTimer::timeout, [&answer, ok] {
            auto* dialog = qobject_cast<PageSetupDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            // Stopped before the dialog closes, so that no further tick answers it a second time.
            answer.stop();
            // Box 2 is the left margin. The 20 mm typed here are kept in the settings as
            // hundredths, 2000, and on the target page as 20 * TwipsPerMm.
            dialog->marginBox(2)->setText(QStringLiteral("20"));
            dialog->landscapeOption()->setChecked(true);
            ok ? dialog->accept() : dialog->reject();
        });
        answer.start();
        window.tool(QStringLiteral("pageset"))->trigger();
        answer.stop();
        EXPECT_EQ(data.settings().PrintMargins.MarginLeft, ok ? 2000 : 0);
        EXPECT_EQ(pages.draws, ok ? 6 : 3); // a cancelled setup changes nothing
    }
    EXPECT_EQ(saves, 1);
    EXPECT_NEAR(window.targetPage().MarginLeft, 20 * TwipsPerMm, 1e-9);
    EXPECT_GT(window.targetPage().PageWidth, window.targetPage().PageHeight);
    EXPECT_EQ(window.zoomText(), QStringLiteral("ズーム 100%"));
    EXPECT_TRUE(window.tool(QStringLiteral("zoom0"))->isEnabled());
}

// The page source declares the optional tools; the fixed ones stand in every preview, in one order.
// Every tool of the preview has its key, told in its tip; Ctrl+P prints, Esc closes.
TEST_F(PreviewPrintTest, EveryToolHasItsKey) {
    Session data;
    PrintService print(data);
    PreviewTools everything;
    everything.pageMoves = true;
    everything.printOptions = true;
    // A source with kinds, because the print options tool is left out for a plain one even when it
    // is declared.
    DeclaringKinds pages{everything};
    // On the heap because the window deletes itself on closing. The QPointer turns null at that
    // moment, which is how the test sees that Esc has worked.
    auto* window = new PreviewWindow(pages, print, Options());
    window->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<PreviewWindow> shown(window);
    window->show();
    // The shortcuts answer only in an active window, so the key clicks below have to wait for
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QSet<QKeySequence> keys;
    for (const QAction* action : window->findChild<QToolBar*>()->actions()) {
        // The rows box has no object name and no key, so it is passed over along with the
        // separators.
        if (action->isSeparator() || action->objectName().isEmpty())
            continue;
        SCOPED_TRACE(action->objectName().toStdString());
        const QKeySequence key = action->shortcut();
        EXPECT_FALSE(key.isEmpty());
        EXPECT_FALSE(keys.contains(key)) << "a second tool on " << key.toString().toStdString();
        keys.insert(key);
        EXPECT_TRUE(action->toolTip().endsWith(u"(%1)"_s.arg(key.toString(QKeySequence::NativeText))))
            << action->toolTip().toStdString();
    }
    EXPECT_EQ(window->tool(u"print"_s)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    dialog.result = 0; // the print dialog cancelled
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    // A cancelled dialog is counted as well, which is enough to show that the key reached the
    // print command without printing anything.
    EXPECT_EQ(dialog.shown, 1);
    QTest::keyClick(window, Qt::Key_Escape);
    // The window is deleted from the event loop and not within the key click, so events have to
    // run until the pointer is null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }));
    // Removes the window if Esc did not close it; otherwise the pointer is null and the delete
    // does nothing.
    delete shown.data();
}

TEST(PreviewWindow, TheSourceDeclaresItsOptionalTools) {
    nv::test::guiApp();
    Session data;
    // Twenty rows for kind 7, set before any window opens: the 60 lines of the reports then make 3
    // pages, and their rows boxes must show 20.
    SimPrintSetting rows = data.settings().AppOptions.SimPrint[7];
    rows.SimRow = 20;
    data.setSimPrint(7, rows);
    PrintService print(data);
    PreviewTools everything;
    everything.pdf = false;
    everything.pageMoves = true;
    everything.printOptions = true;
    everything.rowsPerPage = true;
    everything.zoomLabel = u"ズーム"_s;
    PreviewTools rowsOnly;
    rowsOnly.rowsPerPage = true;
    DeclaringPages plain{PreviewTools{}};
    DeclaringPages pagedPlain{everything}; // no kinds: no options, no rows box
    DeclaringKinds report{everything};
    DeclaringKinds continuousReport{rowsOnly};
    struct Case {
        const char* name;
        PageSource& source;
        QStringList tools;
        int recorded; // pages recorded at opening
        QString pageText;
        QString zoomText;
    };
    // With page moves only the page in view is recorded at opening, and the page text appears;
    // without them all three pages are recorded and that text is empty. "paged plain" and "report"
    // declare the same tools, so the missing "opt" and "rows" in the first come from its having no
    // kinds. A zoom label of the source's own is followed by the percentage with no space.
    const Case cases[] = {
        {"plain", plain, u"print pdf pageset | zoom0 zoom1 | door"_s.split(u' '), 3, u""_s, u"ズーム 100%"_s},
        {"paged plain", pagedPlain,
         u"print pageset | page0 page1 page2 page3 | zoom0 zoom1 | door"_s.split(u' '), 1, u"1/3ページ"_s,
         u"ズーム100%"_s},
        {"report", report,
         u"print pageset | opt | page0 page1 page2 page3 | zoom0 zoom1 | door rows"_s.split(u' '), 1,
         u"1/3ページ"_s, u"ズーム100%"_s},
        {"continuous report", continuousReport, u"print pdf pageset | zoom0 zoom1 | door rows"_s.split(u' '),
         3, u""_s, u"ズーム 100%"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewWindow window(c.source, print, Options());
        EXPECT_EQ(ToolBarOf(window), c.tools);
        EXPECT_EQ(window.recordedPages(), c.recorded);
        EXPECT_EQ(window.pageText(), c.pageText);
        EXPECT_EQ(window.zoomText(), c.zoomText);
        EXPECT_EQ(window.rowsBox() != nullptr, c.tools.contains(u"rows"_s));
        if (window.rowsBox() != nullptr) {
            EXPECT_EQ(window.rowsBox()->currentText(), u"20"_s);
        }
    }
    // The rows box of a report shown whole: its kind's rows, every page laid out again.
    PreviewWindow window(continuousReport, print, Options());
    // Ten rows a page make 59 / 10 + 1 = 6 pages. The new number has to reach the session, then
    // the report through takeSettings, and then the recordings, so each of them is checked.
    window.applyRows(u"10"_s);
    EXPECT_EQ(data.settings().AppOptions.SimPrint[7].SimRow, 10);
    EXPECT_EQ(window.mintMaxPage(), 6);
    EXPECT_EQ(window.recordedPages(), 6);
    EXPECT_EQ(window.rowsBox()->currentText(), u"10"_s);
}

// One page at a time prints every page, the ones never shown drawn for the job, in order.
TEST_F(PreviewPrintTest, OnePageAtATimePrintsThePagesNotYetShown) {
    dialog.outputFile = dir.filePath(u"paged.pdf"_s);
    CountingPages counting;
    // CountingPages is final and declares no page moves, so this wrapper adds them and passes the
    // rest on; the drawings are still counted in the wrapped source.
    class Paged final : public PageSource {
    public:
        explicit Paged(CountingPages& pages) : m_pages(pages) {}
        int pageCount() const override { return m_pages.pageCount(); }
        void drawPage(PrintCanvas& canvas, int page) override { m_pages.drawPage(canvas, page); }
        PreviewTools previewTools() const override {
            PreviewTools tools;
            tools.pageMoves = true;
            return tools;
        }

    private:
        CountingPages& m_pages;
    } pages(counting);
    Session data;
    PrintService print(data);
    PreviewWindow window(pages, print, Options());
    // Page 1 was recorded at opening and page 3 is recorded by this move, which leaves page 2
    // never shown when the job starts.
    window.movePage(3);
    EXPECT_EQ(window.recordedPages(), 2);
    EXPECT_TRUE(window.printDocument());
    EXPECT_EQ(window.currentPage(), 1); // the print answer shows page 1 as it is printed
    ASSERT_EQ(nv::test::PdfPageCount(dialog.outputFile), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_TRUE(nv::test::PdfPageText(dialog.outputFile, page).startsWith(u"ページ%1"_s.arg(page)));
    }
    // Page 3, in view while the job runs, replayed; pages 1 and 2 drawn for the job; page 1
    // recorded once more to be shown after it.
    EXPECT_EQ(window.recordedPages(), 2);
    // Two of these came before printing, for pages 1 and 3. Three are the ones told above, and the
    // last is the redraw that follows the print dialog.
    EXPECT_EQ(counting.draws, 6);
}
