#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "frame/grid/heading_lines.h"
#include "support/gui_app.h"

#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// A narrow cell that holds `n` characters a line.
auto UpTo(qsizetype n) {
    return [n](QStringView part) { return part.size() <= n; };
}

// Headings of the program's grids and printed tables in cells too narrow for them: the lines end
// between words (at a change of script, かな staying with the word before it), and only a line
// without such a place is cut where it stops fitting.
TEST(HeadingLinesTest, LinesEndBetweenWords) {
    const struct {
        const char16_t* text;
        qsizetype fits;
        QStringList lines;
    } cases[] = {
        {u"-10点", 4, {u"-10点"_s}},
        {u"現在の完成工事高", 6, {u"現在の"_s, u"完成工事高"_s}},
        {u"現在の完成工事高", 4, {u"現在の"_s, u"完成工事"_s, u"高"_s}},
        {u"現在ランク下限", 6, {u"現在ランク"_s, u"下限"_s}},
        {u"P点ダウンのための金額", 8, {u"P点"_s, u"ダウンのための"_s, u"金額"_s}},
        {u"キャッシュ・フロー対売上高比率", 10, {u"キャッシュ・フロー"_s, u"対売上高比率"_s}},
        {u"+10点", 3, {u"+10"_s, u"点"_s}},
        // No word break within reach: cut where the line is full.
        {u"技術職員数値", 4, {u"技術職員"_s, u"数値"_s}},
        {u"ランクアップまで", 5, {u"ランクアッ"_s, u"プまで"_s}},
        // Brackets stay with what they enclose.
        {u"（収益性点数）", 6, {u"（収益性点"_s, u"数）"_s}},
        {u"流動資産（その他）", 7, {u"流動資産"_s, u"（その他）"_s}},
        // A middle dot parts the words of a compound; a katakana word stays whole.
        {u"とび・土工・コンクリート", 8, {u"とび・土工・"_s, u"コンクリート"_s}},
        {u"とび・土工・コンクリート", 5, {u"とび・"_s, u"土工・"_s, u"コンクリー"_s, u"ト"_s}},
        // A line with no break between words ends where the script changes, into かな too.
        {u"[キャンセル]をクリックしてください", 8, {u"[キャンセル]を"_s, u"クリック"_s, u"してください"_s}},
        {u"処理できませんでした。", 6, {u"処理"_s, u"できませんで"_s, u"した。"_s}},
        // A line cut where it is full leaves no closing bracket, prolonged-sound mark, small kana
        // or comma to start the next one.
        {u"評点(0.1X2)", 6, {u"評点"_s, u"(0.1X"_s, u"2)"_s}},
        {u"コンピューター", 4, {u"コン"_s, u"ピュー"_s, u"ター"_s}},
        {u"借入金、返済", 3, {u"借入"_s, u"金、"_s, u"返済"_s}},
        {u"1,234,567", 5, {u"1,23"_s, u"4,567"_s}},
        // Not even one character fits: one a line.
        {u"X1", 0, {u"X"_s, u"1"_s}},
        {u"", 3, {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(BreakHeading(text, UpTo(c.fits)), c.lines) << text.toStdString() << " in " << c.fits;
        EXPECT_EQ(BreakHeading(text, UpTo(c.fits)).join(QString()), text) << "nothing lost or added";
    }
}

TEST(HeadingLinesTest, NoLineStartsWithAClosingMarkOrEndsWithAnOpeningOne) {
    const QString text = u"自己資本（純資産）・負債比率、スーパー"_s;
    for (qsizetype fits = 2; fits <= text.size(); ++fits) {
        const QStringList lines = BreakHeading(text, UpTo(fits));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QChar first = lines[i].front();
            const QChar last = lines[i - 1].back();
            const bool cutAnyway = lines[i - 1].size() == fits; // a line without a break is cut
            if (!cutAnyway) {
                EXPECT_FALSE(QStringLiteral("）・、ー").contains(first))
                    << fits << ": " << lines.join(u'|').toStdString();
                EXPECT_NE(last, u'（') << fits << ": " << lines.join(u'|').toStdString();
            }
        }
    }
}

// Whatever the width, no line starts with what Japanese keeps off a line's start, none ends with an
// opening bracket, and nothing is lost.
TEST(HeadingLinesTest, EvenALineCutWhereItIsFullStartsWhereJapaneseAllows) {
    const QString neverFirst = u")）」』】］、。，．・ーぁぃぅぇぉっゃゅょァィゥェォッャュョヵヶ々"_s;
    const QString neverLast = u"(（「『【［"_s;
    for (const char16_t* t : {u"評点(0.1X2)", u"ジョイントベンチャーの「構成員」です。",
                              u"この処理は、キャンセルできません。", u"完成工事未収入金・売掛金（その他）",
                              u"【注意】データを保存しますか？", u"ファイル「Taliso2.tdf」"}) {
        const QString text = QString::fromUtf16(t);
        for (qsizetype fits = 4; fits <= text.size(); ++fits) {
            const QStringList lines = BreakHeading(text, UpTo(fits));
            const std::string shown = lines.join(u'|').toStdString();
            EXPECT_EQ(lines.join(QString()), text) << shown;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                EXPECT_LE(lines[i].size(), fits) << shown;
                if (i > 0) {
                    EXPECT_FALSE(neverFirst.contains(lines[i].front())) << fits << ": " << shown;
                }
                if (i + 1 < lines.size()) {
                    EXPECT_FALSE(neverLast.contains(lines[i].back())) << fits << ": " << shown;
                }
            }
        }
    }
}

