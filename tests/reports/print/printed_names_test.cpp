// Every name a printed page carries at the longest its field holds: the company's name, address and
// representative on the notice's form, the name that ends the title of the comparison page, the
// corner items of the chart pages in each corner, the staff of the roster in the table of changes
// and in the staff report.  Each stays on its line, clear of the texts beside it and of the rules,
// and inside the margins of the page setup, on the notice's own paper and turned the other way.

#include "frame/print/print_document.h"
#include "frame/print/recording_text.h"
#include "model/score_engine.h"
#include "notice/print/sample_notice.h"
#include "reports/print/printed_cells_fixture.h"
#include "reports/samples/sample_sim_reports.h"
#include "review/windows/change_table_source.h"
#include "support/largest_figures.h"
#include "support/printed_layout_check.h"

#include <gtest/gtest.h>

#include <QLineF>
#include <QRegularExpression>

#include <algorithm>

namespace nv {
namespace {

using namespace Qt::StringLiterals;
using test::PrintedCells;

// A name of `length` wide characters, its end marked so that a cut name shows.
QString LongestName(const QString& start, int length) {
    QString name = start;
    while (name.size() < length - 1)
        name += u"長名建設工業所"_s;
    return name.left(length - 1) + u'末';
}

// The page of a source turned to `orientation`, as the page setup turns the paper.
class NamesTurnedSource final : public PageSource {
public:
    NamesTurnedSource(PageSource& source, QPageLayout::Orientation orientation)
        : m_source(source), m_orientation(orientation) {}
    int pageCount() const override { return m_source.pageCount(); }
    QPageLayout::Orientation orientation(int) const override { return m_orientation; }
    void drawPage(PrintCanvas& canvas, int page) override { m_source.drawPage(canvas, page); }

private:
    PageSource& m_source;
    QPageLayout::Orientation m_orientation;
};

// The margins of the page setup: 12.7 mm all round, as the program starts.
TargetPage NamesPaper() {
    return MarginsFromHundredthsMm(1270, 1270, 1270, 1270);
}

// Records `page` of `source` on the paper turned as the source asks and checks that every text
// stands clear of every rule and every other text and inside the margins; gives the texts printed.
QStringList ExpectEveryNameInItsPlace(PageSource& source, int page, const QString& name) {
    SCOPED_TRACE(name.toStdString());
    const TargetPage paper = Oriented(NamesPaper(), source.orientation(page));
    const std::vector<RecordedItem> items = RecordSourcePage(source, page, NamesPaper());
    const test::PrintedLayout layout =
        test::CheckPrintedLayout(items, QSizeF(paper.PageWidth, paper.PageHeight), 0);
    EXPECT_TRUE(layout.clean())
        << "FAULT " << name.toStdString() << ": "
        << (layout.crossed + layout.overlapping + layout.offThePaper).mid(0, 12).join(u"; "_s).toStdString();
    // Every mark inside the margins, where every printer prints.
    const QRectF inside(QPointF(paper.MarginLeft, paper.MarginTop),
                        QPointF(paper.PageWidth - paper.MarginRight, paper.PageHeight - paper.MarginBottom));
    QStringList texts;
    for (const test::PrintedTextBox& t : test::PrintedTextBoxes(items)) {
        texts.append(t.text);
        EXPECT_TRUE(inside.adjusted(-1, -1, 1, 1).contains(t.box))
            << "FAULT " << name.toStdString() << ": \"" << t.text.toStdString() << "\" leaves the margins at "
            << t.box.left() / TwipsPerMm << ", " << t.box.top() / TwipsPerMm << " to "
            << t.box.right() / TwipsPerMm << ", " << t.box.bottom() / TwipsPerMm << " mm";
    }
    return texts;
}

bool NamePrintedWhole(const QStringList& texts, const QString& name) {
    return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(name); });
}

