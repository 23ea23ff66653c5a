// The table of data changes read back from the recording canvas for its rules: every column rule of
// every page starts and ends on a strong rule across the table (or the frame), so that no section
// is left open under its last row, on every page, under both rules editions and in both units; and
// the page of other review items in the words of the form under each edition.

#include "frame/print/print_document.h"
#include "frame/print/recording_text.h"
#include "notice/print/sample_notice.h"
#include "review/pages/change_table_values.h"
#include "review/windows/change_table_source.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

constexpr double Mm = TwipsPerInch / 25.4;

// A level rule of the page: its height and its ends, in twips of the paper.
struct LevelRule {
    double y, left, right;
};

// The strong level rules of a recorded page (lines and the sides of boxes drawn with a pen of more
// than the device's thinnest line).
std::vector<LevelRule> StrongLevelRules(const std::vector<RecordedItem>& items) {
    std::vector<LevelRule> out;
    for (const RecordedItem& item : items) {
        if (item.penWidth < Mm / 10)
            continue;
        if (item.kind == RecordedItem::Kind::Line && std::abs(item.line.dy()) < 1)
            out.push_back({item.line.y1(), std::min(item.line.x1(), item.line.x2()),
                           std::max(item.line.x1(), item.line.x2())});
        else if (item.kind == RecordedItem::Kind::Rect)
            for (const double y : {item.rect.top(), item.rect.bottom()})
                out.push_back({y, item.rect.left(), item.rect.right()});
    }
    return out;
}

// The ends of the upright rules of `items` that stand on no strong level rule, in millimetres.
QStringList OpenColumnEnds(const std::vector<RecordedItem>& items) {
    const std::vector<LevelRule> strong = StrongLevelRules(items);
    const auto closed = [&](double x, double y) {
        return std::any_of(strong.begin(), strong.end(), [&](const LevelRule& r) {
            return std::abs(r.y - y) < Mm / 20 && x >= r.left - 1 && x <= r.right + 1;
        });
    };
    QStringList open;
    for (const RecordedItem& item : items) {
        if (item.kind != RecordedItem::Kind::Line || std::abs(item.line.dx()) >= 1 ||
            std::abs(item.line.dy()) < 1)
            continue;
        const double x = item.line.x1();
        for (const double y : {item.line.y1(), item.line.y2()})
            if (!closed(x, y))
                open.append(u"%1 mm at %2 mm"_s.arg(x / Mm, 0, 'f', 1).arg(y / Mm, 0, 'f', 2));
    }
    return open;
}

TEST(ChangeTableRules, EveryColumnRuleOfEveryPageEndsOnAStrongRule) {
    test::guiApp();
    test::SampleNotice notice;
    ASSERT_TRUE(notice.ok);
    int pages = 0;
    for (const int edition : {1, 0}) {
        notice.model.tables.UseTables2006 = edition;
        for (const bool yen : {false, true}) {
            ChangeTableSource source(notice.model, yen);
            ASSERT_GE(source.pageCount(), 6);
            for (int page = 1; page <= source.pageCount(); ++page) {
                SCOPED_TRACE(u"edition %1, %2, page %3"_s.arg(edition)
                                 .arg(yen ? u"yen"_s : u"thousand yen"_s)
                                 .arg(page)
                                 .toStdString());
                const std::vector<RecordedItem> items =
                    RecordSourcePage(source, page, MarginsFromHundredthsMm(0, 0, 0, 0));
                const QStringList open = OpenColumnEnds(items);
                EXPECT_TRUE(open.isEmpty())
                    << "column rules ending in the open: " << open.join(u"; "_s).toStdString();
                ++pages;
            }
        }
    }
    EXPECT_GE(pages, 24);
}

