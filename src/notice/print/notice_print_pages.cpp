#include "notice/print/notice_print_pages.h"

#include "frame/print/print_canvas.h"
#include "model/string_table.h"
#include "notice/charts/chart_painter.h"
#include "notice/pages/notice_pages.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nv {
namespace {

QString CellText(const PageGrid& grid, int row, int column) {
    if (row < 0 || column < 0 || row >= grid.rows() || column >= grid.columns())
        return {};
    return grid.text(row, column);
}

const PageCell* CellAt(const PageGrid& grid, int row, int column) {
    if (row < 0 || column < 0 || row >= grid.rows() || column >= grid.columns())
        return nullptr;
    return &grid.cell(row, column);
}

int Tw(double mm) {
    return static_cast<int>(std::lround(Mm(mm)));
}

void Title(PrintCanvas& canvas, double scale, const QString& text, double points, double x, double width,
           double bottomMm) {
    canvas.setFontSize(points * scale);
    canvas.setFontBold(true);
    const double top = Mm(bottomMm) - canvas.TextHeight(text) / scale;
    canvas.PrtTextCenter(text, float(Mm(x)), float(top), float(Mm(width)));
    canvas.setFontBold(false);
}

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
    c.PrtTextCenter(NoticePageTitle(4, d), float(Mm(10)), float(Mm(5)), float(Mm(189)));
    c.setFontBold(false);
    c.setFontSize(11 * s);
    const double y0 = HikakuRowTop(c.TextHeight(QStringLiteral("9")) / s);
    auto rowTop = [&](int r) { return float(y0 + Mm(6) * r); };
    auto centred = [&](const QString& t, double x1, double x2, int r) {
        if (!t.isEmpty())
            c.PrtTextCenter(t, float(Mm(x1)), rowTop(r), float(Mm(x2 - x1)));
    };
    if (!d.form.pages)
        return;
    const PageGrid& g = d.form.pages->hikaku;
    centred(CellText(g, 0, 1), 55, 199, 0);
    centred(CellText(g, 1, 0), 10, 55, 1);
    centred(CellText(g, 1, 1), 55, 127, 1);
    centred(CellText(g, 1, 5), 127, 199, 1);
    centred(CellText(g, 2, 0), 10, 55, 2);
    centred(CellText(g, 2, 1), 55, 91, 2);
    centred(CellText(g, 2, 1), 127, 163, 2);
    centred(CellText(g, 2, 3), 91, 127, 2);
    centred(CellText(g, 2, 3), 163, 199, 2);
    centred(CellText(g, 3, 0), 10, 55, 3);
    for (int col = 1; col <= 8; ++col)
        centred(CellText(g, 3, col), 55 + 18 * (col - 1), 73 + 18 * (col - 1), 3);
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
            if (cell->back != NoColour && cell->back == d.highestBack)
                c.PrtText(QStringLiteral("○"), float(Mm(columnLeft + 1)), rowTop(r));
            c.setFontBold(cell->fore != d.lackingFore);
            if (!cell->text.isEmpty())
                c.PrtTextRight(cell->text, float(Mm(columnLeft + 18 - 1)), rowTop(r));
            c.setFontBold(false);
        }
    }
    c.setFontSize(11 * s);
    c.PrtText(QStringLiteral("○はその業種の最高点"), float(Mm(10)), float(y0 + Mm(6) * 35 + Mm(5)));
    c.PrtText(QStringLiteral("太字は計算に必要なデータが入力されているもの"), float(Mm(10)),
              float(y0 + Mm(6) * 35 + Mm(11)));
}

