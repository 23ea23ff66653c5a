/*
 * Fits a notice page to its paper and sets the small text blocks in the page's corners.
 * NoticePageScale works out one factor and an origin from the paper and margins, and
 * ApplyNoticePageScale hands them to the canvas. CornerItemLines picks the texts for one corner;
 * PrtCornerItems measures them, shrinks them if need be, places them through CornerBlockOrigin and
 * prints them. Measured sizes are divided by the scale, so positions are worked out in unscaled
 * report twips, and the scale given to PrtCornerItems has to match the canvas's.
 */
#include "notice/print/notice_geometry.h"

#include "platform/era_date.h"

#include <algorithm>

namespace nv {

bool NoticePageIsLandscape(int kekkaPage) {
    return kekkaPage > 4;
}

NoticeScale NoticePageScale(int kekkaPage, const TargetPage& target) {
    const bool landscape = NoticePageIsLandscape(kekkaPage);
    // Each margin is raised on its own: a landscape page with a wide left margin and no right one
    // keeps the left and gets 5 mm at the right.
    const auto kept = [&](double margin) { return landscape ? std::max(margin, NoticeLeastMargin) : margin; };
    double left = kept(target.MarginLeft);
    double top = kept(target.MarginTop);
    const double innerWidth = target.PageWidth - left - kept(target.MarginRight);
    const double innerHeight = target.PageHeight - top - kept(target.MarginBottom);
    double sx = 0;
    double sy = 0;
    if (landscape) {
        sx = innerWidth / NoticeSheetLong;
        sy = innerHeight / NoticeSheetShort;
    } else if (kekkaPage == 4 || std::max({target.MarginLeft, target.MarginTop, target.MarginRight,
                                           target.MarginBottom}) > NoticeSmallMargin) {
        sx = innerWidth / NoticeSheetShort;
        sy = innerHeight / NoticeSheetLong;
    } else {
        // The whole paper counts here: on A4 with four margins of 567 both factors are 1, while a
        // left margin of 568 takes the branch above, where 11907 − 568 − 567 = 10772 gives a width
        // factor of about 0.905.
        sx = target.PageWidth / NoticeSheetShort;
        sy = target.PageHeight / NoticeSheetLong;
        left = 0;
        top = 0;
    }
    NoticeScale result;
    // One factor serves both directions so that the form keeps its proportions; paper left over
    // falls at the right or the bottom.
    result.scale = sx < sy ? sx : sy;
    // The negated test also catches a NaN, besides the negative factor that margins wider than the
    // paper give.
    if (!(result.scale > 0)) {
        result.scale = 1.0;
    }
    result.originLeft = left;
    result.originTop = top;
    return result;
}

double ApplyNoticePageScale(PrintCanvas& canvas, int kekkaPage) {
    const NoticeScale s = NoticePageScale(kekkaPage, canvas.page());
    canvas.PrtScale = s.scale;
    canvas.PrtMarginLeft = s.originLeft;
    canvas.PrtMarginTop = s.originTop;
    return s.scale;
}

QStringList CornerItemLines(const std::array<PrintItemSetting, PrintItemCount>& items, int position,
                            const CornerItemSources& sources) {
    QStringList lines;
    for (int i = 0; i < PrintItemCount; ++i) {
        const PrintItemSetting& item = items[static_cast<std::size_t>(i)];
        if (!item.DataPrt || item.PrtPosition != position) {
            continue;
        }
        QString label;
        QString value;
        // The index in the settings array decides the kind of item, so the order of the stored
        // items must not change.
        switch (i) {
        case 0:
            label = QStringLiteral("会社名：");
            value = sources.companyName;
            break;
        case 1: {
            label = QStringLiteral("審査基準日：");
            // A stored text that is no date is printed as it is.
            const auto date = ParseDateText(sources.baseDate);
            value = date ? EraDateText(*date) : sources.baseDate;
            break;
        }
        case 2:
            label = QStringLiteral("作成日：");
            value = EraDateText(sources.today);
            break;
        case 3:
            label = QStringLiteral("作成者：");
            value = sources.author;
            break;
        default:
            value = item.Naiyou;
            break;
        }
        // The value alone is tested, so that a label does not print without its text.
        if (!value.isEmpty()) {
            lines.append(label + value);
        }
    }
    return lines;
}

QPointF CornerBlockOrigin(int layout, double x, double y, double blockWidth, double blockHeight,
                          double greatestWidth, double greatestHeight) {
    // A cap smaller than the block leaves the excess past the anchor: y 1000, height 300 and a cap
    // of 200 give 800, so the block ends at 1100.
    if (layout == 1 || layout == 3) {
        y -= (greatestHeight > 0 && blockHeight > greatestHeight) ? greatestHeight : blockHeight;
    }
    if (layout == 2 || layout == 3) {
        x -= (greatestWidth > 0 && blockWidth > greatestWidth) ? greatestWidth : blockWidth;
    }
    return {x, y};
}

void PrtCornerItems(PrintCanvas& canvas, const QStringList& lines, double kekkaScale, int layout, double& x,
                    double& y, double greatestWidth, double greatestHeight, const QRectF& room) {
    canvas.setFontName(QStringLiteral("ＭＳ ゴシック"));
    canvas.setFontSize(11.0 * kekkaScale);
    if (lines.isEmpty() || !(kekkaScale > 0)) {
        return;
    }
    const auto measure = [&](double& width, double& height) {
        height = 0;
        width = 0;
        for (const QString& line : lines) {
            height += canvas.TextHeight(line) / kekkaScale + TwipsPerMm;
            width = std::max(width, canvas.TextWidth(line) / kekkaScale);
        }
    };
    double blockHeight = 0;
    double blockWidth = 0;
    measure(blockWidth, blockHeight);
    // The millimetre after the last line takes no room of the page.
    const auto inkHeight = [&] { return blockHeight - TwipsPerMm; };
    if (!room.isEmpty() && (blockWidth > room.width() || inkHeight() > room.height())) {
        // The text shrinks; the millimetre between the lines stays.
        const double lineGaps = TwipsPerMm * static_cast<double>(lines.size() - 1);
        const double textHeight = inkHeight() - lineGaps;
        // The larger overrun sets the first guess: a block 4000 wide in a room of 3000 gives 0.75,
        // which at scale 1 starts the search at 8.25 points.
        double factor = std::min(1.0, room.width() / blockWidth);
        if (textHeight > 0)
            factor = std::min(factor, std::max(0.0, room.height() - lineGaps) / textHeight);
        double points = 11.0 * kekkaScale * factor;
        // Sizes are whole twentieths of a point and do not scale widths exactly.
        for (int i = 0; i < 200 && points > 0.05; ++i) {
            canvas.setFontSize(points);
            // Renews blockWidth and blockHeight, which the placing below needs at the size finally
            // printed.
            measure(blockWidth, blockHeight);
            if (blockWidth <= room.width() + 1 && inkHeight() <= room.height() + 1)
                break;
            points -= 0.05;
        }
    }
    QPointF origin = CornerBlockOrigin(layout, x, y, blockWidth, blockHeight, greatestWidth, greatestHeight);
    if (!room.isEmpty()) {
        // std::clamp needs an upper bound that is not below the lower one; the inner max keeps
        // this for a block still larger than the room, which then starts at the room's left or top
        // edge.
        origin.setX(std::clamp(origin.x(), room.left(), std::max(room.left(), room.right() - blockWidth)));
        origin.setY(std::clamp(origin.y(), room.top(), std::max(room.top(), room.bottom() - inkHeight())));
    }
    x = origin.x();
    y = origin.y();
    for (const QString& line : lines) {
        canvas.PrtText(line, static_cast<float>(x), static_cast<float>(y));
        y += canvas.TextHeight(line) / kekkaScale + TwipsPerMm;
    }
}

} // namespace nv
