#include "frame/print/recording_device.h"
#include "frame/print/recording_text.h"
#include "model/score_engine.h"
#include "notice/charts/chart_painter.h"
#include "notice/pages/indicator_charts.h"
#include "notice/pages/notice_format.h"
#include "notice/pages/notice_pages.h"
#include "notice/pages/page_placement.h"
#include "notice/print/indicator_print_pages.h"
#include "notice/print/notice_geometry.h"
#include "notice/print/notice_print.h"
#include "notice/print/print_layout.h"
#include "notice/print/sample_notice.h"
#include "notice/windows/chart_canvas.h"
#include "support/gui_app.h"
#include "support/largest_figures.h"
#include "support/printed_layout_check.h"
#include "support/segment_to_box.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>

namespace nv {
namespace {

// One line of page 6's chart as a surface drew it, with half the width of its ink.
struct RrLine {
    QLineF segment;
    double half = 0;
    bool thinRing = false;
};

// What one surface (the window's picture or the printed page) drew of page 6's chart, in the
// surface's own units.
struct RrDrawing {
    std::vector<RecordedItem> items;
    QPointF centre;
    double radius = 0;         // the outer ring
    QRectF chartArea;          // where the chart's texts stand (the printed table left out)
    QColor lineColour;         // the data line's and the rates'
    double air = 0;            // the least space between a figure's ink and a line
    std::vector<QRectF> names; // names the surface shows as widgets (the window's links)
    QRectF page;               // what the surface shows: the window's picture, the paper's print area
};

RrDrawing RrOnScreen(const RadarChart& chart) {
    ChartCanvas canvas;
    ChartPlacement placement = canvas.placement();
    placement.origin = QPointF(400, 400);
    RecordingPaintDevice device(QSizeF(2000, 1000));
    device.keepRunsApart();
    RrDrawing d;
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
    return d;
}

RrDrawing RrOnPaper(const test::SampleNotice& sample, const Scores& scores) {
    const TargetPage paper = MarginsFromHundredthsMm(1270, 1270, 1270, 1270);
    const std::shared_ptr<const NoticePrintData> data =
        BuildNoticePrintData(*sample.model.data, scores, sample.model.tables, sample.settings, sample.pages,
                             NoticeViewState{}, QDate(2025, 6, 30));
    const auto source = MakeNoticePageSource(6, data);
    RrDrawing d;
    d.items = RecordSourcePage(*source, 1, paper);
    const NoticeScale scale = NoticePageScale(6, Oriented(paper, source->orientation(1)));
    const auto at = [&](double xMm, double yMm) {
        return QPointF(scale.originLeft + Mm(xMm) * scale.scale, scale.originTop + Mm(yMm) * scale.scale);
    };
    d.centre = at(RadarCentreXMm, RadarCentreYMm);
    d.radius = Mm(RadarRadiusMm) * scale.scale;
    d.chartArea = QRectF(at(0, 12), at(147, 210));
    d.lineColour = Colour(*data, 14);
    d.air = Mm(0.1) * scale.scale;
    const TargetPage turned = Oriented(paper, source->orientation(1));
    d.page =
        QRectF(turned.MarginLeft, turned.MarginTop, turned.PageWidth - turned.MarginLeft - turned.MarginRight,
               turned.PageHeight - turned.MarginTop - turned.MarginBottom);
    return d;
}

// A point's distance from the centre as a share of the outer ring's.
double RrRadiusShare(const RrDrawing& d, const QPointF& p) {
    return std::hypot(p.x() - d.centre.x(), p.y() - d.centre.y()) / d.radius;
}

// The chart's lines as drawn: the printed page draws each side as a line of its own, the window
// each ring and polygon as one polyline (its pens are one, two and three pixels wide).
std::vector<RrLine> RrLines(const RrDrawing& d, bool screen) {
    std::vector<RrLine> lines;
    const auto ringRadius = [&](const QPointF& p) {
        return std::hypot(p.x() - d.centre.x(), p.y() - d.centre.y());
    };
    const auto add = [&](const QLineF& segment, double width, bool data) {
        RrLine line{segment, width / 2, false};
        const bool spoke = test::SegmentToBox(segment, QRectF(d.centre - QPointF(1, 1), QSizeF(2, 2))) == 0;
        if (!data && !spoke) {
            // A ring: thick at 0 and 100 (a quarter and three quarters of the radius).
            const double share = ringRadius(segment.p1()) / d.radius;
            line.thinRing = std::abs(share - 0.25) > 0.02 && std::abs(share - 0.75) > 0.02;
        }
        lines.push_back(line);
    };
    // The chart's own lines: within its outer ring.
    const auto onChart = [&](const QRectF& r) {
        return std::hypot(r.center().x() - d.centre.x(), r.center().y() - d.centre.y()) <= 1.05 * d.radius;
    };
    for (const RecordedItem& item : d.items) {
        if (!onChart(item.kind == RecordedItem::Kind::Line
                         ? QRectF(item.line.p1(), item.line.p2()).normalized()
                         : item.rect))
            continue;
        const bool data = item.color == d.lineColour || item.color == QColor(Qt::gray) ||
                          (screen && item.color != QColor(Qt::black));
        if (item.kind == RecordedItem::Kind::Line && d.chartArea.contains(item.line.center()))
            add(item.line, screen ? (data ? 3 : 1) : item.penWidth, data);
        if (item.kind == RecordedItem::Kind::Polygon && !item.fill.isValid() &&
            d.chartArea.contains(item.rect))
            for (qsizetype k = 1; k < item.polygon.size(); ++k) {
                const QLineF side(item.polygon[k - 1], item.polygon[k]);
                const double share = ringRadius(side.p1()) / d.radius;
                const bool thick = std::abs(share - 0.25) < 0.02 || std::abs(share - 0.75) < 0.02;
                add(side, screen ? (data ? 3 : thick ? 2 : 1) : item.penWidth, data);
            }
    }
    return lines;
}

// Every rate's ink keeps clear of every other text of the chart (names, the scale, the other
// rates), of the data line, the spokes and the thick rings of 0 and 100, and crosses at most one
// thin ring: between the spokes beside the left and right points, and where the rings run
// slanting, they stand closer together than a figure's width across them.
void RrExpectEveryRateClear(const RrDrawing& d, const std::array<QString, 12>& rates,
                            const std::string& name) {
    SCOPED_TRACE(name);
    const std::vector<test::PrintedTextBox> texts = test::PrintedTextBoxes(d.items);
    std::vector<const RecordedItem*> textItems;
    for (const RecordedItem& item : d.items)
        if (item.kind == RecordedItem::Kind::Text && !item.text.trimmed().isEmpty())
            textItems.push_back(&item);
    ASSERT_EQ(textItems.size(), texts.size());
    std::vector<const test::PrintedTextBox*> rateTexts;
    std::vector<std::pair<QString, QRectF>> others;
    for (const QRectF& link : d.names)
        others.emplace_back(QStringLiteral("a name"), link);
    for (std::size_t t = 0; t < texts.size(); ++t) {
        if (!d.chartArea.contains(texts[t].box.center()))
            continue;
        if (textItems[t]->color == d.lineColour)
            rateTexts.push_back(&texts[t]);
        for (const QRectF& glyph : texts[t].glyphs)
            others.emplace_back(texts[t].text, glyph);
    }
    std::multiset<QString> expected(rates.begin(), rates.end());
    std::multiset<QString> drawn;
    for (const test::PrintedTextBox* rate : rateTexts)
        drawn.insert(rate->text);
    // The printed page prints the first point's rate a second time where the line closes.
    const QString first = rates[static_cast<std::size_t>(RadarIndicatorAt(0) - 1)];
    if (drawn.size() == 13 && drawn.count(first) > expected.count(first))
        drawn.erase(drawn.find(first));
    EXPECT_EQ(drawn, expected);

    const std::vector<RrLine> lines = RrLines(d, !d.names.empty());
    ASSERT_GE(lines.size(), 12U * 8U + 6U) << "every side of the rings and the spokes";
    for (const test::PrintedTextBox* rate : rateTexts) {
        const std::string what = rate->text.toStdString();
        std::set<long> thinRingsCrossed;
        for (const QRectF& glyph : rate->glyphs) {
            for (const RrLine& line : lines) {
                if (line.thinRing) {
                    if (test::SegmentToBox(line.segment, glyph) < line.half + d.air)
                        thinRingsCrossed.insert(std::lround(8 * RrRadiusShare(d, line.segment.p1())));
                    continue;
                }
                EXPECT_GE(test::SegmentToBox(line.segment, glyph), line.half + d.air)
                    << what << " at " << rate->box.left() << ", " << rate->box.top() << " touches the "
                    << (line.thinRing ? "thin ring" : "line") << " at " << line.segment.p1().x() << ", "
                    << line.segment.p1().y();
            }
            for (const auto& [otherText, other] : others) {
                const bool own = std::any_of(rate->glyphs.begin(), rate->glyphs.end(),
                                             [&other = other](const QRectF& g) { return g == other; });
                if (!own) {
                    EXPECT_FALSE(glyph.adjusted(-d.air, -d.air, d.air, d.air).intersects(other))
                        << what << " at " << rate->box.left() << ", " << rate->box.top() << " touches "
                        << otherText.toStdString() << " at " << other.left() << ", " << other.top();
                }
            }
        }
        EXPECT_LE(thinRingsCrossed.size(), 1U) << what << " crosses more than one thin ring";
    }
}

// Page 6 on the window and on paper: the sample's rates; two low neighbours (-35.0 and -52.0 once
// printed over each other near the centre on the window); rates beside the thick 100 ring (82.0
// was crossed by it on paper); every rate at the centre, on each thick ring and beyond the outer
// ring; and a company whose every amount is at its largest.
TEST(PrintedCharts, EveryRateStandsClearOfTheRingsAndTheOtherRates) {
    test::guiApp();
    test::SampleNotice sample;
    ASSERT_TRUE(sample.ok);
    test::SampleNotice largest;
    ASSERT_TRUE(largest.ok);
    test::EnterLargestAmounts(largest.model, 1);
    CalcAllScores(largest.model.context(), largest.model.scores);
    const auto dec = [](const char* text) { return *Decimal::parse(QString::fromLatin1(text)); };
    const auto every = [&](const char* rate) {
        return [&dec, rate](Scores& s) {
            for (std::size_t a = 1; a <= 12; ++a)
                s.YRatioPos[a] = dec(rate);
        };
    };
    const struct {
        const char* name;
        test::SampleNotice* company;
        std::function<void(Scores&)> set;
    } cases[] = {
        {"the sample's rates", &sample, [](Scores&) {}},
        {"low neighbours at X4 and X5", &sample,
         [&](Scores& s) {
             s.YRatioPos[4] = dec("-35.0");
             s.YRatioPos[5] = dec("-52.0");
         }},
        {"low neighbours at X1 and X2", &sample,
         [&](Scores& s) {
             s.YRatioPos[1] = dec("-35.0");
             s.YRatioPos[2] = dec("-52.0");
         }},
        {"every rate 82.0 (beside the 100 ring)", &sample, every("82.0")},
        {"every rate -50.0 (the centre)", &sample, every("-50.0")},
        {"every rate 0.0 (the 0 ring)", &sample, every("0.0")},
        {"every rate 100.0 (the 100 ring)", &sample, every("100.0")},
        {"every rate 160.0 (beyond the outer ring)", &sample, every("160.0")},
        {"the largest amounts", &largest, [](Scores&) {}},
    };
    for (const auto& c : cases) {
        Scores scores = c.company->model.scores;
        c.set(scores);
        const NoticeData view{ScoreContext{*c.company->model.data, c.company->model.work,
                                           c.company->model.tables, c.company->model.options},
                              scores, c.company->settings.AppOptions};
        const RadarChart chart = BuildRadarChart(view, false);
        std::array<QString, 12> rates;
        for (std::size_t a = 1; a <= 12; ++a)
            rates[a - 1] = FormatFixed(scores.YRatioPos[a], 1);
        RrExpectEveryRateClear(RrOnScreen(chart), rates, std::string(c.name) + ", window");
        RrExpectEveryRateClear(RrOnPaper(*c.company, scores), rates, std::string(c.name) + ", paper");
    }
}

// Page 6 of a generated company: the sample with its twelve rates drawn from `seed`, each from well
// below 0 to beyond the outer ring, most of them between 80 and 160 (near the names' ring), one
// decimal as the notice shows them.
Scores RrGeneratedRates(const test::SampleNotice& sample, std::uint32_t seed) {
    Scores scores = sample.model.scores;
    std::mt19937 draw(seed);
    std::uniform_real_distribution<double> wide(-40.0, 190.0);
    std::uniform_real_distribution<double> nearRing(80.0, 160.0);
    std::bernoulli_distribution ringward(0.6);
    for (std::size_t a = 1; a <= 12; ++a) {
        const double rate = ringward(draw) ? nearRing(draw) : wide(draw);
        scores.YRatioPos[a] = *Decimal::parse(QString::number(rate, 'f', 1));
    }
    return scores;
}

// The window's picture as page 6 places it, with the indicators' names drawn where the picture
// keeps the rates away from them (the window shows its name links there).  What the window shows
// of it is the picture's extent; the texts are read a little beyond it, so that one cut by its
// edge is seen as cut.
RrDrawing RrOnScreenWithNames(const RadarChart& chart) {
    const GraphPagePlacement place = PlaceRadarPage(GraphPageSizes{});
    ChartCanvas canvas;
    canvas.setChart(
        [&chart](QPainter& painter, const ChartPlacement& at) { PaintRadarChart(painter, chart, at, true); },
        QRectF(-place.origin.x, -place.origin.y, place.picture.width, place.picture.height));
    const ChartPlacement placement = canvas.placement();
    // The recorder's surface reaches round the picture on every side.
    const QPointF margin(200, 200);
    RecordingPaintDevice device(QSizeF(canvas.size()) + QSizeF(400, 400));
    device.keepRunsApart();
    {
        QPainter painter(&device);
        painter.setFont(canvas.font());
        painter.translate(margin);
        canvas.painter()(painter, placement);
    }
    RrDrawing d;
    d.items = device.items();
    d.centre = margin + placement.origin;
    d.radius = RadarChart::Radius * placement.scale;
    d.page = QRectF(margin, QSizeF(canvas.size()));
    d.chartArea = d.page.adjusted(-margin.x(), -margin.y(), margin.x(), margin.y());
    d.lineColour = ToQColor(chart.lineColour);
    d.air = 0.5;
    return d;
}

// The shortest distance between two boxes of ink.
double RrInkGap(const QRectF& a, const QRectF& b) {
    const double dx = std::max({0.0, b.left() - a.right(), a.left() - b.right()});
    const double dy = std::max({0.0, b.top() - a.bottom(), a.top() - b.bottom()});
    return std::hypot(dx, dy);
}

// Every rate stands nearer its own point than any other (a rate below 0, whose point lies inside
// the ring of 0 where the lines meeting at the centre may leave it no room, only clear of the
// names), and the ink of each of its characters keeps at least a character's width (the advance
// of a digit in the rate's own font) from the ink of every name.  Returns the rows that fail, one
// per rate.
QStringList RrRatesTooNearNames(const RrDrawing& d, const Scores& scores) {
    static const QRegularExpression nameText(QStringLiteral("^X\\d{1,2}$"));
    const std::vector<test::PrintedTextBox> texts = test::PrintedTextBoxes(d.items);
    std::vector<const RecordedItem*> textItems;
    for (const RecordedItem& item : d.items)
        if (item.kind == RecordedItem::Kind::Text && !item.text.trimmed().isEmpty())
            textItems.push_back(&item);
    QStringList faults;
    if (textItems.size() != texts.size())
        return {QStringLiteral("the texts could not be read back")};
    std::vector<std::pair<const test::PrintedTextBox*, const RecordedItem*>> rates;
    std::vector<const test::PrintedTextBox*> names;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        if (!d.chartArea.contains(texts[t].box.center()))
            continue;
        if (textItems[t]->color == d.lineColour)
            rates.emplace_back(&texts[t], textItems[t]);
        else if (nameText.match(texts[t].text).hasMatch())
            names.push_back(&texts[t]);
    }
    // The data line's vertices 0..11, in the order the rates are drawn.
    std::vector<QPointF> points;
    for (const RecordedItem& item : d.items) {
        if (item.kind == RecordedItem::Kind::Polygon && !item.fill.isValid() && item.color == d.lineColour)
            for (const QPointF& p : item.polygon)
                points.push_back(p);
        if (item.kind == RecordedItem::Kind::Line && item.color == d.lineColour &&
            d.chartArea.contains(item.line.center())) {
            if (points.empty())
                points.push_back(item.line.p1());
            points.push_back(item.line.p2());
        }
    }
    // (The printed page prints the first point's name and rate again where the line closes.)
    if (names.size() < 12 || rates.size() < 12 || points.size() < 12)
        return {QStringLiteral("%1 names, %2 rates and %3 points drawn")
                    .arg(names.size())
                    .arg(rates.size())
                    .arg(points.size())};
    for (std::size_t v = 0; v < 12; ++v) {
        const test::PrintedTextBox& rate = *rates[v].first;
        const RecordedItem& item = *rates[v].second;
        QFont font(item.family);
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(item.pixelSize))));
        const double character = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
        const bool nearest =
            scores.YRatioPos[static_cast<std::size_t>(RadarIndicatorAt(static_cast<int>(v)))] >=
            Decimal(std::int64_t{0});
        const double own = RrInkGap(rate.box, QRectF(points[v], QSizeF(0, 0)));
        for (std::size_t k = 0; k < 12 && nearest; ++k)
            if (k != v && points[k] != points[v] &&
                RrInkGap(rate.box, QRectF(points[k], QSizeF(0, 0))) <= own)
                faults << QStringLiteral("「%1」 of X%2 stands nearer the point of X%3")
                              .arg(rate.text)
                              .arg(RadarIndicatorAt(static_cast<int>(v)))
                              .arg(RadarIndicatorAt(static_cast<int>(k)));
        double gap = std::numeric_limits<double>::max();
        QString nearestName;
        for (const test::PrintedTextBox* name : names)
            for (const QRectF& glyph : rate.glyphs)
                for (const QRectF& letter : name->glyphs)
                    if (const double g = RrInkGap(glyph, letter); g < gap) {
                        gap = g;
                        nearestName = name->text;
                    }
        if (gap < character)
            faults << QStringLiteral("「%1」 of X%2 stands %3 from %4 (a character is %5)")
                          .arg(rate.text)
                          .arg(RadarIndicatorAt(static_cast<int>(v)))
                          .arg(gap, 0, 'f', 1)
                          .arg(nearestName)
                          .arg(character, 0, 'f', 1);
        // Whole where the surface shows it.
        for (const QRectF& glyph : rate.glyphs)
            if (!d.page.contains(glyph)) {
                faults << QStringLiteral(
                              "「%1」 of X%2 stands at %3, %4 to %5, %6, beyond the page's %7, %8 to %9, %10")
                              .arg(rate.text)
                              .arg(RadarIndicatorAt(static_cast<int>(v)))
                              .arg(rate.box.left(), 0, 'f', 1)
                              .arg(rate.box.top(), 0, 'f', 1)
                              .arg(rate.box.right(), 0, 'f', 1)
                              .arg(rate.box.bottom(), 0, 'f', 1)
                              .arg(d.page.left(), 0, 'f', 1)
                              .arg(d.page.top(), 0, 'f', 1)
                              .arg(d.page.right(), 0, 'f', 1)
                              .arg(d.page.bottom(), 0, 'f', 1);
                break;
            }
        // A character's width from every other rate, so that two never read as one figure.
        for (std::size_t k = v + 1; k < 12; ++k) {
            const test::PrintedTextBox& other = *rates[k].first;
            double apart = std::numeric_limits<double>::max();
            for (const QRectF& glyph : rate.glyphs)
                for (const QRectF& figure : other.glyphs)
                    apart = std::min(apart, RrInkGap(glyph, figure));
            if (apart < character)
                faults << QStringLiteral("「%1」 of X%2 stands %3 from 「%4」 of X%5 (a character is %6)")
                              .arg(rate.text)
                              .arg(RadarIndicatorAt(static_cast<int>(v)))
                              .arg(apart, 0, 'f', 1)
                              .arg(other.text)
                              .arg(RadarIndicatorAt(static_cast<int>(k)))
                              .arg(character, 0, 'f', 1);
        }
    }
    return faults;
}