// The page's grid as a ruled table from (x, y) mm, its columns in the grid's widths fitted into
// `maxWidth` mm, rows of `rowHeight` mm.
void GridTable(PrintCanvas& c, double s, const PageGrid& g, double x, double y, double maxWidth,
               double rowHeight, double points) {
    if (g.rows() == 0 || g.columns() == 0)
        return;
    std::vector<double> widths;
    double total = 0;
    for (int col = 0; col < g.columns(); ++col) {
        const double w = col < static_cast<int>(g.columnWidths.size()) ? g.columnWidths[col] : 1200;
        widths.push_back(std::max(0.0, w));
        total += widths.back();
    }
    if (total <= 0)
        return;
    const double fit = std::min(1.0, Mm(maxWidth) / total);
    const double left = Mm(x);
    const double top = Mm(y);
    const double h = Mm(rowHeight);
    const double right = left + total * fit;
    c.setFontSize(points * s);
    for (int r = 0; r <= g.rows(); ++r)
        c.PrtLine(int(left), int(top + h * r), int(right), int(top + h * r));
    double cx = left;
    for (int col = 0; col <= g.columns(); ++col) {
        c.PrtLine(int(cx), int(top), int(cx), int(top + h * g.rows()));
        if (col == g.columns())
            break;
        const double w = widths[static_cast<std::size_t>(col)] * fit;
        for (int r = 0; r < g.rows(); ++r) {
            const PageCell& cell = g.cell(r, col);
            if (cell.text.isEmpty())
                continue;
            // A heading merged over several columns is printed once, in its first column.
            const bool merged =
                r < static_cast<int>(g.mergeRow.size()) && g.mergeRow[static_cast<std::size_t>(r)];
            if (merged && col > 0 && g.text(r, col - 1) == cell.text)
                continue;
            c.setTextColor(cell.fore != NoColour && r >= g.fixedRows() ? ToQColor(cell.fore)
                                                                       : QColor(Qt::black));
            const double ty = top + h * r + (h - c.TextHeight(cell.text) / s) / 2;
            if (r < g.fixedRows() || col < g.fixedColumns())
                c.PrtTextCenter(cell.text, float(cx), float(ty), float(w));
            else
                c.PrtTextRight(cell.text, float(cx + w - Mm(1)), float(ty));
        }
        cx += w;
    }
    c.setTextColor(Qt::black);
}

// A chart model in twips drawn by the shared chart painters inside the box (x, y, w, h) mm.
template <class Paint>
void ChartIn(PrintCanvas& c, double x, double y, double w, double h, double modelLeft, double modelTop,
             double modelWidth, double modelHeight, Paint paint) {
    if (modelWidth <= 0 || modelHeight <= 0)
        return;
    const double fit = std::min(Mm(w) / modelWidth, Mm(h) / modelHeight);
    ChartPlacement placement;
    const QPointF corner = c.toTarget(Mm(x), Mm(y));
    placement.scale = fit * c.PrtScale;
    placement.origin = corner - QPointF(modelLeft * placement.scale, modelTop * placement.scale);
    placement.fontFamily = SubstituteFontFamily(QStringLiteral("ＭＳ ゴシック"));
    c.painter().save();
    paint(c.painter(), placement);
    c.painter().restore();
}

void Corners(PrintCanvas& c, double s, const NoticePrintData& d,
             const std::array<std::pair<double, double>, 4>& at, const std::array<int, 4>& layouts) {
    for (int position = 0; position < 4; ++position) {
        const QStringList lines = CornerItemLines(d.items, position, d.corners);
        if (lines.isEmpty())
            continue;
        double x = Mm(at[static_cast<std::size_t>(position)].first);
        double y = Mm(at[static_cast<std::size_t>(position)].second);
        PrtCornerItems(c, lines, s, layouts[static_cast<std::size_t>(position)], x, y);
    }
    c.setFontName(QStringLiteral("ＭＳ ゴシック"));
}