// The grid paints a heading too wide for its cell on lines broken between words; the data cells
// and a heading that fits keep their text.
TEST(HeadingDelegateTest, TheGridShowsWrappedHeadingsBetweenWords) {
    test::guiApp();
    GridModel model;
    model.setColumns({TextColumn(
        u"項目"_s, [](int) { return u"現在の完成工事高"_s; }, 1200)});
    model.setHeadingRows({{u"現在の完成工事高"_s}}, false);
    model.setDataRowCount(1);
    GridView view;
    view.setGridModel(&model);
    const QFontMetrics metrics = view.fontMetrics();
    const int margins = CellTextMargins(view.style(), &view);
    auto* delegate = qobject_cast<HeadingDelegate*>(view.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // A column `width` wide: its cells' rects leave out the grid line.
    const auto shown = [&](int row, int width) {
        QStyleOptionViewItem option; // as the views paint: no widget of its own
        option.rect = QRect(0, 0, width - 1, 40);
        option.fontMetrics = metrics;
        return delegate->shownText(option, model.index(row, 0));
    };
    const int fiveCharacters = metrics.horizontalAdvance(u"完成工事高"_s) + margins;
    EXPECT_EQ(shown(0, fiveCharacters), u"現在の"_s + QChar::LineSeparator + u"完成工事高"_s);
    EXPECT_EQ(shown(0, metrics.horizontalAdvance(u"現在の完成工事高"_s) + margins), u"現在の完成工事高"_s);
    EXPECT_EQ(shown(1, fiveCharacters), u"現在の完成工事高"_s) << "a data cell wraps as Qt does";
}

// A heading of two lines of its own keeps them when each fits, however wide both are together;
// only a line too wide for the column is broken.
TEST(HeadingDelegateTest, AHeadingsOwnLinesStayAndOnlyATooWideLineBreaks) {
    test::guiApp();
    GridView view;
    const QFontMetrics metrics = view.fontMetrics();
    const QString tax = u"税額\n(留保金課税あり)"_s;
    const int bothLines = metrics.horizontalAdvance(u"税額(留保金課税あり)"_s);
    const int lower = metrics.horizontalAdvance(u"(留保金課税あり)"_s);
    ASSERT_LT(lower, bothLines);
    EXPECT_EQ(HeadingDisplayText(tax, metrics, lower), tax);
    // Padding blanks of a line too wide go, rather than standing as an empty line.
    EXPECT_EQ(HeadingDisplayText(u"　　　税額　　　\n(留保金課税あり)"_s, metrics, lower),
              u"税額"_s + QChar::LineSeparator + u"(留保金課税あり)"_s);
    const QString heading = u"現在の完成工事高\n(千円)"_s;
    EXPECT_EQ(HeadingDisplayText(heading, metrics, metrics.horizontalAdvance(u"完成工事高"_s)),
              u"現在の"_s + QChar::LineSeparator + u"完成工事高"_s + QChar::LineSeparator + u"(千円)"_s);
}

} // namespace
