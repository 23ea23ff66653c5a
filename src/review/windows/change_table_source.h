#pragma once

// The table of data changes (財務内容変更表) as a page source: five fixed pages (balance sheet,
// profit and loss, appropriation, completed amounts by trade, other review items) and one page per
// roster page, each figure as read beside the working value and the difference.

#include "frame/print/page_source.h"

namespace nv {

struct ReviewModel;

class ChangeTableSource : public PageSource {
public:
    // `yen`: amounts of pages 1 to 3 in yen (the review window's 円入力／円表示).  The model is read
    // at every drawing, so a page drawn again shows the current data.
    ChangeTableSource(const ReviewModel& model, bool yen);

    int pageCount() const override;
    void drawPage(PrintCanvas& canvas, int page) override;
    // One page at a time with the page moves: the table opens on the review window's page.
    PreviewTools previewTools() const override;

private:
    const ReviewModel& m_model;
    bool m_yen;
};

// Writes every page to a PDF file; false when it could not be written.
bool WriteChangeTablePdf(const QString& path, const ReviewModel& model, bool yen);

} // namespace nv
