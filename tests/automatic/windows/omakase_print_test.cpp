// The full-automatic result window's print commands, offscreen: the print-method question and its
// three answers, the whole report's preview (its page list, a change of rows that counts it again,
// a close that puts the selected row back) and the report of the selected code alone.
#include "app/composed_program_test.h"
#include "automatic/core/omakase_driver.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/main/command_router.h"
#include "frame/main/tool_registry.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_commands.h"
#include "frame/print/print_dialog.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/print/omakase_report_source.h"
#include "reports/print/sim_report_source.h"
#include "reports/windows/sim_report_windows.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

enum class Method { All, Selected, Cancel };

bool FindText(const ReportPage& page, const QString& text) {
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const ReportText& t) { return t.text == text; });
}

class OmakasePrintTest : public test::ComposedProgramTest {
protected:
    OmakasePrintTest() {
        windows = main->findChild<OmakaseWindows*>();
        reports = main->findChild<SimReportWindows*>();
        // A short run opens the result window; its list is then set to codes of every kind.
        QTimer::singleShot(0, main.get(), [] {
            if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget()))
                dialog->runChecked();
        });
        main->router().dispatch(u"IDM_OMAKASE_X3"_s);
        window = windows->resultWindow();
        EXPECT_NE(window, nullptr);
        std::vector<std::int16_t> trades = AppliedTradeCodes(session.data());
        if (trades.size() > 5)
            trades.resize(5);
        for (const QString& code : {u"k0001"_s, u"t0001"_s, u"s0001"_s, u"g0001"_s, u"d0001"_s})
            runs.push_back(RunSubSimCode(session.model(), session.simulation(), code,
                                         session.settings().AppOptions, trades));
        if (window != nullptr)
            window->setRuns(runs, {u"0"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s});
    }
    ~OmakasePrintTest() override {
        if (reports->preview() != nullptr)
            delete reports->preview();
        if (windows->resultWindow() != nullptr)
            windows->resultWindow()->closeWindow();
        QApplication::processEvents();
    }

    // Answers the print-method question once it shows; `offered` gets whether it offered the
    // whole report.
    void answerWith(Method method, bool* offered = nullptr) {
        auto* timer = new QTimer(main.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, method, offered] {
            auto* dialog = qobject_cast<SelectPrintMethodDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            timer->stop();
            timer->deleteLater();
            if (offered != nullptr)
                *offered = dialog->allOption()->isChecked();
            if (method == Method::Cancel) {
                dialog->reject();
                return;
            }
            (method == Method::All ? dialog->allOption() : dialog->selectedOption())->setChecked(true);
            dialog->accept();
        });
        timer->start();
    }

    void setRows(int kind, std::int32_t rows) {
        SimPrintSetting setting = session.settings().AppOptions.SimPrint[static_cast<std::size_t>(kind)];
        setting.SimRow = rows;
        session.setSimPrint(kind, setting);
    }

    // A few cases a page, so that the codes have several pages each.
    void smallPages() {
        setRows(0, 20);
        setRows(1, 10);
        setRows(2, 10);
        setRows(4, 10);
        setRows(10, 10);
    }

    // The pages a code's grid needs at the kind's rows per page, counted from the grid itself.
    std::int32_t expectedPages(const OmakaseCodeRun& run) const {
        if (!run.grid)
            return 0;
        const int kind = OmakaseKindOfCode(run.code);
        const std::int32_t cases = run.grid->rows - (kind == 0 ? 3 : 2);
        const std::int32_t rows =
            session.settings().AppOptions.SimPrint[static_cast<std::size_t>(kind)].SimRow;
        return std::max(1, (cases + rows - 1) / rows);
    }
    std::int32_t expectedWhole() const {
        std::int32_t pages = 0;
        for (const OmakaseCodeRun& run : runs)
            pages += expectedPages(run);
        return pages;
    }

    // The report the open preview shows.
    SimPreviewSource& shownSource() const {
        return dynamic_cast<SimPreviewSource&>(reports->preview()->source());
    }

    OmakaseReport* shownReport() const {
        auto* source = dynamic_cast<OmakaseReportSource*>(&reports->preview()->source());
        return source == nullptr ? nullptr : &source->report();
    }

    OmakaseWindows* windows = nullptr;
    SimReportWindows* reports = nullptr;
    OmakaseResultWindow* window = nullptr;
    std::vector<OmakaseCodeRun> runs;
};

