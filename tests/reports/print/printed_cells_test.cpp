// Every page the program prints, read back from the recording canvas as a reader sees it: each
// text inside its cell (no table rule runs into it) or in its own place, no text over another, none
// off the paper.  The simulation reports of every kind, the full-automatic report as one document
// and each of its codes alone, the eight pages of the result notice and the table of data changes,
// on portrait and landscape paper, with the sample company's figures and with amounts of thirteen
// digits in yen, signed.

#include "automatic/core/omakase_result_file.h"
#include "frame/print/print_commands.h"
#include "frame/print/print_document.h"
#include "frame/print/recording_text.h"
#include "model/score_engine.h"
#include "notice/print/sample_notice.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/print/omakase_preview_sources.h"
#include "reports/print/omakase_report_source.h"
#include "reports/print/printed_cells_fixture.h"
#include "reports/print/sample_reports_fixture.h"
#include "reports/print/sim_report_source.h"
#include "reports/samples/report_samples.h"
#include "reports/samples/sample_sim_reports.h"
#include "review/pages/change_table_values.h"
#include "review/windows/change_table_source.h"
#include "support/largest_figures.h"
#include "support/printed_layout_check.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TargetPage Paper() {
    return MarginsFromHundredthsMm(1270, 1270, 1270, 1270);
}

// The scale a simulation report, the full-automatic report or the table of data changes drew its
// last page at on `paper` (0: another kind of page, whose millimetre is one of the paper).
double LastScale(PageSource& source, const TargetPage& paper) {
    if (const auto* report = dynamic_cast<SimReportSource*>(&source))
        return report->lastScale();
    if (const auto* document = dynamic_cast<OmakaseReportSource*>(&source))
        return document->lastScale();
    if (dynamic_cast<ChangeTableSource*>(&source) != nullptr)
        return ChangeTableScale(paper.PageWidth, paper.PageHeight, paper.MarginLeft, paper.MarginTop,
                                paper.MarginRight, paper.MarginBottom);
    return 0;
}

// A figure of a table as printed: its ink, where its baseline starts, its size and its advance.
struct PrintedFigure {
    QString text;
    QRectF ink;
    QPointF baseline;
    double pixelSize = 0; // twips (twenty to the point)
    double advance = 0;
    double left = 0, right = 0; // the upright rules of its cell
    double top = 0, bottom = 0; // the level rules of its row
    bool inTable = false;
};

