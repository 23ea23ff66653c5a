// What the preview shows is what the printer gets.  Every page source that the one preview window
// shows (the result notice, the table of data changes, each simulation report, the full-automatic
// report) has a page drawn on the screen, as the user sees it, and printed to a PDF through the
// preview's print path; the two pictures must have ink in the same places.  A text, line or bar
// that one of them loses shows as ink on one side only.

#include "frame/print/pdf_text.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_dialog.h"
#include "frame/print/print_service.h"
#include "frame/print/printer_settings.h"
#include "notice/print/notice_print.h"
#include "notice/print/sample_notice.h"
#include "reports/print/omakase_report_source.h"
#include "reports/print/sample_reports_fixture.h"
#include "reports/samples/report_samples.h"
#include "reports/samples/sample_sim_reports.h"
#include "review/windows/change_table_source.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Ink is any pixel clearly darker or more coloured than the paper (a thin grey line on the screen
// is a pixel of light grey).
bool IsInk(QRgb pixel) {
    return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 235;
}

// Which cells of `cell` × `cell` pixels of `image` hold ink, row by row.
struct InkMap {
    int columns = 0;
    int rows = 0;
    std::vector<bool> inked;
    bool at(int column, int row) const {
        return column >= 0 && row >= 0 && column < columns && row < rows &&
               inked[static_cast<std::size_t>(row * columns + column)];
    }
    // Ink in the cell or in one next to it: the two renderings may place an edge a pixel apart.
    bool near(int column, int row) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(column + dx, row + dy))
                    return true;
        return false;
    }
};

// The sheet's edge is left out: the screen draws the sheet's outline there, and nothing of a page
// stands so near the paper's edge.
InkMap InkCells(const QImage& picture, int cell) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    InkMap map;
    map.columns = (image.width() + cell - 1) / cell;
    map.rows = (image.height() + cell - 1) / cell;
    map.inked.assign(static_cast<std::size_t>(map.columns * map.rows), false);
    for (int y = 2; y < image.height() - 2; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 2; x < image.width() - 2; ++x)
            if (IsInk(line[x]))
                map.inked[static_cast<std::size_t>((y / cell) * map.columns + x / cell)] = true;
    }
    return map;
}

// The cells (as millimetres from the page's top-left corner) that hold ink in `one` with none
// in or next to the same cell of `other`, at most a few of them named.
QStringList InkOnlyIn(const InkMap& one, const InkMap& other, double mmPerCell, const QString& side) {
    QStringList out;
    int count = 0;
    for (int row = 0; row < one.rows; ++row)
        for (int column = 0; column < one.columns; ++column)
            if (one.at(column, row) && !other.near(column, row) && count++ < 8)
                out.append(u"%1 at (%2 mm, %3 mm)"_s.arg(side)
                               .arg(column * mmPerCell, 0, 'f', 0)
                               .arg(row * mmPerCell, 0, 'f', 0));
    if (count > 8)
        out.append(u"… %1 cells in all"_s.arg(count));
    return out;
}

// The print dialog answered with page `page` alone, printed to the PDF `path`.
class PrintToPdf final : public PrintDialogRunner {
public:
    std::int32_t show(QWidget*, std::int32_t, PrintDialogState& state) override {
        state.FromPage = page;
        state.ToPage = page;
        state.settings->Copies = 1;
        state.settings->DeviceName = PdfDeviceName;
        state.settings->OutputFile = path;
        return 1;
    }
    int page = 1;
    QString path;
};

// One page source as its opener hands it to the print service, and the pages of it to compare
// (given the preview that shows it).
struct SourceCase {
    QString name;
    std::function<std::shared_ptr<PageSource>()> make;
    std::function<std::vector<int>(PreviewWindow&)> pages;
};

std::vector<int> OnlyFirstPage(PreviewWindow&) {
    return {1};
}

class PreviewScreenTest : public test::SampleReports {
protected:
    void SetUp() override {
        if (!test::HavePdfToText())
            GTEST_SKIP() << "poppler-utils are not installed";
    }
    PrintService print{session};
    PrintToPdf dialog;
    ScopedPrintDialogRunner scopedDialog{&dialog};
};

