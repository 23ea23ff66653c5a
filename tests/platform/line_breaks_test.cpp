#include "platform/line_breaks.h"

#include "support/unbroken_words.h"

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// A line `n` characters wide.
qreal Characters(QStringView text) {
    return static_cast<qreal>(text.size());
}

// The words of the accounts that the program keeps whole, as its callers name them.
const QStringList AccountWords = {u"未収入金"_s, u"取崩"_s};

// Headings of the program's grids and texts of its messages in lines too narrow for them: the lines
// end between phrases, else between the words of a compound, never inside a word; and no line
// starts with a closing bracket or a full stop or ends with an opening bracket.
TEST(LineBreaksTest, LinesEndBetweenWords) {
    const struct {
        const char16_t* text;
        qreal width;
        QStringList lines;
    } cases[] = {
        // Compounds of the accounts break between their words, and a lone kanji stays with its
        // word (受入金, not 受入 / 金).
        {u"未成工事受入金", 6, {u"未成工事"_s, u"受入金"_s}},
        {u"未成工事支出金", 6, {u"未成工事"_s, u"支出金"_s}},
        {u"完成工事未収入金・売掛金", 6, {u"完成工事"_s, u"未収入金・"_s, u"売掛金"_s}},
        {u"完成工事未収入金・売掛金", 10, {u"完成工事未収入金・"_s, u"売掛金"_s}},
        {u"工事未払金・買掛金", 6, {u"工事未払金・"_s, u"買掛金"_s}},
        {u"技術職員数値", 4, {u"技術職員"_s, u"数値"_s}},
        {u"当期未処分利益", 4, {u"当期"_s, u"未処分"_s, u"利益"_s}},
        {u"任意積立金取崩額", 6, {u"任意積立金"_s, u"取崩額"_s}},
        {u"キャッシュ・フロー対売上高比率", 10, {u"キャッシュ・フロー"_s, u"対売上高比率"_s}},
        {u"キャッシュ・フロー対売上高比率", 7, {u"キャッシュ・"_s, u"フロー"_s, u"対売上高比率"_s}},
        {u"キャッシュフロー対売上高比率", 8, {u"キャッシュフロー"_s, u"対売上高比率"_s}},
        // Kana endings and particles stay with their word; a phrase breaks before the next one.
        {u"現在の完成工事高", 6, {u"現在の"_s, u"完成工事高"_s}},
        {u"現在の完成工事高", 4, {u"現在の"_s, u"完成"_s, u"工事高"_s}},
        {u"現在ランク下限", 6, {u"現在ランク"_s, u"下限"_s}},
        {u"[キャンセル]をクリックしてください", 8, {u"[キャンセル]を"_s, u"クリック"_s, u"してください"_s}},
        {u"処理できませんでした。", 6, {u"処理"_s, u"できませんで"_s, u"した。"_s}},
        {u"ランクアップまで", 5, {u"ランク"_s, u"アップまで"_s}},
        {u"P点ダウンのための金額", 8, {u"P点"_s, u"ダウンのための"_s, u"金額"_s}},
        {u"ファイルが壊れているため読み込めません。",
         14,
         {u"ファイルが壊れているため"_s, u"読み込めません。"_s}},
        {u"このファイルは、古いバージョンの形式から変換できなかったため読み込めません。",
         20,
         {u"このファイルは、古いバージョンの形式から"_s, u"変換できなかったため読み込めません。"_s}},
        // 。 and 、 end their line, never start one.
        {u"業種を選択して下さい。", 10, {u"業種を選択して"_s, u"下さい。"_s}},
        {u"単位金額を増やすか、上下限値の範囲を狭くして下さい。",
         14,
         {u"単位金額を増やすか、"_s, u"上下限値の範囲を狭くして"_s, u"下さい。"_s}},
        // A number stays with its unit and with the kanji before it.
        {u"処理件数が21億件を越えています。", 8, {u"処理件数が"_s, u"21億件を"_s, u"越えています。"_s}},
        {u"平成18年5月1日施行の経審", 10, {u"平成18年5月1日"_s, u"施行の経審"_s}},
        {u"-10点", 4, {u"-10点"_s}},
        {u"+10点", 3, {u"+10"_s, u"点"_s}},
        {u"1,234,567", 5, {u"1,23"_s, u"4,567"_s}},
        // Brackets stay with what they enclose; a line breaks outside them where it can.
        {u"評点(0.1X2)", 8, {u"評点"_s, u"(0.1X2)"_s}},
        {u"評点 (0.1X2)", 8, {u"評点"_s, u"(0.1X2)"_s}},
        {u"流動資産（その他）", 7, {u"流動資産"_s, u"（その他）"_s}},
        {u"（収益性点数）", 6, {u"（収益性"_s, u"点数）"_s}},
        {u"労務費（労務外注費除く）・経費", 10, {u"労務費"_s, u"（労務外注費除く）・"_s, u"経費"_s}},
        {u"労務費（労務外注費除く）・経費", 8, {u"労務費"_s, u"（労務外注費"_s, u"除く）・経費"_s}},
        {u"とび・土工・コンクリート", 8, {u"とび・土工・"_s, u"コンクリート"_s}},
        // Blanks that space a heading out part no words: the line ends between words after them.
        {u"未 成 工 事 受 入 金", 8, {u"未 成 工 事"_s, u"受 入 金"_s}},
        {u"Ⅰ　流　動　資　産", 8, {u"Ⅰ"_s, u"流　動　資　産"_s}},
        {u"とび・土工・コンクリート", 5, {u"とび・"_s, u"土工・"_s, u"コンクリー"_s, u"ト"_s}},
        // A word too wide for a line is cut where the line is full, and what may not start a line
        // goes down with the character before it.
        {u"評点(0.1X2)", 6, {u"評点"_s, u"(0.1X"_s, u"2)"_s}},
        {u"コンピューター", 4, {u"コン"_s, u"ピュー"_s, u"ター"_s}},
        {u"借入金、返済", 3, {u"借入"_s, u"金、"_s, u"返済"_s}},
        // The texts of the windows: the simulation menu's, a paste question's, the start-up's.
        {u"実施するシミュレーションのボタンをクリックしてシミュレーションを開始します。",
         12,
         {u"実施する"_s, u"シミュレーションの"_s, u"ボタンをクリックして"_s, u"シミュレーションを"_s,
          u"開始します。"_s}},
        {u"所得税・住民税の設定を行います。", 8, {u"所得税・住民税の"_s, u"設定を行います。"_s}},
        {u"業種を選択します。", 6, {u"業種を"_s, u"選択します。"_s}},
        // The attributive な stays with its word and parts it from the next one, unlike a verb's
        // kana ending (貼り付け).
        {u"必要な設定", 3, {u"必要な"_s, u"設定"_s}},
        {u"大幅な変更", 4, {u"大幅な"_s, u"変更"_s}},
        {u"必要な設定を行います。", 6, {u"必要な設定を"_s, u"行います。"_s}},
        {u"データに大幅な変更があります。", 8, {u"データに大幅な"_s, u"変更があります。"_s}},
        {u"コピーしたデータと貼り付け範囲が異なっています。このまま貼り付けを実行しますか？",
         30,
         {u"コピーしたデータと貼り付け範囲が異なっています。このまま"_s, u"貼り付けを実行しますか？"_s}},
        {u"起動中の経審ノルヴェスタをいったん終了してから再度起動し直してください。",
         30,
         {u"起動中の経審ノルヴェスタをいったん終了してから"_s, u"再度起動し直してください。"_s}},
        // A bracket of the technical-staff value breaks at its blank only.
        {u"10000以上　15000未満", 9, {u"10000以上"_s, u"15000未満"_s}},
        // Not even one character fits: one a line.
        {u"X1", 0, {u"X"_s, u"1"_s}},
        {u"", 3, {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QStringList lines = BreakLines(text, c.width, Characters, AccountWords);
        EXPECT_EQ(lines.join(u'|').toStdString(), c.lines.join(u'|').toStdString())
            << text.toStdString() << " in " << c.width;
        const auto unspaced = [](QString t) {
            t.removeIf([](QChar ch) { return ch.isSpace(); });
            return t.toStdString();
        };
        EXPECT_EQ(unspaced(lines.join(QString())), unspaced(text)) << "nothing lost or added";
    }
}

// Whatever the width, no line starts with what Japanese keeps off a line's start, none ends with an
// opening bracket, none is wider than the width where a word fits, and nothing is lost.
TEST(LineBreaksTest, EveryLineStartsAndEndsWhereJapaneseAllows) {
    const QString neverFirst = u")）」』】］、。，．・ーぁぃぅぇぉっゃゅょァィゥェォッャュョヵヶ々"_s;
    const QString neverLast = u"(（「『【［"_s;
    for (const char16_t* t :
         {u"評点(0.1X2)", u"ジョイントベンチャーの「構成員」です。", u"この処理は、キャンセルできません。",
          u"完成工事未収入金・売掛金（その他）", u"【注意】データを保存しますか？",
          u"ファイル「Taliso2.tdf」を読み込めません。", u"自己資本（純資産）・負債比率、スーパー"}) {
        const QString text = QString::fromUtf16(t);
        const qreal unbroken = MinimumLineWidth(text, Characters, AccountWords);
        for (qsizetype width = 4; width <= text.size(); ++width) {
            const QStringList lines = BreakLines(text, static_cast<qreal>(width), Characters, AccountWords);
            const std::string shown = lines.join(u'|').toStdString();
            EXPECT_EQ(lines.join(QString()), text) << shown;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                EXPECT_LE(lines[i].size(), width) << shown;
                if (i > 0) {
                    EXPECT_FALSE(neverFirst.contains(lines[i].front())) << width << ": " << shown;
                }
                if (i + 1 < lines.size()) {
                    EXPECT_FALSE(neverLast.contains(lines[i].back())) << width << ": " << shown;
                }
            }
            // In a line as wide as the widest word, no word is broken: every line ends where
            // LineBreaks allows one to.
            if (static_cast<qreal>(width) >= unbroken) {
                const std::vector<LineBreak> breaks = LineBreaks(text, AccountWords);
                qsizetype at = 0;
                for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                    at += lines[i].size();
                    EXPECT_GE(breaks[static_cast<std::size_t>(at)], LineBreak::Compound)
                        << width << ": " << shown;
                }
            }
        }
    }
}