TEST_F(OmakasePrintTest, TheQuestionsAnswersOpenTheWholeReportTheSelectedOneOrNothing) {
    ASSERT_NE(window, nullptr);
    for (const OmakaseCodeRun& run : runs)
        ASSERT_TRUE(run.grid.has_value()) << run.code.toStdString();
    window->codeList()->setCurrentRow(1); // t0001
    struct Case {
        Method method;
        bool offeredAll; // the option selected when the question opens
        bool preview;
        bool whole;
    };
    // A choice is offered again as made; after a cancel the whole report is offered again.
    const Case cases[] = {{Method::Selected, true, true, false},
                          {Method::All, false, true, true},
                          {Method::Cancel, true, false, false},
                          {Method::Selected, true, true, false}};
    for (const Case& c : cases) {
        bool offered = !c.offeredAll;
        answerWith(c.method, &offered);
        main->router().dispatch(u"IDM_PREVIEW"_s);
        EXPECT_EQ(offered, c.offeredAll);
        PreviewWindow* preview = reports->preview();
        ASSERT_EQ(preview != nullptr, c.preview);
        EXPECT_EQ(window->printAllSims(), c.whole);
        if (preview == nullptr)
            continue;
        EXPECT_EQ(shownSource().wholeDocument(), c.whole);
        preview->close();
        QApplication::processEvents();
        EXPECT_EQ(reports->preview(), nullptr);
        EXPECT_FALSE(window->printAllSims());
    }
}

TEST_F(OmakasePrintTest, TheWholeReportListsEveryCodesPagesCountsThemAgainForNewRowsAndPutsTheRowBack) {
    ASSERT_NE(window, nullptr);
    smallPages();
    // A selected row is on the data while the result window shows it.
    window->codeList()->setCurrentRow(1);
    window->selectGridRow(3);
    ASSERT_TRUE(session.isPreviewing());
    const WorkingData selected = session.work();

    answerWith(Method::All);
    window->preview();
    PreviewWindow* preview = reports->preview();
    ASSERT_NE(preview, nullptr);
    OmakaseReport* report = shownReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->pageCount(), expectedWhole());
    EXPECT_EQ(preview->mintMaxPage(), expectedWhole());
    EXPECT_EQ(preview->recordedPages(), 1); // only the page shown is laid out
    // The tax headings name the retained-earnings tax as the open data has it.
    ASSERT_NE(session.model().ZeigakuSheet.RyuhoKazei, 0) << "the sample pays the retained-earnings tax";
    EXPECT_TRUE(report->context().retainedTax);
    // The list begins with the completed amount: every page landscape, its rows in the box.
    EXPECT_TRUE(shownSource().landscape());
    EXPECT_EQ(preview->rowsBox()->currentText(), u"20"_s);
    // Every code's pages in list order, each numbered from 1.
    std::size_t item = 0;
    for (const OmakaseCodeRun& run : runs) {
        for (std::int32_t p = 1; p <= expectedPages(run); ++p, ++item) {
            ASSERT_LT(item, report->pages().size());
            EXPECT_EQ(report->pages()[item].sKey, run.code + QString::number(p));
            EXPECT_EQ(report->pages()[item].page, p);
        }
    }

    // On the last page (debt forgiveness) the box shows that kind's rows; new rows there count
    // every page again, and fewer pages than the one shown bring the new last one into view.
    preview->movePage(3);
    ASSERT_EQ(report->kindOfPage(preview->currentPage()), 10);
    EXPECT_EQ(preview->rowsBox()->currentText(), u"10"_s);
    for (const QString& rows : {u"5"_s, u"200"_s}) {
        const std::int32_t before = preview->currentPage();
        preview->applyRows(rows);
        EXPECT_EQ(session.settings().AppOptions.SimPrint[10].SimRow, rows.toInt());
        EXPECT_EQ(session.settings().AppOptions.SimPrint[1].SimRow, 10); // the other kinds keep theirs
        EXPECT_EQ(preview->mintMaxPage(), expectedWhole());
        EXPECT_EQ(report->pageCount(), expectedWhole());
        EXPECT_EQ(preview->currentPage(), std::min(before, expectedWhole()));
        EXPECT_EQ(preview->rowsBox()->currentText(), rows);
        EXPECT_EQ(preview->pageText(), u"%1/%2ページ"_s.arg(preview->currentPage()).arg(expectedWhole()));
    }
    preview->movePage(0);
    EXPECT_EQ(preview->rowsBox()->currentText(), u"20"_s);

    // The page setup keeps the zoom of the whole report.
    preview->changeZoom(true);
    QTimer::singleShot(0, main.get(), [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    preview->pageSetup();
    EXPECT_EQ(preview->zoomText(), u"ズーム120%"_s);

    // Closing puts the selected row back onto the data, which the report worked without.
    EXPECT_FALSE(session.isPreviewing());
    EXPECT_TRUE(window->printAllSims());
    preview->close();
    QApplication::processEvents();
    EXPECT_FALSE(window->printAllSims());
    EXPECT_EQ(window->selectedGridRow(), 3);
    EXPECT_TRUE(session.isPreviewing());
    EXPECT_TRUE(session.work() == selected);
}

TEST_F(OmakasePrintTest, TheSelectedReportIsThatCodesOwnReportInItsKindsOrientation) {
    ASSERT_NE(window, nullptr);
    smallPages();
    struct Case {
        int row;
        int kind;
    };
    // Every kind prints as its single simulation's report: the balance sheet from the code's grid,
    // the completed amount, the depreciation and the debt forgiveness from the records of the
    // code's run.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 4}, Case{4, 10}}) {
        const OmakaseCodeRun& run = runs[static_cast<std::size_t>(c.row)];
        SCOPED_TRACE(run.code.toStdString());
        window->codeList()->setCurrentRow(c.row);
        answerWith(Method::Selected);
        window->preview();
        ASSERT_NE(reports->preview(), nullptr);
        SimPreviewSource& source = shownSource();
        EXPECT_EQ(source.pageCount(), expectedPages(run));
        auto* single = dynamic_cast<SimReportSource*>(&source);
        ASSERT_NE(single, nullptr);
        ASSERT_NE(single->layout(), nullptr);
        EXPECT_EQ(single->layout()->kind(), c.kind);
        EXPECT_EQ(source.kindOfPage(1), c.kind);
        EXPECT_EQ(source.landscape(),
                  session.settings().AppOptions.SimPrint[static_cast<std::size_t>(c.kind)].SimOrient == 1);
        EXPECT_EQ(
            reports->preview()->rowsBox()->currentText(),
            QString::number(session.settings().AppOptions.SimPrint[static_cast<std::size_t>(c.kind)].SimRow));
        ReportPage page;
        single->layout()->layoutPage(page, 1, single->context());
        if (c.kind == 10) {
            // The single simulation's heading names the retained-earnings tax.
            EXPECT_TRUE(FindText(page, u"(留保金課税あり)"_s) || FindText(page, u"(留保金課税なし)"_s));
        }
        if (c.kind >= 4) {
            // The P of the first case is the one the result window lists for its trade.
            EXPECT_TRUE(FindText(page, window->shownGrid().text(2, 2)))
                << window->shownGrid().text(2, 2).toStdString();
        }
        reports->preview()->close();
        QApplication::processEvents();
    }
}

