// The full-automatic report on paper, as a reader reads it: the ink of every text clear of every
// table rule the page draws, and every word of the PDF (pdftotext's boxes) a little away from the
// upright rules of its cell.  Every layout of the report (completed amount, balance sheet,
// profit and loss, depreciation, debt forgiveness), at 10, 20 and 50 rows a page, on both papers.

#include "automatic/core/omakase_result_file.h"
#include "frame/print/pdf_text.h"
#include "frame/print/print_commands.h"
#include "frame/print/print_document.h"
#include "frame/print/print_job.h"
#include "frame/print/recording_text.h"
#include "reports/print/omakase_preview_sources.h"
#include "reports/print/omakase_report_source.h"
#include "reports/print/printed_cells_fixture.h"
#include "reports/samples/report_samples.h"
#include "support/printed_layout_check.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// How far a word keeps from the upright rules of its cell (mm): its box is the glyphs' advance,
// which already holds a little space either side.
constexpr double OmakasePaperUprightClear = 0.15;
// How far the ink of a text keeps from every rule (mm).
constexpr double OmakasePaperInkClear = 0.05;

TargetPage OmakasePaperMargins() {
    return MarginsFromHundredthsMm(1270, 1270, 1270, 1270);
}

// The rules of a recorded page in millimetres from the paper's corner.
std::vector<QLineF> RulesInMm(const std::vector<RecordedItem>& items) {
    std::vector<QLineF> rules;
    for (const test::PrintedRule& rule : test::PrintedRules(items))
        rules.emplace_back(rule.line.p1() / TwipsPerMm, rule.line.p2() / TwipsPerMm);
    return rules;
}

// The words of `words` on page `page` nearer an upright rule beside them than
// `OmakasePaperUprightClear`, as the PDF sets them (a word's box is its advance, from the
// character before it to the next).
QStringList WordsAtUprights(const std::vector<test::PdfWord>& words, int page,
                            const std::vector<QLineF>& rules) {
    QStringList faults;
    for (const test::PdfWord& w : words) {
        if (w.page != page)
            continue;
        const QRectF& b = w.boxMm;
        for (const QLineF& l : rules) {
            if (std::abs(l.dx()) >= 0.01 || std::min(l.y1(), l.y2()) >= b.center().y() ||
                std::max(l.y1(), l.y2()) <= b.center().y())
                continue;
            if (l.x1() > b.left() - OmakasePaperUprightClear && l.x1() < b.right() + OmakasePaperUprightClear)
                faults << u"\"%1\" (%2 to %3 mm) at the upright rule at %4 mm"_s.arg(w.text)
                              .arg(b.left(), 0, 'f', 2)
                              .arg(b.right(), 0, 'f', 2)
                              .arg(l.x1(), 0, 'f', 2);
        }
    }
    return faults;
}

using test::PrintedCells;

TEST_F(PrintedCells, EveryFullAutomaticWordStaysClearOfTheRulesOnPaper) {
    if (!test::HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir folder;
    test::ReportSamples samples;
    QString why;
    ASSERT_TRUE(test::BuildReportSamples(samples, folder.path(), &why)) << why.toStdString();
    int pagesRead = 0;
    std::map<QString, int> kindsRead;
    // Up to the 50 rows a reader prints a long run on: at 100 a page is fitted to a third of its
    // size, where the figures at their column's one size fill their rows.
    for (const std::int32_t rows : {10, 20, 50})
        for (const bool landscape : {false, true}) {
            SCOPED_TRACE(
                u"%1 rows, %2"_s.arg(rows).arg(landscape ? u"landscape"_s : u"portrait"_s).toStdString());
            OmakaseReportRequest request;
            request.codes = samples.omakaseCodes;
            request.context.rows.fill(rows);
            request.context.trade = samples.trade;
            request.context.zeigaku = samples.zeigaku;
            request.context.kojidakaRatioMode = samples.kojidakaRatioMode;
            const QString from = folder.path();
            request.loader = [from](const QString& code) { return LoadOmakaseResultFile(code, from).grid; };
            auto whole = MakeOmakaseWholeSource(request);
            auto* document = dynamic_cast<OmakaseReportSource*>(whole.get());
            ASSERT_NE(document, nullptr);
            document->setLandscape(landscape);
            // The first page of every code and the page each code ends on.
            const std::vector<OmakasePageItem>& items = document->report().pages();
            std::vector<int> pages;
            for (std::size_t n = 0; n < items.size(); ++n)
                if (items[n].page == 1 || n + 1 == items.size() || items[n + 1].page == 1)
                    pages.push_back(static_cast<int>(n) + 1);
            const QString pdf = folder.filePath(u"omakase-%1-%2.pdf"_s.arg(rows).arg(landscape));
            {
                auto writer = MakePdfWriter(pdf, PageSizeOfCode(PaperCode::A4), SimResultDocumentName);
                PagedDeviceDocument paper(*writer, OmakasePaperMargins());
                test::NoPrintProgress progress;
                ASSERT_EQ(
                    RunPrintJob(*document, paper, PrintRangeData{1, document->pageCount(), 1, 1}, progress)
                        .outcome,
                    PrintJobOutcome::Printed);
            }
            const std::vector<test::PdfWord> words = test::PdfWords(pdf);
            for (const int page : pages) {
                const QString code = items[static_cast<std::size_t>(page - 1)].code;
                SCOPED_TRACE(u"code %1, page %2"_s.arg(code).arg(page).toStdString());
                const std::vector<RecordedItem> recorded =
                    RecordSourcePage(*document, page, OmakasePaperMargins());
                // The ink of every text clear of every rule, as the page is drawn.
                const TargetPage paper = Oriented(OmakasePaperMargins(), document->orientation(page));
                const test::PrintedLayout layout = test::CheckPrintedLayout(
                    recorded, QSizeF(paper.PageWidth, paper.PageHeight), OmakasePaperInkClear * TwipsPerMm);
                EXPECT_TRUE(layout.clean()) << layout.faults().left(1500).toStdString();
                // And each word as the PDF sets it, away from the uprights of its cell.
                const QStringList faults = WordsAtUprights(words, page, RulesInMm(recorded));
                EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 12).join(u"; "_s).toStdString();
                ++pagesRead;
                ++kindsRead[code.left(1)];
            }
        }
    EXPECT_GE(kindsRead.size(), 5U) << "every layout of the report";
    EXPECT_GT(pagesRead, 30);
}

} // namespace
} // namespace nv
