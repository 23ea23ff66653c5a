// The message boxes' text and width: long Japanese texts are laid out on lines broken where
// Japanese allows, which the box keeps as they are, and a long title is not cut.

#include "frame/message_box_service.h"
#include "support/drawn_text.h"
#include "support/gui_app.h"
#include "support/unbroken_words.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

TEST(MessageBoxFitTest, TextsBreakWhereJapaneseAllowsAndTitlesFit) {
    test::guiApp();
    const QString neverFirst = u")）」』］、。・ーぁぃぅぇぉっゃゅょァィゥェォッャュョ"_s;
    const struct {
        const char16_t* title;
        const char16_t* text;
    } cases[] = {
        {u"ノルヴェスタ", u"処理件数が21億件を越えています。単位金額を増やすか上下限値の範囲を狭くして、処理"
                          u"件数を減らしてみて下さい。"},
        {u"Taliso2 - 経営事項審査シミュレーション ノルヴェスタ",
         u"ファイルが壊れているため読み込めません。\nファイル「/home/user/documents/Taliso2.tdf」を確認して、"
         u"[キャンセル]をクリックしてからもう一度開いてください。"},
        {u"完成工事高シミュレーション", u"業種を選択して下さい。"},
        {u"ノルヴェスタ",
         u"コピーしたデータと貼り付け範囲が異なっています。このまま貼り付けを実行しますか？"},
        {u"ノルヴェスタ", u"起動中の経審ノルヴェスタをいったん終了してから再度起動し直してください。"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        QMessageBox box(QMessageBox::Warning, QString::fromUtf16(c.title), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        FitMessageBox(box);
        box.show();
        QApplication::processEvents();
        const auto* label = box.findChild<QLabel*>(u"qt_msgbox_label"_s);
        ASSERT_NE(label, nullptr);
        const QStringList lines = label->text().split(u'\n');
        const std::string shown = lines.join(u'|').toStdString();
        EXPECT_EQ(lines.join(QString()), QString(text).remove(u'\n')) << "nothing lost or added";
        const QFontMetrics metrics(label->font());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Each line fits the label: the box does not break it again elsewhere.
            EXPECT_LE(metrics.horizontalAdvance(lines[i]), label->contentsRect().width()) << shown;
            if (i > 0 && !lines[i].isEmpty()) {
                EXPECT_FALSE(neverFirst.contains(lines[i].front())) << shown;
            }
        }
        // No word of the line-breaking rule's table is broken (貼り / 付け, 起動し / 直して).
        for (const QString& word : test::UnbrokenWords()) {
            qsizetype whole = 0;
            for (const QString& line : lines)
                whole += line.count(word);
            EXPECT_EQ(whole, text.count(word)) << word.toStdString() << ": " << shown;
        }
        if (text.size() > 40) {
            EXPECT_GT(lines.size(), 1) << "a long text takes several lines: " << shown;
        }
        QFont bold = box.font();
        bold.setBold(true);
        EXPECT_GT(box.width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 60)
            << "room for the whole title and the title bar's buttons";
        box.close();
    }
}

// The texts as the box draws them: thirty characters a line at most, broken between words ("…ため" /
// "読み込めません。", not "…ため読み" / "込めません。"), each line as the box was given it.
TEST(MessageBoxFitTest, TextsAreDrawnOnLinesBrokenBetweenWords) {
    test::guiApp();
    QFont font(u"IPAGothic"_s);
    font.setPixelSize(10); // thirty characters a line fit within half of any screen
    const struct {
        const char16_t* text;
        QStringList lines;
    } cases[] = {
        {u"このファイルは、データが壊れているか途中で切れているため読み込めません。",
         {u"このファイルは、データが壊れているか途中で切れているため"_s, u"読み込めません。"_s}},
        {u"このファイルは、ファイルバージョンが不明なため読み込めません。",
         {u"このファイルは、ファイルバージョンが不明なため"_s, u"読み込めません。"_s}},
        {u"このファイルは、古いバージョンの形式で作成されているため読み込めません。",
         {u"このファイルは、古いバージョンの形式で作成されているため"_s, u"読み込めません。"_s}},
        {u"処理件数が21億件を越えています。単位金額を増やすか上下限値の範囲を狭くして、処理件数を減らして"
         u"みて下さい。",
         {u"処理件数が21億件を越えています。単位金額を増やすか上下限値の"_s,
          u"範囲を狭くして、処理件数を減らしてみて下さい。"_s}},
        {u"コピーしたデータと貼り付け範囲が異なっています。このまま貼り付けを実行しますか？",
         {u"コピーしたデータと貼り付け範囲が異なっています。このまま"_s, u"貼り付けを実行しますか？"_s}},
        {u"起動中の経審ノルヴェスタをいったん終了してから再度起動し直してください。",
         {u"起動中の経審ノルヴェスタをいったん終了してから"_s, u"再度起動し直してください。"_s}},
    };
    for (const auto& c : cases) {
        QMessageBox box(QMessageBox::Warning, u"ノルヴェスタ"_s, QString::fromUtf16(c.text), QMessageBox::Ok);
        box.setFont(font);
        box.setTextFormat(Qt::PlainText);
        FitMessageBox(box);
        box.show();
        QApplication::processEvents();
        auto* label = box.findChild<QLabel*>(u"qt_msgbox_label"_s);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->font().pixelSize(), 10);
        test::DrawnText drawn(label->size());
        label->render(&drawn);
        EXPECT_EQ(drawn.lines(label->rect()).join(u'|').toStdString(), c.lines.join(u'|').toStdString());
        box.close();
    }
}

} // namespace