TEST_F(PrintedCells, EveryPageWithEveryNameAtItsLongest) {
    test::SampleNotice notice;
    ASSERT_TRUE(notice.ok);
    CompanyData& company = *notice.model.data;
    PeriodInfoData& period = company.PeriodInfo[company.CurPeriod];
    // The company's fields hold forty characters; the author's office thirty-six.
    const QString firm = LongestName(u"株式会社"_s, 40);
    const QString representative = LongestName(u"代表取締役社長　"_s, 40);
    period.FirmName = firm;
    period.Representative = representative;
    company.KihonInfo.CompanyName[0] = firm;
    company.KihonInfo.FirmAddress[0] = LongestName(u"北海道"_s, 40);
    company.KihonInfo.FirmAddress[1] = LongestName(u"ビル"_s, 40);
    notice.settings.AuthorInfo.KaisyaName = LongestName(u"事務所"_s, 36);
    for (int i = 0; i < PrintItemCount; ++i) {
        PrintItemSetting& item = notice.settings.AppOptions.PrintItem[static_cast<std::size_t>(i)];
        item.DataPrt = true;
        item.Naiyou = LongestName(i == 4 ? u"その他１"_s : u"その他２"_s, 40);
    }
    for (GijyutuPage& page : notice.model.work.GijyutuList)
        for (GijyutuLineData& line : page)
            if (!line.LineName.isEmpty())
                line.LineName = LongestName(u"技術"_s, 40);
    CalcAllScores(notice.model.context(), notice.model.scores);
    RefreshNotice(company, notice.model.work, notice.model.tables, notice.model.options,
                  notice.settings.AppOptions, notice.model.scores, NoticeViewState{}, notice.pages);

    // The form and the comparison page, on their own paper and turned.
    {
        const std::shared_ptr<const NoticePrintData> data = notice.data();
        for (const int page : {1, 4}) {
            const auto source = MakeNoticePageSource(page, data);
            for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
                NamesTurnedSource turned(*source, orientation);
                const QStringList texts = ExpectEveryNameInItsPlace(
                    turned, 1,
                    u"notice page %1, %2"_s.arg(page).arg(
                        orientation == QPageLayout::Portrait ? u"portrait"_s : u"landscape"_s));
                EXPECT_TRUE(NamePrintedWhole(texts, firm)) << page;
                if (page == 1) {
                    EXPECT_TRUE(NamePrintedWhole(texts, representative));
                    EXPECT_TRUE(NamePrintedWhole(texts, company.KihonInfo.FirmAddress[1]));
                }
            }
        }
    }

    // NV_NAMES_PDF_DIR=<folder> writes the notice and the table of changes with these names there,
    // every corner item at the top left, to be looked at.
    if (const QString folder = qEnvironmentVariable("NV_NAMES_PDF_DIR"); !folder.isEmpty()) {
        EXPECT_TRUE(
            WriteNoticePdf(folder + u"/notice-longest-names.pdf"_s, {1, 2, 3, 4, 5, 6, 7, 8}, notice.data()));
        EXPECT_TRUE(WriteChangeTablePdf(folder + u"/change-table-longest-names.pdf"_s, notice.model, false));
    }

    // The chart and rank pages with every corner item in each corner in turn.
    for (std::int16_t corner = 0; corner < 4; ++corner) {
        for (PrintItemSetting& item : notice.settings.AppOptions.PrintItem)
            item.PrtPosition = corner;
        const std::shared_ptr<const NoticePrintData> data = notice.data();
        for (int page = 5; page <= 8; ++page) {
            const auto source = MakeNoticePageSource(page, data);
            for (const auto orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
                NamesTurnedSource turned(*source, orientation);
                const QStringList texts = ExpectEveryNameInItsPlace(
                    turned, 1,
                    u"notice page %1, corner %2, %3"_s.arg(page).arg(corner).arg(
                        orientation == QPageLayout::Portrait ? u"portrait"_s : u"landscape"_s));
                EXPECT_TRUE(NamePrintedWhole(texts, firm)) << page << " " << corner;
                EXPECT_TRUE(NamePrintedWhole(texts, notice.settings.AppOptions.PrintItem[5].Naiyou))
                    << page << " " << corner;
            }
        }
    }

    // The roster of the table of changes.
    {
        ChangeTableSource source(notice.model, false);
        for (int page = 6; page <= source.pageCount(); ++page)
            EXPECT_TRUE(
                NamePrintedWhole(ExpectEveryNameInItsPlace(source, page, u"change table page %1"_s.arg(page)),
                                 LongestName(u"技術"_s, 40)));
        ExpectEveryNameInItsPlace(source, 4, u"change table page 4"_s);
    }

    // Every simulation report, its staff by name among them.
    for (const std::int32_t kind : test::SampleSimReportKinds()) {
        test::SampleSimReport report = test::MakeSampleSimReport(kind, notice.model);
        ASSERT_NE(report.source, nullptr) << kind;
        for (const bool landscape : {false, true}) {
            report.source->setLandscape(landscape);
            ExpectEveryNameInItsPlace(
                *report.source, 1,
                u"report of kind %1, %2"_s.arg(kind).arg(landscape ? u"landscape"_s : u"portrait"_s));
        }
    }
}

