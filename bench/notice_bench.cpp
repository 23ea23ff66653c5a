// Speed of the result notice's refresh on the sample company: the page-4 comparison (eight full
// recalculations), the recalculation under the switches in force and every page model, without
// painting.  Opening or activating the notice runs it; it must feel instant (under 5 ms).

#include "model/hyoten_loader.h"
#include "model/review_model.h"
#include "notice/pages/notice_pages.h"
#include "support/sample_company.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace nv;

struct SampleNotice {
    ReviewModel model;
    AppOptionsData options;
    bool ready = false;

    SampleNotice() {
        const QString folder =
            QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
        model.tables.UseTables2006 = Tables2006;
        ready =
            LoadHyotenTables(model.tables, folder) &&
            test::OpenPreparedCompany(QStringLiteral(NV_SOURCE_DIR "/data/sample/sample-company.tdf"), model);
        for (int i = 0; i < GColorCount; ++i)
            options.GColor[static_cast<std::size_t>(i)] = DefaultGColor(i);
        options.ChkText = true;
    }
};

void BM_NoticeRefresh(benchmark::State& state) {
    static SampleNotice sample;
    if (!sample.ready) {
        state.SkipWithError("the sample company or the scoring tables could not be read");
        return;
    }
    NoticePages pages;
    const NoticeViewState view;
    for (auto _ : state) {
        RefreshNotice(*sample.model.data, sample.model.work, sample.model.tables, sample.model.options,
                      sample.options, sample.model.scores, view, pages);
        benchmark::DoNotOptimize(pages);
    }
}
BENCHMARK(BM_NoticeRefresh)->Unit(benchmark::kMillisecond);

} // namespace