// The places a line may end, as the table above relies on them: the brackets and 。 of the rule,
// and the words that ICU's dictionary splits and the program's accounts keep whole.
TEST(LineBreaksTest, BreaksKeepWordsAndBracketsWhole) {
    const auto utf8 = [](const QString& text) { return text.toStdString(); };
    const auto marked = [&](const QString& text) {
        const std::vector<LineBreak> breaks = LineBreaks(text, AccountWords);
        QString out;
        for (qsizetype at = 0; at < text.size(); ++at) {
            switch (breaks[static_cast<std::size_t>(at)]) {
            case LineBreak::Phrase:
                out += u'|';
                break;
            case LineBreak::Compound:
                out += u'/';
                break;
            case LineBreak::Word:
                out += u'.';
                break;
            case LineBreak::Kana:
                out += u',';
                break;
            case LineBreak::None:
                break;
            }
            out += text[at];
        }
        return utf8(out);
    };
    EXPECT_EQ(marked(u"完成工事未収入金・売掛金"_s), utf8(u"完成/工事/未収入金・|売掛金"_s));
    EXPECT_EQ(marked(u"労務費（労務外注費除く）・経費"_s), utf8(u"労務.費|（労務/外注.費/除く）・|経費"_s));
    EXPECT_EQ(marked(u"ファイルが壊れているため読み込めません。"_s),
              utf8(u"ファイル.が|壊.れ,て,いる,ため|読み.込.め,ま,せん。"_s));
    EXPECT_EQ(marked(u"評点 (0.1X2)"_s), utf8(u"評点 |(0.1X2)"_s));
    // The attributive な ends a phrase: the least width of such a text is its widest word's.
    EXPECT_EQ(marked(u"必要な設定"_s), utf8(u"必要.な|設定"_s));
    EXPECT_EQ(marked(u"大幅な変更"_s), utf8(u"大幅.な|変更"_s));
    EXPECT_EQ(MinimumLineWidth(u"必要な設定"_s, Characters, AccountWords), 3);
    EXPECT_EQ(MinimumLineWidth(u"大幅な変更"_s, Characters, AccountWords), 3);
    EXPECT_TRUE(LineBreaks(QString()).size() == 1 && LineBreaks(QString())[0] == LineBreak::None);
}

