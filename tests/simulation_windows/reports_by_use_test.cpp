// Every simulation report printed as the user prints it: the simulation run in its input window,
// its result window's Preview command, the preview's 印刷 answered into a PDF.  The printed page
// carries the figures the window shows: the unchanged data's row beside its heading (P, taxes,
// items) and the first case's figures; the technical staff's report the Z and values of its
// trades.  One table over every kind of report.

#include "frame/grid/grid_model.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/print/pdf_text.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_dialog.h"
#include "reports/samples/preview_openers.h"
#include "reports/samples/sample_sim_reports.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_result_window.h"
#include "support/pdf_print_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace nv;
using namespace Qt::StringLiterals;

namespace reports_by_use_test {

constexpr int ByUseWaitMs = 5000;

// The figures of a text: digits with their separators and sign, as plain numbers ("+1,000" and
// "1000" are one figure; a triangle is a minus).
QStringList FiguresOf(const QString& text) {
    static const QRegularExpression figure(u"[-−△▲]?[0-9][0-9,]*(\\.[0-9]+)?"_s);
    QStringList figures;
    for (auto it = figure.globalMatch(text); it.hasNext();) {
        QString f = it.next().captured();
        f.remove(u',');
        if (f.front() == u'−' || f.front() == u'△' || f.front() == u'▲')
            f.front() = u'-';
        figures << f;
    }
    return figures;
}

// The figures of `wanted` that `printed` does not show, and, with `extras`, the printed figures
// that stand for no wanted figure.  Each printed figure answers one wanted figure, or a run of
// neighbouring wanted figures that the report prints as one column (their sum).
QStringList Unmatched(const QStringList& wanted, QStringList printed, bool extras) {
    std::vector<bool> answered(static_cast<std::size_t>(wanted.size()), false);
    for (qsizetype i = 0; i < wanted.size(); ++i)
        if (const auto at = std::find(printed.begin(), printed.end(), wanted[i]); at != printed.end()) {
            answered[static_cast<std::size_t>(i)] = true;
            printed.erase(at);
        }
    QStringList unexplained;
    for (const QString& sum : std::as_const(printed)) {
        bool found = false;
        for (qsizetype from = 0; from < wanted.size() && !found; ++from) {
            double total = 0;
            for (qsizetype to = from; to < wanted.size() && !answered[static_cast<std::size_t>(to)]; ++to) {
                total += wanted[to].toDouble();
                if (to > from && QString::number(total, 'f', 0) == sum) {
                    std::fill(answered.begin() + from, answered.begin() + to + 1, true);
                    found = true;
                    break;
                }
            }
        }
        if (!found && extras)
            unexplained << u"printed %1"_s.arg(sum);
    }
    for (qsizetype i = 0; i < wanted.size(); ++i)
        if (!answered[static_cast<std::size_t>(i)])
            unexplained << u"shown %1"_s.arg(wanted[i]);
    return unexplained;
}

// The figures of a grid row, column 0 (the rank or the row's name) left out.
QStringList RowFigures(const GridModel& model, int row) {
    QStringList figures;
    for (int column = 1; column < model.columnCount(); ++column)
        figures << FiguresOf(model.cellText(row, column));
    return figures;
}

// The words of a page on the line of the word `heading` (its first), in reading order.
QString LineOf(const std::vector<test::PdfWord>& words, int page, const QStringList& headings) {
    const auto head = std::find_if(words.begin(), words.end(), [&](const test::PdfWord& w) {
        return w.page == page && headings.contains(w.text);
    });
    if (head == words.end())
        return {};
    QStringList line;
    for (const test::PdfWord& w : words)
        if (w.page == page && std::abs(w.boxMm.center().y() - head->boxMm.center().y()) < 1.5)
            line << w.text;
    return line.join(u' ');
}

// The headings of the unchanged data's row, in the window and on paper.
const QStringList& CurrentHeadings() {
    static const QStringList headings{u"現在値"_s, u"現在"_s};
    return headings;
}

// The employee-count report lists the cases alone: its result window's current row has no line
// on paper.
const QList<std::int32_t> NoCurrentRowOnPaper{SimKinds::Syokuin};

class SimulationReportsByUse : public test::EveryChildWindow {
protected:
    // Page 1 of the report the Preview command of the active result window shows, printed by the
    // preview's 印刷 into `pdf`; the preview is closed again by 閉じる.
    bool printFromPreview(const QString& pdf) {
        QAction* previewTool = main->tools().action(u"IDM_PREVIEW"_s);
        if (previewTool == nullptr || !previewTool->isEnabled())
            return false;
        previewTool->trigger();
        PreviewWindow* preview = test::PreviewOnScreen();
        if (preview == nullptr || !QTest::qWaitForWindowExposed(preview, ByUseWaitMs))
            return false;
        test::OnePagePdfPrintDialog dialog;
        dialog.outputFile = pdf;
        {
            ScopedPrintDialogRunner scoped(&dialog);
            preview->tool(u"print"_s)->trigger();
        }
        preview->tool(u"door"_s)->trigger();
        return dialog.shown == 1 &&
               QTest::qWaitFor([] { return test::PreviewOnScreen() == nullptr; }, ByUseWaitMs);
    }
};

TEST_F(SimulationReportsByUse, EveryReportPrintsTheFiguresItsWindowShows) {
    if (!test::HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir folder;
    for (const std::int32_t kind : test::SampleSimReportKinds()) {
        SCOPED_TRACE(kind);
        // What the window shows: the unchanged data's row and the first case's row.
        QStringList current, firstCase;
        if (kind == SimKinds::Gijyutu) {
            GijyutuResultWindow* result = staffResult();
            ASSERT_NE(result, nullptr);
            const GridModel& z = *result->zModel();
            for (int row = z.headingRowCount(); row < z.rowCount(); ++row)
                firstCase << RowFigures(z, row);
        } else {
            SimResultWindow* result = singleResult(kind);
            ASSERT_NE(result, nullptr);
            // The P column of the first trade, where the window offers a choice of trade.
            if (result->tradeList()->count() > 0) {
                emit result->tradeList()->activated(0);
                QApplication::processEvents();
            }
            const GridModel& grid = *result->gridModel();
            // The unchanged data's row is headed 現在値 (現在 with the grades); the cases are
            // ranked from 1.
            int unchanged = 0, first = 0;
            while (unchanged < grid.rowCount() && !CurrentHeadings().contains(grid.cellText(unchanged, 0)))
                ++unchanged;
            while (first < grid.rowCount() && grid.cellText(first, 0) != u"1"_s)
                ++first;
            ASSERT_LT(unchanged, grid.rowCount());
            ASSERT_LT(first, grid.rowCount());
            current = RowFigures(grid, unchanged);
            firstCase = RowFigures(grid, first);
            ASSERT_FALSE(current.isEmpty());
        }
        ASSERT_FALSE(firstCase.isEmpty());

        const QString pdf = folder.filePath(u"report%1.pdf"_s.arg(kind));
        ASSERT_TRUE(printFromPreview(pdf));
        const std::vector<test::PdfWord> words = test::PdfWords(pdf);
        if (!current.isEmpty() && !NoCurrentRowOnPaper.contains(kind)) {
            const QString line = LineOf(words, 1, CurrentHeadings());
            EXPECT_EQ(Unmatched(current, FiguresOf(line), true).join(u' ').toStdString(), "")
                << "window: " << current.join(u' ').toStdString() << "\nprinted: " << line.toStdString();
        }
        EXPECT_EQ(Unmatched(firstCase, FiguresOf(test::PdfPageText(pdf, 1)), false).join(u' ').toStdString(),
                  "")
            << "window: " << firstCase.join(u' ').toStdString();
        closeAll();
    }
}

} // namespace reports_by_use_test
