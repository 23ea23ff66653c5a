#include "frame/print/print_document.h"
#include "frame/print/recording_device.h"
#include "frame/print/recording_text.h"
#include "notice/charts/chart_painter.h"
#include "notice/pages/indicator_charts.h"
#include "notice/pages/notice_pages.h"
#include "notice/print/notice_geometry.h"
#include "notice/print/notice_print.h"
#include "notice/print/sample_notice.h"
#include "notice/windows/chart_canvas.h"
#include "support/printed_layout_check.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>

namespace nv {
namespace {

// What one surface (the window's picture or the printed page) drew of page 5's chart, in the
// surface's own units.
struct WvDrawing {
    std::vector<RecordedItem> items;
    QRectF frame;    // the frame's lines, through the middle of their ink
    double frameInk; // the width of the frame's lines
    double column;   // the width of one indicator's column
    double air;      // the least space between a figure's ink and a line or another figure
    bool oneSize;    // every value at one size (the window)
};

// The window's picture: the chart drawn as the result window draws it, on its canvas's font and
// scale, with the room right of the frame the window gives it.
WvDrawing WvOnScreen(const WeightChart& chart) {
    ChartCanvas canvas;
    ChartPlacement placement = canvas.placement();
    placement.origin = QPointF(120, 200);
    const double room = WeightRoomBeyondFrameFor(chart, canvas.font(), placement);
    RecordingPaintDevice device(QSizeF(2000, 1000));
    device.keepRunsApart();
    {
        QPainter painter(&device);
        painter.setFont(canvas.font());
        PaintWeightChart(painter, chart, placement, room);
    }
    const double s = placement.scale;
    WvDrawing d;
    d.items = device.items();
    d.frame = QRectF(placement.origin + QPointF(chart.frameLeft * s, chart.frameTop * s),
                     placement.origin + QPointF(chart.frameRight * s, chart.frameBottom * s));
    d.frameInk = 2;
    d.column = chart.columnWidth * s;
    d.air = 1; // a pixel
    d.oneSize = true;
    return d;
}

TargetPage WvPaper() {
    return MarginsFromHundredthsMm(1270, 1270, 1270, 1270);
}

// The printed page as the preview and the printer draw it.
WvDrawing WvOnPaper(const test::SampleNotice& sample, const NoticePages& pages, const Scores& scores,
                    WeightMode mode) {
    NoticeViewState view;
    view.weightMode = mode;
    const std::shared_ptr<const NoticePrintData> data = BuildNoticePrintData(
        *sample.model.data, scores, sample.model.tables, sample.settings, pages, view, QDate(2025, 6, 30));
    const auto source = MakeNoticePageSource(5, data);
    WvDrawing d;
    d.items = RecordSourcePage(*source, 1, WvPaper());
    const NoticeScale scale = NoticePageScale(5, Oriented(WvPaper(), source->orientation(1)));
    const auto at = [&](double xMm, double yMm) {
        return QPointF(scale.originLeft + Mm(xMm) * scale.scale, scale.originTop + Mm(yMm) * scale.scale);
    };
    d.frame = QRectF(at(24, 30), at(216, 140));
    d.frameInk = 30 * scale.scale;
    d.column = Mm(16) * scale.scale;
    d.air = Mm(0.2) * scale.scale;
    d.oneSize = false;
    return d;
}

double WvDistance(const QRectF& a, const QRectF& b) {
    const double dx = std::max({0.0, b.left() - a.right(), a.left() - b.right()});
    const double dy = std::max({0.0, b.top() - a.bottom(), a.top() - b.bottom()});
    return std::hypot(dx, dy);
}

// Each current value stands beside its own marker (level with it, nearer to it than to any other
// marker, within half a column of it), keeps its ink clear of the frame's lines and of every other
// figure, and on the window all twelve stand at one size.
// `texts`: each indicator's value as the surface writes it.
void WvExpectBesideTheirMarkers(const WvDrawing& d, const std::array<QString, 12>& texts,
                                const std::string& name) {
    SCOPED_TRACE(name);
    std::vector<const RecordedItem*> markers;
    for (const RecordedItem& item : d.items)
        if (item.kind == RecordedItem::Kind::Polygon && item.fill.isValid())
            markers.push_back(&item);
    ASSERT_EQ(markers.size(), 12u);
    std::sort(markers.begin(), markers.end(), [](const RecordedItem* a, const RecordedItem* b) {
        return a->rect.center().x() < b->rect.center().x();
    });
    // The figures on the chart: in the area of the frame and beside it, the table below left out.
    const QRectF chartArea = d.frame.adjusted(-2 * d.column, -d.column / 2, 2 * d.column, 0);
    const std::vector<test::PrintedTextBox> boxes = test::PrintedTextBoxes(d.items);
    std::vector<std::pair<const test::PrintedTextBox*, const RecordedItem*>> figures;
    std::vector<const RecordedItem*> textItems;
    for (const RecordedItem& item : d.items)
        if (item.kind == RecordedItem::Kind::Text && !item.text.trimmed().isEmpty())
            textItems.push_back(&item);
    ASSERT_EQ(textItems.size(), boxes.size());
    std::vector<std::size_t> values;
    for (std::size_t t = 0; t < boxes.size(); ++t) {
        if (!chartArea.contains(boxes[t].box.center()))
            continue;
        figures.push_back({&boxes[t], textItems[t]});
        const bool markerColour = std::any_of(markers.begin(), markers.end(), [&](const RecordedItem* m) {
            return m->fill == textItems[t]->color;
        });
        if (markerColour && textItems[t]->text != QStringLiteral("◆：現在値"))
            values.push_back(figures.size() - 1);
    }
    std::multiset<QString> expected;
    for (const QString& text : texts)
        expected.insert(text);
    std::multiset<QString> drawn;
    for (std::size_t v : values)
        drawn.insert(figures[v].first->text);
    EXPECT_EQ(drawn, expected);

    std::vector<double> sizes;
    for (std::size_t v : values) {
        const test::PrintedTextBox& value = *figures[v].first;
        const std::string what = value.text.toStdString();
        sizes.push_back(figures[v].second->pixelSize);
        // Its own marker is the one whose value it is, among those the nearest.
        std::size_t nearest = 0;
        for (std::size_t k = 1; k < markers.size(); ++k)
            if (WvDistance(value.box, markers[k]->rect) < WvDistance(value.box, markers[nearest]->rect))
                nearest = k;
        EXPECT_EQ(texts[nearest], value.text) << what << " stands nearest to X" << nearest + 1 << "'s marker";
        const QRectF& own = markers[nearest]->rect;
        EXPECT_LE(WvDistance(value.box, own), d.column / 2) << what << " far from its marker";
        EXPECT_LE(std::abs(value.box.center().y() - own.center().y()), 1.5 * value.box.height())
            << what << " not level with its marker";
        // Clear of the frame's lines.
        for (const QRectF& glyph : value.glyphs) {
            const QRectF inked = glyph.adjusted(-d.air, -d.air, d.air, d.air);
            const double half = d.frameInk / 2;
            for (const double x : {d.frame.left(), d.frame.right()})
                EXPECT_FALSE(inked.left() < x + half && x - half < inked.right() &&
                             inked.bottom() > d.frame.top() && inked.top() < d.frame.bottom())
                    << what << " touches the frame's side at " << x;
            for (const double y : {d.frame.top(), d.frame.bottom()})
                EXPECT_FALSE(inked.top() < y + half && y - half < inked.bottom() &&
                             inked.right() > d.frame.left() && inked.left() < d.frame.right())
                    << what << " touches the frame's top or bottom";
        }
        // Clear of every other figure on the chart.
        for (const auto& [other, item] : figures) {
            if (other == &value)
                continue;
            for (const QRectF& glyph : value.glyphs)
                for (const QRectF& otherGlyph : other->glyphs)
                    EXPECT_FALSE(glyph.adjusted(-d.air, -d.air, d.air, d.air).intersects(otherGlyph))
                        << what << " touches " << other->text.toStdString();
        }
    }
    if (d.oneSize && !sizes.empty()) {
        const auto [smallest, largest] = std::minmax_element(sizes.begin(), sizes.end());
        EXPECT_EQ(*smallest, *largest) << "the values stand at more than one size";
    }
}

// Page 5 on the window and on paper, in both modes: the sample company as it is; X11 and X12 close
// together (112.727 and 167.131, X12's figure was printed beside X11's marker); the values far
// apart (every other one at its limit, X1 above the frame and X12 below it); long figures in the
// last columns.
TEST(PrintedCharts, EveryValueStandsBesideItsOwnMarker) {
    test::guiApp();
    test::SampleNotice sample;
    ASSERT_TRUE(sample.ok);
    const auto dec = [](const char* text) { return *Decimal::parse(QString::fromLatin1(text)); };
    const struct {
        const char* name;
        std::function<void(Scores&)> set;
    } cases[] = {
        {"the sample's", [](Scores&) {}},
        {"close together",
         [&](Scores& s) {
             s.YRatioView[11] = dec("112.727");
             s.YRatioView[12] = dec("167.131");
         }},
        {"far apart",
         [&](Scores& s) {
             for (std::size_t k = 1; k <= 12; ++k)
                 s.YRatioView[k] = k % 2 == 0 ? YRatioMax[k] : YRatioMin[k];
             s.YRatioView[1] = dec("1000");
             s.YRatioView[12] = dec("-1000");
         }},
        {"long figures",
         [&](Scores& s) {
             s.YRatioView[10] = dec("141.563");
             s.YRatioView[11] = dec("-1234.567");
             s.YRatioView[12] = dec("1430.563");
         }},
    };
    for (const auto& c : cases) {
        Scores scores = sample.model.scores;
        c.set(scores);
        for (const WeightMode mode : {WeightMode::Values, WeightMode::Points}) {
            const std::string name =
                std::string(c.name) + (mode == WeightMode::Points ? ", points" : ", values");
            NoticePages pages = sample.pages;
            const NoticeData view{ScoreContext{*sample.model.data, sample.model.work, sample.model.tables,
                                               sample.model.options},
                                  scores, sample.settings.AppOptions};
            pages.weightChart = BuildWeightChart(view, mode, false);
            pages.weight = BuildWeightGrid(view, pages.weightChart);
            std::array<QString, 12> onScreen;
            std::array<QString, 12> onPaper;
            for (std::size_t i = 0; i < 12; ++i) {
                onScreen[i] = pages.weightChart.markers[i].valueText.text;
                // The printed page writes the grid's current value of the mode.
                onPaper[i] = pages.weight.text(mode == WeightMode::Points ? 5 : 2, static_cast<int>(i) + 2);
            }
            WvExpectBesideTheirMarkers(WvOnScreen(pages.weightChart), onScreen, name + ", window");
            WvExpectBesideTheirMarkers(WvOnPaper(sample, pages, scores, mode), onPaper, name + ", paper");
        }
    }
}

} // namespace
} // namespace nv
