/*
 * Draws the table of changes page by page and writes the same pages to a PDF file. For each page
 * drawPage sets the canvas scale and margins, makes a short-lived Drawer and calls the method that
 * belongs to the page number. Those methods place text and rules at millimetre positions,
 * converted to twips, and set the figure as read beside the working one. Font and pen are state of
 * the canvas, so a text takes whatever font was set last before it. The PDF writer goes through
 * the same drawPage, so the layout is kept in one place.
 */
#include "review/windows/change_table_source.h"

#include "frame/print/print_canvas.h"
#include "frame/print/print_document.h"
#include "model/numeric.h"
#include "model/review_model.h"
#include "model/string_table.h"
#include "review/pages/change_table_values.h"
#include "review/pages/other_items_page.h"
#include "review/pages/roster_page.h"
#include "review/pages/statement_rows.h"

#include <QPdfWriter>

#include <vector>

namespace nv {

namespace {

// The pitch of the table rows in millimetres. Several rules and frames below are written as plain
// numbers worked out from it, so a change here must be carried into them.
constexpr double Row = 5.5;

float Mm(double mm) {
    return static_cast<float>(mm * TwipsPerMm);
}
// Adding 0.5 before the cast rounds to the nearest twip; this holds for positions that are not
// negative, as the cast cuts towards zero.
int MmI(double mm) {
    return static_cast<int>(mm * TwipsPerMm + 0.5);
}

// A row of a section: a summary item with its label, or a label alone (item -1).
struct SectionRow {
    int label;
    int item;
};

// Holds the canvas and the model by reference, so it must not outlive either. Positions are in
// millimetres, with the table running from 20 to 185 across.
class Drawer {
public:
    Drawer(PrintCanvas& canvas, const ReviewModel& model, bool inYen) : c(canvas), m(model), yen(inYen) {
        c.setFontName(QStringLiteral("ＭＳ ゴシック"));
        c.setPenColor(Qt::black);
        c.setTextColor(Qt::black);
    }

    // Sizes are multiplied by PrtScale here, so the scale must be set on the canvas before the
    // first call.
    void font(double points, bool bold = false) {
        c.setFontSize(points * c.PrtScale);
        c.setFontBold(bold);
    }
    void thick(double y) { line(20, y, 185, y, 20); }
    void thin(double y) { line(20, y, 185, y, 1); }
    // The layout's thin pen of one twip is the thinnest line the device draws, a pixel on the
    // screen as a dot on paper (a line a fraction of a pixel wide would show all but white).
    void line(double x1, double y1, double x2, double y2, double pen) {
        c.setPenWidth(pen <= 1 ? 0.0 : pen * c.PrtScale);
        c.PrtLine(MmI(x1), MmI(y1), MmI(x2), MmI(y2));
    }
    // Leaves the font at 12 points regular with a unit and at 14 bold without one, so a caller
    // sets its own font before printing more.
    void title(const QString& text, bool unit) {
        font(14, true);
        c.PrtTextCenter(text, Mm(20), Mm(15), Mm(165));
        if (unit) {
            font(12);
            c.PrtTextRight(yen ? QStringLiteral("単位：円") : QStringLiteral("単位：千円"), Mm(185), Mm(20));
        }
    }
    void heads(double y, const QString& first = QStringLiteral("項　目")) {
        font(11);
        c.PrtTextCenter(first, Mm(20), Mm(y), Mm(60));
        c.PrtTextCenter(QStringLiteral("元金額(変更前)"), Mm(80), Mm(y), Mm(35));
        c.PrtTextCenter(QStringLiteral("現在金額(変更後)"), Mm(115), Mm(y), Mm(35));
        c.PrtTextCenter(QStringLiteral("増減額"), Mm(150), Mm(y), Mm(35));
    }
    // The three figures of a row, each in its column between the rules (the first column's left
    // rule stands at 81 mm on the appropriation page).
    void values(const ChangeRowTexts& t, double y, double firstLeft = 80) {
        c.PrtFigureInCell(t.before, Mm(firstLeft), Mm(115), Mm(y));
        c.PrtFigureInCell(t.after, Mm(115), Mm(150), Mm(y));
        c.PrtFigureInCell(t.change, Mm(150), Mm(185), Mm(y));
    }
    // One section of pages 1 and 2; returns its end.
    double section(const QString& heading, double headingY, double headsY,
                   const std::vector<SectionRow>& rows, bool noteLine, double points = 11) {
        if (!heading.isEmpty()) {
            font(12);
            c.PrtTextCenter(heading, Mm(20), Mm(headingY), Mm(165));
        }
        heads(headsY);
        thick(headsY - 1);
        thin(headsY + 4.5);
        font(points);
        int k = 1;
        for (const SectionRow& r : rows) {
            // k starts at 1 because the headings take the first line: with headsY 34.25 the first
            // row prints at 39.75 mm.
            const double y = headsY + Row * k++;
            c.PrtText(LoadResString(r.label), Mm(21), Mm(y));
            // A label-only row has item -1, which must not reach the summary arrays as an index.
            if (r.item >= 0) {
                const auto i = static_cast<std::size_t>(r.item);
                values(ChangeTableRow(NumDec(m.work.Summary(i, 0)), m.work.WorkSummary[i], yen), y);
            }
        }
        // One pitch below the last row's text. Twelve rows under headings at 34.25 give 34.25 +
        // 5.5 × 13 = 105.75, and the closing rule is drawn 1 mm above that.
        const double end = headsY + Row * (static_cast<double>(rows.size()) + 1);
        // The last row's text starts at end - Row, so this rule runs 1 mm above it and sets that
        // row off from the others.
        if (noteLine)
            thin(end - Row - 1);
        thick(end - 1);
        for (double x : {80.0, 115.0, 150.0})
            line(x, headsY - 1, x, end - 1, 1);
        return end;
    }
    void frame(double bottom) {
        c.setPenWidth(20 * c.PrtScale);
        c.PrtBox(MmI(20), MmI(25), MmI(185), MmI(bottom));
    }

