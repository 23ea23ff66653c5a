#pragma once

// A document of printed pages: the preview, the print job and the PDF export draw the same pages
// from it, so that every page is computed once and rendered many ways.  A document also declares
// which optional tools its preview offers.

#include <QPageLayout>
#include <QString>

#include <cstdint>

namespace nv {

class PrintCanvas;
class Session;

// The tools a preview offers beside those every preview has ("印刷", "設定", "拡大", "縮小",
// "閉じる"), and how it shows and prints the pages; each document declares its own.
struct PreviewTools {
    // "PDF に保存": every page to a PDF file.
    bool pdf = true;
    // One page at a time with the page moves "先頭へ" to "最後へ" and the page text in the status
    // bar; without them every page stands one below the other.
    bool pageMoves = false;
    // "オプション": the print options, rows and orientation of every report kind.  Offered only
    // by a document of report kinds (ReportKindSource).
    bool printOptions = false;
    // The box "表の行数" of the rows per page of the kind of the page shown.  Offered only by a
    // document of report kinds.
    bool rowsPerPage = false;
    // The text before the zoom in the status bar.
    QString zoomLabel = QStringLiteral("ズーム ");
    // A printer gets one job per copy, as a printer counts jobs; else one job holds every copy,
    // collated or page by page as the print dialog chose.
    bool jobPerCopy = true;
};

class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    // The orientation of page `page` (1-based).
    virtual QPageLayout::Orientation orientation(int /*page*/) const { return QPageLayout::Portrait; }
    // Draws page `page` (1-based).  The drawer sets the canvas's scale, origin, font and pens.
    virtual void drawPage(PrintCanvas& canvas, int page) = 0;
    // The optional tools of its preview.
    virtual PreviewTools previewTools() const { return {}; }
};

// A document whose pages belong to report kinds of the program's print settings (the rows per page
// and the orientation of each kind).  Its preview's rows box, print options, page setup and print
// dialog change those settings, and the document is laid out with them again.
class ReportKindSource : public PageSource {
public:
    // The kind (the index of its print settings) of page `page` (1-based; a page outside the
    // document gives the kind of its first page); -1 for none.
    virtual std::int32_t kindOfPage(int page) const = 0;
    // Lays the document out with the settings of `session`; the page count follows them.
    virtual void takeSettings(const Session& session) = 0;
    virtual bool landscape() const = 0;
    virtual void setLandscape(bool landscape) = 0;
    // One orientation for every kind in the document, which the print options cannot change, and
    // a page setup that keeps the zoom.
    virtual bool wholeDocument() const { return false; }
};

} // namespace nv
