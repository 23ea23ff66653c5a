// Writes the sample reports of docs/reports/ from the bundled sample company:
// make_report_samples <output folder>.  One PDF per report kind built here: the completed-amount,
// works-choice, technical-staff and employee-count reports and the full-automatic report.

#include "automatic/core/omakase_result_file.h"
#include "frame/print/print_document.h"
#include "reports/pages/kojidaka_report.h"
#include "reports/pages/kojisel_report.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/pages/staff_reports.h"
#include "reports/print/omakase_report_source.h"
#include "reports/print/sim_report_source.h"
#include "reports/samples/report_samples.h"
#include "support/test_environment.h"

#include <QDir>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace nv;

// The first `maxPages` pages of the source (all when 0).
bool WritePdf(PageSource& source, const QString& path, const QString& title, int maxPages = 0) {
    auto writer = MakePdfWriter(path, QPageSize(QPageSize::A4), title);
    PagedDeviceDocument pdf(*writer, MarginsFromHundredthsMm(1000, 1000, 1000, 1000));
    const int pages = maxPages > 0 ? std::min(maxPages, source.pageCount()) : source.pageCount();
    for (int n = 1; n <= pages; ++n) {
        PrintCanvas* canvas = pdf.startPage(source.orientation(n));
        if (canvas == nullptr)
            return false;
        source.drawPage(*canvas, n);
    }
    return pdf.finish();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_report_samples <output folder>\n", stderr);
        return 2;
    }
    const QString out = QFile::decodeName(argv[1]);
    nv::test::installIsolatedEnvironment();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir omakaseFolder;
    nv::test::ReportSamples samples;
    QString why;
    if (!nv::test::BuildReportSamples(samples, omakaseFolder.path(), &why)) {
        std::fprintf(stderr, "cannot build the samples: %s\n", qPrintable(why));
        return 1;
    }
    QDir().mkpath(out);
    bool ok = true;
    const SimulationState& state = *samples.state;
    const auto contextOf = [&](int kind) {
        SimReportContext c;
        c.rows = samples.options.SimPrint[static_cast<std::size_t>(kind)].SimRow;
        c.rankView = samples.options.RankView;
        c.useTables2006 = samples.model->tables.UseTables2006;
        c.rankTables = &samples.model->ranks;
        return c;
    };
    const auto landscape = [&](int kind) {
        // The completed-amount report is wide: landscape, as a first start of the program sets it.
        return kind == SimKinds::Kojidaka ||
               samples.options.SimPrint[static_cast<std::size_t>(kind)].SimOrient == 1;
    };
    std::vector<std::optional<std::int32_t>> syokuinP(samples.syokuinP.begin(), samples.syokuinP.end());
    struct Report {
        int kind;
        std::unique_ptr<SimReportLayout> layout;
        const char* file;
    };
    Report reports[] = {
        {SimKinds::Kojidaka,
         std::make_unique<KojidakaReport>(state.KojidakaSimSet, state.KojidakaSimCases, false),
         "kojidaka-report.pdf"},
        {SimKinds::KojiSel,
         std::make_unique<KojiSelReport>(state.KojiSelSimSet, state.KojiSelSimCases, samples.zeigaku, false),
         "kojisel-report.pdf"},
        {SimKinds::Gijyutu, std::make_unique<GijyutuReport>(state, samples.model->work),
         "gijyutu-report.pdf"},
        {SimKinds::Syokuin,
         std::make_unique<SyokuinReport>(state.SyokuinSimSet, state.SyokuinSimCases, syokuinP, samples.trade),
         "syokuin-report.pdf"},
    };
    for (Report& r : reports) {
        SimReportSource source(r.kind, std::move(r.layout), contextOf(r.kind), landscape(r.kind));
        // Its first pages show every part of a report; the sample's completed-amount run has 200.
        ok = WritePdf(source, QDir(out).filePath(QString::fromLatin1(r.file)), SimReportTitle(r.kind), 3) &&
             ok;
    }
    OmakaseReportContext context;
    for (int kind = 0; kind < SimPrintCount; ++kind)
        context.rows[static_cast<std::size_t>(kind)] =
            samples.options.SimPrint[static_cast<std::size_t>(kind)].SimRow;
    context.trade = samples.trade;
    context.zeigaku = samples.zeigaku;
    context.kojidakaRatioMode = samples.kojidakaRatioMode;
    const QString folder = omakaseFolder.path();
    OmakaseReportSource omakase(std::make_shared<OmakaseReport>(
        samples.omakaseCodes, context, OmakasePColumnWriter{},
        [folder](const QString& code) { return LoadOmakaseResultFile(code, folder).grid; }));
    ok = WritePdf(omakase, QDir(out).filePath(QStringLiteral("omakase-report.pdf")),
                  QStringLiteral("おまかせシミュレーション結果")) &&
         ok;
    return ok ? 0 : 1;
}
