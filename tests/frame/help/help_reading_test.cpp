// The manual read as a reader meets it in the help window: Japanese paragraphs without stray
// spaces where the source breaks its lines, and a search that finds nothing says so where the
// reader is.

#include "frame/help/help_window.h"
#include "support/gui_app.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TEST(HelpReading, LineBreaksBetweenJapaneseCharactersJoinWithoutASpace) {
    struct Case {
        const char* name;
        QString markdown;
        QString joined;
    };
    const Case cases[] = {
        {"a Japanese paragraph", u"選び直します。\n「表中の数字」"_s, u"選び直します。「表中の数字」"_s},
        {"a link's text", u"結果通知書、\n[損益計算書](x.pdf)、"_s, u"結果通知書、[損益計算書](x.pdf)、"_s},
        {"emphasis", u"**暫定です。**\n公表"_s, u"**暫定です。**公表"_s},
        {"a list item's next line", u"- **表**：入れます。\n  郵便番号や"_s,
         u"- **表**：入れます。郵便番号や"_s},
        {"Latin words keep their space", u"Latin words\nkeep a space"_s, u"Latin words\nkeep a space"_s},
        {"Latin then Japanese", u"P 点がどう変わるか P\nです"_s, u"P 点がどう変わるか P\nです"_s},
        {"a heading", u"## 見出し\n本文"_s, u"## 見出し\n本文"_s},
        {"a new list item", u"ここまで。\n- 次の項目"_s, u"ここまで。\n- 次の項目"_s},
        {"a paragraph's end", u"ここまで。\n\n次の段落"_s, u"ここまで。\n\n次の段落"_s},
        {"a hard break", u"ここまで。  \n次の行"_s, u"ここまで。  \n次の行"_s},
        {"code", u"```\n写す表\n直す表\n```"_s, u"```\n写す表\n直す表\n```"_s},
        {"a table", u"| 一 |\n| 二 |"_s, u"| 一 |\n| 二 |"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinJapaneseLines(c.markdown).toStdString(), c.joined.toStdString()) << c.name;
}

TEST(HelpReading, TheManualShowsNoStraySpaceInAJapaneseParagraph) {
    test::guiApp();
    HelpWindow window(test::sourceDir() + u"/help/manual.md"_s);
    const QString text = window.browser()->document()->toPlainText();
    // The places a reader found, and any other break between two Japanese characters.
    EXPECT_FALSE(text.contains(u"選び直します。 「"_s));
    EXPECT_FALSE(text.contains(u"入れます。 郵便番号"_s));
    static const QRegularExpression stray(u"[。、」）][ ][\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}「（]"_s);
    const QRegularExpressionMatch found = stray.match(text);
    EXPECT_FALSE(found.hasMatch())
        << text.mid(std::max<qsizetype>(0, found.capturedStart() - 20), 40).toStdString();
    // Latin words still stand apart.
    EXPECT_TRUE(text.contains(u"P ＝ 0.35 X1"_s));
}

// A search that finds nothing tells the reader so and leaves the view and the cursor where they
// were; the next search that finds its words clears the note.
TEST(HelpReading, ASearchWithNoHitSaysSoAndKeepsThePlace) {
    test::guiApp();
    HelpWindow window(test::sourceDir() + u"/help/manual.md"_s);
    window.resize(700, 400);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(window.showTopic(u"結果通知書 4ページ：激変緩和"_s));
    QApplication::processEvents();
    ASSERT_TRUE(window.findText(u"激変緩和"_s));
    const int top = window.browser()->verticalScrollBar()->value();
    const int cursor = window.browser()->textCursor().position();
    ASSERT_GT(top, 0);

    EXPECT_FALSE(window.findText(u"どこにもない語句"_s));
    QApplication::processEvents();
    EXPECT_EQ(window.browser()->verticalScrollBar()->value(), top) << "the view stays";
    EXPECT_EQ(window.browser()->textCursor().position(), cursor) << "the cursor stays";
    EXPECT_EQ(window.searchNote()->text(), u"「どこにもない語句」は見つかりませんでした。"_s);
    EXPECT_TRUE(window.searchNote()->isVisibleTo(&window));

    EXPECT_TRUE(window.findText(u"激変緩和"_s));
    EXPECT_TRUE(window.searchNote()->text().isEmpty());
}

// The width of the picture the document holds for `name` now (1 for the stand-in of a picture not
// yet decoded).
int heldWidth(const QTextDocument& document, const QString& name) {
    const QVariant held = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (held.typeId() == QMetaType::QPixmap)
        return held.value<QPixmap>().width();
    return held.value<QImage>().width();
}

// The help opened at a section far down paints without decoding the dozens of pictures above it
// (which kept it blank for about two seconds); a picture is decoded when it comes into view.
// How fast is measured by the benchmark BM_HelpFirstPaint.
TEST(HelpReading, APictureIsDecodedWhenItComesIntoViewNotBefore) {
    test::guiApp();
    const QString picture = u"../docs/main-window.png"_s;
    const int own = QImage(test::sourceDir() + u"/docs/main-window.png"_s).width();
    ASSERT_GT(own, 1);
    HelpWindow window(test::sourceDir() + u"/help/manual.md"_s);
    window.resize(800, 600);
    ASSERT_TRUE(window.showTopic(u"このプログラムでできないこと"_s));
    window.show();
    QApplication::processEvents();
    window.browser()->viewport()->repaint();
    const QTextDocument& document = *window.browser()->document();
    EXPECT_EQ(heldWidth(document, picture), 1) << "decoded before it was in view";

    ASSERT_TRUE(window.showTopic(u"メイン画面"_s));
    QApplication::processEvents();
    window.browser()->viewport()->repaint();
    EXPECT_EQ(heldWidth(document, picture), own) << "in view, at its own size";
}

} // namespace
} // namespace nv
