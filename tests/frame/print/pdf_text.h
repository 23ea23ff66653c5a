#pragma once

// Reading back a PDF that the program wrote: the words with their boxes (pdftotext -bbox), in
// millimetres from the top-left corner of each page, and the plain text of one page.

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace nv::test {

struct PdfWord {
    int page = 0; // 1-based
    QString text; // NFKC-normalised
    QRectF boxMm; // from the page's top-left corner
};

// Whether pdftotext is installed; tests that need it are skipped otherwise.
bool HavePdfToText();
std::vector<PdfWord> PdfWords(const QString& pdfPath);
// The text of page `page` (1-based), NFKC-normalised and trimmed.
QString PdfPageText(const QString& pdfPath, int page);
int PdfPageCount(const QString& pdfPath);
// The paper of page `page` in millimetres (width, height as the page is shown).
QSizeF PdfPageSizeMm(const QString& pdfPath, int page);

// Page `page` rendered by pdftoppm at `dpi` (grey levels); a null image when it cannot be made.
QImage PdfPageImage(const QString& pdfPath, int page, int dpi);
// The same in colour (RGB32).
QImage PdfPageColourImage(const QString& pdfPath, int page, int dpi);
// The rows (y pixels) of `image` whose darkest run of at least `minRun` pixels is below grey 128.
std::vector<int> InkedRows(const QImage& image, int minRun);

} // namespace nv::test
