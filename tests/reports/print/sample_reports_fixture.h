#pragma once

// The sample company opened in a Session with the user's settings, and a report written as a PDF:
// A4, 12.7 mm margins, the kind's orientation.  With NV_REPORT_PDF_DIR set the PDFs are written
// there (the copies under docs/reports/ come from it); else into a temporary folder.

#include "frame/print/pdf_text.h"
#include "frame/print/print_document.h"
#include "frame/print/print_job.h"
#include "frame/print/printer_settings.h"
#include "frame/session/session.h"
#include "reports/pages/sim_report_request.h"
#include "reports/print/sim_report_source.h"
#include "support/gui_app.h"
#include "support/sample_session.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>

#include <gtest/gtest.h>

namespace nv::test {

using namespace Qt::StringLiterals;

class NoPrintProgress final : public PrintProgress {
public:
    void setPageLine(const QString&) override {}
    bool cancelRequested() const override { return false; }
};

class SampleReports : public testing::Test, protected SampleSession {
protected:
    // Opened as the open command leaves it, without the recalculation the windows add.
    SampleReports() {
        test::guiApp();
        openSample({.settings = true, .recalculate = false});
    }

    // Writes the report to a PDF on A4 with margins of 12.7 mm and returns its path.  `sample`:
    // one of the sample PDFs, written to NV_REPORT_PDF_DIR when that is set.
    QString write(SimReportSource& source, const QString& name, bool sample = true) {
        const QString out = sample ? qEnvironmentVariable("NV_REPORT_PDF_DIR") : QString();
        const QString path = (out.isEmpty() ? dir.path() : out) + u'/' + name;
        auto writer = MakePdfWriter(path, PageSizeOfCode(PaperCode::A4), u"シミュレーション結果"_s);
        PagedDeviceDocument document(*writer, MarginsFromHundredthsMm(1270, 1270, 1270, 1270));
        NoPrintProgress progress;
        const PrintJobResult result =
            RunPrintJob(source, document, PrintRangeData{1, source.pageCount(), 1, 1}, progress);
        EXPECT_EQ(result.outcome, PrintJobOutcome::Printed);
        return path;
    }

    static void expectSearchable(const QString& path, const std::vector<QString>& texts, bool landscape) {
        const QString text = test::PdfPageText(path, 1); // NFKC: full-width brackets read as ASCII
        for (const QString& t : texts) {
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        }
        const QSizeF size = test::PdfPageSizeMm(path, 1);
        EXPECT_EQ(size.width() > size.height(), landscape);
        QProcess fonts;
        fonts.start(u"pdffonts"_s, {path});
        if (fonts.waitForFinished(10000)) {
            const QString listing = QString::fromUtf8(fonts.readAllStandardOutput());
            EXPECT_TRUE(listing.contains(u"IPAGothic"_s));
            // Every face is embedded: the "emb" column, fifth from the end, says yes.
            const QStringList lines = listing.split(u'\n', Qt::SkipEmptyParts);
            for (qsizetype i = 2; i < lines.size(); ++i) {
                const QStringList cells = lines[i].split(u' ', Qt::SkipEmptyParts);
                ASSERT_GE(cells.size(), 5);
                EXPECT_EQ(cells[cells.size() - 5], u"yes"_s) << lines[i].toStdString();
            }
        }
    }

    const ReviewModel& model = session.model();
};

} // namespace nv::test
