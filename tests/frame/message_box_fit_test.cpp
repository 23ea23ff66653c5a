// The message boxes' text and width: long Japanese texts are laid out on lines broken where
// Japanese allows, which the box keeps as they are, and a long title is not cut.

#include "frame/message_box_service.h"
#include "support/gui_app.h"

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

} // namespace