class ScriptedPrintDialog final : public PrintDialogRunner {
public:
    std::int32_t show(QWidget*, std::int32_t, PrintDialogState& state) override {
        offeredTo = state.ToPage;
        return 0; // cancelled: nothing printed
    }
    std::int32_t offeredTo = 0;
};

// Printing goes through the preview: with the full-automatic result active the direct print is
// off and its command asks nothing and prints nothing; the preview of the chosen report offers that
// report's pages to its print dialog, and closing it puts the selected row back.
TEST_F(OmakasePrintTest, PrintGoesThroughThePreviewOfTheChosenReport) {
    ASSERT_NE(window, nullptr);
    smallPages();
    window->codeList()->setCurrentRow(1);
    window->selectGridRow(2);
    const WorkingData selected = session.work();

    EXPECT_FALSE(main->tools().action(u"IDM_PRINT"_s)->isEnabled());
    {
        ScriptedPrintDialog dialog;
        ScopedPrintDialogRunner scoped(&dialog);
        // Should the question show, it is cancelled and remembered.
        bool asked = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&asked] {
            if (auto* question = qobject_cast<SelectPrintMethodDialog*>(QApplication::activeModalWidget())) {
                asked = true;
                question->reject();
            }
        });
        watch.start();
        main->router().dispatch(u"IDM_PRINT"_s);
        QApplication::processEvents();
        EXPECT_FALSE(asked);
        EXPECT_EQ(dialog.offeredTo, 0);
    }

    struct Case {
        Method method;
        std::int32_t pages;
    };
    for (const Case& c :
         {Case{Method::All, expectedWhole()}, Case{Method::Selected, expectedPages(runs[1])}}) {
        ScriptedPrintDialog dialog;
        ScopedPrintDialogRunner scoped(&dialog);
        answerWith(c.method);
        main->router().dispatch(u"IDM_PREVIEW"_s);
        ASSERT_NE(reports->preview(), nullptr);
        EXPECT_FALSE(reports->preview()->printDocument()); // the dialog is cancelled
        EXPECT_EQ(dialog.offeredTo, c.pages);
        reports->preview()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(reports->preview(), nullptr);
        EXPECT_FALSE(window->printAllSims());
        EXPECT_TRUE(session.work() == selected);
    }
}

} // namespace
