// Every kind of printed page drawn from the sample company and compared, item by item, with its
// reference recording under tests/data/pages/: the simulation reports, the first page of each kind
// in the full-automatic report, the eight pages of the result notice and the table of data
// changes.  A page that draws anything elsewhere, in another face or size, or leaves anything out
// fails with the lines that differ.  NV_WRITE_REFERENCES=1 writes the references anew from the
// pages as drawn; NV_REFERENCE_PDF_DIR=<folder> writes each page as a PDF there too, to be looked
// at before a new reference is committed.

#include "frame/print/print_document.h"
#include "frame/print/recording_text.h"
#include "notice/print/sample_notice.h"
#include "reports/print/fresh_settings.h"
#include "reports/print/omakase_report_source.h"
#include "reports/print/sample_reports_fixture.h"
#include "reports/samples/report_samples.h"
#include "reports/samples/sample_sim_reports.h"
#include "review/windows/change_table_source.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Every page is recorded on A4 with margins of 12.7 mm.
TargetPage ReferencePaper() {
    return MarginsFromHundredthsMm(1270, 1270, 1270, 1270);
}

// The lines of pages `pages` of `source`, each page headed by its number and paper.  With `pdf`
// given the pages are written to that PDF as well, to be looked at.
QStringList RecordPages(PageSource& source, const std::vector<int>& pages, const QString& pdf) {
    QStringList lines;
    for (const int page : pages) {
        const TargetPage paper = Oriented(ReferencePaper(), source.orientation(page));
        lines.append(u"page %1 paper %2 x %3"_s.arg(page)
                         .arg(paper.PageWidth, 0, 'f', 1)
                         .arg(paper.PageHeight, 0, 'f', 1));
        lines.append(RecordedPageLines(RecordSourcePage(source, page, ReferencePaper())));
    }
    if (!pdf.isEmpty()) {
        auto writer = MakePdfWriter(pdf, QPageSize(QPageSize::A4), u"reference"_s);
        PagedDeviceDocument document(*writer, ReferencePaper());
        for (const int page : pages)
            if (PrintCanvas* canvas = document.startPage(source.orientation(page)))
                source.drawPage(*canvas, page);
        EXPECT_TRUE(document.finish()) << pdf.toStdString();
    }
    return lines;
}

QString ReferenceFolder() {
    return test::sourceDir() + u"/tests/data/pages"_s;
}

QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

bool WriteLines(const QString& path, const QStringList& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    return file.commit();
}

// The lines that differ between the reference and the page as drawn, as a difference of the
// longest common run of lines: "-" the reference's line, "+" the page's, each with its line number,
// at most `limit` of them.
QString Difference(const QStringList& expected, const QStringList& actual, int limit = 40) {
    const auto n = static_cast<std::size_t>(expected.size());
    const auto m = static_cast<std::size_t>(actual.size());
    // common[i][j]: the longest common run of expected[i..] and actual[j..].
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = expected[static_cast<qsizetype>(i)] == actual[static_cast<qsizetype>(j)]
                               ? common[i + 1][j + 1] + 1
                               : std::max(common[i + 1][j], common[i][j + 1]);
    QStringList out;
    int shown = 0;
    int differing = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    const auto add = [&](QChar sign, std::size_t line, const QString& text) {
        ++differing;
        if (shown++ < limit)
            out.append(u"%1 %2: %3"_s.arg(sign).arg(line + 1).arg(text));
    };
    while (i < n || j < m) {
        if (i < n && j < m && expected[static_cast<qsizetype>(i)] == actual[static_cast<qsizetype>(j)]) {
            ++i;
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            add(u'-', i, expected[static_cast<qsizetype>(i)]);
            ++i;
        } else {
            add(u'+', j, actual[static_cast<qsizetype>(j)]);
            ++j;
        }
    }
    if (differing > limit)
        out.append(u"… and %1 more lines"_s.arg(differing - limit));
    return out.join(u'\n');
}

// The short names of the kinds, as the references are named.
const std::map<int, QString>& KindNames() {
    static const std::map<int, QString> names = {
        {SimKinds::Kojidaka, u"completed-amount"_s}, {SimKinds::Taisyaku, u"balance-sheet"_s},
        {SimKinds::Soneki, u"profit-loss"_s},        {SimKinds::Rieki, u"appropriation"_s},
        {SimKinds::Syokyaku, u"depreciation"_s},     {SimKinds::KojiSel, u"works-choice"_s},
        {SimKinds::Gijyutu, u"technical-staff"_s},   {SimKinds::Syokuin, u"employee-count"_s},
        {SimKinds::Kotei, u"asset-sale"_s},          {SimKinds::KoteiSel, u"sale-selection"_s},
        {SimKinds::Saimu, u"debt-forgiveness"_s},    {SimKinds::Kashih, u"bad-debt"_s},
    };
    return names;
}

