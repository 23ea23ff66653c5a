#include "frame/help/help_topics.h"
#include "frame/help/help_window.h"
#include "support/fifo_watchdog.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

QString manual() {
    return test::sourceDir() + u"/help/manual.md"_s;
}

// The manual shows in the program's own window, read as Markdown: headings are formatted, not
// shown with their "#", the pictures come from docs/ at their own size.
TEST(HelpWindow, ShowsTheDocumentAsFormattedText) {
    test::guiApp();
    HelpWindow window(manual());
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.browser()->verticalScrollBar()->value(), 0) << "opens at the top";
    const QTextDocument* document = window.browser()->document();
    const QString text = document->toPlainText();
    EXPECT_TRUE(text.contains(u"経審ノルヴェスタ"_s));
    EXPECT_FALSE(text.contains(u"## "_s));
    EXPECT_FALSE(text.contains(u"![メイン画面"_s));
    int pictures = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                ++pictures;
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                const QSize own = QImage(test::sourceDir() + u"/help/"_s + image.name()).size();
                EXPECT_EQ(image.width(), own.width()) << image.name().toStdString();
                EXPECT_EQ(image.height(), own.height()) << image.name().toStdString();
            }
    EXPECT_GT(pictures, 0);
    EXPECT_TRUE(window.windowTitle().endsWith(u"ヘルプ"_s));
    // The way to the desktop's own viewer.
    EXPECT_TRUE(window.outsideLink()->text().contains(u"href"_s));
}

TEST(HelpWindow, FindsATopicAndWrapsAroundWhenSearchingOn) {
    test::guiApp();
    HelpWindow window(manual());
    window.resize(600, 300);
    window.show();
    const QString topic = u"結果通知書 4ページ：激変緩和"_s;
    window.showTopic(topic);
    EXPECT_GT(window.browser()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(window.browser()->textCursor().block().text().toStdString(), topic.toStdString());
    window.showTopic({});
    EXPECT_EQ(window.browser()->verticalScrollBar()->value(), 0);

    // Searching on goes round to the first place after the last one.
    ASSERT_TRUE(window.findText(u"激変緩和"_s));
    const int first = window.browser()->textCursor().position();
    int previous = first;
    bool wrapped = false;
    for (int i = 0; i < 100 && !wrapped; ++i) {
        ASSERT_TRUE(window.findText(u"激変緩和"_s));
        const int position = window.browser()->textCursor().position();
        wrapped = position <= previous;
        previous = position;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(previous, first);
    EXPECT_FALSE(window.findText(u"no such words in the help"_s));
}

// A topic is the section's heading, not the first place its words stand: "オプション：激変緩和" and
// "激変緩和" are mentioned long before their sections.  A heading the manual does not hold opens
// the top.
TEST(HelpWindow, ATopicOpensAtItsHeadingNotAtTheFirstMentionOfItsWords) {
    test::guiApp();
    HelpWindow window(manual());
    window.resize(600, 300);
    window.show();
    QApplication::processEvents();
    for (const QString& topic : {u"オプション：激変緩和"_s, u"結果通知書 4ページ：激変緩和"_s}) {
        window.showTopic(topic);
        QApplication::processEvents();
        EXPECT_EQ(window.headingInView().toStdString(), topic.toStdString());
        EXPECT_GT(window.browser()->textCursor().blockFormat().headingLevel(), 0) << topic.toStdString();
    }
    EXPECT_FALSE(window.showTopic(u"どこにもない見出し"_s));
    EXPECT_EQ(window.browser()->verticalScrollBar()->value(), 0);

    // A link of the contents turns to the heading it names, written as the manual writes it.
    emit window.browser()->anchorClicked(QUrl(u"#結果通知書%208ページ：技術職員数値"_s));
    QApplication::processEvents();
    EXPECT_EQ(window.headingInView().toStdString(), "結果通知書 8ページ：技術職員数値");
}

// The search as the manual tells it, by keys: the words typed into 検索する語句, Enter goes to their
// first place, and 次を検索 (Alt+N) on to the next.
TEST(HelpWindow, EnterAndAltNFindTheWordsTyped) {
    test::guiApp();
    HelpWindow window(manual());
    window.resize(600, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.searchField()->setFocus();
    // What the input method hands over (a key click cannot carry kanji).
    window.searchField()->insert(u"激変緩和"_s);
    QTest::keyClick(window.searchField(), Qt::Key_Return);
    EXPECT_EQ(window.browser()->textCursor().selectedText().toStdString(), "激変緩和");
    const int first = window.browser()->textCursor().position();
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::ALT | Qt::Key_N));
    // The button's mnemonic clicks it as a pressed button does, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.browser()->textCursor().position() > first; }, 5000));
    EXPECT_EQ(window.browser()->textCursor().selectedText().toStdString(), "激変緩和");
}

// Esc puts the help away, from the search field as from the text, and so do Ctrl+W and Ctrl+F4,
// which close every window in front.  The help once took Esc alone.
TEST(HelpWindow, EscCtrlWAndCtrlF4CloseTheWindow) {
    test::guiApp();
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W),
                                    QKeySequence(Qt::CTRL | Qt::Key_F4)})
        for (const bool inSearchField : {true, false}) {
            SCOPED_TRACE(key.toString().toStdString() +
                         (inSearchField ? " in the search field" : " in the text"));
            auto* shown = new HelpWindow(manual());
            const QPointer<HelpWindow> window = shown;
            shown->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
            shown->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
            QWidget* focus = inSearchField ? static_cast<QWidget*>(shown->searchField()) : shown->browser();
            focus->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return focus->hasFocus(); }));
            QTest::keySequence(focus, key);
            bool stillShown = false;
            for (QWidget* widget : QApplication::topLevelWidgets())
                stillShown = stillShown || (widget == window.data() && widget->isVisible());
            EXPECT_FALSE(stillShown);
            delete window.data();
        }
}

