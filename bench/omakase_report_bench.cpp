// Speed of the full-automatic report: every sub-simulation of the full list with about 500 pages
// in all, read back from its result files.  Asked for: the whole document printed to PDF within
// 30 s, and page 1 of its preview (the page list counted over every result file, then one page
// drawn) within 1 s.

#include "automatic/core/omakase_result_file.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "frame/print/print_document.h"
#include "reports/print/omakase_report_source.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace nv;

// A result grid as the full-automatic run saves it, `cases` rows long.
OmakaseResultGrid SyntheticGrid(const QString& code, int cases) {
    const bool kojidaka = code.startsWith(u'k');
    const int fixedRows = kojidaka ? 3 : 2;
    const int cols = kojidaka ? 1 + 3 * 4 : 3 + 7;
    OmakaseResultGrid grid;
    grid.resize(fixedRows + cases, cols);
    grid.fixedRows = fixedRows;
    grid.fixedCols = 1;
    if (kojidaka) {
        const char16_t* trades[] = {u"010 土木一式", u"020 建築一式", u"050 とび・土工・コンクリート",
                                    u"130 ほ装"};
        for (int t = 0; t < 4; ++t) {
            grid.setText(0, 1 + 3 * t, QString::fromUtf16(trades[t]));
            grid.setText(1, 1 + 3 * t, QStringLiteral("1,250,000"));
            grid.setText(1, 2 + 3 * t, QStringLiteral("812"));
        }
    } else {
        grid.setText(1, 1, QStringLiteral("705"));
        grid.setText(1, 2, QStringLiteral("812"));
        for (int c = 3; c < cols; ++c)
            grid.setText(1, c, QStringLiteral("123,456"));
    }
    for (int i = 0; i < cases; ++i) {
        const int row = fixedRows + i;
        grid.setText(row, 0, (i % 7 == 3 ? QStringLiteral("*") : QString()) + QString::number(i + 1));
        for (int c = 1; c < cols; ++c)
            grid.setText(row, c, QStringLiteral("%1%2").arg(c % 2 == 0 ? u'+' : u'-').arg(1000 + 37 * i + c));
    }
    return grid;
}

// About 500 pages: the full list's codes with their rows shared out at 50 rows a page.
struct OmakaseDocument {
    QTemporaryDir folder;
    std::vector<QString> codes;
    OmakaseReportContext context;

    OmakaseDocument() {
        for (const QString& code : OmakaseCodes(OmakaseTargetAll))
            if (std::find(codes.begin(), codes.end(), code) == codes.end())
                codes.push_back(code);
        context.rows.fill(50);
        const int perCode = 25000 / static_cast<int>(std::max<std::size_t>(codes.size(), 1));
        for (const QString& code : codes)
            SaveOmakaseResultFile(code, SyntheticGrid(code, perCode), folder.path());
    }

    std::shared_ptr<OmakaseReport> report() const {
        const QString path = folder.path();
        return std::make_shared<OmakaseReport>(
            codes, context, OmakasePColumnWriter{},
            [path](const QString& code) { return LoadOmakaseResultFile(code, path).grid; });
    }
};

TargetPage A4Margins() {
    return MarginsFromHundredthsMm(1500, 1500, 1500, 1500);
}

void BM_ReportOmakaseAllToPdf(benchmark::State& state) {
    const OmakaseDocument document;
    QTemporaryDir out;
    int pages = 0;
    for (auto _ : state) {
        OmakaseReportSource source(document.report());
        auto writer = MakePdfWriter(out.filePath(QStringLiteral("all.pdf")), QPageSize(QPageSize::A4),
                                    QStringLiteral("おまかせ"));
        PagedDeviceDocument pdf(*writer, A4Margins());
        pages = source.pageCount();
        for (int n = 1; n <= pages; ++n)
            if (PrintCanvas* canvas = pdf.startPage(source.orientation(n)))
                source.drawPage(*canvas, n);
        pdf.finish();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportOmakaseAllToPdf)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ReportOmakasePreviewFirstPage(benchmark::State& state) {
    const OmakaseDocument document;
    for (auto _ : state) {
        OmakaseReportSource source(document.report());
        PictureDocument preview(A4Margins());
        if (PrintCanvas* canvas = preview.startPage(source.orientation(1)))
            source.drawPage(*canvas, 1);
        preview.finish();
        benchmark::DoNotOptimize(preview.pagesStarted());
    }
}
BENCHMARK(BM_ReportOmakasePreviewFirstPage)->Unit(benchmark::kMillisecond);

} // namespace
