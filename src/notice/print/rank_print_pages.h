#pragma once

// Printed pages 7 and 8 of the result notice on A4 landscape: on the left the page's table, its
// columns as wide as the user made them on the screen (page 7's columns the user has not sized at
// the layout's width) and never narrower than their figures and headings, on the right a bar per trade over
// the brackets of the scoring table (the X1 table's 45 on page 7, the Z table's 30 on page 8).  The bars take
// their bracket and share from the screen pages' chart models.

#include "notice/print/notice_print_pages.h"

#include <vector>

namespace nv {

struct RankBar;

// Where the table and the chart of a rank page stand, report twips.
struct RankPrintGeometry {
    double tableLeft = 0;
    double firstRight = 0;           // the right edge of the trade column
    std::vector<double> columnRight; // the right edge of each value column
    double tableRight = 0;
    double chartLeft = 0;
    double chartRight = 0;
    int step = 0; // one bracket, whole twips
};

// Page 7: the value columns 1 to 9 each 2 mm narrower than on the screen, the table from 5 mm with
// an 8 mm trade column, the chart from 12 mm right of the table to 297 mm in 45 whole-twip steps.
// `leastWidths` (report twips, value columns 1 to 9) widens a column its figures or its heading
// would not fit.
RankPrintGeometry KojidakaPrintGeometry(const PageGrid& grid, const std::vector<double>& leastWidths = {});
// Page 8: the value columns 1 to 5 as on the screen, the table from 15 mm with a 9 mm trade
// column, the chart from 12 mm right of the table to 282 mm in 30 steps; `leastWidths` as above.
RankPrintGeometry GijyutuPrintGeometry(const PageGrid& grid, const std::vector<double>& leastWidths = {});

// The geometry pages 7 and 8 print with on `c`: each value column as wide as above, and at least
// as wide as its figures and its heading at their sizes on the full-size page (the same at any
// scale).
RankPrintGeometry KojidakaPageGeometry(PrintCanvas& c, const PageGrid& grid);
RankPrintGeometry GijyutuPageGeometry(PrintCanvas& c, const PageGrid& grid);

// The length of a page-7 bar in steps: its bracket and share as the screen chart has them (an
// average of 200,000,000 thousand yen or more already stops on its bracket's lower bound there).
double KojidakaBarSteps(const RankBar& bar, double screenStep);

void PrtKojidakaPage(PrintCanvas& c, double scale, const NoticePrintData& d);
void PrtGijyutuPage(PrintCanvas& c, double scale, const NoticePrintData& d);

} // namespace nv