// The block at the top of the browser's view.
QString topLine(const HelpWindow& window) {
    return window.browser()->cursorForPosition(QPoint(4, 2)).block().text();
}

// A topic asked for before the window is first shown is where the window opens, once it is laid
// out at its own size: the first opening from a window lands on its part as a second one does.
// Until the user moves, a change of the window's size keeps the topic at the top.
TEST(HelpWindow, OpensAtTheTopicAskedForBeforeItWasShown) {
    test::guiApp();
    const QString topic = u"結果通知書 1ページ：P･X1･Z"_s;
    QWidget owner;
    owner.resize(900, 700);
    owner.show();
    auto* window = new HelpWindow(manual(), &owner);
    window->showTopic(topic);
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(topLine(*window).contains(topic)) << topLine(*window).toStdString();
    EXPECT_GT(window->browser()->verticalScrollBar()->value(), 0);

    for (const QSize size : {QSize(500, 400), QSize(1000, 650)}) {
        window->resize(size);
        QApplication::processEvents();
        EXPECT_TRUE(topLine(*window).contains(topic))
            << size.width() << ": " << topLine(*window).toStdString();
    }
    // Once the user has scrolled, the view stays where the user put it.
    QScrollBar* bar = window->browser()->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    const QString moved = topLine(*window);
    EXPECT_FALSE(moved.contains(topic));
    window->resize(900, 600);
    QApplication::processEvents();
    EXPECT_FALSE(topLine(*window).contains(topic));
    window->close();
}

