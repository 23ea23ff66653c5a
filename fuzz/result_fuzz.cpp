// Fuzz target of the full-automatic result file (".omd"): the bytes are decoded as the file of a
// code of each family.  A grid that decodes must encode again to the same bytes and decode to the
// same grid, lay out the first and the last report page of its code, and let a row of it be put on
// the data.

#include "automatic/core/omakase_result_file.h"
#include "automatic/core/omakase_row_apply.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "reports/pages/omakase_report_pages.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "result file: %s\n", what);
    std::abort();
}

// The data a row is put on: a fresh model for every input, copied from one kept fresh model (the
// model holds the large company record, whose construction would take most of the run's time).
nv::ReviewModel& freshModel() {
    static const auto fresh = std::make_unique<const nv::ReviewModel>();
    static const auto model = std::make_unique<nv::ReviewModel>();
    *model->data = *fresh->data;
    model->work = fresh->work;
    model->ZeigakuSheet = fresh->ZeigakuSheet;
    model->taxRates = fresh->taxRates;
    model->scores = fresh->scores;
    model->tables = fresh->tables;
    model->ranks = fresh->ranks;
    model->options = fresh->options;
    return *model;
}

void layOut(const QString& code, const nv::OmakaseResultGrid& grid) {
    nv::OmakaseReportContext context;
    context.rows.fill(50);
    nv::OmakaseReport report(
        {code}, context, {},
        [&grid](const QString&) -> std::optional<nv::OmakaseResultGrid> { return grid; });
    // A grid within its code's bounds makes at most a few hundred pages.
    if (report.pageCount() < 1 || report.pageCount() > 1000)
        fail("a grid within the bounds makes no page or too many pages");
    nv::ReportPage first;
    report.layoutPage(first, 1);
    nv::ReportPage last;
    report.layoutPage(last, report.pageCount());
}

void applyFirstCase(const QString& code, const nv::OmakaseResultGrid& grid) {
    const auto parsed = nv::ParseSubSimCode(code);
    if (!parsed)
        return;
    for (std::int32_t row = grid.fixedRows; row < grid.rows; ++row) {
        const std::optional<std::int32_t> caseIndex = nv::OmakaseCaseOfRow(grid, row);
        if (!caseIndex)
            continue;
        nv::ReviewModel& model = freshModel();
        if (parsed->family == nv::SubSimFamily::Taisyaku)
            nv::ApplyTaisyakuRow(model, grid, *caseIndex, nv::SubSimRowMask(code), grid.cols % 2 == 0);
        else if (parsed->family == nv::SubSimFamily::Soneki)
            nv::ApplySonekiRow(model, grid, *caseIndex, nv::SubSimVariant(code), nv::SubSimRowMask(code),
                               grid.cols % 2 == 0);
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // s1001: profit and loss with its tax column; t0016: bill discounting.
    for (const QString& code : {QStringLiteral(""), QStringLiteral("k0001"), QStringLiteral("t0016"),
                                QStringLiteral("s1001"), QStringLiteral("g0001"), QStringLiteral("d0001")}) {
        const nv::OmakaseResultRead read = nv::DecodeOmakaseResultGrid(bytes, code);
        if (!read.grid) {
            if (read.message.isEmpty())
                fail("a refused file has no message");
            continue;
        }
        const nv::OmakaseResultGrid& grid = *read.grid;
        const QByteArray again = nv::EncodeOmakaseResultGrid(grid);
        if (again != bytes)
            fail("a grid that decodes does not encode to the same bytes");
        const nv::OmakaseResultRead back = nv::DecodeOmakaseResultGrid(again, code);
        if (!back.grid || !(*back.grid == grid))
            fail("an encoded grid does not decode to the same grid");
        if (code.isEmpty())
            continue;
        layOut(code, grid);
        applyFirstCase(code, grid);
    }
    return 0;
}
