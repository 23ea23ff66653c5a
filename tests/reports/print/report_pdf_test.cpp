// The simulation reports run on the sample company, written as PDFs: searchable Japanese text in
// an embedded face, on paper of each kind's orientation.  What each page draws where is held by
// the reference recordings; this checks what only the PDF shows.  With NV_REPORT_PDF_DIR set the
// PDFs are written there (the copies under docs/reports/ come from it).

#include "reports/print/sample_reports_fixture.h"
#include "reports/samples/sample_sim_reports.h"

#include <QRegularExpression>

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

// Every kind's report printed whole at five rows a page (five a block in the staff reports): each
// page of the PDF carries the kind's title, its own number followed by "ページ" and, but for the
// technical-staff report, the footnote of the rules, on paper of the kind's orientation.
TEST_F(SampleReports, EveryPageOfEveryKindCarriesItsTitleNumberAndFootnote) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    int paged = 0;
    for (const std::int32_t kind : test::SampleSimReportKinds()) {
        test::SampleSimReport report = test::MakeSampleSimReport(kind, model);
        SCOPED_TRACE(report.fileName.toStdString());
        ASSERT_NE(report.source, nullptr);
        SimReportContext context = report.source->context();
        context.rows = 5;
        report.source->setContext(context);
        const int pages = report.source->pageCount();
        const QString path = write(*report.source, report.fileName, false);
        ASSERT_EQ(test::PdfPageCount(path), pages);
        if (pages > 1)
            ++paged;
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            // NFKC reading: the full-width brackets and spaces of the texts read as ASCII.
            const QString text = test::PdfPageText(path, page);
            const QString title = report.title.normalized(QString::NormalizationForm_KC);
            EXPECT_TRUE(text.normalized(QString::NormalizationForm_KC).contains(title)) << text.toStdString();
            EXPECT_TRUE(text.contains(QRegularExpression(u"(?<![0-9])%1ページ"_s.arg(page))))
                << text.toStdString();
            EXPECT_EQ(text.contains(u"※平成18年 5月 1日施行の経審に従って評点を算出しています。"_s),
                      kind != 6);
            const QSizeF size = test::PdfPageSizeMm(path, page);
            EXPECT_EQ(size.width() > size.height(), report.landscape);
        }
    }
    EXPECT_GT(paged, 5) << "most kinds run to several pages";
}