// Whether `segment` runs through `box` (a little inset, so that passing a corner does not count).
bool SegmentThrough(const QLineF& segment, const QRectF& box) {
    const QRectF inner = box.adjusted(10, 10, -10, -10);
    if (inner.isEmpty())
        return false;
    if (inner.contains(segment.p1()) || inner.contains(segment.p2()))
        return true;
    const QLineF edges[] = {{inner.topLeft(), inner.topRight()},
                            {inner.topRight(), inner.bottomRight()},
                            {inner.bottomRight(), inner.bottomLeft()},
                            {inner.bottomLeft(), inner.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges), [&](const QLineF& edge) {
        return segment.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    });
}

// The charts' own marks keep off their labels: page 5's markers cover no figure, page 6's data
// line runs through no name or figure, and page 7's figures keep half a millimetre from the ink
// of the strong rules beside them; with the sample's figures and with every amount at its
// largest, either sign.
TEST(PrintedCharts, MarksStandClearOfTheirLabels) {
    test::guiApp();
    for (const int sign : {0, 1, -1}) {
        test::SampleNotice notice;
        ASSERT_TRUE(notice.ok);
        if (sign != 0) {
            test::EnterLargestAmounts(notice.model, sign);
            CalcAllScores(notice.model.context(), notice.model.scores);
            RefreshNotice(*notice.model.data, notice.model.work, notice.model.tables, notice.model.options,
                          notice.settings.AppOptions, notice.model.scores, NoticeViewState{}, notice.pages);
        }
        const std::shared_ptr<const NoticePrintData> data = notice.data();
        for (int page = 5; page <= 7; ++page) {
            SCOPED_TRACE(u"page %1, amounts %2"_s.arg(page).arg(sign).toStdString());
            const auto source = MakeNoticePageSource(page, data);
            const std::vector<RecordedItem> items = RecordSourcePage(*source, 1, NamesPaper());
            const std::vector<test::PrintedTextBox> texts = test::PrintedTextBoxes(items);
            for (const RecordedItem& item : items) {
                if (page == 5 && item.kind == RecordedItem::Kind::Polygon && item.fill.isValid()) {
                    for (const test::PrintedTextBox& t : texts)
                        for (const QRectF& glyph : t.glyphs) {
                            const QRectF both = glyph.intersected(item.polygon.boundingRect());
                            EXPECT_FALSE(both.width() > glyph.width() / 5 &&
                                         both.height() > glyph.height() / 5)
                                << "FAULT the marker at " << item.rect.center().y() / TwipsPerMm
                                << " mm covers \"" << t.text.toStdString() << "\"";
                        }
                }
                if (page == 6 && item.kind == RecordedItem::Kind::Line && item.color != QColor(Qt::black) &&
                    item.color != test::ChartScaleGrey) {
                    // The scale's whole numbers stand along a spoke, under the line where it
                    // passes; the names and the rates (one decimal) are the line's own labels.
                    static const QRegularExpression scaleFigure(u"^-?[0-9]+$"_s);
                    for (const test::PrintedTextBox& t : texts)
                        for (const QRectF& glyph : t.glyphs) {
                            if (scaleFigure.match(t.text).hasMatch())
                                continue;
                            EXPECT_FALSE(SegmentThrough(item.line, glyph))
                                << "FAULT the data line runs through \"" << t.text.toStdString() << "\"";
                        }
                }
            }
            if (page == 7) {
                // Half a millimetre of the layout on this paper, less the rounding of whole twips.
                const TargetPage paper = Oriented(NamesPaper(), source->orientation(1));
                const double halfMm = TwipsPerMm / 2 * NoticePageScale(7, paper).scale - 2;
                static const QRegularExpression figure(u"^[-+]?[0-9][0-9,]*$"_s);
                for (const test::PrintedRule& rule : test::PrintedRules(items)) {
                    if (rule.penWidth < 20 || std::abs(rule.line.dx()) >= 1)
                        continue;
                    const double x = rule.line.x1();
                    const double top = std::min(rule.line.y1(), rule.line.y2());
                    const double bottom = std::max(rule.line.y1(), rule.line.y2());
                    for (const test::PrintedTextBox& t : texts) {
                        if (!figure.match(t.text).hasMatch() || t.box.center().y() < top ||
                            t.box.center().y() > bottom)
                            continue;
                        const double gap = x > t.box.center().x() ? x - rule.penWidth / 2 - t.box.right()
                                                                  : t.box.left() - x - rule.penWidth / 2;
                        if (gap < TwipsPerMm * 3) {
                            EXPECT_GE(gap, halfMm)
                                << "FAULT \"" << t.text.toStdString() << "\" " << gap / TwipsPerMm
                                << " mm from the strong rule at " << x / TwipsPerMm << " mm";
                        }
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace nv
