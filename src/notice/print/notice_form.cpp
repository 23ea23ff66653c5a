/*
 * Draws the notice form on a print canvas: rules, fixed labels and the figures of the result
 * grids, all placed in millimetres. DrawNoticeForm sets the typeface, colour and weight once,
 * wraps the canvas in a Form and runs one drawer for each section. Font size, colour and weight
 * are state on the canvas that all drawers share, so each drawer sets its size before it prints or
 * measures, and colour and bold are put back after use. Labels come from literals or the string
 * table. Where the data has no pages, the grid cells are skipped and the blank form still prints.
 */
#include "notice/print/notice_form.h"

#include "frame/print/print_canvas.h"
#include "model/decimal.h"
#include "model/string_table.h"
#include "notice/pages/notice_format.h"
#include "notice/pages/notice_pages.h"
#include "notice/print/print_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace nv {
namespace {

// Places texts and lines in millimetres on the form; sizes are nominal points.
class Form {
public:
    Form(PrintCanvas& canvas, double scale) : c(canvas), s(scale) {}

    // The size stays on the canvas until the next call, so widths and heights must be measured
    // after the size that the text will print at has been set.
    void size(double points) { c.setFontSize(points * s); }
    void left(const QString& t, double x, double y) {
        if (!t.isEmpty())
            c.PrtText(t, float(Mm(x)), float(Mm(y)));
    }
    void right(const QString& t, double x, double y) {
        if (!t.isEmpty())
            c.PrtTextRight(t, float(Mm(x)), float(Mm(y)));
    }
    // A figure in the cell between the rules at `x1` and `x2`, 1 mm inside the right one; one too
    // long for the cell prints smaller, 1 mm inside both.
    void figure(const QString& t, double x1, double x2, double y) {
        if (!t.isEmpty())
            c.PrtFigureInCell(t, float(Mm(x1)), float(Mm(x2)), float(Mm(y)));
    }
    void centre(const QString& t, double x, double y, double w) {
        if (!t.isEmpty())
            c.PrtTextCenter(t, float(Mm(x)), float(Mm(y)), float(Mm(w)));
    }
    void spread(const QString& t, double x, double y, double w) {
        if (!t.isEmpty())
            c.PrtTextSpread(t, float(Mm(x)), float(Mm(y)), float(Mm(w)));
    }
    void h(double x1, double x2, double y) { c.PrtLine(tw(x1), tw(y), tw(x2), tw(y)); }
    void v(double x, double y1, double y2) { c.PrtLine(tw(x), tw(y1), tw(x), tw(y2)); }
    // A name from x to at most `right` (millimetres), at `points`: one too long for its field is
    // set smaller, on the baseline it would have had, so that it never runs into the next text of
    // the form.
    void fitted(const QString& t, double x, double y, double right, double points) {
        // The caller's size is replaced here, so a caller that goes on with another size must set
        // it again.
        size(points);
        c.PrtTextInRoom(t, float(Mm(x)), float(Mm(right)), float(Mm(y)));
    }
    // A width or height of the current font in report twips.
    double width(const QString& t) const { return c.TextWidth(t) / s; }
    // The font was set at points * s, so dividing by s brings the measure back to the nominal
    // size, the same unit as Mm() gives for positions.
    double height(const QString& t) const { return c.TextHeight(t) / s; }