// The words of the table never break where a line is at least as wide as the text's widest word,
// in the texts of the windows that hold them.
TEST(LineBreaksTest, TheTableWordsStandWholeOnALine) {
    const QStringList texts = {
        u"実施するシミュレーションのボタンをクリックしてシミュレーションを開始します。"_s,
        u"完成工事高シミュレーションを行う場合、業種を選択する必要があります。"_s,
        u"審査対象業種リストから業種を選択し、［>］をクリックしてください。"_s,
        u"コピーしたデータと貼り付け範囲が異なっています。このまま貼り付けを実行しますか？"_s,
        u"起動中の経審ノルヴェスタをいったん終了してから再度起動し直してください。"_s,
        u"税額の設定を行います。"_s,
        u"業種を選択します。"_s,
        u"完成工事未収入金・売掛金"_s,
        u"ファイルが壊れているため読み込めません。"_s,
    };
    for (const QString& word : test::UnbrokenWords()) {
        EXPECT_EQ(MinimumLineWidth(word, Characters, AccountWords), Characters(word))
            << word.toStdString() << " is one word";
    }
    for (const QString& text : texts) {
        const qreal unbroken = MinimumLineWidth(text, Characters, AccountWords);
        for (qsizetype width = static_cast<qsizetype>(unbroken); width <= text.size(); ++width) {
            const QStringList lines = BreakLines(text, static_cast<qreal>(width), Characters, AccountWords);
            for (const QString& word : test::UnbrokenWords()) {
                qsizetype whole = 0;
                for (const QString& line : lines)
                    whole += line.count(word);
                EXPECT_EQ(whole, text.count(word)) << width << ": " << lines.join(u'|').toStdString();
            }
        }
    }
}

// The rule knows no account: the words it keeps whole beyond its dictionary's are the caller's.
TEST(LineBreaksTest, TheCallerNamesTheWordsKeptWhole) {
    const QString text = u"任意積立金取崩額"_s;
    EXPECT_EQ(BreakLines(text, 6, Characters, AccountWords), (QStringList{u"任意積立金"_s, u"取崩額"_s}));
    EXPECT_NE(BreakLines(text, 6, Characters), (QStringList{u"任意積立金"_s, u"取崩額"_s}))
        << "the rule keeps 取崩 whole only where its caller asks it to";
}

// A character beyond the 16-bit range wider than the whole line stands alone on its line, never
// cut between its halves.
TEST(LineBreaksTest, ACharacterWiderThanTheLineIsNeverCutInHalves) {
    EXPECT_EQ(BreakLines(u"𠀋𠀋"_s, 1, Characters), (QStringList{u"𠀋"_s, u"𠀋"_s}));
}

} // namespace
