#pragma once

// Pages 1 to 3 of the result notice: the grids of the official notice form.  Page 1 holds P, the
// completed amounts, X1, the technical staff and Z per trade; page 2 the management indicators,
// the group scores, Y and the amounts they come from; page 3 the X2 and W items and scores.

#include "notice/pages/notice_data.h"
#include "notice/pages/page_grid.h"

namespace nv {

// The page-1 grid row of a trade slot (0..32): rows 2 to 33 in display order, 34 the total.
int PGridRow(int slot);

PageGrid BuildPGrid(const NoticeData& data);
PageGrid BuildYGrid(const NoticeData& data);
PageGrid BuildYKingakuGrid(const NoticeData& data);
// 24 rows under the rules in force from 2006-05-01, 23 under the older ones.
PageGrid BuildX2Grid(const NoticeData& data);

} // namespace nv