// The figures of a recorded page that print smaller than they need or off their row's line.  A
// figure smaller than the largest of its column fills the room its cell leaves it (1 mm inside its
// left rule, where `keep` is that millimetre on the page), within two sizes of a twentieth of a
// point; and it keeps the baseline of the nearest figure of its line set at the line's largest
// size.  `chartMarkers`: the page is one of the notice's charts (pages 5 and 6), whose values stand
// beside their markers; on every other page a figure near a drawn shape is a figure of its cell.
QStringList FiguresSmallerOrOffTheLine(const std::vector<RecordedItem>& items, double keep,
                                       bool chartMarkers = false) {
    static const QRegularExpression figure(u"^[-+*±]?[0-9][0-9,]*(\\.[0-9]+)?%?$"_s);
    const std::vector<test::PrintedRule> rules = test::PrintedRules(items);
    std::vector<PrintedFigure> figures;
    std::vector<QRectF> words; // the inks of the texts that are not figures
    // The markers of the charts (drawn shapes of their own): a chart's value stands beside its
    // marker, level with it or moved up or down by up to a line, wherever the chart's lines happen
    // to close a band around it; it is no figure of a cell.
    std::vector<QRectF> markers;
    for (const RecordedItem& item : items)
        if (chartMarkers && item.kind == RecordedItem::Kind::Polygon)
            markers.push_back(item.polygon.boundingRect());
    const auto metricsOf = [](const RecordedItem& item) {
        QFont font(item.family);
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(item.pixelSize))));
        font.setBold(item.bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        return QFontMetricsF(font);
    };
    for (const RecordedItem& item : items)
        if (item.kind == RecordedItem::Kind::Text && std::abs(item.angle) < 0.5 &&
            !item.text.trimmed().isEmpty() && !figure.match(item.text.trimmed()).hasMatch())
            words.push_back(metricsOf(item).tightBoundingRect(item.text).translated(item.baseline));
    for (const RecordedItem& item : items) {
        if (item.kind != RecordedItem::Kind::Text || std::abs(item.angle) >= 0.5 ||
            !figure.match(item.text.trimmed()).hasMatch())
            continue;
        const QFontMetricsF metrics = metricsOf(item);
        PrintedFigure f;
        f.text = item.text;
        f.ink = metrics.tightBoundingRect(item.text).translated(item.baseline);
        f.baseline = item.baseline;
        f.pixelSize = std::lround(item.pixelSize);
        f.advance = metrics.horizontalAdvance(item.text);
        double left = -1, right = -1, top = -1, bottom = -1;
        for (const test::PrintedRule& rule : rules) {
            const QLineF& l = rule.line;
            if (std::abs(l.dx()) < 1) {
                if (std::min(l.y1(), l.y2()) >= f.ink.center().y() ||
                    std::max(l.y1(), l.y2()) <= f.ink.center().y())
                    continue;
                if (l.x1() <= f.ink.left() + 1 && (left < 0 || l.x1() > left))
                    left = l.x1();
                if (l.x1() >= f.ink.right() - 1 && (right < 0 || l.x1() < right))
                    right = l.x1();
            } else {
                if (std::min(l.x1(), l.x2()) >= f.ink.center().x() ||
                    std::max(l.x1(), l.x2()) <= f.ink.center().x())
                    continue;
                if (l.y1() <= f.ink.top() + 1 && (top < 0 || l.y1() > top))
                    top = l.y1();
                if (l.y1() >= f.ink.bottom() - 1 && (bottom < 0 || l.y1() < bottom))
                    bottom = l.y1();
            }
        }
        // A cell of a table is closed: its upright rules run from its top rule to its bottom rule
        // and those run from one upright to the other.  The room a chart's label finds between a
        // bar, a tick and the grid lines is none.
        const auto closes = [&](double at, double from, double to, bool upright) {
            return std::any_of(rules.begin(), rules.end(), [&](const test::PrintedRule& rule) {
                const QLineF& l = rule.line;
                if (upright != (std::abs(l.dx()) < 1))
                    return false;
                return upright ? std::abs(l.x1() - at) < 1 && std::min(l.y1(), l.y2()) <= from + 1 &&
                                     std::max(l.y1(), l.y2()) >= to - 1
                               : std::abs(l.y1() - at) < 1 && std::min(l.x1(), l.x2()) <= from + 1 &&
                                     std::max(l.x1(), l.x2()) >= to - 1;
            });
        };
        f.inTable = left >= 0 && right >= 0 && top >= 0 && bottom >= 0 && closes(left, top, bottom, true) &&
                    closes(right, top, bottom, true) && closes(top, left, right, false) &&
                    closes(bottom, left, right, false);
        f.left = left;
        f.right = right;
        f.top = top;
        f.bottom = bottom;
        // A figure that shares its cell and its line with words is part of that label (a row's
        // code before its name, the index of a heading's symbol), set at the label's size.
        const bool inALabel = std::any_of(words.begin(), words.end(), [&](const QRectF& w) {
            return w.center().x() > left && w.center().x() < right && w.center().y() > top &&
                   w.center().y() < bottom && w.top() < f.ink.bottom() && f.ink.top() < w.bottom();
        });
        const double line = item.pixelSize;
        const QRectF reach = f.ink.adjusted(-line, -line, line, line);
        const bool besideAMarker = std::any_of(
            markers.begin(), markers.end(), [&](const QRectF& marker) { return marker.intersects(reach); });
        if (f.inTable && !inALabel && !besideAMarker)
            figures.push_back(f);
    }
    const auto mm = [](double twips) { return QString::number(twips / TwipsPerMm, 'f', 2); };
    QStringList faults;
    // Figures of one line of a table: in the same band of rules, their inks side by side.
    const auto sameLine = [](const PrintedFigure& a, const PrintedFigure& b) {
        return std::abs(a.top - b.top) < 1 && std::abs(a.bottom - b.bottom) < 1 &&
               a.ink.top() < b.ink.bottom() && b.ink.top() < a.ink.bottom();
    };
    for (const PrintedFigure& f : figures) {
        double column = 0; // the largest size of its column
        double line = 0;   // and of its line
        for (const PrintedFigure& g : figures) {
            if (std::abs(g.left - f.left) < 1 && std::abs(g.right - f.right) < 1)
                column = std::max(column, g.pixelSize);
            if (sameLine(f, g))
                line = std::max(line, g.pixelSize);
        }
        if (f.pixelSize < column) {
            const double room = f.baseline.x() + f.advance - (f.left + keep);
            if (f.advance * (f.pixelSize + 2) / f.pixelSize <= room)
                faults.append(u"\"%1\" prints at %2 of its column's size with %3 mm to spare"_s.arg(
                    f.text, QString::number(f.pixelSize / column, 'f', 2), mm(room - f.advance)));
        }
        if (f.pixelSize < line) {
            double off = -1;
            for (const PrintedFigure& g : figures)
                if (g.pixelSize == line && sameLine(f, g) &&
                    (off < 0 || std::abs(g.baseline.y() - f.baseline.y()) < off))
                    off = std::abs(g.baseline.y() - f.baseline.y());
            if (off > 0.02 * TwipsPerMm)
                faults.append(u"\"%1\" stands %2 mm off its row's baseline"_s.arg(f.text, mm(off)));
        }
    }
    return faults;
}