// Page 6 on the window and on paper over many generated companies, and the readings reported
// from paper ("X1107.0", "114.7X7", "103.6X7"): every rate nearest its own point and clear of every
// name and of every other rate by at least a character's width, measured between the drawn inks
// (two rates half a millimetre apart read as one figure), and whole inside what the surface shows
// (the window's picture once cut X1's rate above its name at its top edge, X7's below its name at
// its foot: seeds 9, 35 and 51 among others).
TEST(PrintedCharts, EveryRateStandsClearOfEveryNameOnWindowAndPaper) {
    test::guiApp();
    test::SampleNotice sample;
    ASSERT_TRUE(sample.ok);
    struct Company {
        std::string name;
        Scores scores;
    };
    std::vector<Company> companies;
    const auto with = [&](std::uint32_t seed,
                          std::initializer_list<std::pair<std::size_t, const char*>> set) {
        Scores scores = RrGeneratedRates(sample, seed);
        std::string name = "seed " + std::to_string(seed);
        for (const auto& [indicator, rate] : set) {
            scores.YRatioPos[indicator] = *Decimal::parse(QString::fromLatin1(rate));
            name += ", X" + std::to_string(indicator) + " " + rate;
        }
        companies.push_back({name, scores});
    };
    with(13, {{1, "107.0"}, {7, "114.7"}});
    with(95, {{7, "103.6"}});
    for (std::uint32_t seed = 1; seed <= 160; ++seed)
        with(seed, {});
    QStringList faults;
    for (const Company& company : companies) {
        const NoticeData view{
            ScoreContext{*sample.model.data, sample.model.work, sample.model.tables, sample.model.options},
            company.scores, sample.settings.AppOptions};
        const RadarChart chart = BuildRadarChart(view, false);
        for (const QString& fault : RrRatesTooNearNames(RrOnScreenWithNames(chart), company.scores))
            faults << QString::fromStdString(company.name) + QStringLiteral(", window: ") + fault;
        for (const QString& fault : RrRatesTooNearNames(RrOnPaper(sample, company.scores), company.scores))
            faults << QString::fromStdString(company.name) + QStringLiteral(", paper: ") + fault;
    }
    // (The first forty rows, and how many in all.)
    EXPECT_EQ(faults.mid(0, 40).join(u'\n').toStdString(), std::string()) << faults.size() << " faults";
}

} // namespace
} // namespace nv
