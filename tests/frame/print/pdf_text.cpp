/*
 * Reads PDFs back for the tests by running the Poppler command-line tools and parsing what they
 * print or write. Run starts a tool and hands back its standard output, from which the readers of
 * words, text, page count and paper size take what they need. The page images go through a file in
 * a temporary folder instead. A failed run is not reported apart: it gives an empty string, which
 * the readers turn into no words, an empty text, -1 or an invalid size.
 */
#include "frame/print/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace nv::test {

namespace {

// Blocks for up to 30 seconds. A timeout, a tool that cannot be started and a non-zero exit code
// all give an empty string, so a caller cannot tell them from a tool that printed nothing.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

bool HavePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

std::vector<PdfWord> PdfWords(const QString& pdfPath) {
    const QString html =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    std::vector<PdfWord> words;
    QXmlStreamReader xml(html);
    int page = 0;
    // The boxes come in points, 72 to the inch: an xMin of 72 becomes 25.4 mm.
    constexpr double mmPerPoint = 25.4 / 72.0;
    // atEnd() also turns true once the reader meets an error, so empty or malformed output ends
    // the loop with the words found so far.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == u"page") {
            // Word elements stand inside their page element, so this running count is the page
            // number of the words that follow.
            ++page;
        } else if (xml.name() == u"word") {
            const auto a = xml.attributes();
            PdfWord word;
            word.page = page;
            const double x0 = a.value(QStringLiteral("xMin")).toDouble();
            const double y0 = a.value(QStringLiteral("yMin")).toDouble();
            const double x1 = a.value(QStringLiteral("xMax")).toDouble();
            const double y1 = a.value(QStringLiteral("yMax")).toDouble();
            word.boxMm =
                QRectF(QPointF(x0 * mmPerPoint, y0 * mmPerPoint), QPointF(x1 * mmPerPoint, y1 * mmPerPoint));
            // Reading the text moves the reader to the end of the word, which is why the
            // attributes were taken first. The normalisation folds compatibility forms, such as a
            // full-width "１" to "1".
            word.text = xml.readElementText().normalized(QString::NormalizationForm_KC);
            words.push_back(word);
        }
    }
    return words;
}

QString PdfPageText(const QString& pdfPath, int page) {
    const QString p = QString::number(page);
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), p, QStringLiteral("-l"), p,
                                             QStringLiteral("-layout"), pdfPath, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC)
        .trimmed();
}

int PdfPageCount(const QString& pdfPath) {
    const QString info = Run(QStringLiteral("pdfinfo"), {pdfPath});
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    const auto m = pages.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace nv::test

namespace nv::test {

QSizeF PdfPageSizeMm(const QString& pdfPath, int page) {
    const QString p = QString::number(page);
    const QString info =
        Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), p, QStringLiteral("-l"), p, pdfPath});
    // Matches a line such as "Page 1 size: 595.28 x 841.89 pts"; the first number then gives
    // 595.28 * 25.4 / 72, about 210 mm.
    static const QRegularExpression size(QStringLiteral(R"(Page\s+\d+\s+size:\s+([\d.]+) x ([\d.]+) pts)"));
    const auto m = size.match(info);
    if (!m.hasMatch()) {
        return {};
    }
    constexpr double mmPerPoint = 25.4 / 72.0;
    return {m.captured(1).toDouble() * mmPerPoint, m.captured(2).toDouble() * mmPerPoint};
}

} // namespace nv::test

#include <QTemporaryDir>

namespace nv::test {

namespace {

// One page of a PDF rasterised by pdftoppm, in grey or in colour.
QImage RasterisePage(const QString& pdfPath, int page, int dpi, bool grey) {
    // The folder goes with everything in it when the function returns; the image has loaded its
    // pixels by then.
    QTemporaryDir dir;
    const QString p = QString::number(page);
    const QString base = dir.filePath(QStringLiteral("page"));
    QStringList arguments{
        QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), p, QStringLiteral("-l"), p};
    if (grey)
        arguments << QStringLiteral("-gray");
    // The plain pixel map is read back at once; a PNG would take longer to write than to draw.
    arguments << QStringLiteral("-singlefile") << pdfPath << base;
    Run(QStringLiteral("pdftoppm"), arguments);
    // With -singlefile the tool adds no page number to the base name, so the path is known
    // beforehand. If the run failed there is no file, and the image is null.
    return QImage(base + (grey ? QStringLiteral(".pgm") : QStringLiteral(".ppm")));
}

} // namespace

QImage PdfPageImage(const QString& pdfPath, int page, int dpi) {
    return RasterisePage(pdfPath, page, dpi, true).convertToFormat(QImage::Format_Grayscale8);
}

QImage PdfPageColourImage(const QString& pdfPath, int page, int dpi) {
    return RasterisePage(pdfPath, page, dpi, false).convertToFormat(QImage::Format_RGB32);
}

// Reads one byte per pixel, so the image must be 8-bit grey as PdfPageImage returns it. The
// longest unbroken dark run decides a row: pixels 0, 0, 255, 0 count as a run of 2, not 3.
std::vector<int> InkedRows(const QImage& image, int minRun) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        int run = 0;
        int best = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = line[x] < 128 ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best >= minRun) {
            rows.push_back(y);
        }
    }
    return rows;
}

} // namespace nv::test