// Records pages `pages` of `source` and checks each; the texts, figures and rules it saw are added
// up in `seen`.
// `figureClear` above 0: every figure keeps that much from the upright rules beside it, on paper
// without margins, where a millimetre of the layout is a millimetre of the paper.
// `chartMarkers`: the pages are the notice's charts, whose values stand beside their markers.
void ExpectEveryTextInItsPlace(PageSource& source, const std::vector<int>& pages, const QString& name,
                               test::PrintedLayout& seen, double clear = 0.05 * TwipsPerMm,
                               double figureClear = 0, const QStringList& setByTheForm = {},
                               bool chartMarkers = false) {
    const TargetPage blank = figureClear > 0 ? MarginsFromHundredthsMm(0, 0, 0, 0) : Paper();
    for (const int page : pages) {
        SCOPED_TRACE(u"%1, page %2"_s.arg(name).arg(page).toStdString());
        const TargetPage paper = Oriented(blank, source.orientation(page));
        const std::vector<RecordedItem> items = RecordSourcePage(source, page, blank);
        test::PrintedLayout layout =
            test::CheckPrintedLayout(items, QSizeF(paper.PageWidth, paper.PageHeight), clear, figureClear);
        // Texts a form sets nearer a rule on purpose, named by that rule.
        layout.crossed.removeIf([&](const QString& fault) {
            return std::any_of(setByTheForm.begin(), setByTheForm.end(),
                               [&](const QString& rule) { return fault.contains(rule); });
        });
        // Where a page holds figures to their cells, every shrunk figure is as large as its cell
        // lets it be and keeps its row's line: the reports fitted to the paper keep a millimetre
        // of their own page, the notice's pages `figureClear`. The table of data changes is held
        // to it on every paper: its figures in yen are the longest it prints.
        const double scale = LastScale(source, paper);
        const bool changeTable = dynamic_cast<ChangeTableSource*>(&source) != nullptr;
        if (figureClear > 0 || changeTable) {
            const QStringList figures =
                FiguresSmallerOrOffTheLine(items, scale > 0 ? TwipsPerMm * scale : figureClear, chartMarkers);
            EXPECT_TRUE(figures.isEmpty()) << "FAULT " << name.toStdString() << ", page " << page << ": "
                                           << figures.mid(0, 12).join(u"; "_s).toStdString();
        }
        EXPECT_TRUE(layout.clean()) << "FAULT " << name.toStdString() << ", page " << page << ": "
                                    << (layout.crossed + layout.overlapping + layout.offThePaper)
                                           .mid(0, 12)
                                           .join(u"; "_s)
                                           .toStdString();
        EXPECT_GT(layout.texts, 10) << "a page with its headings";
        seen.texts += layout.texts;
        seen.figures += layout.figures;
        seen.rules += layout.rules;
    }
}

// NV_LARGEST_PDF_DIR=<folder>: writes the first `pages` pages of `source` there as `name`, on A4
// with the margins of the other checks, to be looked at.
void WriteToLookAt(PageSource& source, const QString& name, int pages) {
    const QString folder = qEnvironmentVariable("NV_LARGEST_PDF_DIR");
    if (folder.isEmpty())
        return;
    auto writer = MakePdfWriter(folder + u'/' + name, PageSizeOfCode(PaperCode::A4), SimResultDocumentName);
    PagedDeviceDocument document(*writer, Paper());
    test::NoPrintProgress progress;
    const PrintRangeData range{1, std::min(pages, source.pageCount()), 1, 1};
    EXPECT_EQ(RunPrintJob(source, document, range, progress).outcome, PrintJobOutcome::Printed);
}