// Each page's frame: the strong box from 20 mm across to 185 mm and down from 25 mm to 4.5 mm
// under its last row (the roster's to 204 mm), on A4 paper without margins.
TEST(ChangeTableRules, EachPagesFrameStandsWhereTheFormHasIt) {
    test::guiApp();
    test::SampleNotice notice;
    ASSERT_TRUE(notice.ok);
    const double scale = ChangeTableScale(11906, 16838, 0, 0, 0, 0);
    const struct {
        int edition;
        int page;
        double bottomMm;
    } frames[] = {{1, 1, 291.75}, {1, 2, 217.5},  {1, 3, 102}, {1, 4, 206.5},
                  {1, 5, 157},    {0, 5, 137.75}, {1, 6, 204}};
    for (const auto& f : frames) {
        SCOPED_TRACE(u"edition %1, page %2"_s.arg(f.edition).arg(f.page).toStdString());
        notice.model.tables.UseTables2006 = f.edition;
        ChangeTableSource source(notice.model, false);
        std::vector<QRectF> boxes;
        for (const RecordedItem& item : RecordSourcePage(source, f.page, MarginsFromHundredthsMm(0, 0, 0, 0)))
            if (item.kind == RecordedItem::Kind::Rect && item.penWidth >= Mm / 10)
                boxes.push_back(item.rect);
        ASSERT_EQ(boxes.size(), 1u) << "one frame";
        // The form's millimetre (56.7 twips) at the page's scale.
        const double formMm = TwipsPerMm * scale;
        const QRectF frame(boxes.front().topLeft() / formMm, boxes.front().bottomRight() / formMm);
        EXPECT_NEAR(frame.left(), 20, 0.05);
        EXPECT_NEAR(frame.top(), 25, 0.05);
        EXPECT_NEAR(frame.right(), 185, 0.05);
        EXPECT_NEAR(frame.bottom(), f.bottomMm, 0.05);
    }
}

// Page 5 in the words of the form, under each rules edition: the section headings, the column
// heads of each section and every row's label, the answers as "1有" and the like, the unpaid-wage
// cases in 件 and the accountants in 人.
TEST(ChangeTableRules, TheOtherItemsPageNamesEveryRowAsTheForm) {
    test::guiApp();
    test::SampleNotice notice;
    ASSERT_TRUE(notice.ok);
    const QStringList common{u"その他の審査項目"_s,
                             u"労 働 福 祉 の 状 況"_s,
                             u"雇用保険加入の有無"_s,
                             u"健康保険及び厚生年金保険加入の有無"_s,
                             u"賃金不払の件数"_s,
                             u"建設業退職金共済制度加入の有無"_s,
                             u"退職一時金制度導入の有無"_s,
                             u"企業年金制度導入の有無"_s,
                             u"法定外労働災害補償制度加入の有無"_s,
                             u"工 事 の 安 全 成 績"_s,
                             u"業務災害による死亡者の数（前年）"_s,
                             u"業務災害による死亡者の数（前々年）"_s,
                             u"業務災害による負傷者の数（前年）"_s,
                             u"業務災害による負傷者の数（前々年）"_s,
                             u"二級建設業経理事務士の数"_s};
    const struct {
        int edition;
        int sections;
        QStringList texts;
    } editions[] = {
        {1,
         4,
         {u"公認会計士等数"_s, u"公認会計士等の数"_s, u"防災活動への貢献の状況"_s,
          u"防災協定の締結の有無"_s}},
        {0, 3, {u"建設業経理事務士等数"_s, u"一級建設業経理事務士等数"_s}},
    };
    for (const auto& e : editions) {
        SCOPED_TRACE(e.edition);
        notice.model.tables.UseTables2006 = e.edition;
        ChangeTableSource source(notice.model, false);
        QStringList texts;
        for (const RecordedItem& item : RecordSourcePage(source, 5, MarginsFromHundredthsMm(0, 0, 0, 0)))
            if (item.kind == RecordedItem::Kind::Text)
                texts.append(item.text);
        for (const QString& text : common + e.texts) {
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        }
        EXPECT_EQ(texts.count(u"項　目"_s), e.sections);
        EXPECT_EQ(texts.count(u"変更前"_s), e.sections);
        EXPECT_EQ(texts.count(u"変更後"_s), e.sections);
        // The answers, the unpaid-wage cases and the accountants as counts with their units.
        EXPECT_GE(texts.count(u"1有"_s), 2);
        EXPECT_EQ(texts.filter(QRegularExpression(u"^[0-9,]+ 件$"_s)).size(), 2);
        EXPECT_EQ(texts.filter(QRegularExpression(u"^[0-9,]+ 人$"_s)).size(), 4);
        EXPECT_EQ(texts.filter(QRegularExpression(u"^[0-9]+\\.[0-9][0-9]$"_s)).size(), 8);
    }
}

} // namespace
} // namespace nv
