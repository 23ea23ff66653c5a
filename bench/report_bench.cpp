// The simulation reports: a long completed-construction report (10,000 cases, 500 pages) written
// to a PDF, and its first page as the preview records it (the preview records a page only when
// it is shown, so opening the report costs one page whatever its length).

#include "frame/print/print_document.h"
#include "frame/print/print_job.h"
#include "frame/print/printer_settings.h"
#include "reports/pages/trade_report_layouts.h"
#include "reports/print/sim_report_source.h"
#include "simulation/core/simulation_state.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace nv;

// Each value is computed from the case's index, so the report is the same on each run and no
// simulation has to be run first. The cycles have different lengths, so the columns don't repeat
// in step.
std::unique_ptr<SimulationState> LongKojidaka() {
    auto s = std::make_unique<SimulationState>();
    KojidakaSimSetData& set = s->KojidakaSimSet;
    set.GyosyuCount = 5;
    set.Gyosyu = {10, 20, 50, 80, 90};
    set.Count = static_cast<std::int32_t>(KojidakaCaseRoom);
    // A fresh state holds no case: the room is made here, as a run makes its own.
    s->KojidakaSimCases.resize(KojidakaCaseRoom);
    for (std::size_t t = 0; t < 5; ++t) {
        set.Current[t] = Decimal(100000 + static_cast<std::int64_t>(t) * 1000);
        set.CurP[t] = 800;
    }
    for (std::size_t c = 0; c < KojidakaCaseRoom; ++c) {
        KojidakaSimCaseData& k = s->KojidakaSimCases[c];
        // The modulo keeps the rank between 1 and 30,000, which fits std::int16_t however large
        // the room is: case 0 gets 1, case 9,999 gets 10,000.
        k.Rank = static_cast<std::int16_t>(c % 30000 + 1);
        for (std::size_t t = 0; t < 5; ++t) {
            k.P[t] = static_cast<std::int16_t>(900 - c % 50);
            // Runs through 21 steps of 1,000: c = 0 gives -10,000, c = 10 gives 0 and c = 20 gives
            // 10,000, so negative, zero and positive amounts all occur.
            k.Delta[t] = Decimal(static_cast<std::int64_t>(c % 21) * 1000 - 10000);
            k.GyosyuRank[t] = static_cast<std::int16_t>(c % 40 + 1);
        }
        k.TotalDelta = Decimal(static_cast<std::int64_t>(c % 7));
    }
    return s;
}

// The request carries only the address of `s`, so the caller keeps the state alive while the
// source is in use. Both benchmarks declare the state before the source, so it is destroyed after
// it.
std::unique_ptr<SimReportSource> Report(const SimulationState& s) {
    SimReportRequest request;
    request.kind = SimKinds::Kojidaka;
    request.state = &s;
    SimReportContext context;
    // At twenty cases a page, 10,000 cases make 500 pages.
    context.rows = 20;
    return std::make_unique<SimReportSource>(SimKinds::Kojidaka, MakeKojidakaReport(request), context, true);
}

// Never asks for a cancel, so the job isn't cut short by its progress object.
class NoProgress final : public PrintProgress {
public:
    void setPageLine(const QString&) override {}
    bool cancelRequested() const override { return false; }
};

void BM_ReportPdf500Pages(benchmark::State& state) {
    const auto data = LongKojidaka();
    // Built before the loop, so making the report is not timed here; the preview benchmark builds
    // its source inside the loop and does time it.
    auto source = Report(*data);
    QTemporaryDir dir;
    for (auto _ : state) {
        auto writer = MakePdfWriter(dir.filePath(QStringLiteral("report.pdf")), PageSizeOfCode(PaperCode::A4),
                                    QStringLiteral("report"));
        PagedDeviceDocument document(*writer, MarginsFromHundredthsMm(1270, 1270, 1270, 1270));
        NoProgress progress;
        const PrintJobResult result =
            RunPrintJob(*source, document, PrintRangeData{1, source->pageCount(), 1, 1}, progress);
        benchmark::DoNotOptimize(result.pagesDrawn);
    }
    state.counters["pages"] = source->pageCount();
}
BENCHMARK(BM_ReportPdf500Pages)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReportPreviewFirstPage(benchmark::State& state) {
    const auto data = LongKojidaka();
    for (auto _ : state) {
        auto source = Report(*data);
        TargetPage page = MarginsFromHundredthsMm(1270, 1270, 1270, 1270);
        // Wider than high, to agree with the landscape page started below.
        page.PageWidth = 16838;
        page.PageHeight = 11906;
        PictureDocument recording(page);
        if (PrintCanvas* canvas = recording.startPage(QPageLayout::Landscape)) {
            source->drawPage(*canvas, 1);
        }
        recording.finish();
        benchmark::DoNotOptimize(recording.pagesStarted());
    }
}
BENCHMARK(BM_ReportPreviewFirstPage)->Unit(benchmark::kMillisecond);

} // namespace