    // Open to the drawers, which call the canvas directly where a position is already in twips, as
    // in Subscripted and the trade names. Held by reference, so the canvas must outlive the Form.
    PrintCanvas& c;
    double s;

private:
    // Rules go to the canvas in whole twips, while texts keep fractions as float.
    static int tw(double mm) { return Tw(mm); }
};

QString Str(int number) {
    return LoadResString(number);
}

// A label with a subscript digit whose bottom sits on the label's bottom.
void Subscripted(Form& f, const QString& label, const QString& digit, double subPoints, double x, double y) {
    // The label must be measured before the size changes to that of the digit. The digit starts
    // after the label's first two characters, and its top is moved down by the difference in
    // heights: 130 twips against 80 puts it 50 lower. The font is left at subPoints, so callers
    // set their size again before further text.
    f.size(6.5);
    f.left(label, x, y);
    const double prefix = f.width(label.left(2));
    const double labelHeight = f.height(label);
    f.size(subPoints);
    const double top = Mm(y) + labelHeight - f.height(digit);
    f.c.PrtText(digit, float(Mm(x) + prefix), float(top));
}

// Prints a cell in the score colour and goes back to black, which the other texts rely on. An
// empty text prints nothing but still restores the colour.
void Score(Form& f, const NoticeFormData& d, const QString& text, double x1, double x2, double y) {
    f.c.setTextColor(d.scoreColour);
    f.figure(text, x1, x2, y);
    f.c.setTextColor(Qt::black);
}

void PrtNoticeHead(Form& f, const NoticeFormData& d) {
    const NoticeFormHead& head = d.head;
    f.size(7.5);
    f.left(QStringLiteral("様式第二十五号の十二（第十九条の九、第二十一条の四関係）"), 16, 14);
    f.right(QStringLiteral("（用紙Ａ４）"), 194, 14);
    f.size(11);
    f.spread(QStringLiteral("経営規模等評価結果通知書"), 70, 20, 65);
    f.spread(QStringLiteral("総合評定値通知書"), 70, 24, 65);
    // The addressee's lines end 1 mm before the texts on their right: the permit and the base
    // date, the municipality code's label, and "殿".
    f.fitted(head.postcode, 20.5, 28, 142.5, 8);
    // An address too long for its line prints its second line under the first, in the room
    // above the company's name.
    f.size(8);
    // The width is taken at 8 points, the size the address prints at, against a field of 122 mm.
    // The address is split if it is too wide and its second part is neither empty nor as long as
    // the whole, which would leave the first line empty.
    if (f.width(head.address) <= Mm(142.5 - 20.5) || head.addressSecond.isEmpty() ||
        head.addressSecond.size() >= head.address.size()) {
        f.fitted(head.address, 20.5, 31, 142.5, 8);
    } else {
        // Cuts the second part off the end by its length, so the address must end with that part:
        // 40 characters with a second part of 12 print as 28 and 12.
        f.fitted(head.address.chopped(head.addressSecond.size()), 20.5, 31, 142.5, 8);
        f.fitted(head.addressSecond, 20.5, 34.5, 115.5, 8);
    }
    f.fitted(head.companyName, 20.5, 40, 115.5, 8);
    // A representative's name longer than the form's field before "殿" takes the line up to the
    // labels on its right, "殿" following it, before it prints smaller.
    const QString honorific = QStringLiteral("殿");
    f.size(7);
    // Measured at 7 points because 殿 prints at 7, while the name is measured and printed at 8.
    const double honorificWidth = f.width(honorific) / TwipsPerMm;
    f.size(8);
    const double nameWidth = f.width(head.representative) / TwipsPerMm;
    // A name of up to 42 mm keeps the form's field. A longer one may run to 115.5 mm less the
    // width of 殿 and a gap of 1 mm.
    const double nameRight = nameWidth <= 62.5 - 20.5 ? 62.5 : 115.5 - honorificWidth - 1;
    f.fitted(head.representative, 20.5, 46, nameRight, 8);
    f.size(7);
    // 殿 stands at 63.5 mm or 1 mm after the name, whichever is further right. A 30 mm name leaves
    // it at 63.5 and a 60 mm name moves it to 81.5. The min() stops it at the name's limit when
    // the name had to be shrunk.
    f.left(honorific, std::max(63.5, 20.5 + std::min(nameWidth, nameRight - 20.5) + 1), 46);
    f.size(7.5);
    const QString permitted = QStringLiteral("許可");
    f.right(permitted, 167, 28);
    // The right limit is worked out before fitted() changes the font, from 許可 at the 7.5 points it
    // was printed at, so the authority ends 0.5 mm before it.
    f.fitted(head.authority, 143.5, 28, 167 - f.width(permitted) / TwipsPerMm - 0.5, 7.5);
    // The permit number fills its field up to the form's "号", with a small gap before it.
    const QString number = QStringLiteral("号");
    f.right(number, 193, 28);
    const double fieldRight = 193 - f.width(number) / TwipsPerMm - 0.5;
    f.fitted(head.permit, 174.25, 28, fieldRight, 7.5);
    f.left(QStringLiteral("審査基準日"), 143.5, 31);
    f.right(head.baseEra, 167, 31);
    f.right(head.baseDate, 193, 31);
    const std::pair<const char16_t*, double> labels[] = {{u"電話番号", 37}, {u"市区町村コード", 40},
                                                         {u"資本金", 43},   {u"完成工事高／売上高(％)", 46},
                                                         {u"通知番号", 49}, {u"行政庁記入欄", 52}};
    for (const auto& [label, y] : labels)
        f.spread(QString::fromUtf16(label), 116.5, y, 33);
    // These four values share their heights with the first four labels above; the last two labels
    // get no value here.
    f.right(head.phone, 193, 37);
    f.right(head.cityCode, 193, 40);
    f.right(head.capital, 193, 43);
    f.right(head.ratio, 193, 46);
    f.size(9);
    f.c.setFontBold(true);
    f.left(head.rulesNote, 17, 55);
    f.c.setFontBold(false);
    f.size(6);
    const char16_t* notes[] = {
        u"●「基準決算以前の決算」の欄に「＊１」がある場合には、３年平均を採用した場合の各営業年度における完成"
        u"工事高(基準決算に係るものを除く。)の和を２で除した数値。",
        u"●「評点(Ｚ)"
        u"」及び「建設業従事職員数」の欄に「＊２」がある場合には、技術力の評点及び職員数値の算出において２期"
        u"平均を採用した場合の評点又は数値。",
        u"●「自己資本額」の欄に「＊３」がある場合には、自己資本額数値の算出において２期平均を採用した場合の評"
        u"点又は数値。",
        u"●「行政庁記入欄」については、当該建設業者の営業に関する事項、経営状況に関する事項で、特記すべきこと"
        u"があれば適宜記載するものとする。"};
    // The heights pair with the entries of notes by index. Adjacent literals without a comma form
    // one entry, so a changed comma there shifts the notes and must keep their number at four.
    const double ys[] = {277.5, 279.75, 282, 284.25};
    for (int i = 0; i < 4; ++i)
        f.left(QString::fromUtf16(notes[i]), 15, ys[i]);
}

void PrtNoticeTrades(Form& f, const NoticeFormData& d) {
    // Lines.
    f.h(16.5, 193.6, 61);
    f.h(80.85, 193.6, 64);
    // Row k lies between lines k and k + 1. The lines above the subordinate rows 1, 6 and 13 start
    // at 28.1, so that each stays visibly inside the row above it; the short uprights at 73, 88
    // and 109 close their left side.
    for (int l = 0; l <= 32; ++l)
        f.h((l == 1 || l == 6 || l == 13) ? 28.1 : 16.5, 193.6, 70 + 3 * l);
    f.h(26.1, 181.85, 175);
    for (double x : {16.5, 21.3, 67.6, 193.6})
        f.v(x, 61, 166);
    for (double x : {26.1, 80.85, 146.6})
        f.v(x, 61, 175);
    for (double x : {99.6, 118.35, 137.1, 158.35, 170.1, 181.85})
        f.v(x, 64, 175);
    for (double y : {73.0, 88.0, 109.0})
        f.v(28.1, y, y + 3);

    // Headings.
    f.size(6);
    // This heading is written downwards, one character to a height, and stops early if the string
    // is shorter than four characters.
    const QString apply = Str(690);
    const double applyY[] = {61.5, 63.5, 65.5, 67.5};
    for (int i = 0; i < 4 && i < apply.size(); ++i)
        f.spread(apply.mid(i, 1), 16.5, applyY[i], 4.8);
    const QString permit = Str(691) + Str(692);
    const double permitY[] = {61.5, 63.25, 65, 66.75};
    for (int i = 0; i < 4 && i < permit.size(); ++i)
        f.spread(permit.mid(i, 1), 21.3, permitY[i], 4.8);
    f.size(6.5);
    f.centre(Str(693), 26.1, 65, 41.5);
    f.centre(Str(694), 67.6, 64, 13.25);
    f.centre(Str(695), 67.6, 67, 13.25);
    f.spread(Str(696), 97.35, 61.5, 33);
    f.spread(Str(697), 155.1, 61.5, 29);
    f.size(5.5);
    // The heading takes two lines, the first nine characters and then the next two, so the
    // string's length and order matter here.
    const QString earlier = Str(698);
    f.spread(earlier.left(9), 81.85, 64.5, 16.75);
    f.spread(earlier.mid(9, 2), 83.85, 67.5, 11.75);
    if (d.threeYear)
        f.right(QStringLiteral("*1"), 98.6, 67.5);
    f.size(6.5);
    f.spread(Str(699), 100.6, 66, 16.75);
    f.spread(d.threeYear ? QStringLiteral("３年平均") : QStringLiteral("２年平均"), 121.35, 66, 12.75);
    f.spread(Str(701), 139.1, 64.5, 5.5);
    Subscripted(f, Str(702), QStringLiteral("1"), 4, 138.1, 67.5);
    f.size(6.5);
    f.spread(Str(703), 148.6, 66, 7.75);
    f.spread(Str(704), 160.35, 66, 7.75);
    f.spread(Str(705), 172.1, 66, 7.75);
    f.spread(Str(706), 184.85, 64.5, 6.75);
    f.centre(Str(707), 181.85, 67.5, 11.75);
    if (d.staffAverage)
        f.right(QStringLiteral("*2"), 192.6, 67.5);
    f.size(7.5);
    f.right(Str(725), 193.6, 57.5);

    // Trade rows: the code and the name.
    f.size(6.5);
    // The width of a three-digit code at 6.5 points. It is added to where a name starts and taken
    // off its width, so names end at 66.6 mm whatever the font, 1 mm before the rule.
    const double j = f.width(QStringLiteral("000"));
    int n = 0;
    const int subStrings[] = {579, 580, 581};
    int sub = 0;
    // n counts the main trades and stands still on a subordinate row, which repeats the number
    // above with a final 1. Rows 0, 1 and 2 give 010, 011 and 020; row 6 gives 051 and row 13
    // gives 111. The last row, k = 30, reaches n = 28 and string 578.
    for (int k = 0; k <= 30; ++k) {
        const double y = 70.5 + 3 * k;
        if (k == 1 || k == 6 || k == 13) {
            f.left(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QLatin1Char('1'), 28.6, y);
            f.c.PrtTextSpread(Str(subStrings[sub++]), float(Mm(27.1) + j + Mm(6)), float(Mm(y)),
                              float(Mm(33.5) - j));
        } else {
            ++n;
            f.left(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QLatin1Char('0'), 26.6, y);
            f.c.PrtTextSpread(Str(550 + n), float(Mm(27.1) + j + Mm(3)), float(Mm(y)), float(Mm(36.5) - j));
        }
    }
    f.c.PrtTextSpread(Str(582), float(Mm(27.1) + j + Mm(3)), float(Mm(163.5)), float(Mm(36.5) - j));
    f.spread(Str(708), 42.1, 169.5, 24.75);
    f.spread(Str(709), 138.6, 167, 6.5);
    f.spread(Str(710), 138.6, 169.5, 6.5);
    f.spread(Str(711), 138.6, 172, 6.5);

    // The cells of the trades.
    if (!d.pages)
        return;
    // Grid row r prints at form row r - 2, so row 33 lands at 163.5 beside the name of string 582.
    // Row 34 is the tall bottom row, which has neither the two mark columns nor scores. Grid
    // column 2 is not read, as the names were printed above.
    const PageGrid& p = d.pages->p;
    f.size(7);
    for (int r = 2; r <= 34; ++r) {
        const double y = r == 34 ? 169.5 : 70.5 + 3 * (r - 2);
        if (r < 34) {
            f.centre(Cell(p, r, 0), 16.5, y, 4.8);
            f.centre(Cell(p, r, 1), 21.3, y, 4.8);
            Score(f, d, Cell(p, r, 3), 67.6, 80.85, y);
            Score(f, d, Cell(p, r, 7), 137.1, 146.6, y);
            Score(f, d, Cell(p, r, 11), 181.85, 193.6, y);
        }
        f.figure(Cell(p, r, 4), 80.85, 99.6, y);
        f.figure(Cell(p, r, 5), 99.6, 118.35, y);
        f.figure(Cell(p, r, 6), 118.35, 137.1, y);
        f.figure(Cell(p, r, 8), 146.6, 158.35, y);
        f.figure(Cell(p, r, 9), 158.35, 170.1, y);
        f.figure(Cell(p, r, 10), 170.1, 181.85, y);
    }
}

void PrtNoticeX2(Form& f, const NoticeFormData& d) {
    for (double y : {180.0, 183.0, 186.0, 189.0, 192.0})
        f.h(26, 107, y);
    f.v(26, 180, 192);
    f.v(107, 180, 192);
    // The inner rules stop at 189, so the last row stays open for its longer label, with the score
    // at its right end.
    f.v(77, 180, 189);
    f.v(96, 180, 189);
    f.size(6.5);
    f.spread(Str(650), 27, 180.5, 49);
    f.spread(Str(651), 83, 180.5, 7);
    f.spread(Str(652), 98.8, 180.5, 5.8);
    f.spread(Str(653), 35, 183.5, 35);
    if (d.equityAverage)
        f.left(QStringLiteral("*3"), 73, 183.5);
    f.spread(Str(654), 35, 186.5, 35);
    if (d.staffAverage)
        f.left(QStringLiteral("*2"), 73, 186.5);
    f.spread(Str(655), 35, 189.5, 48);
    Subscripted(f, Str(656), QStringLiteral("2"), 4.5, 86, 189.5);
    if (!d.pages)
        return;
    // The same grid also feeds PrtNoticeW, which reads it from row 6 on.
    const PageGrid& x2 = d.pages->x2;
    f.size(7);
    f.figure(Cell(x2, 1, 1), 77, 96, 183.5);
    f.figure(Cell(x2, 1, 2), 96, 107, 183.5);
    f.figure(Cell(x2, 2, 1), 77, 96, 186.5);
    f.figure(Cell(x2, 2, 2), 96, 107, 186.5);
    Score(f, d, Cell(x2, 3, 2), 96, 107, 189.5);
}

void PrtNoticeW(Form& f, const NoticeFormData& d) {
    // Just the value 1 selects the 2006 layout, here and in WTableBottomMm; it has one row more
    // than the other.
    const bool y2006 = d.useTables2006 == 1;
    const int lastLine = y2006 ? 19 : 18;
    // Lines listed here run through the points column. The others stop at 186, so that the rows of
    // a group share one open points cell.
    const std::vector<int> full =
        y2006 ? std::vector<int>{0, 1, 9, 12, 13, 16, 18, 19} : std::vector<int>{0, 1, 9, 12, 13, 17, 18};
    for (int j = 0; j <= lastLine; ++j) {
        const bool wide = std::find(full.begin(), full.end(), j) != full.end();
        f.h(125, wide ? 194.5 : 186, 180 + 3 * j);
    }
    const double bottom = WTableBottomMm(d.useTables2006);
    f.v(125, 180, bottom);
    f.v(194.5, 180, bottom);
    // The gaps between spans are group rows, whose labels run across the figure columns. For
    // example 204 to 207 is the row of item 7.
    const std::vector<std::pair<double, double>> spans =
        y2006 ? std::vector<std::pair<double, double>>{{180, 204}, {207, 213}, {216, 225}, {228, 231}}
              : std::vector<std::pair<double, double>>{{180, 204}, {207, 213}, {216, 228}};
    for (const auto& [y1, y2] : spans) {
        f.v(175, y1, y2);
        f.v(186, y1, y2);
    }

    f.size(6.5);
    f.spread(Str(660), 126, 180.5, 33);
    f.spread(Str(661), 160, 180.5, 14);
    f.spread(Str(662), 176, 180.5, 9);
    f.spread(Str(663), 188, 180.5, 5);
    struct Item {
        QString text;
        bool group;
    };
    // An item's index k fixes its height, its grid row (k + 6) and its place in the points list
    // below, so inserting or removing an item means changing all of these together with the rules
    // above.
    std::vector<Item> items;
    for (int k = 0; k <= 6; ++k)
        items.push_back({Str(664 + k), false});
    items.push_back({Str(671), true});
    items.push_back({Str(672), false});
    items.push_back({Str(673), false});
    items.push_back({Str(674), true});
    items.push_back({Str(675), true});
    if (y2006) {
        items.push_back({QStringLiteral("公認会計士等の数"), false});
        items.push_back({QStringLiteral("二級登録経理試験合格者の数"), false});
        items.push_back({QStringLiteral("公認会計士等数"), true});
        items.push_back({QStringLiteral("防災協定締結の有無"), false});
        items.push_back({QStringLiteral("防災活動への貢献状況"), true});
    } else {
        items.push_back({Str(676), false});
        items.push_back({Str(677), false});
        items.push_back({Str(678), false});
        items.push_back({Str(679), true});
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        const double y = 183.5 + 3 * static_cast<double>(k);
        // Group labels start further left and may reach 178 mm. Item 11 also has a figure in the
        // column that starts at 175, so its label ends at 174.
        if (items[k].group)
            f.spread(items[k].text, 126, y, k == 11 ? 48 : 52);
        else
            f.spread(items[k].text, 132, y, 42);
    }
    const double scoreY = y2006 ? 234.5 : 231.5;
    f.spread(Str(680), 130.5, scoreY, 38);
    f.left(Str(681), 177, scoreY);

    if (!d.pages)
        return;
    const PageGrid& x2 = d.pages->x2;
    const std::vector<int> points =
        y2006 ? std::vector<int>{7, 10, 11, 14, 15, 16} : std::vector<int>{7, 10, 11, 15};
    f.size(7);
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        const double y = 183.5 + 3 * k;
        const bool printsPoints = std::find(points.begin(), points.end(), k) != points.end();
        // These rows are a group of a single item and print both a figure and points. Item 11, for
        // instance, takes columns 1 and 2 of grid row 17.
        const bool both = k == 11 || (y2006 && k == 15);
        if (!printsPoints || both)
            f.figure(Cell(x2, k + 6, 1), 175, 186, y);
        if (printsPoints)
            f.figure(Cell(x2, k + 6, 2), 186, 194.5, y);
    }
    // The score is in the grid row after the last item: 17 items from row 6 lead to row 23, and 16
    // items to row 22.
    Score(f, d, Cell(x2, y2006 ? 23 : 22, 2), 186, 194.5, scoreY);
}