    void balanceSheet() {
        title(QStringLiteral("貸 借 対 照 表"), true);
        std::vector<SectionRow> assets, debts, capital;
        for (int i = 0; i <= 11; ++i)
            assets.push_back({43671 + i, i});
        for (int i = 12; i <= 24; ++i)
            debts.push_back({43684 + i - 12, i});
        // Labels run on without a gap from 43698 while the items do not, so the position in this
        // list picks the label: item 75, at index 6, takes 43704. Inserting an item shifts the
        // labels of those after it.
        const int items[] = {25, 26, 27, 28, 29, 30, 75, 31, 32, 76, 77, 80, 78, 33, 34, 35};
        for (std::size_t k = 0; k < std::size(items); ++k)
            capital.push_back({43698 + static_cast<int>(k), items[k]});
        // Each section starts from the end of the one above. The ends come to 105.75, 191 and
        // 292.75 mm, so the frame's bottom at 291.75 falls on the last section's closing rule.
        double end = section(QStringLiteral("資 産 の 部"), 27, 34.25, assets, false);
        end = section(QStringLiteral("負 債 の 部"), end + 1, end + 8.25, debts, false);
        end = section(QStringLiteral("資 本 の 部"), end + 1, end + 8.25, capital, true);
        // The frame ends 4.5 mm below the last row's text.
        frame(end - Row + 4.5);
    }
    void profitLoss() {
        title(QStringLiteral("損 益 計 算 書"), true);
        // The two rows with item -1 are captions inside the section. They take up a label number
        // each, which is why items 36 to 47 start at 43752 and items 48 to 54 at 43765.
        std::vector<SectionRow> ordinary{{43751, -1}};
        for (int i = 36; i <= 47; ++i)
            ordinary.push_back({43752 + i - 36, i});
        ordinary.push_back({43764, -1});
        for (int i = 48; i <= 54; ++i)
            ordinary.push_back({43765 + i - 48, i});
        std::vector<SectionRow> special;
        const int items[] = {55, 56, 57, 58, 59, 60, 79, 61, 62};
        for (std::size_t k = 0; k < std::size(items); ++k)
            special.push_back({43773 + static_cast<int>(k), items[k]});
        double end = section(QStringLiteral("経 常 損 益 の 部"), 27, 34.25, ordinary, false);
        end = section(QStringLiteral("特 別 損 益 の 部"), end + 1, end + 8.25, special, true);
        // The bottom is a fixed number that matches the rows above: 21 ordinary rows end at
        // 155.25, the 9 special rows at 218.5, and the closing rule stands 1 mm higher. Adding a
        // row means moving it.
        frame(217.5);
    }
    void appropriation() {
        title(QStringLiteral("利 益 処 分"), true);
        heads(26);
        font(10.5);
        for (int i = 63; i <= 69; ++i) {
            // Subtracting 62 puts item 63 one line below the headings, at 31.5 mm; item 69 prints
            // at 64.5.
            const double y = 26 + Row * (i - 62);
            c.PrtText(LoadResString(43800 + i - 63), Mm(21), Mm(y));
            values(ChangeTableRow(NumDec(m.work.Summary(static_cast<std::size_t>(i), 0)),
                                  m.work.WorkSummary[static_cast<std::size_t>(i)], yen),
                   y, 81);
        }
        c.PrtText(LoadResString(43807), Mm(20), Mm(70));
        for (int i = 70; i <= 74; ++i) {
            const double y = 70 + Row * (i - 69);
            c.PrtText(LoadResString(43808 + i - 70), Mm(21), Mm(y));
            values(ChangeTableRow(NumDec(m.work.Summary(static_cast<std::size_t>(i), 0)),
                                  m.work.WorkSummary[static_cast<std::size_t>(i)], yen),
                   y, 81);
        }
        thin(30.5);
        thick(69);
        thick(74.5);
        // The column rules break between 69 and 74.5 mm, so that the caption line at 70 runs
        // across the table uncrossed. The first one stands at 81, the left edge passed to values()
        // above.
        for (double x : {81.0, 115.0, 150.0}) {
            line(x, 25, x, 69, 1);
            line(x, 74.5, x, 102, 1);
        }
        frame(102);
    }
    // Amounts here are in thousands whatever unit was chosen: the unit text is printed directly
    // and ChangeTableRow is given false instead of yen.
    void trades() {
        title(QStringLiteral("工事種類別完成工事高"), false);
        font(12);
        c.PrtTextRight(QStringLiteral("単位：千円"), Mm(185), Mm(20));
        heads(26, QStringLiteral("建設工事の種類"));
        font(11);
        for (int i = 0; i < TradeRowCount; ++i) {
            const double y = 26 + Row * (i + 1);
            // The slot in the amount arrays comes from the statement row, not from i, while the
            // label is taken by i. Both must therefore follow the same order of trades.
            const StatementRow r = StatementRowAt(FirstTradeRow + i);
            const auto slot = static_cast<std::size_t>(r.tradeSlot);
            c.PrtText(LoadResString(4000 + i), Mm(25), Mm(y));
            values(ChangeTableRow(NumDec(m.data->ShinsaRecord[0].Kojidaka(slot, 0)),
                                  NumDec(m.work.KojidakaAmount[slot]), false),
                   y);
        }
        // The rule under the headings is a strong one, as on the other pages.
        thick(30.5);
        for (double x : {80.0, 115.0, 150.0})
            line(x, 25, x, 206.5, 1);
        // The box has room for 32 rows: the 32nd prints at 26 + 32 × 5.5 = 202 mm, and the frame
        // closes 4.5 mm below.
        frame(206.5);
    }
    void otherItems() {
        title(QStringLiteral("その他の審査項目"), false);
        const bool use2006 = m.tables.UseTables2006 != 0;
        // Draws one block of the page with its own headings, as its label column reaches to 115 mm
        // and there is no difference column. Given labels replace the captions by position; rows
        // beyond them fall back to OtherCaption.
        auto otherSection = [&](const QString& heading, double headingY, double headsY, std::vector<int> rows,
                                const std::vector<QString>& labels = {}) {
            font(12);
            c.PrtTextCenter(heading, Mm(20), Mm(headingY), Mm(165));
            font(11);
            c.PrtTextCenter(QStringLiteral("項　目"), Mm(20), Mm(headsY), Mm(95));
            c.PrtTextCenter(QStringLiteral("変更前"), Mm(115), Mm(headsY), Mm(35));
            c.PrtTextCenter(QStringLiteral("変更後"), Mm(150), Mm(headsY), Mm(35));
            thick(headsY - 1);
            thin(headsY + 4.5);
            int k = 1;
            for (std::size_t n = 0; n < rows.size(); ++n) {
                const int row = rows[n];
                const double y = headsY + Row * k++;
                const QString label = n < labels.size() ? labels[n] : OtherCaption(row, use2006).trimmed();
                c.PrtText(label.startsWith(u'　') ? label.mid(1) : label, Mm(21), Mm(y));
                QString before = OtherCellText(m, row, 3);
                QString after = OtherCellText(m, row, 4);
                // The unit becomes part of the text before it is fitted to the cell, so the number
                // moves left to make room for it.
                if (row == 4) {
                    before += QStringLiteral(" 件");
                    after += QStringLiteral(" 件");
                } else if (row == 15 || row == 16) {
                    before += QStringLiteral(" 人");
                    after += QStringLiteral(" 人");
                }
                c.PrtFigureInCell(before, Mm(115), Mm(150), Mm(y));
                c.PrtFigureInCell(after, Mm(150), Mm(185), Mm(y));
            }
            const double end = headsY + Row * (static_cast<double>(rows.size()) + 1);
            // A strong rule closes the section under its last row, as on the statement pages.
            thick(end - 1);
            for (double x : {115.0, 150.0})
                line(x, headsY - 1, x, end - 1, 1);
            return end;
        };
        // The positions follow the spacing of the statement pages, written out as numbers. Seven
        // rows from 34.25 end at 78.25, so the next heading stands at 79.25 and its column heads
        // at 86.5. A row added to one block moves everything below it, frames included.
        otherSection(QStringLiteral("労 働 福 祉 の 状 況"), 27, 34.25, {2, 3, 4, 5, 6, 7, 8});
        otherSection(QStringLiteral("工 事 の 安 全 成 績"), 79.25, 86.5, {10, 11, 12, 13});
        if (use2006) {
            otherSection(QStringLiteral("公認会計士等数"), 115, 122.25, {15, 16},
                         {QStringLiteral("公認会計士等の数"), QStringLiteral("二級建設業経理事務士の数")});
            otherSection(QStringLiteral("防災活動への貢献の状況"), 139.75, 147, {18},
                         {QStringLiteral("防災協定の締結の有無")});
            frame(157);
        } else {
            otherSection(QStringLiteral("建設業経理事務士等数"), 115, 122.25, {15, 16});
            frame(137.75);
        }
    }
    // The page counts from 0 here, as drawPage takes 6 off the printed page number. A page holds
    // 20 lines of 8 mm.
    void roster(int page) {
        font(14, true);
        c.PrtTextCenter(QStringLiteral("技術職員名簿"), Mm(20), Mm(15), Mm(165));
        font(11);
        c.PrtTextCenter(QStringLiteral("変更前"), Mm(65), Mm(27), Mm(60));
        c.PrtTextCenter(QStringLiteral("変更後"), Mm(125), Mm(27), Mm(60));
        c.PrtTextCenter(LoadResString(43880), Mm(20), Mm(37), Mm(40));
        // Headings too wide for their column are split over two lines: the first and last
        // character here, two characters and the rest for the trade heading.
        const QString mark = LoadResString(43881);
        c.PrtTextCenter(mark.left(1), Mm(60), Mm(34), Mm(5));
        c.PrtTextCenter(mark.right(1), Mm(60), Mm(38.5), Mm(5));
        const QString trade = LoadResString(43883);
        for (double x : {65.0, 125.0})
            c.PrtTextCenter(LoadResString(43882), Mm(x), Mm(37), Mm(45));
        for (double x : {110.0, 170.0}) {
            c.PrtTextCenter(trade.left(2), Mm(x), Mm(34), Mm(15));
            c.PrtTextCenter(trade.mid(2), Mm(x), Mm(38.5), Mm(15));
        }
        // A page that is not stored has no earlier state, so its left half stays blank and only
        // the working codes are printed.
        const bool stored = IsStoredRosterPage(*m.data, page);
        font(10);
        for (int j = 0; j < 20; ++j) {
            // The first line prints at 46 mm, inside the band from 44 to 52; the last prints at
            // 198, above the frame's bottom at 204.
            const double y = 38 + 8 * (j + 1);
            const int row = j + 1;
            // A long name prints smaller, inside its column.
            c.PrtTextInRoom(RosterCellText(m, page, row, 1), Mm(22), Mm(59), Mm(y));
            c.PrtTextCenter(RosterCellText(m, page, row, 2), Mm(60), Mm(y), Mm(5));
            for (int q = 0; q < 5; ++q) {
                if (stored)
                    c.PrtTextCenter(RosterCellText(m, page, row, 3 + q), Mm(65 + 9 * q), Mm(y), Mm(9));
                c.PrtTextCenter(RosterCellText(m, page, row, 10 + q), Mm(125 + 9 * q), Mm(y), Mm(9));
            }
            for (int t = 0; t < 2; ++t) {
                if (stored)
                    c.PrtTextCenter(RosterCellText(m, page, row, 8 + t), Mm(110 + 7.5 * t), Mm(y), Mm(7.5));
                c.PrtTextCenter(RosterCellText(m, page, row, 15 + t), Mm(170 + 7.5 * t), Mm(y), Mm(7.5));
            }
        }
        thick(33);
        thick(44);
        for (int k = 1; k <= 20; ++k)
            thin(36 + 8 * k);
        line(65, 25, 65, 204, 20);
        for (double x : {60.0, 110.0, 170.0})
            line(x, 33, x, 204, 1);
        line(125, 25, 125, 204, 1);
        // Four rules part the five code columns of 9 mm in each half; the fifth column ends at 65
        // + 45 = 110, where a longer rule already stands.
        for (int k = 1; k <= 4; ++k) {
            line(65 + 9 * k, 44, 65 + 9 * k, 204, 1);
            line(125 + 9 * k, 44, 125 + 9 * k, 204, 1);
        }
        line(117.5, 44, 117.5, 204, 1);
        line(177.5, 44, 177.5, 204, 1);
        c.setPenWidth(20 * c.PrtScale);
        c.PrtBox(MmI(20), MmI(25), MmI(185), MmI(204));
    }

private:
    PrintCanvas& c;
    const ReviewModel& m;
    bool yen;
};

} // namespace

// Only a reference to the model is kept, so the model must outlive the source.
ChangeTableSource::ChangeTableSource(const ReviewModel& model, bool yen) : m_model(model), m_yen(yen) {}

PreviewTools ChangeTableSource::previewTools() const {
    PreviewTools tools;
    tools.pageMoves = true;
    return tools;
}

// Counted from the working data at each call, so the number changes when roster pages are added or
// deleted.
int ChangeTableSource::pageCount() const {
    return m_model.work.GijyutuListPages + 5;
}

// Scale and margins are set before any drawing, since font(), line() and frame() read PrtScale.
// Pages count from 1.
void ChangeTableSource::drawPage(PrintCanvas& canvas, int page) {
    const TargetPage& target = canvas.page();
    canvas.PrtScale = ChangeTableScale(target.PageWidth, target.PageHeight, target.MarginLeft,
                                       target.MarginTop, target.MarginRight, target.MarginBottom);
    canvas.PrtMarginLeft = target.MarginLeft;
    canvas.PrtMarginTop = target.MarginTop;
    Drawer d(canvas, m_model, m_yen);
    switch (page) {
    case 1:
        d.balanceSheet();
        break;
    case 2:
        d.profitLoss();
        break;
    case 3:
        d.appropriation();
        break;
    case 4:
        d.trades();
        break;
    case 5:
        d.otherItems();
        break;
    default:
        // A number outside the current pages draws nothing, so a roster page deleted meanwhile is
        // not looked up.
        if (page > 5 && page <= pageCount())
            d.roster(page - 6);
        break;
    }
}

bool WriteChangeTablePdf(const QString& path, const ReviewModel& model, bool yen) {
    auto writer =
        MakePdfWriter(path, QPageSize(QPageSize::A4), QStringLiteral("Taliso2004 - 財務内容変更表"));
    if (!writer)
        return false;
    ChangeTableSource source(model, yen);
    bool ok = true;
    {
        PagedDeviceDocument document(*writer, MarginsFromHundredthsMm(0, 0, 0, 0));
        for (int page = 1; page <= source.pageCount(); ++page) {
            PrintCanvas* canvas = document.startPage(QPageLayout::Portrait);
            // Without a canvas the document is abandoned before the loop is left, and the failure
            // is kept in ok.
            if (canvas == nullptr) {
                document.abandon();
                ok = false;
                break;
            }
            source.drawPage(*canvas, page);
        }
        // finish() stands on the left so that it runs even after a failure; the other order would
        // skip it once ok is false.
        ok = document.finish() && ok;
    }
    return ok;
}

} // namespace nv
