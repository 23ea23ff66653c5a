/*
 * Draws the pages of the notice from NoticePrintData. DrawNoticePage picks the drawer by page
 * number, adds the note on provisional tables on top and puts the colours and weight of the canvas
 * back; MakeNoticePageDrawer wraps it for a page source. The comparison table of page 4 is drawn
 * here, the other pages elsewhere. Positions are millimetres turned into report twips, while font
 * sizes are multiplied by the scale and measured text is divided by it.
 */
#include "notice/print/notice_print_pages.h"

#include "frame/print/print_canvas.h"
#include "model/string_table.h"
#include "notice/pages/notice_pages.h"
#include "notice/print/indicator_print_pages.h"
#include "notice/print/print_layout.h"
#include "notice/print/rank_print_pages.h"

namespace nv {
namespace {

// Page 4 asks for fixed rows and columns, so a position outside a smaller grid gives an empty text
// instead of an access out of range.
QString CellText(const PageGrid& grid, int row, int column) {
    if (row < 0 || column < 0 || row >= grid.rows() || column >= grid.columns())
        return {};
    return grid.text(row, column);
}

// The pointer leads into the grid and must not outlive it; null stands for a position outside it.
const PageCell* CellAt(const PageGrid& grid, int row, int column) {
    if (row < 0 || column < 0 || row >= grid.rows() || column >= grid.columns())
        return nullptr;
    return &grid.cell(row, column);
}

// The table has 35 rows of 6 mm, from 15 mm to 15 + 6 × 35 = 225 mm. The first four are headings
// whose columns divide further from row to row, so the upright lines start at 15, 21, 27 and 33
// mm.
void PrtGekihenPage(PrintCanvas& c, double s, const NoticePrintData& d) {
    c.setPenColor(Qt::black);
    c.setTextColor(Qt::black);
    for (int i = 0; i <= 35; ++i)
        c.PrtLine(Tw(10), Tw(15 + 6 * i), Tw(199), Tw(15 + 6 * i));
    for (double x : {10.0, 55.0, 199.0})
        c.PrtLine(Tw(x), Tw(15), Tw(x), Tw(225));
    c.PrtLine(Tw(127), Tw(21), Tw(127), Tw(225));
    for (double x : {91.0, 163.0})
        c.PrtLine(Tw(x), Tw(27), Tw(x), Tw(225));
    for (double x : {73.0, 109.0, 145.0, 181.0})
        c.PrtLine(Tw(x), Tw(33), Tw(x), Tw(225));

    c.setFontSize(13 * s);
    c.setFontBold(true);
    // The company's name ends the title: a long one makes the whole title smaller, so that it
    // keeps inside the table's width and on the paper.
    c.PrtTextInRoom(NoticePageTitle(4, d), float(Mm(10)), float(Mm(199)), float(Mm(5)), RoomAlign::Centre);
    c.setFontBold(false);
    c.setFontSize(11 * s);
    // Measured at 11 points, so the font size must be set before; rowTop keeps this start for the
    // rows printed at 12 points too.
    const double y0 = HikakuRowTop(c.TextHeight(QStringLiteral("9")) / s);
    auto rowTop = [&](int r) { return float(y0 + Mm(6) * r); };
    auto centred = [&](const QString& t, double x1, double x2, int r) {
        if (!t.isEmpty())
            c.PrtTextCenter(t, float(Mm(x1)), rowTop(r), float(Mm(x2 - x1)));
    };
    // Without page models the sheet keeps its title and empty lines.
    if (!d.form.pages)
        return;
    const PageGrid& g = d.form.pages->hikaku;
    centred(CellText(g, 0, 1), 55, 199, 0);
    centred(CellText(g, 1, 0), 10, 55, 1);
    centred(CellText(g, 1, 1), 55, 127, 1);
    centred(CellText(g, 1, 5), 127, 199, 1);
    centred(CellText(g, 2, 0), 10, 55, 2);
    // Grid columns 1 and 3 are each printed twice, so both halves of the table carry the same pair
    // of headings.
    centred(CellText(g, 2, 1), 55, 91, 2);
    centred(CellText(g, 2, 1), 127, 163, 2);
    centred(CellText(g, 2, 3), 91, 127, 2);
    centred(CellText(g, 2, 3), 163, 199, 2);
    centred(CellText(g, 3, 0), 10, 55, 3);
    // Eight columns of 18 mm: column 1 runs from 55 to 73 mm, column 8 from 181 to 199 mm.
    for (int col = 1; col <= 8; ++col)
        centred(CellText(g, 3, col), 55 + 18 * (col - 1), 73 + 18 * (col - 1), 3);
    // The mark stands 1 mm inside its column: for column 3 at 56 + 36 = 92 mm, where the column
    // starts at 91. A number outside 1 to 8 marks nothing.
    if (d.methodColumn >= 1 && d.methodColumn <= 8)
        c.PrtText(QStringLiteral("●"), float(Mm(56 + 18 * (d.methodColumn - 1))), rowTop(3));

    for (int r = 4; r <= 34 && r < g.rows(); ++r) {
        c.setFontSize(11 * s);
        const QString label = CellText(g, r, 0);
        if (!label.isEmpty())
            c.PrtText(label, float(Mm(13)), rowTop(r));
        c.setFontSize(12 * s);
        for (int col = 1; col <= 8; ++col) {
            const PageCell* cell = CellAt(g, r, col);
            if (!cell)
                continue;
            const double columnLeft = 55 + 18 * (col - 1);
            // The test for NoColour keeps plain cells unmarked even if the colour for the highest
            // score is itself NoColour.
            if (cell->back != NoColour && cell->back == d.highestBack)
                c.PrtText(QStringLiteral("○"), float(Mm(columnLeft + 1)), rowTop(r));
            c.setFontBold(cell->fore != d.lackingFore);
            if (!cell->text.isEmpty())
                c.PrtFigureInCell(cell->text, float(Mm(columnLeft)), float(Mm(columnLeft + 18)), rowTop(r));
            c.setFontBold(false);
        }
    }
    c.setFontSize(11 * s);
    c.PrtText(QStringLiteral("○はその業種の最高点"), float(Mm(10)), float(y0 + Mm(6) * 35 + Mm(5)));
    c.PrtText(QStringLiteral("太字は計算に必要なデータが入力されているもの"), float(Mm(10)),
              float(y0 + Mm(6) * 35 + Mm(11)));
}

// The left edge, width and bottom of each landscape page's title, in millimetres.
struct ProvisionalNoteTitle {
    double left, width, bottom;
};
// Indexed by page number less 5, so the entries must stay in the order of pages 5 to 8.
constexpr ProvisionalNoteTitle ProvisionalTitles[] = {
    {24, 262, 13}, {10, 290, 10}, {5, 292, 10}, {15, 267, 17}};

// The line that the scores come from provisional tables, where the page draws nothing else: below
// the form's notes on the portrait pages, centred under the title on the landscape ones (their
// notes fill the bottom and the options' corner items may fill the corners).
void PrtProvisionalNote(PrintCanvas& c, int kekkaPage, double s, const NoticePrintData& d) {
    if (kekkaPage < 1 || kekkaPage > 8 || !d.pages || d.pages->provisionalNote.isEmpty())
        return;
    c.setTextColor(Qt::black);
    c.setFontSize(8 * s);
    c.setFontBold(true);
    const QString text = QStringLiteral("※") + d.pages->provisionalNote;
    if (!NoticePageIsLandscape(kekkaPage)) {
        c.PrtText(text, float(Mm(15)), float(Mm(288)));
    } else {
        const ProvisionalNoteTitle& t = ProvisionalTitles[kekkaPage - 5];
        c.PrtTextCenter(text, float(Mm(t.left)), float(Mm(t.bottom + 0.5)), float(Mm(t.width)));
    }
    c.setFontBold(false);
}

} // namespace

// Gives the place of the note in report twips without printing it. Size, weight, text and position
// must stay the same as in PrtProvisionalNote, or the box no longer covers the printed line.
QRectF ProvisionalNoteBox(PrintCanvas& c, int kekkaPage, double s, const NoticePrintData& d) {
    if (!NoticePageIsLandscape(kekkaPage) || kekkaPage > 8 || !d.pages ||
        d.pages->provisionalNote.isEmpty() || !(s > 0))
        return {};
    // Measuring needs the note's own font, so the caller's size and weight are kept here and put
    // back afterwards.
    const double points = c.fontSize();
    const bool bold = c.fontBold();
    c.setFontSize(8 * s);
    c.setFontBold(true);
    const QString text = QStringLiteral("※") + d.pages->provisionalNote;
    const double width = c.TextWidth(text) / s;
    const double height = c.TextHeight(text) / s;
    c.setFontBold(bold);
    c.setFontSize(points);
    const ProvisionalNoteTitle& t = ProvisionalTitles[kekkaPage - 5];
    // Half of the spare width goes to the left: on page 5 a text 100 mm wide starts at 24 + (262 −
    // 100) / 2 = 105 mm, with its top at 13.5 mm.
    return {Mm(t.left) + (Mm(t.width) - width) / 2, Mm(t.bottom + 0.5), width, height};
}

double HikakuRowTop(double lineHeight) {
    return Mm(15) + (Mm(6) - lineHeight) / 2 - Mm(0.75);
}

QString NoticePageTitle(int kekkaPage, const NoticePrintData& data) {
    switch (kekkaPage) {
    case 4:
        return QStringLiteral("激変緩和措置：総合評点(Ｐ)比較表：") + data.companyName;
    case 5:
        return LoadResString(data.pointsMode ? 1000 : 1004);
    case 6:
        return LoadResString(1001);
    case 7:
        return LoadResString(1002) + QStringLiteral(" (線形式)") +
               (data.amountMode ? QStringLiteral(" 金額") : QStringLiteral(" 差額"));
    case 8:
        return LoadResString(1003);
    default:
        return QStringLiteral("経営規模等評価結果通知書");
    }
}

void DrawNoticePage(PrintCanvas& canvas, int kekkaPage, double kekkaScale, const NoticePrintData& data) {
    // Later code divides by the scale, so 0 or a negative value is replaced by 1.
    const double s = kekkaScale > 0 ? kekkaScale : 1.0;
    switch (kekkaPage) {
    case 1:
    case 2:
    case 3:
        DrawNoticeForm(canvas, s, data.form);
        break;
    case 4:
        PrtGekihenPage(canvas, s, data);
        break;
    case 5:
        PrtWeightPage(canvas, s, data);
        break;
    case 6:
        PrtRadarPage(canvas, s, data);
        break;
    case 7:
        PrtKojidakaPage(canvas, s, data);
        break;
    case 8:
        PrtGijyutuPage(canvas, s, data);
        break;
    default:
        break;
    }
    PrtProvisionalNote(canvas, kekkaPage, s, data);
    // Page drawers may leave their own colours and weight behind; the reset does not touch font
    // name and size.
    canvas.setTextColor(Qt::black);
    canvas.setPenColor(Qt::black);
    canvas.setBrushColor(QColor());
    canvas.setFontBold(false);
}

NoticePageDrawer MakeNoticePageDrawer(std::shared_ptr<const NoticePrintData> data) {
    // The captured copy shares ownership, so the data lives as long as the drawer; a null pointer
    // draws nothing.
    return [data](PrintCanvas& canvas, int kekkaPage, double kekkaScale) {
        if (data)
            DrawNoticePage(canvas, kekkaPage, kekkaScale, *data);
    };
}

} // namespace nv