void PrtWeightPage(PrintCanvas& c, double s, const NoticePrintData& d) {
    c.setFontName(QStringLiteral("ＭＳ ゴシック"));
    Title(c, s, NoticePageTitle(5, d), 18, 24, 262, 13);
    Corners(c, s, d, {{{24, 29}, {2, 201.5}, {226, 29}, {226, 200.5}}}, {1, 0, 1, 1});
    if (!d.form.pages)
        return;
    const WeightChart& chart = d.form.pages->weightChart;
    ChartIn(c, 2, 30, 214, 115, chart.frameLeft - 1000, chart.frameTop - 300,
            chart.frameRight - chart.frameLeft + 1300, chart.frameBottom - chart.frameTop + 600,
            [&](QPainter& p, const ChartPlacement& at) { PaintWeightChart(p, chart, at); });
    GridTable(c, s, d.form.pages->weight, 2, 150, 214, 5.5, 9);
    c.setFontSize(10 * s);
    for (int m = 1; m <= 12; ++m) {
        const double top = 30 + 6 * (m - 1);
        c.PrtLine(Tw(226), Tw(top), Tw(291), Tw(top));
        c.PrtText(QStringLiteral("X%1:").arg(m) + LoadResString(1009 + m), float(Mm(227)),
                  float(Mm(top) + (Mm(6) - c.TextHeight(QStringLiteral("X")) / s) / 2));
    }
    c.PrtLine(Tw(226), Tw(102), Tw(291), Tw(102));
    c.PrtLine(Tw(226), Tw(30), Tw(226), Tw(102));
    c.PrtLine(Tw(291), Tw(30), Tw(291), Tw(102));
}

void PrtRadarPage(PrintCanvas& c, double s, const NoticePrintData& d) {
    c.setFontName(QStringLiteral("ＭＳ ゴシック"));
    Title(c, s, NoticePageTitle(6, d), 18, 10, 290, 10);
    Corners(c, s, d, {{{10, 20}, {10, 168}, {290, 38.5}, {290, 149.5}}}, {1, 0, 3, 2});
    if (!d.form.pages)
        return;
    const RadarChart& chart = d.form.pages->radarChart;
    const double r = RadarChart::Radius * 1.25;
    ChartIn(c, 10, 30, 128, 128, -r, -r, 2 * r, 2 * r,
            [&](QPainter& p, const ChartPlacement& at) { PaintRadarChart(p, chart, at, true); });
    GridTable(c, s, d.form.pages->radar, 148, 39.5, 142, 6, 10);
}

void PrtRankPage(PrintCanvas& c, double s, const NoticePrintData& d, bool kojidaka) {
    c.setFontName(QStringLiteral("ＭＳ ゴシック"));
    if (kojidaka)
        Title(c, s, NoticePageTitle(7, d), 18, 5, 292, 10);
    else
        Title(c, s, NoticePageTitle(8, d), 15, 15, 267, 17);
    if (!d.form.pages)
        return;
    const PageGrid& grid = kojidaka ? d.form.pages->kojidaka : d.form.pages->gijyutu;
    const RankChart& chart = kojidaka ? d.form.pages->kojidakaChart : d.form.pages->gijyutuChart;
    const double tableWidth = std::min(150.0, grid.width() / 56.7);
    GridTable(c, s, grid, 5, 25, tableWidth, 5, 8);
    const double chartLeft = 5 + tableWidth + 8;
    ChartIn(c, chartLeft, 25, 292 - chartLeft, 170, -400, -500, chart.frameWidth() + 800,
            chart.frameHeight() + 1500,
            [&](QPainter& p, const ChartPlacement& at) { PaintRankChart(p, chart, at); });
}

} // namespace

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
    case 8:
        PrtRankPage(canvas, s, data, kekkaPage == 7);
        break;
    default:
        break;
    }
    canvas.setTextColor(Qt::black);
    canvas.setPenColor(Qt::black);
    canvas.setBrushColor(QColor());
    canvas.setFontBold(false);
}

NoticePageDrawer MakeNoticePageDrawer(std::shared_ptr<const NoticePrintData> data) {
    return [data](PrintCanvas& canvas, int kekkaPage, double kekkaScale) {
        if (data)
            DrawNoticePage(canvas, kekkaPage, kekkaScale, *data);
    };
}

} // namespace nv