TEST_F(PreviewScreenTest, EveryPageSourceShowsOnScreenWhatItPrints) {
    std::vector<SourceCase> cases;

    // The result notice: the preview of each of its eight pages.
    const test::SampleNotice notice;
    ASSERT_TRUE(notice.ok);
    const std::shared_ptr<const NoticePrintData> noticeData = notice.data();
    for (int page = 1; page <= 8; ++page)
        cases.push_back({u"notice page %1"_s.arg(page),
                         [noticeData, page] { return MakeNoticePageSource(page, noticeData); },
                         OnlyFirstPage});

    // The table of data changes: its fixed pages and its roster.
    cases.push_back({u"change table"_s, [this] { return std::make_shared<ChangeTableSource>(model, false); },
                     [](PreviewWindow& window) {
                         std::vector<int> pages(static_cast<std::size_t>(window.mintMaxPage()));
                         std::iota(pages.begin(), pages.end(), 1);
                         return pages;
                     }});

    // Each simulation report, its first page.
    for (const std::int32_t kind : test::SampleSimReportKinds())
        cases.push_back({u"report of kind %1"_s.arg(kind),
                         [this, kind]() -> std::shared_ptr<PageSource> {
                             auto report = std::make_shared<test::SampleSimReport>(
                                 test::MakeSampleSimReport(kind, model));
                             if (!report->source)
                                 return nullptr;
                             // The source keeps what it reads alive.
                             return std::shared_ptr<PageSource>(report, report->source.get());
                         },
                         OnlyFirstPage});

    // The full-automatic report of every code the sample runs: the first page of each kind in it.
    QTemporaryDir omakaseFolder;
    test::ReportSamples samples;
    QString why;
    ASSERT_TRUE(test::BuildReportSamples(samples, omakaseFolder.path(), &why)) << why.toStdString();
    const std::shared_ptr<OmakaseReport> omakase = test::SampleOmakaseReport(samples, omakaseFolder.path());
    cases.push_back({u"full-automatic report"_s,
                     [omakase] { return std::make_shared<OmakaseReportSource>(omakase); },
                     [](PreviewWindow& window) {
                         const auto& kinds = dynamic_cast<const ReportKindSource&>(window.source());
                         std::vector<int> pages;
                         std::set<std::int32_t> seen;
                         for (int page = 1; page <= window.mintMaxPage(); ++page)
                             if (seen.insert(kinds.kindOfPage(page)).second)
                                 pages.push_back(page);
                         EXPECT_GE(pages.size(), 5U) << "the sample runs most kinds";
                         return pages;
                     }});

    QTemporaryDir printedFolder;
    const PreviewOptions options{u"印刷プレビュー"_s, u"preview"_s, u"preview.pdf"_s};
    int printed = 0;
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const std::shared_ptr<PageSource> source = c.make();
        ASSERT_NE(source, nullptr);
        PreviewWindow* window = print.preview(source, options, nullptr);
        window->show();
        QCoreApplication::processEvents();
        const std::vector<int> pages = c.pages(*window);
        ASSERT_FALSE(pages.empty());

        // The screen: each page as the preview draws it, at 100 %.
        std::vector<QImage> shown;
        for (const int page : pages) {
            window->showPage(page);
            QCoreApplication::processEvents();
            const QRect sheet = window->shownPageRect(page);
            ASSERT_FALSE(sheet.isEmpty()) << "page " << page;
            shown.push_back(window->pagesView()->grab(sheet).toImage());
        }
        const int dpi = window->pagesView()->logicalDpiX();

        // The paper: each page through the preview's 印刷 to a PDF.
        std::vector<QString> pdfs;
        for (const int page : pages) {
            dialog.page = page;
            dialog.path = printedFolder.filePath(u"%1.pdf"_s.arg(++printed));
            ASSERT_TRUE(window->printDocument()) << "page " << page;
            pdfs.push_back(dialog.path);
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        for (std::size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(pages[i]));
            const QImage& screen = shown[i];
            const QImage paper = test::PdfPageColourImage(pdfs[i], 1, dpi);
            ASSERT_FALSE(paper.isNull());
            // One page at one scale: the sizes differ by the rounding of a pixel.
            ASSERT_NEAR(paper.width(), screen.width(), 2);
            ASSERT_NEAR(paper.height(), screen.height(), 2);
            const QImage onPaper = paper.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            // Cells of about a millimetre.
            const int cell = std::max(2, dpi / 25);
            const double mmPerCell = cell * 25.4 / dpi;
            // NV_PREVIEW_PICTURE_DIR=<folder> keeps both pictures there, to be looked at.
            if (const QString folder = qEnvironmentVariable("NV_PREVIEW_PICTURE_DIR"); !folder.isEmpty()) {
                const QString stem = u"%1/%2 page %3"_s.arg(folder, c.name).arg(pages[i]);
                screen.save(stem + u" screen.png"_s);
                onPaper.save(stem + u" printed.png"_s);
            }
            const InkMap screenInk = InkCells(screen, cell);
            const InkMap paperInk = InkCells(onPaper, cell);
            QStringList differences = InkOnlyIn(paperInk, screenInk, mmPerCell, u"printed only"_s);
            differences += InkOnlyIn(screenInk, paperInk, mmPerCell, u"on screen only"_s);
            EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
            EXPECT_GT(std::count(paperInk.inked.begin(), paperInk.inked.end(), true), 100)
                << "a page with next to nothing on it";
        }
    }
}

} // namespace
} // namespace nv