std::vector<int> FirstPages(int count, int most) {
    std::vector<int> pages;
    for (int page = 1; page <= std::min(count, most); ++page)
        pages.push_back(page);
    return pages;
}

// The amounts of a full-automatic result grid made ten digits of thousand yen (thirteen in yen),
// each keeping its sign; ranks, score changes and P stay as they are.
OmakaseResultGrid WithLargeAmounts(OmakaseResultGrid grid) {
    for (std::int32_t row = 1; row < grid.rows; ++row)
        for (std::int32_t col = 1; col < grid.cols; ++col) {
            const std::optional<std::int64_t> value = GridNumber(grid.text(row, col));
            if (!value || std::llabs(*value) < 10000)
                continue;
            const std::int64_t large = 9'000'000'000 + std::llabs(*value) % 999'999'999;
            grid.setText(row, col, QString::number(*value < 0 ? -large : large));
        }
    return grid;
}

// The amounts of a full-automatic result grid at the largest their fields hold (ten places of
// thousand yen), each keeping its sign, and every three-place score (P) made one of four places.
OmakaseResultGrid WithLargestAmounts(OmakaseResultGrid grid) {
    for (std::int32_t row = 1; row < grid.rows; ++row)
        for (std::int32_t col = 1; col < grid.cols; ++col) {
            const std::optional<std::int64_t> value = GridNumber(grid.text(row, col));
            if (!value)
                continue;
            if (std::llabs(*value) >= 10000)
                grid.setText(row, col, QString::number(*value < 0 ? -9'999'999'999 : 9'999'999'999));
            else if (*value >= 100 && *value < 1000 && !grid.text(row, col).startsWith(u'+'))
                grid.setText(row, col, QString::number(*value + 1000));
        }
    return grid;
}

using test::PrintedCells;