// The pictures beside the document are read as the program's own small files: a pipe in a
// picture's place is never waited on and a device never read without end (the picture is left
// out), while a real picture still shows, at its own size.
TEST(HelpWindow, APipeOrADeviceInPlaceOfAPictureIsLeftOut) {
    test::guiApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::FifoWatchdog pipe(dir.filePath(u"pipe.png"_s));
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, dir.filePath(u"zero.png"_s)));
    QImage wide(4000, 40, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(wide.save(dir.filePath(u"wide.png"_s)));
    const QString documentPath = dir.filePath(u"README.md"_s);
    {
        QFile document(documentPath);
        ASSERT_TRUE(document.open(QIODevice::WriteOnly));
        document.write("# Help\n\n![pipe](pipe.png)\n\n![zero](zero.png)\n\n![wide](wide.png)\n");
    }
    HelpWindow window(documentPath);
    window.show();
    QApplication::processEvents();
    pipe.stop();
    EXPECT_FALSE(pipe.fired()) << "the pipe was opened for reading";
    const QTextDocument* document = window.browser()->document();
    const QUrl base = document->baseUrl();
    // What the document holds for each picture: nothing of the pipe or the device.
    const auto picture = [&](const QString& name) {
        const QVariant held = document->resource(QTextDocument::ImageResource, base.resolved(QUrl(name)));
        return held.typeId() == QMetaType::QByteArray ? QImage::fromData(held.toByteArray())
                                                      : held.value<QImage>();
    };
    EXPECT_LE(picture(u"pipe.png"_s).width(), 1);
    EXPECT_LE(picture(u"zero.png"_s).width(), 1);
    // The real picture shows whole, the view scrolling sideways to it.
    EXPECT_EQ(picture(u"wide.png"_s).width(), 4000);
    bool whole = false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                image.isValid() && image.name() == u"wide.png"_s)
                whole = image.width() == 4000 && image.height() == 40;
    EXPECT_TRUE(whole);
    EXPECT_GE(window.browser()->horizontalScrollBar()->maximum(),
              4000 - window.browser()->viewport()->width());
}

// Without a manual beside the program the help says so instead of opening nothing.
TEST(HelpWindow, WithoutADocumentTheHelpSaysSo) {
    test::guiApp();
    QTemporaryDir empty;
    SetHelpFolder(empty.path());
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    EXPECT_EQ(ShowHelp(nullptr, HelpContext::Contents), nullptr);
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, u"ヘルプの文書 help/manual.md がプログラムのフォルダにありません。"_s);
    SetHelpFolder({});
}

// A figure is found however it is written: with or without thousands separators, in half- or
// full-width digits, typed as the user types it into 検索する語句 and Enter.
TEST(HelpWindow, AFigureIsFoundWithOrWithoutSeparatorsInEitherWidth) {
    test::guiApp();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(u"figures.md"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            u"# 件数\n\n組み合わせは最大 10,000 件です。\n\n金額は１２，３４５千円、番号は 4567 です。\n"_s
                .toUtf8());
    }
    HelpWindow window(path);
    window.resize(600, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct {
        QString typed;
        QString found;
    } cases[] = {
        {u"10000"_s, u"10,000"_s},       {u"１００００"_s, u"10,000"_s},
        {u"10,000"_s, u"10,000"_s},      {u"最大 10000 件"_s, u"最大 10,000 件"_s},
        {u"12345"_s, u"１２，３４５"_s}, {u"12,345千円"_s, u"１２，３４５千円"_s},
        {u"4,567"_s, u"4567"_s},         {u"４５６７"_s, u"4567"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        window.searchField()->setFocus();
        window.searchField()->selectAll();
        window.searchField()->insert(c.typed); // what the input method hands over
        QTest::keyClick(window.searchField(), Qt::Key_Return);
        EXPECT_EQ(window.browser()->textCursor().selectedText().toStdString(), c.found.toStdString());
    }
    window.searchField()->selectAll();
    window.searchField()->insert(u"10001"_s);
    QTest::keyClick(window.searchField(), Qt::Key_Return);
    // Another figure is not found in it.
    EXPECT_EQ(window.searchNote()->text().toStdString(), "「10001」は見つかりませんでした。");
}

} // namespace
} // namespace nv
