// The simulation reports run on the sample company, written as PDFs: searchable Japanese text in
// an embedded face, on paper of each kind's orientation.  What each page draws where is held by
// the reference recordings; this checks what only the PDF shows.  With NV_REPORT_PDF_DIR set the
// PDFs are written there (the copies under docs/reports/ come from it).

#include "reports/print/sample_reports_fixture.h"
#include "reports/samples/sample_sim_reports.h"

using namespace nv;
using namespace Qt::StringLiterals;

using test::SampleReports;

TEST_F(SampleReports, EveryKindIsSearchableInAnEmbeddedFaceOnItsPaper) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    for (const std::int32_t kind : test::SampleSimReportKinds()) {
        test::SampleSimReport report = test::MakeSampleSimReport(kind, model);
        SCOPED_TRACE(report.fileName.toStdString());
        ASSERT_NE(report.source, nullptr);
        const QString path = write(*report.source, report.fileName);
        expectSearchable(path, {report.title}, report.landscape);
    }
}

// The profit-and-loss cases whose profit stays carry their mark "*" on the page they fall on.
TEST_F(SampleReports, ProfitLossCasesWhoseProfitStaysAreMarked) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    test::SampleSimReport report = test::MakeSampleSimReport(SimKinds::Soneki, model);
    ASSERT_NE(report.source, nullptr);
    const QString path = write(*report.source, report.fileName);
    bool marked = false;
    for (int page = 1; page <= test::PdfPageCount(path); ++page)
        marked = marked || test::PdfPageText(path, page).contains(u'*');
    EXPECT_TRUE(marked);
}