// The sample company in a Session, for the simulation reports and the table of changes.
class PageReferences : public test::FreshSettings, public test::SampleReports {};

TEST_F(PageReferences, EveryPrintedPageMatchesItsReference) {
    struct Case {
        QString name;
        std::function<QStringList(const QString& pdf)> record;
    };
    std::vector<Case> cases;

    for (const std::int32_t kind : test::SampleSimReportKinds())
        cases.push_back({u"report-"_s + KindNames().at(kind), [this, kind](const QString& pdf) {
                             test::SampleSimReport report = test::MakeSampleSimReport(kind, model);
                             EXPECT_NE(report.source, nullptr);
                             return report.source ? RecordPages(*report.source, {1}, pdf) : QStringList{};
                         }});

    // The full-automatic report of every code the sample runs: the first page of each kind in it.
    QTemporaryDir omakaseFolder;
    test::ReportSamples samples;
    QString why;
    ASSERT_TRUE(test::BuildReportSamples(samples, omakaseFolder.path(), &why)) << why.toStdString();
    OmakaseReportSource omakase(test::SampleOmakaseReport(samples, omakaseFolder.path()));
    std::map<int, int> firstPageOfKind;
    for (int page = omakase.pageCount(); page >= 1; --page)
        firstPageOfKind[omakase.kindOfPage(page)] = page;
    EXPECT_GE(firstPageOfKind.size(), 5U) << "the sample runs most kinds";
    for (const auto& [kind, page] : firstPageOfKind) {
        const auto name = KindNames().find(kind);
        if (name == KindNames().end()) {
            ADD_FAILURE() << "a page of no known kind: " << kind;
            continue;
        }
        // clang 14 cannot capture a structured binding.
        const auto first = page;
        cases.push_back({u"omakase-"_s + name->second, [&omakase, first](const QString& pdf) {
                             return RecordPages(omakase, {first}, pdf);
                         }});
    }

    // The result notice of the sample, printed on a fixed day.
    const test::SampleNotice notice;
    ASSERT_TRUE(notice.ok);
    const std::shared_ptr<const NoticePrintData> noticeData = notice.data();
    for (int page = 1; page <= 8; ++page)
        cases.push_back({u"notice-page%1"_s.arg(page), [noticeData, page](const QString& pdf) {
                             const auto source = MakeNoticePageSource(page, noticeData);
                             return RecordPages(*source, {1}, pdf);
                         }});

    // The table of data changes: its five fixed pages, in thousand yen.
    cases.push_back({u"change-table"_s, [this](const QString& pdf) {
                         ChangeTableSource source(model, false);
                         EXPECT_GE(source.pageCount(), 5);
                         return RecordPages(source, {1, 2, 3, 4, 5}, pdf);
                     }});

    const bool rewrite = qEnvironmentVariableIntValue("NV_WRITE_REFERENCES") == 1;
    const QString pdfFolder = qEnvironmentVariable("NV_REFERENCE_PDF_DIR");
    QDir().mkpath(ReferenceFolder());
    if (!pdfFolder.isEmpty())
        QDir().mkpath(pdfFolder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QStringList drawn =
            c.record(pdfFolder.isEmpty() ? QString() : pdfFolder + u'/' + c.name + u".pdf"_s);
        ASSERT_FALSE(drawn.isEmpty());
        const QString path = ReferenceFolder() + u'/' + c.name + u".txt"_s;
        if (rewrite) {
            EXPECT_TRUE(WriteLines(path, drawn)) << path.toStdString();
            continue;
        }
        const QStringList reference = ReadLines(path);
        ASSERT_FALSE(reference.isEmpty())
            << "no reference " << path.toStdString() << " (NV_WRITE_REFERENCES=1 writes it)";
        EXPECT_TRUE(drawn == reference) << c.name.toStdString() << " differs from its reference:\n"
                                        << Difference(reference, drawn).toStdString();
    }
}

// The difference names the moved line on both sides, with its line number, and leaves the
// lines that match out.
TEST(PageReferenceDifference, NamesOnlyTheLinesThatMoved) {
    const QStringList reference{u"page 1"_s, u"line 0.0 0.0 10.0 0.0"_s, u"text 5.0 5.0 \"a\""_s};
    const QStringList drawn{u"page 1"_s, u"line 0.0 0.1 10.0 0.1"_s, u"text 5.0 5.0 \"a\""_s};
    EXPECT_EQ(Difference(reference, drawn), u"- 2: line 0.0 0.0 10.0 0.0\n+ 2: line 0.0 0.1 10.0 0.1"_s);
    EXPECT_EQ(Difference(reference, reference), QString());
}

} // namespace
} // namespace nv
