// Pages 5 and 6 of the result notice with figures far beyond their scales, on the window and on
// paper, read back from what is drawn: the radar chart's line stays within its outer ring, no figure
// lies across the ring, and every figure keeps clear of every line, bar, mark and name; a ring runs
// through a rate only where no place clear of every ring lies by its point (for a rate held on the
// ring, inside it).  The
// companies are the sample with its indicators and rates set far above and below their scales.

#include "frame/print/print_document.h"
#include "frame/print/recording_device.h"
#include "frame/print/recording_text.h"
#include "model/score_engine.h"
#include "notice/charts/chart_painter.h"
#include "notice/pages/indicator_charts.h"
#include "notice/pages/notice_format.h"
#include "notice/pages/notice_pages.h"
#include "notice/print/indicator_print_pages.h"
#include "notice/print/notice_geometry.h"
#include "notice/print/notice_print.h"
#include "notice/print/print_layout.h"
#include "notice/print/sample_notice.h"
#include "notice/windows/chart_canvas.h"
#include "support/gui_app.h"
#include "support/printed_layout_check.h"
#include "support/segment_to_box.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nv {
namespace {

constexpr double BsTurn = 6.28318530717958;

// One company of the table, its scores as the notice shows them.
struct BsCompany {
    std::string name;
    std::shared_ptr<test::SampleNotice> notice;
    Scores scores;
};

// A line of a chart as a surface drew it, with half the width of its ink.
struct BsLine {
    QLineF segment;
    double half = 0;
    bool thinRing = false;
};

// What one surface drew of page 6's chart, in its own units.
struct BsRadar {
    std::vector<RecordedItem> items;
    QPointF centre;
    double radius = 0;
    QRectF chartArea;
    QColor lineColour;
    double air = 0;
    std::vector<QRectF> names; // the window's links
    QRectF room;               // where a figure may stand on paper
    bool screen = false;
};

BsRadar BsRadarOnScreen(const RadarChart& chart) {
    ChartCanvas canvas;
    ChartPlacement placement = canvas.placement();
    placement.origin = QPointF(400, 400);
    RecordingPaintDevice device(QSizeF(2000, 1000));
    device.keepRunsApart();
    BsRadar d;
    {
        QPainter painter(&device);
        painter.setFont(canvas.font());
        const RadarTextBoxes boxes = PaintRadarChart(painter, chart, placement, false);
        for (const TwipsRect& name : boxes.axes)
            d.names.emplace_back(placement.origin + QPointF(name.left, name.top) * placement.scale,
                                 QSizeF(name.width, name.height) * placement.scale);
    }
    d.items = device.items();
    d.centre = placement.origin;
    d.radius = RadarChart::Radius * placement.scale;
    d.chartArea = QRectF(0, 0, 800, 800);
    d.lineColour = ToQColor(chart.lineColour);
    d.air = 0.5;
    d.screen = true;
    return d;
}

TargetPage BsPaper() {
    return MarginsFromHundredthsMm(1270, 1270, 1270, 1270);
}

std::shared_ptr<const NoticePrintData> BsPrintData(const BsCompany& c, const NoticePages& pages,
                                                   WeightMode mode) {
    NoticeViewState view;
    view.weightMode = mode;
    const test::SampleNotice& n = *c.notice;
    return BuildNoticePrintData(*n.model.data, c.scores, n.model.tables, n.settings, pages, view,
                                QDate(2025, 6, 30));
}

BsRadar BsRadarOnPaper(const BsCompany& c, const NoticePages& pages) {
    const auto data = BsPrintData(c, pages, WeightMode::Values);
    const auto source = MakeNoticePageSource(6, data);
    BsRadar d;
    d.items = RecordSourcePage(*source, 1, BsPaper());
    const NoticeScale scale = NoticePageScale(6, Oriented(BsPaper(), source->orientation(1)));
    const auto at = [&](double xMm, double yMm) {
        return QPointF(scale.originLeft + Mm(xMm) * scale.scale, scale.originTop + Mm(yMm) * scale.scale);
    };
    d.centre = at(RadarCentreXMm, RadarCentreYMm);
    d.radius = Mm(RadarRadiusMm) * scale.scale;
    d.chartArea = QRectF(at(0, 12), at(147, 210));
    // The paper left of the table, a figure's room.
    d.room = QRectF(at(2, 12), at(146, 206));
    d.lineColour = Colour(*data, 14);
    d.air = Mm(0.1) * scale.scale;
    return d;
}

double BsShare(const BsRadar& d, const QPointF& p) {
    return std::hypot(p.x() - d.centre.x(), p.y() - d.centre.y()) / d.radius;
}

// The chart's lines: the data line (`data`), and the rings and spokes.
std::vector<BsLine> BsRadarLines(const BsRadar& d, bool data) {
    std::vector<BsLine> lines;
    const auto add = [&](const QLineF& segment, double width, bool isData) {
        if (isData != data)
            return;
        BsLine line{segment, width / 2, false};
        const bool spoke = test::SegmentToBox(segment, QRectF(d.centre - QPointF(1, 1), QSizeF(2, 2))) == 0;
        if (!isData && !spoke) {
            const double share = BsShare(d, segment.p1());
            // The rings between the centre and the edge; the outer ring is the chart's edge.
            line.thinRing = std::abs(share - 0.25) > 0.02 && std::abs(share - 0.75) > 0.02 && share < 0.98;
        }
        lines.push_back(line);
    };
    for (const RecordedItem& item : d.items) {
        const bool isData = item.color == d.lineColour;
        if (item.kind == RecordedItem::Kind::Line && d.chartArea.contains(item.line.center()) &&
            (isData || BsShare(d, item.line.center()) <= 1.01))
            add(item.line, d.screen ? (isData ? 3 : 1) : item.penWidth, isData);
        if (item.kind == RecordedItem::Kind::Polygon && !item.fill.isValid() &&
            d.chartArea.contains(item.rect))
            for (qsizetype k = 1; k < item.polygon.size(); ++k) {
                const QLineF side(item.polygon[k - 1], item.polygon[k]);
                const double share = BsShare(d, side.p1());
                const bool thick = std::abs(share - 0.25) < 0.02 || std::abs(share - 0.75) < 0.02;
                add(side, d.screen ? (isData ? 3 : thick ? 2 : 1) : item.penWidth, isData);
            }
    }
    return lines;
}

// A text's line as its font sets it: its advance, and its ascent and descent about its baseline.
QRectF BsLineBox(const RecordedItem& item) {
    QFont font(item.family);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(item.pixelSize))));
    font.setBold(item.bold);
    const QFontMetricsF metrics(font);
    return QRectF(item.baseline.x(), item.baseline.y() - metrics.ascent(),
                  metrics.horizontalAdvance(item.text), metrics.height());
}

