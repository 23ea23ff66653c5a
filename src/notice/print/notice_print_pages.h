#pragma once

// The printed pages of the result notice: the official form (pages 1 to 3), the comparison of
// the calculation methods (page 4), the indicator charts (pages 5 and 6) and the rank pages (7 and
// 8), each drawn from the page models of one refresh through the print canvas only.

#include "model/decimal.h"
#include "notice/pages/page_grid.h"
#include "notice/print/notice_form.h"
#include "notice/print/notice_geometry.h"
#include "notice/print/notice_page_source.h"

#include <array>
#include <memory>

namespace nv {

struct NoticePrintData {
    std::shared_ptr<const NoticePages> pages;       // the models of one refresh, shared by every page
    NoticeFormData form;                            // pages 1 to 3; form.pages is pages.get()
    QString companyName;                            // the title of page 4
    int methodColumn = 1;                           // page 4: the column of the methods in force (1 to 8)
    ColourValue highestBack = NoColour;             // page 4: the back colour of a row's highest score
    ColourValue lackingFore = NoColour;             // page 4: the text colour of a score that may lack input
    bool pointsMode = false;                        // page 5: P点換算
    bool amountMode = false;                        // page 7: 完工高
    std::array<ColourValue, GColorCount> colours{}; // the chart colours of the options (GColor)
    bool chkText = false;                           // table figures in the colour of their chart element
    std::array<Decimal, 13> ratioPos{};             // page 6: the achievement rates of X1..X12 (index 1..12)
    std::array<PrintItemSetting, PrintItemCount> items{};
    CornerItemSources corners;
};

// The top of the text of page 4's row 0 in report twips: centred in the 6 mm row from 15 mm by
// the height of one line of 11-point text measured in report twips (`lineHeight`, the canvas's
// height divided by the scale), then raised by 0.75 mm.  Report twips throughout, so that the rows
// keep their place on a reduced page.
double HikakuRowTop(double lineHeight);

// Draws notice page `kekkaPage` (1 to 8); pages 1 to 3 are the one official form.
void DrawNoticePage(PrintCanvas& canvas, int kekkaPage, double kekkaScale, const NoticePrintData& data);

// The drawer that the notice page source calls, holding the data for as long as it lives.
NoticePageDrawer MakeNoticePageDrawer(std::shared_ptr<const NoticePrintData> data);

// The box (report twips) of the line that the scores come from provisional tables, centred under
// the title of landscape page `kekkaPage`; empty where the page prints none.  The corner items keep
// clear of it as of the title.
QRectF ProvisionalNoteBox(PrintCanvas& canvas, int kekkaPage, double kekkaScale, const NoticePrintData& data);

// The titles the landscape pages print.
QString NoticePageTitle(int kekkaPage, const NoticePrintData& data);

} // namespace nv
