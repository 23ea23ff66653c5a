#pragma once

// The official notice form (経営規模等評価結果通知書 and 総合評定値通知書) that pages 1 to 3 of the
// result notice print: one A4 portrait sheet, every text at its millimetre place, drawn from the
// page models the result window shows and the head particulars of the company.

#include "notice/print/notice_form_head.h"

#include <QColor>
#include <QDate>

namespace nv {

class PrintCanvas;
struct NoticePages;

struct NoticeFormData {
    const NoticePages* pages = nullptr;
    NoticeFormHead head;
    bool threeYear = false;     // X1Average 2
    bool equityAverage = false; // EquityAverage 2
    bool staffAverage = false;  // StaffAverage 2
    int useTables2006 = 1;
    QColor scoreColour = Qt::black; // P, X1, Z, Y, X2 and W
    QDate printed;                  // the date of notification
};

// The millimetre grid of the layouts in report twips.
inline double Mm(double mm) {
    return mm * 56.7;
}

// The lower edge of the W table: 237 mm under the rules from 2006, 234 mm under the older ones.
double WTableBottomMm(int useTables2006);

// Draws the whole sheet (Y table, trades, X2 and W, head) on a canvas whose scale and origin are set.
void DrawNoticeForm(PrintCanvas& canvas, double kekkaScale, const NoticeFormData& data);

} // namespace nv
