// The headings of the trade and staff reports as printed, each column's title as the report names
// it, read back from the page the print job draws: the completed-amount, works-choice,
// technical-staff and employee-count reports of the sample company, with the grade columns off
// and on.  One table: each report's title, subtitle, page text, every heading of its table and its
// footnote, in the words the program's users know them by.

#include "frame/print/recording_text.h"
#include "reports/print/sample_reports_fixture.h"
#include "reports/samples/sample_sim_reports.h"

#include <map>

using namespace nv;
using namespace Qt::StringLiterals;

using test::SampleReports;

namespace report_headings_test {

const QString Footnote = u"※平成18年 5月 1日施行の経審に従って評点を算出しています。"_s;

struct ReportHeadings {
    std::int32_t kind;
    bool rankView;
    // Every text the page must draw, each as many times as given.
    std::map<QString, int> texts;
    // Texts the page must not draw.
    std::vector<QString> absent;
};

// Drawn texts of page 1 of `source`, counted.
std::map<QString, int> DrawnTexts(PageSource& source) {
    std::map<QString, int> drawn;
    for (const RecordedItem& item :
         RecordSourcePage(source, 1, MarginsFromHundredthsMm(1270, 1270, 1270, 1270)))
        if (item.kind == RecordedItem::Kind::Text)
            ++drawn[item.text];
    return drawn;
}

TEST_F(SampleReports, TradeAndStaffReportsHeadEveryColumnAsTheirForm) {
    // The sample's two applied trades (010 土木一式 and 020 建築一式) with four works, and a
    // company that pays the retained-earnings tax.
    const std::map<QString, int> kojidaka{
        {u"完成工事高（直前第一期）シミュレーション結果"_s, 1},
        {u"評点Ｐ＝0.35Ｘ1＋0.1Ｘ2＋0.2Ｙ＋0.2Ｚ＋0.15Ｗ"_s, 1},
        {u"他項目への影響度：現在値の割合　　1ページ"_s, 1},
        {u"現在値"_s, 1},
        {u"総合"_s, 1},
        {u"順位"_s, 3}, // the overall rank and each trade's own
        {u"010土木一式"_s, 1},
        {u"020建築一式"_s, 1},
        {u"完成工事高"_s, 2},
        {u"増減金額"_s, 2},
        {u"評点"_s, 2},
        {u"P"_s, 2},
        {u"個別"_s, 2},
        {Footnote, 1},
    };
    const std::map<QString, int> kojisel{
        {u"未成・完成工事選択シミュレーション結果"_s, 1},
        {u"評点Ｐ＝0.35Ｘ1＋0.1Ｘ2＋0.2Ｙ＋0.2Ｚ＋0.15Ｗ　完成工事：○,未成工事：×"_s, 1},
        {u"1ページ"_s, 1},
        {u"評点Ｐ"_s, 1},
        {u"税額"_s, 1},
        {u"工事"_s, 1},
        {u"項目"_s, 1},
        {u"総合"_s, 1},
        {u"順位"_s, 1},
        {u"(留保金"_s, 1},
        {u"課税あり)"_s, 1},
        {u"010"_s, 1},
        {u"土"_s, 1},
        {u"020"_s, 1},
        {u"建"_s, 1},
        {u"Ａ"_s, 1},
        {u"Ｂ"_s, 1},
        {u"Ｃ"_s, 1},
        {u"Ｄ"_s, 1},
        {u"完成工事高"_s, 1},
        {u"未成工事"_s, 2},
        {u"受入金"_s, 1},
        {u"完成工事未収"_s, 1},
        {u"入金・売掛金"_s, 1},
        {u"材料費・"_s, 1},
        {u"外注費"_s, 1},
        {u"労務費・経費"_s, 1},
        {u"販売費及び"_s, 1},
        {u"一般管理費"_s, 1},
        {u"支出金"_s, 1},
        {u"工事未払金"_s, 1},
        {u"・買掛金"_s, 1},
        {u"差引利益"_s, 1},
        {Footnote, 1},
    };
    const std::map<QString, int> gijyutu{
        {u"その他の技術職員シミュレーション結果"_s, 1},
        {u"1ページ"_s, 1},
        {u"優先度"_s, 1},
        {u"工事の種類"_s, 1},
        {u"Ｚ(変更後←変更前)"_s, 1},
        {u"数値(変更後←変更前)"_s, 1},
        {u"頁"_s, 2},
        {u"行"_s, 2},
        {u"名　前"_s, 2},
        {u"業種コード"_s, 2},
        {u"変更後"_s, 2},
        {u"変更前"_s, 2},
    };
    const std::map<QString, int> syokuin{
        {u"職員数（建設業従事）シミュレーション結果"_s, 1},
        {u"評点＝0.1Ｘ2"_s, 1},
        {u"1ページ"_s, 1},
        {u"順位"_s, 2},
        {u"職員数(人)"_s, 2},
        {u"増減人数(人)"_s, 2},
        {u"評点"_s, 2},
        {u"Ｐ点(土)"_s, 2},
        {Footnote, 1},
    };
    const auto with = [](std::map<QString, int> texts,
                         std::initializer_list<std::pair<const QString, int>> more) {
        for (const auto& [text, count] : more)
            texts[text] = count;
        return texts;
    };
    const ReportHeadings cases[] = {
        {0, false, kojidaka, {u"格付"_s}},
        {0, true, with(kojidaka, {{u"格付"_s, 2}}), {}},
        // With the grades the current row is headed "現在".
        {5, false, kojisel, {u"格付"_s, u"現在"_s}},
        {5, true, with(kojisel, {{u"格付"_s, 2}, {u"現在"_s, 1}}), {u"現在値"_s}},
        {6, false, gijyutu, {Footnote, u"評点＝0.1Ｘ2"_s}},
        {7, false, syokuin, {u"格付"_s}},
        {7, true, with(syokuin, {{u"格付"_s, 2}}), {}},
    };
    for (const ReportHeadings& c : cases) {
        SCOPED_TRACE(u"kind %1, grades %2"_s.arg(c.kind).arg(c.rankView ? u"on"_s : u"off"_s).toStdString());
        test::SampleSimReport report = test::MakeSampleSimReport(c.kind, model);
        ASSERT_NE(report.source, nullptr);
        SimReportContext context = report.source->context();
        context.rankView = c.rankView;
        report.source->setContext(context);
        const std::map<QString, int> drawn = DrawnTexts(*report.source);
        for (const auto& [text, count] : c.texts) {
            const auto it = drawn.find(text);
            EXPECT_EQ(it == drawn.end() ? 0 : it->second, count) << text.toStdString();
        }
        for (const QString& text : c.absent) {
            EXPECT_EQ(drawn.count(text), 0u) << text.toStdString();
        }
    }
}

} // namespace report_headings_test
