// Writes the sample full-automatic report of docs/reports/ from the bundled sample company:
// make_report_samples <output folder>.

#include "frame/print/print_document.h"
#include "reports/print/omakase_report_source.h"
#include "reports/samples/report_samples.h"
#include "support/test_environment.h"

#include <QDir>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace nv;

// Draws the source page by page, numbered from 1, starting each with its own orientation before
// drawing on it. A page that cannot be started ends the run with false and without finish();
// otherwise finish() decides the result.
bool WritePdf(PageSource& source, const QString& path, const QString& title) {
    auto writer = MakePdfWriter(path, QPageSize(QPageSize::A4), title);
    // Margins are in hundredths of a millimetre, so 1000 is 10 mm on each side.
    PagedDeviceDocument pdf(*writer, MarginsFromHundredthsMm(1000, 1000, 1000, 1000));
    for (int n = 1; n <= source.pageCount(); ++n) {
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
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Removed with its contents when main returns, so both the samples and the report must be
    // built before then.
    QTemporaryDir omakaseFolder;
    nv::test::ReportSamples samples;
    QString why;
    if (!nv::test::BuildReportSamples(samples, omakaseFolder.path(), &why)) {
        std::fprintf(stderr, "cannot build the samples: %s\n", qPrintable(why));
        return 1;
    }
    QDir().mkpath(out);
    bool ok = true;
    OmakaseReportSource omakase(nv::test::SampleOmakaseReport(samples, omakaseFolder.path()));
    ok = WritePdf(omakase, QDir(out).filePath(QStringLiteral("omakase-report.pdf")),
                  QStringLiteral("おまかせシミュレーション結果")) &&
         ok;
    return ok ? 0 : 1;
}
