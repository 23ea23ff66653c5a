// The whole full-automatic report carries the figures of the run's own base, whichever result row
// the user has put onto the data: the report opened by the main window's preview command prints,
// page for page, the same document with a row of any code on the data, and closing it puts that
// row back; the P it prints on the financial codes' pages is that of the trade chosen in 申請業種.

#include "app/composed_program_test.h"
#include "automatic/core/omakase_driver.h"
#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/main/command_router.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_commands.h"
#include "frame/print/print_document.h"
#include "frame/print/recording_text.h"
#include "reports/print/omakase_report_source.h"
#include "reports/windows/sim_report_windows.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace nv;
using namespace Qt::StringLiterals;

namespace omakase_report_data_test {

class OmakaseReportDataTest : public test::ComposedProgramTest {
protected:
    OmakaseReportDataTest() {
        windows = main->findChild<OmakaseWindows*>();
        reports = main->findChild<SimReportWindows*>();
        before = session.work();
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
        for (const QString& code : {u"k0001"_s, u"t0001"_s, u"s0001"_s, u"s1001"_s, u"g0001"_s, u"d0001"_s})
            runs.push_back(RunSubSimCode(session.model(), session.simulation(), code,
                                         session.settings().AppOptions, trades));
        if (window != nullptr)
            window->setRuns(runs, {u"0"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s});
    }
    ~OmakaseReportDataTest() override {
        if (reports->preview() != nullptr)
            delete reports->preview();
        if (windows->resultWindow() != nullptr)
            windows->resultWindow()->closeWindow();
        QApplication::processEvents();
    }

    // The main window's preview command with the result window active, the whole report chosen;
    // every page of the report as recorded text.
    std::vector<QStringList> wholeReport() {
        auto* timer = new QTimer(main.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer] {
            auto* dialog = qobject_cast<SelectPrintMethodDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            timer->stop();
            timer->deleteLater();
            dialog->allOption()->setChecked(true);
            dialog->accept();
        });
        timer->start();
        main->router().dispatch(u"IDM_PREVIEW"_s);
        std::vector<QStringList> pages;
        PreviewWindow* preview = reports->preview();
        if (preview == nullptr || dynamic_cast<OmakaseReportSource*>(&preview->source()) == nullptr)
            return pages;
        codes.clear();
        for (const OmakasePageItem& item :
             dynamic_cast<OmakaseReportSource&>(preview->source()).report().pages())
            codes.push_back(item.code);
        for (int page = 1; page <= preview->mintMaxPage(); ++page)
            pages.push_back(RecordedPageLines(
                RecordSourcePage(preview->source(), page, MarginsFromHundredthsMm(1270, 1270, 1270, 1270))));
        return pages;
    }
    void closeReport() {
        ASSERT_NE(reports->preview(), nullptr);
        reports->preview()->tool(u"door"_s)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([&] { return reports->preview() == nullptr; }, 3000));
    }

    OmakaseWindows* windows = nullptr;
    SimReportWindows* reports = nullptr;
    OmakaseResultWindow* window = nullptr;
    std::vector<OmakaseCodeRun> runs;
    WorkingData before;         // the data the run started from
    std::vector<QString> codes; // the code of each page of the last report
};

TEST_F(OmakaseReportDataTest, TheReportPrintsTheRunsBaseWhicheverRowIsOnTheData) {
    ASSERT_NE(window, nullptr);
    // The window opens with its first code's first case on the data.
    const WorkingData opened = session.work();
    const std::vector<QStringList> first = wholeReport();
    ASSERT_GE(first.size(), runs.size()) << "every code has its pages";
    closeReport();
    EXPECT_TRUE(session.work() == opened) << "the first case is back on the data";

    // Each financial code's row in turn on the data, as the user's selection of it puts it.
    for (int code = 1; code < static_cast<int>(runs.size()); ++code) {
        SCOPED_TRACE(runs[static_cast<std::size_t>(code)].code.toStdString());
        window->codeList()->setCurrentRow(code);
        window->selectGridRow(3);
        ASSERT_TRUE(session.isPreviewing());
        const WorkingData applied = session.work();
        ASSERT_FALSE(applied == before) << "the row changes the data";
        ASSERT_FALSE(applied == opened);
        const std::vector<QStringList> withRow = wholeReport();
        ASSERT_EQ(withRow.size(), first.size());
        for (std::size_t page = 0; page < withRow.size(); ++page) {
            if (withRow[page] == first[page])
                continue;
            // The first line that differs, to be read.
            const QStringList& a = withRow[page];
            const QStringList& b = first[page];
            qsizetype line = 0;
            while (line < std::min(a.size(), b.size()) && a[line] == b[line])
                ++line;
            ADD_FAILURE() << "page " << page + 1 << " differs at line " << line + 1 << ": "
                          << a.value(line).toStdString() << " instead of " << b.value(line).toStdString();
            break;
        }
        closeReport();
        EXPECT_EQ(window->selectedGridRow(), 3);
        EXPECT_TRUE(session.work() == applied) << "the row is back on the data";
    }
}

// Another trade chosen in 申請業種 before the report opens changes the P (and grade) of every
// financial code's page; the completed-amount pages, which print each trade's own P, stay.
TEST_F(OmakaseReportDataTest, TheChosenTradesPIsPrintedOnEveryFinancialPage) {
    ASSERT_NE(window, nullptr);
    QComboBox* trades = window->tradeList();
    ASSERT_GE(trades->count(), 2) << "the sample applies for two trades at least";
    const std::vector<QStringList> first = wholeReport();
    const std::vector<QString> firstCodes = codes;
    closeReport();
    ASSERT_FALSE(HasFatalFailure());
    trades->setFocus();
    const int chosen = trades->currentIndex();
    QTest::keyClick(trades, chosen + 1 < trades->count() ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_NE(trades->currentIndex(), chosen);
    const std::vector<QStringList> other = wholeReport();
    ASSERT_EQ(other.size(), first.size());
    ASSERT_EQ(codes, firstCodes);
    int changed = 0;
    for (std::size_t page = 0; page < other.size(); ++page) {
        SCOPED_TRACE(codes[page].toStdString());
        if (codes[page].startsWith(u'k')) {
            EXPECT_TRUE(other[page] == first[page]) << "the completed-amount page " << page + 1 << " stays";
            continue;
        }
        // More than the heading of the P column, which names the trade: its figures too.
        qsizetype differing = std::abs(other[page].size() - first[page].size());
        for (qsizetype line = 0; line < std::min(other[page].size(), first[page].size()); ++line)
            differing += other[page][line] != first[page][line] ? 1 : 0;
        if (differing >= 2)
            ++changed;
        else
            ADD_FAILURE() << "page " << page + 1 << " prints the P of the trade chosen before";
    }
    EXPECT_GT(changed, 5);
    closeReport();
}

} // namespace omakase_report_data_test