double BsDistance(const QRectF& box, const QPointF& p) {
    const double dx = std::max({0.0, box.left() - p.x(), p.x() - box.right()});
    const double dy = std::max({0.0, box.top() - p.y(), p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// Page 6: the data line within the outer ring; each rate's ink clear of the data line, the spokes,
// the rings of 0 and 100 and the outer ring, of every name and other figure; a rate held on the
// ring (above 150) inside it; and a thin ring through a rate only where the test finds no place of
// its size by its point clear of every line and text, nearer its own point than any other.
void BsExpectRadarClear(const BsRadar& d, const Scores& scores, const std::string& name) {
    SCOPED_TRACE(name);
    const std::vector<BsLine> data = BsRadarLines(d, true);
    const std::vector<BsLine> chart = BsRadarLines(d, false);
    ASSERT_GE(chart.size(), 12U * 8U + 6U) << "every side of the rings and the spokes";
    for (const BsLine& line : data)
        for (const QPointF& p : {line.segment.p1(), line.segment.p2()})
            EXPECT_LE(BsShare(d, p), 1.0 + 0.005)
                << "the data line leaves the chart at " << p.x() << ", " << p.y();

    // The points of the vertices, as the data line joins them.
    std::array<QPointF, 12> points{};
    for (int v = 0; v < 12; ++v) {
        const double rate = std::clamp(
            scores.YRatioPos[static_cast<std::size_t>(RadarIndicatorAt(v))].toDouble(), -50.0, 150.0);
        const double share = 0.25 + rate / 200;
        points[static_cast<std::size_t>(v)] =
            d.centre + QPointF(std::cos(BsTurn * v / 12), std::sin(BsTurn * v / 12)) * share * d.radius;
    }

    const std::vector<test::PrintedTextBox> texts = test::PrintedTextBoxes(d.items);
    std::vector<const RecordedItem*> textItems;
    for (const RecordedItem& item : d.items)
        if (item.kind == RecordedItem::Kind::Text && !item.text.trimmed().isEmpty())
            textItems.push_back(&item);
    ASSERT_EQ(textItems.size(), texts.size());
    std::vector<std::pair<std::size_t, QRectF>> obstacles; // every other text's glyphs and the links
    for (const QRectF& link : d.names)
        obstacles.emplace_back(texts.size(), link);
    for (std::size_t t = 0; t < texts.size(); ++t)
        if (d.chartArea.contains(texts[t].box.center()))
            for (const QRectF& glyph : texts[t].glyphs)
                obstacles.emplace_back(t, glyph);

    int rates = 0;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        if (!d.chartArea.contains(texts[t].box.center()) || textItems[t]->color != d.lineColour)
            continue;
        // The printed page prints the first point's rate a second time where the line closes, over
        // its first print.
        const bool again =
            std::any_of(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(t),
                        [&](const test::PrintedTextBox& earlier) {
                            return earlier.text == texts[t].text && earlier.box == texts[t].box;
                        });
        if (again)
            continue;
        const test::PrintedTextBox& rate = texts[t];
        const std::string what = rate.text.toStdString();
        // Its vertex: the one whose rate it prints, nearest of those.
        int vertex = -1;
        for (int v = 0; v < 12; ++v)
            if (FormatFixed(scores.YRatioPos[static_cast<std::size_t>(RadarIndicatorAt(v))], 1) ==
                    rate.text &&
                (vertex < 0 || BsDistance(rate.box, points[static_cast<std::size_t>(v)]) <
                                   BsDistance(rate.box, points[static_cast<std::size_t>(vertex)])))
                vertex = v;
        ASSERT_GE(vertex, 0) << what << " is no rate of the chart";
        ++rates;
        int thinCrossed = 0;
        for (const QRectF& glyph : rate.glyphs) {
            for (const std::vector<BsLine>* lines : {&data, &chart})
                for (const BsLine& line : *lines) {
                    const bool touches = test::SegmentToBox(line.segment, glyph) < line.half + d.air;
                    if (line.thinRing) {
                        thinCrossed += touches ? 1 : 0;
                        continue;
                    }
                    EXPECT_FALSE(touches)
                        << what << " at " << rate.box.left() << ", " << rate.box.top()
                        << " touches a line at " << line.segment.p1().x() << ", " << line.segment.p1().y();
                }
            for (const auto& [owner, other] : obstacles) {
                if (owner != t && !(owner < texts.size() && texts[owner].text == rate.text &&
                                    texts[owner].box == rate.box)) {
                    EXPECT_FALSE(glyph.adjusted(-d.air, -d.air, d.air, d.air).intersects(other))
                        << what << " touches "
                        << (owner < texts.size() ? texts[owner].text.toStdString() : std::string("a name"))
                        << " at " << other.left() << ", " << other.top();
                }
            }
        }
        if (thinCrossed == 0)
            continue;
        // A place of the figure's box by its point, clear of every line and every other text and
        // nearer its own point than any other: along its spoke from a tenth of the radius inside
        // its point to three tenths beyond, up to an eighth of the radius to either side.
        // The figure's line as its font sets it: its advance, and its ascent and descent.
        const QSizeF line = BsLineBox(*textItems[t]).size();
        const QPointF own = points[static_cast<std::size_t>(vertex)];
        const double ownShare = BsShare(d, own);
        const QPointF along(std::cos(BsTurn * vertex / 12), std::sin(BsTurn * vertex / 12));
        const QPointF across(-along.y(), along.x());
        bool placeExists = false;
        // A rate held on the ring keeps inside it; the window's figures keep within its ring of
        // names.
        const bool held = scores.YRatioPos[static_cast<std::size_t>(RadarIndicatorAt(vertex))] > Decimal(150);
        QRectF within = d.room.isEmpty() ? d.chartArea : d.room;
        for (const QRectF& link : d.names)
            within = link == d.names.front() ? link : within.united(link);
        for (double out = std::max(0.05, ownShare - 0.05); out <= ownShare + 0.2 && !placeExists; out += 0.01)
            for (double side = -0.125; side <= 0.125 && !placeExists; side += 0.0125) {
                const QPointF middle = d.centre + (along * out + across * side) * d.radius;
                const QRectF box(middle - QPointF(line.width(), line.height()) / 2, line);
                if (!within.contains(box))
                    continue;
                const std::array<QPointF, 4> corners{box.topLeft(), box.topRight(), box.bottomLeft(),
                                                     box.bottomRight()};
                if (held && std::any_of(corners.begin(), corners.end(),
                                        [&](const QPointF& corner) { return BsShare(d, corner) > 0.95; }))
                    continue;
                const double angle = std::atan2(middle.y() - d.centre.y(), middle.x() - d.centre.x());
                if (std::abs(std::remainder(angle - BsTurn * vertex / 12, BsTurn)) >= BsTurn / 12)
                    continue;
                const double toOwn = BsDistance(box, own);
                if (std::any_of(points.begin(), points.end(), [&](const QPointF& p) {
                        return p != own && BsDistance(box, p) <= toOwn + box.height() / 4;
                    }))
                    continue;
                const auto clearOf = [&](const std::vector<BsLine>& lines) {
                    return std::none_of(lines.begin(), lines.end(), [&](const BsLine& l) {
                        return test::SegmentToBox(l.segment, box) < l.half + 4 * d.air;
                    });
                };
                if (!clearOf(data) || !clearOf(chart))
                    continue;
                // Off every other text's whole box, and off the names with the room above and
                // below their line.
                const bool onText =
                    std::any_of(texts.begin(), texts.end(), [&](const test::PrintedTextBox& o) {
                        const std::size_t other = static_cast<std::size_t>(&o - texts.data());
                        return &o != &rate && !(o.text == rate.text && o.box == rate.box) &&
                               d.chartArea.contains(o.box.center()) &&
                               box.intersects(BsLineBox(*textItems[other]).united(o.box));
                    });
                const bool onName = std::any_of(d.names.begin(), d.names.end(), [&](const QRectF& link) {
                    return box.intersects(link.adjusted(0, -link.height() / 4, 0, link.height() / 4));
                });
                if (onText || onName)
                    continue;
                placeExists = true;
            }
        EXPECT_FALSE(placeExists)
            << what << " at " << rate.box.left() << ", " << rate.box.top()
            << " crosses a thin ring where a place clear of every ring lies by its point";
    }
    EXPECT_EQ(rates, 12) << "every rate is drawn once";
}

// What one surface drew of page 5's chart.
struct BsWeight {
    std::vector<RecordedItem> items;
    QRectF frame;
    double air = 0;
    bool screen = false;
};

BsWeight BsWeightOnScreen(const WeightChart& chart) {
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
    BsWeight d;
    d.items = device.items();
    d.frame = QRectF(placement.origin + QPointF(chart.frameLeft * s, chart.frameTop * s),
                     placement.origin + QPointF(chart.frameRight * s, chart.frameBottom * s));
    d.air = 1;
    d.screen = true;
    return d;
}

BsWeight BsWeightOnPaper(const BsCompany& c, const NoticePages& pages, WeightMode mode) {
    const auto source = MakeNoticePageSource(5, BsPrintData(c, pages, mode));
    BsWeight d;
    d.items = RecordSourcePage(*source, 1, BsPaper());
    const NoticeScale scale = NoticePageScale(5, Oriented(BsPaper(), source->orientation(1)));
    const auto at = [&](double xMm, double yMm) {
        return QPointF(scale.originLeft + Mm(xMm) * scale.scale, scale.originTop + Mm(yMm) * scale.scale);
    };
    d.frame = QRectF(at(24, 30), at(216, 140));
    d.air = Mm(0.2) * scale.scale;
    return d;
}

// Page 5: every current value's ink clear of every bar, limit mark (a bar's cap) and marker of every
// column, its own included.
void BsExpectWeightClear(const BsWeight& d, const std::string& name) {
    SCOPED_TRACE(name);
    std::vector<const RecordedItem*> markers;
    std::vector<QRectF> shapes;
    std::vector<std::pair<QLineF, double>> lines;
    const QRectF area = d.frame.adjusted(-d.frame.width() / 12, 0, d.frame.width() / 12, 0);
    for (const RecordedItem& item : d.items) {
        if (item.kind == RecordedItem::Kind::Polygon && item.fill.isValid()) {
            markers.push_back(&item);
            shapes.push_back(item.rect);
        }
        if (item.kind == RecordedItem::Kind::Rect && item.fill.isValid() &&
            area.contains(item.rect.center()) && item.rect.width() < d.frame.width() / 2)
            shapes.push_back(item.rect);
        // The caps of the bars (the limits' marks): lines in their own colours.
        if (item.kind == RecordedItem::Kind::Line && area.contains(item.line.center()) &&
            item.color != QColor(Qt::black))
            lines.emplace_back(item.line, d.screen ? 3.0 : std::max(item.penWidth, 1.0));
    }
    ASSERT_EQ(markers.size(), 12U) << "every marker is drawn";
    const std::vector<test::PrintedTextBox> texts = test::PrintedTextBoxes(d.items);
    std::vector<const RecordedItem*> textItems;
    for (const RecordedItem& item : d.items)
        if (item.kind == RecordedItem::Kind::Text && !item.text.trimmed().isEmpty())
            textItems.push_back(&item);
    ASSERT_EQ(textItems.size(), texts.size());
    int values = 0;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        const bool markerColour = std::any_of(markers.begin(), markers.end(), [&](const RecordedItem* m) {
            return m->fill == textItems[t]->color;
        });
        if (!markerColour || !area.contains(texts[t].box.center()) || texts[t].text.contains(u'◆'))
            continue;
        ++values;
        const std::string what = texts[t].text.toStdString();
        for (const QRectF& glyph : texts[t].glyphs) {
            const QRectF inked = glyph.adjusted(-d.air, -d.air, d.air, d.air);
            for (const QRectF& shape : shapes)
                EXPECT_FALSE(inked.intersects(shape))
                    << what << " at " << texts[t].box.left() << ", " << texts[t].box.top()
                    << " runs into a shape at " << shape.left() << ", " << shape.top();
            // A cap's ink: its length, half its pen's width above and below.
            for (const auto& [line, width] : lines)
                EXPECT_FALSE(inked.intersects(
                    QRectF(line.p1(), line.p2()).normalized().adjusted(0, -width / 2, 0, width / 2)))
                    << what << " at " << texts[t].box.left() << ", " << texts[t].box.top()
                    << " runs into a line at " << line.p1().x() << ", " << line.p1().y();
        }
    }
    EXPECT_EQ(values, 12) << "every current value is drawn";
}

// The companies: the sample with its indicators and rates far above and below their scales, the
// rates the issue met (277.8 and 289.5 side by side with X10's value 1677.183, X12 at 25.4), and the
// rates of a scale spread over the twelve points by turns.
std::vector<BsCompany> BsCompanies() {
    std::vector<BsCompany> companies;
    const auto sample = std::make_shared<test::SampleNotice>();
    if (!sample->ok)
        return companies;
    const auto dec = [](const char* text) { return *Decimal::parse(QString::fromLatin1(text)); };
    const auto add = [&](const std::string& name, const std::function<void(Scores&)>& set) {
        Scores scores = sample->model.scores;
        set(scores);
        companies.push_back({name, sample, scores});
    };
    add("the sample's", [](Scores&) {});
    add("rates 277.8 and 289.5 beside each other", [&](Scores& s) {
        s.YRatioPos[10] = dec("289.5");
        s.YRatioPos[11] = dec("277.8");
        s.YRatioView[10] = dec("1677.183");
    });
    add("X12 at 25.4", [&](Scores& s) { s.YRatioPos[12] = dec("25.4"); });
    add("every value and every other rate far above its scale", [&](Scores& s) {
        for (std::size_t a = 1; a <= 12; ++a) {
            s.YRatioPos[a] = dec(a % 2 == 0 ? "277.8" : "120.0");
            s.YRatioView[a] = YRatioMax[a] * Decimal(a % 2 == 0 ? 12 : 3);
        }
    });
    add("every rate and value far below its scale", [&](Scores& s) {
        for (std::size_t a = 1; a <= 12; ++a) {
            s.YRatioPos[a] = dec(a % 2 == 0 ? "-400.0" : "-51.0");
            s.YRatioView[a] = YRatioMin[a] - (YRatioMax[a] - YRatioMin[a]) * Decimal(a % 2 == 0 ? 9 : 2);
        }
    });
    add("far above and below by turns", [&](Scores& s) {
        for (std::size_t a = 1; a <= 12; ++a) {
            s.YRatioPos[a] = dec(a % 2 == 0 ? "289.5" : "-120.0");
            s.YRatioView[a] = a % 2 == 0 ? YRatioMax[a] * Decimal(10) : YRatioMin[a] * Decimal(10);
        }
    });
    // Rates from below the centre to beyond the ring, and values from far below to far above
    // their scales, spread over the points, neighbours far apart and close together by turns.
    constexpr std::array<const char*, 12> rates{"-400.0", "-20.0", "0.0",   "5.0",   "25.4",  "45.3",
                                                "82.0",   "100.2", "131.0", "151.3", "277.8", "289.5"};
    constexpr std::array<int, 12> shares{-8, -2, -1, 0, 0, 1, 1, 2, 3, 5, 9, 12};
    for (std::size_t j = 0; j < rates.size(); ++j)
        add("spread " + std::to_string(j), [&](Scores& s) {
            for (std::size_t a = 1; a <= 12; ++a) {
                s.YRatioPos[a] = dec(rates[(j + 5 * a) % rates.size()]);
                const Decimal span = YRatioMax[a] - YRatioMin[a];
                s.YRatioView[a] = YRatioMin[a] + span * Decimal(shares[(j + 7 * a) % shares.size()]);
            }
        });
    return companies;
}

// Notice page 6 printed a rate above 150 beyond the outer ring (the line ran out of the chart,
// 277.8 stood on X11's name, 289.5 across the ring and X10's spoke), where the window holds the
// point on the ring; page 5's window ran X10's 1677.183 into X11's bar cap; X12's rate had a ring
// through its decimal point ("25.4" read "25/4").  Pages 5 and 6 of every company, on the window
// and on paper.
TEST(PrintedCharts, AFigureBeyondItsScaleStaysClearOnWindowAndPaper) {
    test::guiApp();
    const std::vector<BsCompany> companies = BsCompanies();
    ASSERT_EQ(companies.size(), 18U) << "every company";
    int beyond = 0;
    for (const BsCompany& c : companies) {
        test::SampleNotice& n = *c.notice;
        const NoticeData view{ScoreContext{*n.model.data, n.model.work, n.model.tables, n.model.options},
                              c.scores, n.settings.AppOptions};
        for (std::size_t a = 1; a <= 12; ++a)
            beyond += c.scores.YRatioPos[a] > Decimal(150) ? 1 : 0;
        NoticePages pages = n.pages;
        pages.radarChart = BuildRadarChart(view, false);
        pages.radar = BuildRadarGrid(view);
        BsExpectRadarClear(BsRadarOnScreen(pages.radarChart), c.scores, c.name + ", page 6, window");
        BsExpectRadarClear(BsRadarOnPaper(c, pages), c.scores, c.name + ", page 6, paper");
        for (const WeightMode mode : {WeightMode::Values, WeightMode::Points}) {
            const std::string m = mode == WeightMode::Values ? ", values" : ", points";
            pages.weightChart = BuildWeightChart(view, mode, false);
            pages.weight = BuildWeightGrid(view, pages.weightChart);
            BsExpectWeightClear(BsWeightOnScreen(pages.weightChart), c.name + ", page 5" + m + ", window");
            BsExpectWeightClear(BsWeightOnPaper(c, pages, mode), c.name + ", page 5" + m + ", paper");
        }
    }
    EXPECT_GT(beyond, 12) << "rates above the scale were drawn";
}

} // namespace
} // namespace nv