TEST_F(PrintedCells, EveryPrintedTextLiesInsideItsCellOnEveryPageOfEveryReport) {
    test::PrintedLayout seen;

    // The single simulations' reports on both papers, with and without the grade column.
    for (const std::int32_t kind : test::SampleSimReportKinds()) {
        test::SampleSimReport report = test::MakeSampleSimReport(kind, model);
        ASSERT_NE(report.source, nullptr) << kind;
        for (const bool landscape : {false, true})
            for (const bool grades : {false, true}) {
                SimReportSettings settings;
                settings.rows.fill(report.rows);
                settings.rankView = grades;
                report.source->applySettings(settings);
                report.source->setLandscape(landscape);
                ExpectEveryTextInItsPlace(
                    *report.source, FirstPages(report.source->pageCount(), 2),
                    u"report of kind %1, %2%3"_s.arg(kind).arg(landscape ? u"landscape"_s : u"portrait"_s,
                                                               grades ? u", grades"_s : QString()),
                    seen);
            }
    }

    // The same reports of the sample company with every amount a hundred thousand times larger
    // (thirteen digits in yen), on both papers.
    test::SampleNotice enlarged;
    ASSERT_TRUE(enlarged.ok);
    for (Decimal& amount : enlarged.model.work.WorkSummary)
        amount = amount * Decimal(std::int64_t{100000});
    for (Tagged& amount : enlarged.model.work.KojidakaAmount)
        if (const std::optional<Decimal> value = amount.toDecimal())
            amount = Tagged(*value * Decimal(std::int64_t{100000}));
    CalcAllScores(enlarged.model.context(), enlarged.model.scores);
    for (const std::int32_t kind : test::SampleSimReportKinds()) {
        test::SampleSimReport report = test::MakeSampleSimReport(kind, enlarged.model);
        ASSERT_NE(report.source, nullptr) << kind;
        for (const bool landscape : {false, true}) {
            report.source->setLandscape(landscape);
            ExpectEveryTextInItsPlace(*report.source, FirstPages(report.source->pageCount(), 2),
                                      u"report of kind %1, %2, large amounts"_s.arg(kind).arg(
                                          landscape ? u"landscape"_s : u"portrait"_s),
                                      seen);
        }
    }

    // The full-automatic report of every code the sample runs, as one document and each code
    // alone, with the runs' own figures and with large ones.
    QTemporaryDir omakaseFolder;
    test::ReportSamples samples;
    QString why;
    ASSERT_TRUE(test::BuildReportSamples(samples, omakaseFolder.path(), &why)) << why.toStdString();
    for (const bool large : {false, true}) {
        OmakaseReportRequest request;
        request.codes = samples.omakaseCodes;
        for (int kind = 0; kind < SimPrintCount; ++kind)
            request.context.rows[static_cast<std::size_t>(kind)] =
                samples.options.SimPrint[static_cast<std::size_t>(kind)].SimRow;
        request.context.trade = samples.trade;
        request.context.zeigaku = large ? 9'876'543'210 : samples.zeigaku;
        request.context.kojidakaRatioMode = samples.kojidakaRatioMode;
        const QString folder = omakaseFolder.path();
        request.loader = [folder, large](const QString& code) -> std::optional<OmakaseResultGrid> {
            std::optional<OmakaseResultGrid> grid = LoadOmakaseResultFile(code, folder).grid;
            if (grid && large)
                grid = WithLargeAmounts(*grid);
            return grid;
        };
        const QString figures = large ? u"large figures"_s : u"the runs' figures"_s;
        auto whole = MakeOmakaseWholeSource(request);
        auto* document = dynamic_cast<OmakaseReportSource*>(whole.get());
        ASSERT_NE(document, nullptr);
        // The first three pages of every code in the document.
        std::vector<int> pages;
        std::map<QString, int> kinds;
        const std::vector<OmakasePageItem>& items = document->report().pages();
        for (std::size_t n = 0; n < items.size(); ++n)
            if (items[n].page <= 3) {
                pages.push_back(static_cast<int>(n) + 1);
                ++kinds[items[n].code.left(1)];
            }
        EXPECT_GE(kinds.size(), 5U) << "every kind of the full-automatic report";
        for (const bool landscape : {false, true}) {
            document->setLandscape(landscape);
            ExpectEveryTextInItsPlace(
                *document, pages,
                u"full-automatic report, %1, %2"_s.arg(landscape ? u"landscape"_s : u"portrait"_s, figures),
                seen);
        }
        for (const QString& code : samples.omakaseCodes) {
            request.selectedCode = code;
            auto selected = MakeOmakaseSelectedSource(request, samples.options);
            for (const bool landscape : {false, true}) {
                selected->setLandscape(landscape);
                ExpectEveryTextInItsPlace(
                    *selected, FirstPages(selected->pageCount(), 2),
                    u"code %1 alone, %2, %3"_s.arg(code, landscape ? u"landscape"_s : u"portrait"_s, figures),
                    seen);
            }
        }
    }

    // The result notice, with the sample's amounts and with a completed amount whose bar on page 7
    // runs to the end of the scale.  The notice sets texts close to its strong rules (the form's
    // own measures): near a rule, never into it.
    for (const bool large : {false, true}) {
        test::SampleNotice notice;
        ASSERT_TRUE(notice.ok);
        if (large) {
            notice.model.work.KojidakaAmount[0] = Tagged(Decimal(std::int64_t{9'876'543'210}));
            CalcAllScores(notice.model.context(), notice.model.scores);
            RefreshNotice(*notice.model.data, notice.model.work, notice.model.tables, notice.model.options,
                          notice.settings.AppOptions, notice.model.scores, NoticeViewState{}, notice.pages);
            const RankChart& chart = notice.pages.kojidakaChart;
            ASSERT_FALSE(chart.bars.empty());
            EXPECT_GT(chart.bars.front().right, chart.frameWidth() * 0.9) << "a bar to the end of the scale";
        }
        const std::shared_ptr<const NoticePrintData> data = notice.data();
        for (int page = 1; page <= 8; ++page) {
            const auto source = MakeNoticePageSource(page, data);
            ExpectEveryTextInItsPlace(
                *source, {1},
                u"notice page %1, %2"_s.arg(page).arg(large ? u"large amount"_s : u"the sample's amounts"_s),
                seen, 0, 0, {}, page == 5 || page == 6);
        }
    }

    // The table of data changes, in thousand yen and in yen.
    for (const bool yen : {false, true}) {
        ChangeTableSource source(model, yen);
        ExpectEveryTextInItsPlace(source, FirstPages(source.pageCount(), 5),
                                  yen ? u"change table in yen"_s : u"change table"_s, seen);
    }

    // The pages were read: tables with their figures and rules.
    EXPECT_GT(seen.figures, 5000);
    EXPECT_GT(seen.rules, 2000);
}

// Every amount of the data at the largest its field holds, positive and negative, through every
// printed page: each figure too long for its cell prints smaller, 1 mm inside both its rules, its
// sign included.  The simulation reports lay out their columns by the paper and print on both;
// the notice's pages and the table of changes keep one orientation each, and the full-automatic
// report is read as one document on both papers and each code alone on its own kind's paper.
TEST_F(PrintedCells, EveryPageWithEveryAmountAtItsLargest) {
    test::PrintedLayout seen;
    constexpr double FigureClear = TwipsPerMm;
    // The simulation reports and the full-automatic report fit a logical page larger than the
    // sheet onto it (down to about half), so that their millimetre is less on paper.
    constexpr double FittedClear = TwipsPerMm / 2;
    for (const int sign : {1, -1}) {
        const QString amounts = sign > 0 ? u"largest amounts"_s : u"largest negative amounts"_s;
        test::SampleNotice largest;
        ASSERT_TRUE(largest.ok);
        test::EnterLargestAmounts(largest.model, sign);
        // The fixed assets whose sale the asset fields still take at ten places (a tenth of them
        // at one and a half times their book value), so that the sale reports run.
        largest.model.work.WorkSummary[siKoteiShisan] = Decimal(std::int64_t{66'666'666'660});
        CalcAllScores(largest.model.context(), largest.model.scores);
        RefreshNotice(*largest.model.data, largest.model.work, largest.model.tables, largest.model.options,
                      largest.settings.AppOptions, largest.model.scores, NoticeViewState{}, largest.pages);

        // The simulations set their limits from the amounts and refuse statements whose every
        // amount is negative; the reports of the largest positive amounts carry changes of either
        // sign.
        // The employee-count simulation walks every count around the current one and refuses a
        // range of a million; it runs on the sample's counts.
        const std::array<std::int32_t, 2> largestCounts = largest.model.work.SyokuinCount;
        test::SampleNotice sample;
        largest.model.work.SyokuinCount = sample.model.work.SyokuinCount;
        // The appropriation sample moves dividends against the carried-forward profit, which
        // amounts all at their largest leave no room for: its amounts are the sample's a hundred
        // thousand times over (ten places and more, as the largest).
        const std::array<Decimal, SummaryItemCount> largestSummary = largest.model.work.WorkSummary;
        for (std::size_t item = 63; item <= 74; ++item)
            largest.model.work.WorkSummary[item] = sample.model.work.WorkSummary[item] * Decimal(100000);
        for (const std::int32_t kind :
             sign > 0 ? test::SampleSimReportKinds() : std::vector<std::int32_t>{}) {
            SCOPED_TRACE(kind);
            test::SampleSimReport report = test::MakeSampleSimReport(kind, largest.model);
            ASSERT_NE(report.source, nullptr) << kind;
            for (const bool landscape : {false, true}) {
                report.source->setLandscape(landscape);
                // Where the logical page is known by the kind's rows, a millimetre of the layout
                // at the scale the page is fitted with, at most a millimetre of paper, less a
                // twentieth (whole twips, and a figure that fits is set exactly 1 mm in).
                const TargetPage paper =
                    Oriented(MarginsFromHundredthsMm(0, 0, 0, 0), report.source->orientation(1));
                const double scale = SimReportScale(SimPageSize(kind, report.rows), paper.PageWidth,
                                                    paper.PageHeight, 0, 0, 0, 0);
                WriteToLookAt(*report.source,
                              u"report-%1-%2.pdf"_s.arg(kind).arg(landscape ? u"landscape"_s : u"portrait"_s),
                              2);
                ExpectEveryTextInItsPlace(
                    *report.source, FirstPages(report.source->pageCount(), 2),
                    u"report of kind %1, %2, %3"_s.arg(kind).arg(landscape ? u"landscape"_s : u"portrait"_s,
                                                                 amounts),
                    seen, 0.05 * TwipsPerMm,
                    scale > 0 ? (FigureClear - 0.05 * TwipsPerMm) * std::min(scale, 1.0) : FittedClear);
            }
        }

        largest.model.work.SyokuinCount = largestCounts;
        largest.model.work.WorkSummary = largestSummary;

        // The notice sets texts close to its strong rules (the form's own measures); its rank
        // tables set their figures half a millimetre inside the right rule.
        const std::shared_ptr<const NoticePrintData> data = largest.data();
        for (int page = 1; page <= 8; ++page) {
            const auto source = MakeNoticePageSource(page, data);
            // The trades' codes of the first three pages stand half a millimetre inside the rule
            // of their column (26.1 mm, 28.1 mm for the sub-trades); every other figure keeps its
            // millimetre.
            const QStringList codeRules = page <= 3
                                              ? QStringList{u"than 1.0 mm from the upright rule at 26.1 mm"_s,
                                                            u"than 1.0 mm from the upright rule at 28.1 mm"_s}
                                              : QStringList{};
            ExpectEveryTextInItsPlace(*source, {1}, u"notice page %1, %2"_s.arg(page).arg(amounts), seen, 0,
                                      page >= 7 ? TwipsPerMm / 2 : FigureClear, codeRules,
                                      page == 5 || page == 6);
        }

        // NV_LARGEST_PDF_DIR=<folder> writes the notice and the table of changes there, to be
        // looked at.
        if (const QString folder = qEnvironmentVariable("NV_LARGEST_PDF_DIR"); !folder.isEmpty()) {
            const QString suffix = sign > 0 ? u".pdf"_s : u"-negative.pdf"_s;
            EXPECT_TRUE(WriteNoticePdf(folder + u"/notice"_s + suffix, {1, 2, 3, 4, 5, 6, 7, 8}, data));
            EXPECT_TRUE(WriteChangeTablePdf(folder + u"/change-table-yen"_s + suffix, largest.model, true));
        }
        for (const bool yen : {false, true}) {
            ChangeTableSource source(largest.model, yen);
            ExpectEveryTextInItsPlace(source, FirstPages(source.pageCount(), 5),
                                      u"change table%1, %2"_s.arg(yen ? u" in yen"_s : QString(), amounts),
                                      seen, 0.05 * TwipsPerMm, FigureClear);
        }
    }

    QTemporaryDir omakaseFolder;
    test::ReportSamples samples;
    QString why;
    ASSERT_TRUE(test::BuildReportSamples(samples, omakaseFolder.path(), &why)) << why.toStdString();
    OmakaseReportRequest request;
    request.codes = samples.omakaseCodes;
    for (int kind = 0; kind < SimPrintCount; ++kind)
        request.context.rows[static_cast<std::size_t>(kind)] =
            samples.options.SimPrint[static_cast<std::size_t>(kind)].SimRow;
    request.context.trade = samples.trade;
    request.context.zeigaku = -9'999'999'999;
    request.context.kojidakaRatioMode = samples.kojidakaRatioMode;
    const QString folder = omakaseFolder.path();
    request.loader = [folder](const QString& code) -> std::optional<OmakaseResultGrid> {
        std::optional<OmakaseResultGrid> grid = LoadOmakaseResultFile(code, folder).grid;
        if (grid)
            grid = WithLargestAmounts(*grid);
        return grid;
    };
    auto whole = MakeOmakaseWholeSource(request);
    auto* document = dynamic_cast<OmakaseReportSource*>(whole.get());
    ASSERT_NE(document, nullptr);
    std::vector<int> pages;
    const std::vector<OmakasePageItem>& items = document->report().pages();
    for (std::size_t n = 0; n < items.size(); ++n)
        if (items[n].page <= 2)
            pages.push_back(static_cast<int>(n) + 1);
    for (const bool landscape : {false, true}) {
        document->setLandscape(landscape);
        WriteToLookAt(*document, u"omakase-%1.pdf"_s.arg(landscape ? u"landscape"_s : u"portrait"_s), 2000);
        ExpectEveryTextInItsPlace(
            *document, pages,
            u"full-automatic report, %1, largest amounts"_s.arg(landscape ? u"landscape"_s : u"portrait"_s),
            seen, 0.05 * TwipsPerMm, FittedClear);
    }
    for (const QString& code : samples.omakaseCodes) {
        request.selectedCode = code;
        auto selected = MakeOmakaseSelectedSource(request, samples.options);
        WriteToLookAt(*selected, u"code-%1.pdf"_s.arg(code), 2);
        ExpectEveryTextInItsPlace(*selected, FirstPages(selected->pageCount(), 1),
                                  u"code %1 alone, largest amounts"_s.arg(code), seen, 0.05 * TwipsPerMm,
                                  FittedClear);
    }

    EXPECT_GT(seen.figures, 5000);
    EXPECT_GT(seen.rules, 2000);
}

} // namespace
} // namespace nv