void PrtNotification(Form& f, const NoticeFormData& d) {
    f.size(7);
    f.left(QStringLiteral("経営規模等評価の結果"), 32, 198);
    f.left(QStringLiteral("総合評定値"), 32, 201);
    // Set at a height between the two lines on its left, so that it reads as the end of both.
    f.left(QStringLiteral("を通知します。"), 61, 200);
    f.left(NotificationDateText(d.printed), 65, 206);
    f.left(QStringLiteral("印"), 86, 226);
    f.h(32, 90, 229);
}

// A plain figure of the amounts grid with thousands separators, exactly at any number of digits.
QString Grouped(const QString& text) {
    // Text that does not parse as a number is returned as it came, with its blanks, so a mark or
    // note in a cell is still printed.
    const std::optional<Decimal> value = Decimal::parse(text.trimmed());
    if (!value)
        return text;
    return FormatGrouped(*value);
}

void PrtNoticeY(Form& f, const NoticeFormData& d) {
    for (int i = 0; i <= 9; ++i)
        f.h(15.5, 111.5, 241 + 3 * i);
    // The right half has one row more than the left, for the score below its eight items.
    f.h(63.5, 111.5, 271);
    for (double x : {15.5, 39.5, 51.5})
        f.v(x, 241, 268);
    for (double x : {63.5, 87.5, 99.5, 111.5})
        f.v(x, 241, 271);
    for (int k = 0; k <= 10; ++k)
        f.h(115.5, 194.5, 241 + 3 * k);
    for (double x : {115.5, 137.5, 155.0, 177.0, 194.5})
        f.v(x, 241, 271);

    f.size(6.3);
    // Both halves have the same headings, the second 48 mm to the right, which is the distance
    // between their left edges at 15.5 and 63.5.
    for (double x : {0.0, 48.0}) {
        f.spread(Str(620), 18.5 + x, 241.5, 16);
        f.spread(Str(621), 41 + x, 241.5, 9);
        f.spread(Str(622), 52 + x, 241.5, 11.5);
    }
    for (int i = 0; i <= 7; ++i) {
        const double y = 244.6 + 3 * i;
        // The labels at 3 and 7 are indented by 3 mm and narrowed by as much, so they end at the
        // same place as the others: 19.5 + 19.5 equals 16.5 + 22.5.
        const bool group = i == 3 || i == 7;
        if (group) {
            f.spread(Str(623 + i), 19.5, y, 19.5);
            f.spread(Str(631 + i), 67.5, y, 19.5);
        } else {
            if (i == 2)
                f.centre(Str(623 + i), 16.5, y, 22.5);
            else
                f.spread(Str(623 + i), 16.5, y, 22.5);
            f.spread(Str(631 + i), 64.5, y, 22.5);
        }
    }
    f.spread(Str(639), 65.5, 268.6, 10);
    f.left(Str(640), 81.5, 268.6);
    for (int k = 0; k <= 9; ++k) {
        const double y = 241.6 + 3 * k;
        f.spread(Str(600 + k), 116.5, y, 20.5);
        f.spread(Str(610 + k), 156, y, 20.5);
    }

    f.size(7);
    f.left(QStringLiteral("（参　考）"), 16.5, 238);
    if (!d.pages)
        return;
    // The rows of this grid start at 1 under the heading row, and row 9 exists on the form in the
    // right half alone, as the score.
    const PageGrid& y = d.pages->y;
    for (int row = 1; row <= 8; ++row) {
        const double top = 244.5 + 3 * (row - 1);
        f.figure(Cell(y, row, 1), 39.5, 51.5, top);
        f.figure(Cell(y, row, 4), 87.5, 99.5, top);
    }
    Score(f, d, Cell(y, 9, 4), 87.5, 99.5, 268.5);
    // This table has no heading row, so its grid counts from 0: row 0 prints at 241.5 and row 9 at
    // 268.5.
    const PageGrid& amounts = d.pages->yKingaku;
    for (int row = 0; row <= 9; ++row) {
        const double top = 241.5 + 3 * row;
        f.figure(Grouped(Cell(amounts, row, 1)), 137.5, 155, top);
        f.figure(Grouped(Cell(amounts, row, 3)), 177, 194.5, top);
    }
}

} // namespace

double WTableBottomMm(int useTables2006) {
    // Must agree with the line count in PrtNoticeW, which starts at 180 mm with 3 mm a row: 19
    // rows end at 237 and 18 at 234.
    return useTables2006 == 1 ? 237.0 : 234.0;
}

void DrawNoticeForm(PrintCanvas& canvas, double kekkaScale, const NoticeFormData& data) {
    // A scale of zero or less is replaced by 1, because Form divides measured widths and heights
    // by it.
    Form f(canvas, kekkaScale > 0 ? kekkaScale : 1.0);
    // The drawers never set the typeface, so it has to be chosen before the first of them measures
    // or prints text.
    canvas.setFontName(QStringLiteral("ＭＳ 明朝"));
    canvas.setTextColor(Qt::black);
    canvas.setFontBold(false);
    PrtNoticeY(f, data);
    PrtNoticeTrades(f, data);
    PrtNoticeX2(f, data);
    PrtNoticeW(f, data);
    PrtNotification(f, data);
    PrtNoticeHead(f, data);
}

} // namespace nv
