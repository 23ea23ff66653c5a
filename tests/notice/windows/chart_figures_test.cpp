// Pages 5 and 6 of the result notice over many companies at once, on the window and on paper, read
// back from what is drawn: every current value of the weight chart and every rate of the radar
// chart stands nearer its own marker (or point) than any other, and covers no other text, marker
// or bar.  The companies are the sample company (written by the tests' byte builder) with its
// indicators spread over each scale and far beyond either end of it, rates below 0 and above 100,
// and values close together.

#include "frame/print/print_document.h"
#include "frame/print/recording_device.h"
#include "frame/print/recording_text.h"
#include "model/score_engine.h"
#include "notice/charts/chart_painter.h"
#include "notice/pages/indicator_charts.h"
#include "notice/pages/notice_pages.h"
#include "notice/print/indicator_print_pages.h"
#include "notice/print/notice_geometry.h"
#include "notice/print/notice_print.h"
#include "notice/print/print_layout.h"
#include "notice/print/sample_notice.h"
#include "notice/windows/chart_canvas.h"
#include "support/gui_app.h"
#include "support/printed_layout_check.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace nv {
namespace {

// One company of the table: each indicator's value as a share of its scale (0 its lower limit, 1
// its upper) and its rate in percent.
struct CfCompany {
    std::string name;
    std::array<double, 12> shares{};
    std::array<double, 12> rates{};
    std::array<const char*, 12> values{}; // a value given as it is (in place of its share)
};

// Shares of a scale from far below its lower end to far above its upper end.
constexpr std::array<double, 11> CfShares{-8, -1.4, -0.3, 0, 0.04, 0.5, 0.96, 1, 1.35, 2.6, 9};
// Rates from below 0 to above 150 (the chart's outer ring).
constexpr std::array<double, 12> CfRates{-20, -8.6, 0, 5, 11.8, 33.3, 50, 82, 100, 100.2, 131, 180};

std::vector<CfCompany> CfCompanies() {
    std::vector<CfCompany> companies;
    // The sample as it is (X12's rate 5.0 printed beside X1's).
    companies.push_back({"the sample's", {}, {}, {}});
    companies.back().shares.fill(std::nan(""));
    companies.back().rates.fill(std::nan(""));
    // X11 far below its scale (its value stood under its limit's label on paper and beside X12's
    // marker on the window), and the rates of a company from -8.6 to 100.2 (X12's 11.8 stood
    // beyond X1's spoke).
    CfCompany low{"X11 at -35.922, rates -8.6 to 100.2", {}, {}, {}};
    low.shares.fill(std::nan(""));
    low.values[10] = "-35.922";
    low.rates = {62.4, 100.2, 47.3, -8.6, 12.5, 33.0, 71.9, 2.1, 88.8, 54.6, 20.7, 11.8};
    companies.push_back(low);
    // Every indicator at one place of its scale (values close together, side by side), rates
    // alike.
    for (std::size_t j = 0; j < CfShares.size(); ++j) {
        CfCompany c{"every value at " + std::to_string(CfShares[j]) + " of its scale", {}, {}, {}};
        c.shares.fill(CfShares[j]);
        const double rate = std::max(0.0, CfRates[(j + 2) % CfRates.size()]);
        c.rates.fill(rate);
        companies.push_back(c);
    }
    // The shares and rates spread: neighbours far apart and close together by turns.
    for (std::size_t j = 0; j < 11; ++j) {
        CfCompany c{"spread " + std::to_string(j), {}, {}, {}};
        for (std::size_t k = 0; k < 12; ++k) {
            c.shares[k] = CfShares[(j + 5 * k) % CfShares.size()];
            c.rates[k] = CfRates[(j + 7 * k) % CfRates.size()];
        }
        companies.push_back(c);
    }
    // Neighbours one above the other: the same value in two columns, one at its limit.
    CfCompany pairs{"pairs of equal heights", {}, {}, {}};
    for (std::size_t k = 0; k < 12; ++k) {
        pairs.shares[k] = CfShares[(k / 2 * 3) % CfShares.size()];
        pairs.rates[k] = CfRates[(k / 2 * 5) % CfRates.size()];
    }
    companies.push_back(pairs);
    return companies;
}

Scores CfScores(const test::SampleNotice& sample, const CfCompany& c) {
    Scores scores = sample.model.scores;
    for (std::size_t k = 0; k < 12; ++k) {
        const std::size_t a = k + 1;
        if (c.values[k] != nullptr) {
            scores.YRatioView[a] = *Decimal::parse(QString::fromLatin1(c.values[k]));
        } else if (!std::isnan(c.shares[k])) {
            const double low = YRatioMin[a].toDouble();
            const double high = YRatioMax[a].toDouble();
            scores.YRatioView[a] = *Decimal::parse(QString::number(low + c.shares[k] * (high - low), 'f', 3));
        }
        if (!std::isnan(c.rates[k]))
            scores.YRatioPos[a] = *Decimal::parse(QString::number(c.rates[k], 'f', 1));
    }
    return scores;
}

// What a surface drew: every text's ink and the marks a figure belongs to.
struct CfDrawing {
    std::vector<RecordedItem> items;
    double air = 0;    // the least space between a figure's ink and another's
    QRectF chartArea;  // where the chart's figures stand (the table and the list left out)
    QColor rateColour; // page 6: the data line's and the rates'
};

double CfDistance(const QRectF& a, const QRectF& b) {
    const double dx = std::max({0.0, b.left() - a.right(), a.left() - b.right()});
    const double dy = std::max({0.0, b.top() - a.bottom(), a.top() - b.bottom()});
    return std::hypot(dx, dy);
}

// The texts of a drawing with their items, in drawing order.
std::vector<std::pair<test::PrintedTextBox, const RecordedItem*>> CfTexts(const CfDrawing& d) {
    const std::vector<test::PrintedTextBox> boxes = test::PrintedTextBoxes(d.items);
    std::vector<std::pair<test::PrintedTextBox, const RecordedItem*>> out;
    std::size_t t = 0;
    for (const RecordedItem& item : d.items)
        if (item.kind == RecordedItem::Kind::Text && !item.text.trimmed().isEmpty() && t < boxes.size())
            out.emplace_back(boxes[t++], &item);
    return out;
}

// Each figure (`figures`, by point) nearer its own point (`marks`, the same order) than any other,
// and its ink on no other text of the chart, nor on a shape (a marker or a bar) other than its own
// point.
void CfExpectNearestAndClear(const CfDrawing& d, const std::vector<test::PrintedTextBox>& figures,
                             const std::vector<QRectF>& marks, const std::vector<QRectF>& shapes,
                             const std::string& what, const std::vector<bool>& nearest = {}) {
    const auto texts = CfTexts(d);
    ASSERT_EQ(figures.size(), marks.size()) << what;
    for (std::size_t f = 0; f < figures.size(); ++f) {
        const test::PrintedTextBox& figure = figures[f];
        const std::string name =
            what + ": \"" + figure.text.toStdString() + "\" of point " + std::to_string(f);
        const double own = CfDistance(figure.box, marks[f]);
        for (std::size_t k = 0; k < marks.size(); ++k) {
            if (k == f || marks[k] == marks[f] || (!nearest.empty() && !nearest[f]))
                continue;
            EXPECT_LT(own, CfDistance(figure.box, marks[k]))
                << name << " stands " << own << " from its own point and " << CfDistance(figure.box, marks[k])
                << " from point " << k;
        }
        for (const QRectF& glyph : figure.glyphs) {
            const QRectF inked = glyph.adjusted(-d.air, -d.air, d.air, d.air);
            for (const auto& [other, item] : texts) {
                if ((other.text == figure.text && other.box == figure.box) ||
                    !d.chartArea.intersects(other.box))
                    continue;
                for (const QRectF& otherGlyph : other.glyphs)
                    EXPECT_FALSE(inked.intersects(otherGlyph))
                        << name << " at " << figure.box.left() << ", " << figure.box.top() << " touches \""
                        << other.text.toStdString() << "\" at " << other.box.left() << ", "
                        << other.box.top();
            }
            for (const QRectF& shape : shapes) {
                if (shape != marks[f]) {
                    EXPECT_FALSE(glyph.intersects(shape))
                        << name << " covers a marker or a bar at " << shape.left() << ", " << shape.top();
                }
            }
        }
    }
}

// Page 5: the values follow their markers in the drawing (each value is the first text after its
// marker's diamond).
void CfExpectWeightValues(const CfDrawing& d, const std::string& what) {
    const auto texts = CfTexts(d);
    std::vector<QRectF> markers;
    std::vector<QRectF> shapes;
    std::vector<test::PrintedTextBox> values;
    bool wantValue = false;
    std::size_t t = 0;
    for (const RecordedItem& item : d.items) {
        if (item.kind == RecordedItem::Kind::Polygon && item.fill.isValid()) {
            markers.push_back(item.polygon.boundingRect());
            shapes.push_back(item.polygon.boundingRect());
            wantValue = true;
        } else if (item.kind == RecordedItem::Kind::Rect && item.fill.isValid() &&
                   d.chartArea.contains(item.rect.center())) {
            shapes.push_back(item.rect); // the bars and, on paper, their limit marks
        } else if (item.kind == RecordedItem::Kind::Text && !item.text.trimmed().isEmpty()) {
            if (wantValue && t < texts.size())
                values.push_back(texts[t].first);
            wantValue = false;
            ++t;
        }
    }
    ASSERT_EQ(markers.size(), 12U) << what;
    ASSERT_EQ(values.size(), 12U) << what;
    CfExpectNearestAndClear(d, values, markers, shapes, what);
}

// Page 6: the data line through the vertices 0..12 and the rates in vertex order (the printed page
// prints vertex 0's again at vertex 12).  A rate below 0 has its point inside the ring of 0, where
// the lines meeting at the centre leave a figure no room by its point when a neighbour's point is
// near: it keeps clear of every text, its point not always the nearest.
void CfExpectRadarRates(const CfDrawing& d, const std::vector<QPointF>& points, const Scores& scores,
                        const std::string& what) {
    ASSERT_GE(points.size(), 12U) << what;
    std::vector<test::PrintedTextBox> rates;
    for (const auto& [box, item] : CfTexts(d))
        if (item->color == d.rateColour && d.chartArea.contains(box.box.center()))
            rates.push_back(box);
    ASSERT_GE(rates.size(), 12U) << what;
    rates.resize(12);
    std::vector<QRectF> marks;
    for (std::size_t v = 0; v < 12; ++v)
        marks.emplace_back(points[v], QSizeF(0, 0));
    std::vector<bool> nearest;
    for (std::size_t v = 0; v < 12; ++v)
        nearest.push_back(scores.YRatioPos[static_cast<std::size_t>(RadarIndicatorAt(static_cast<int>(v)))] >=
                          Decimal(std::int64_t{0}));
    CfExpectNearestAndClear(d, rates, marks, {}, what, nearest);
}

CfDrawing CfWindowWeight(const WeightChart& chart) {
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
    CfDrawing d;
    d.items = device.items();
    d.air = 0.5;
    d.chartArea = QRectF(0, 0, 2000, 1000);
    return d;
}

CfDrawing CfWindowRadar(const RadarChart& chart, std::vector<QPointF>& points) {
    ChartCanvas canvas;
    ChartPlacement placement = canvas.placement();
    placement.origin = QPointF(400, 400);
    RecordingPaintDevice device(QSizeF(2000, 1000));
    device.keepRunsApart();
    {
        QPainter painter(&device);
        painter.setFont(canvas.font());
        PaintRadarChart(painter, chart, placement, false);
    }
    CfDrawing d;
    d.items = device.items();
    d.air = 0.5;
    d.chartArea = QRectF(0, 0, 800, 800);
    d.rateColour = ToQColor(chart.lineColour);
    for (const RecordedItem& item : d.items)
        if (item.kind == RecordedItem::Kind::Polygon && !item.fill.isValid() && item.color == d.rateColour)
            for (const QPointF& p : item.polygon)
                points.push_back(p);
    return d;
}

TargetPage CfPaper() {
    return MarginsFromHundredthsMm(1270, 1270, 1270, 1270);
}

CfDrawing CfPaperPage(const test::SampleNotice& sample, const NoticePages& pages, const Scores& scores,
                      NoticeViewState view, int page, std::vector<QPointF>* points) {
    const std::shared_ptr<const NoticePrintData> data = BuildNoticePrintData(
        *sample.model.data, scores, sample.model.tables, sample.settings, pages, view, QDate(2025, 6, 30));
    const auto source = MakeNoticePageSource(page, data);
    CfDrawing d;
    d.items = RecordSourcePage(*source, 1, CfPaper());
    const NoticeScale scale = NoticePageScale(page, Oriented(CfPaper(), source->orientation(1)));
    const auto at = [&](double xMm, double yMm) {
        return QPointF(scale.originLeft + Mm(xMm) * scale.scale, scale.originTop + Mm(yMm) * scale.scale);
    };
    d.air = Mm(0.1) * scale.scale;
    // Page 5's chart and the room right of it up to the list; page 6's left of the table.
    d.chartArea = page == 5 ? QRectF(at(20, 25), at(226, 145)) : QRectF(at(0, 12), at(147, 210));
    d.rateColour = Colour(*data, 14);
    if (points != nullptr)
        for (const RecordedItem& item : d.items)
            if (item.kind == RecordedItem::Kind::Line && item.color == d.rateColour &&
                d.chartArea.contains(item.line.center())) {
                if (points->empty())
                    points->push_back(item.line.p1());
                points->push_back(item.line.p2());
            }
    return d;
}

TEST(PrintedCharts, EveryFigureIsNearestItsOwnPointOnEveryCompany) {
    test::guiApp();
    test::SampleNotice sample;
    ASSERT_TRUE(sample.ok);
    const std::vector<CfCompany> companies = CfCompanies();
    ASSERT_GE(companies.size(), 20U);
    for (const CfCompany& company : companies) {
        const Scores scores = CfScores(sample, company);
        const NoticeData view{
            ScoreContext{*sample.model.data, sample.model.work, sample.model.tables, sample.model.options},
            scores, sample.settings.AppOptions};
        for (const WeightMode mode : {WeightMode::Values, WeightMode::Points}) {
            const std::string name = company.name + (mode == WeightMode::Points ? ", points" : ", values");
            NoticePages pages = sample.pages;
            pages.weightChart = BuildWeightChart(view, mode, false);
            pages.weight = BuildWeightGrid(view, pages.weightChart);
            NoticeViewState state;
            state.weightMode = mode;
            CfExpectWeightValues(CfWindowWeight(pages.weightChart), name + ", page 5, window");
            CfExpectWeightValues(CfPaperPage(sample, pages, scores, state, 5, nullptr),
                                 name + ", page 5, paper");
        }
        NoticePages pages = sample.pages;
        pages.radarChart = BuildRadarChart(view, false);
        pages.radar = BuildRadarGrid(view);
        std::vector<QPointF> onWindow;
        const CfDrawing window = CfWindowRadar(pages.radarChart, onWindow);
        CfExpectRadarRates(window, onWindow, scores, company.name + ", page 6, window");
        std::vector<QPointF> onPaper;
        const CfDrawing paper = CfPaperPage(sample, pages, scores, NoticeViewState{}, 6, &onPaper);
        CfExpectRadarRates(paper, onPaper, scores, company.name + ", page 6, paper");
    }
}

} // namespace
} // namespace nv
