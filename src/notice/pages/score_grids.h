#pragma once

// Pages 1 to 3 of the result notice: the grids of the official notice form.  Page 1 holds P, the
// completed amounts, X1, the technical staff and Z per trade; page 2 the management indicators,
// the group scores, Y and the amounts they come from; page 3 the X2 and W items and scores.

#include "notice/pages/notice_data.h"
#include "notice/pages/page_grid.h"

#include <QString>

namespace nv {

// The page-1 grid row of a trade slot (0..32): rows 2 to 33 in display order, 34 the total.
int PGridRow(int slot);

PageGrid BuildPGrid(const NoticeData& data);
PageGrid BuildYGrid(const NoticeData& data);
PageGrid BuildYKingakuGrid(const NoticeData& data);
// 24 rows under the rules in force from 2006-05-01, 23 under the older ones.
PageGrid BuildX2Grid(const NoticeData& data);

// The two figures of the form's head that the working data gives: 資本金 in "#,###" (empty for
// zero) and 完成工事高／売上高(％) in "0.0" (empty while the sales total Y divides by is 0).  Both
// are read where the data review and the simulations write (the working summary), so that they
// follow every change, and worked out exactly at any amount the files hold.
struct NoticeHeadFigures {
    QString capital;
    QString completedShare;
};
NoticeHeadFigures BuildNoticeHeadFigures(const NoticeData& data);

} // namespace nv
