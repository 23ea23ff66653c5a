// The user's manual and the program stay one: every section a help command opens is a heading of
// the manual, every caption the manual quotes is the program's own text, and every picture it
// shows is there.

#include "frame/help/help_topics.h"
#include "frame/help/help_window.h"
#include "support/gui_app.h"
#include "support/test_environment.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

QString manualPath() {
    return test::sourceDir() + u'/' + QString::fromUtf16(HelpDocumentName);
}

QString readText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The manual as the help window lays it out.
struct Manual {
    Manual() {
        document.setMarkdown(JoinJapaneseLines(readText(manualPath())));
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            if (block.blockFormat().headingLevel() > 0)
                ++headings[block.text().trimmed()];
    }
    QTextDocument document;
    std::map<QString, int> headings;
};

// Each section the program opens is one heading of the manual, and each help context of the
// windows (the options' nine tabs, the notice's eight pages, its accounts, the two tax dialogs,
// the data review, each simulation and the full-automatic result) has a section of its own.
TEST(Manual, EveryTopicTheProgramOpensIsOneHeadingOfTheManual) {
    test::guiApp();
    const Manual manual;
    QSet<QString> seen;
    for (const HelpTopic& topic : HelpTopics()) {
        const QString heading = QString::fromUtf16(topic.heading);
        SCOPED_TRACE(topic.context);
        EXPECT_EQ(manual.headings.count(heading) ? manual.headings.at(heading) : 0, 1)
            << heading.toStdString();
        EXPECT_FALSE(seen.contains(heading)) << "two contexts share " << heading.toStdString();
        seen.insert(heading);
    }
    std::vector<int> contexts{HelpContext::Tax, HelpContext::RetainedTax, HelpContext::Accounts};
    for (int tab = 0; tab < HelpContext::OptionsTabs; ++tab)
        contexts.push_back(HelpContext::OptionsFirstTab + tab);
    for (int page = 1; page <= HelpContext::NoticePages; ++page)
        contexts.push_back(HelpContext::NoticePageBase + page);
    contexts.push_back(HelpContext::DataReview);
    contexts.push_back(HelpContext::Omakase);
    for (int kind = 0; kind < HelpContext::Simulations; ++kind)
        contexts.push_back(HelpContext::SimulationBase + kind);
    const QString contents = HelpTopicHeading(HelpContext::Contents);
    EXPECT_EQ(contents, u"目次"_s);
    for (const int context : contexts)
        EXPECT_NE(HelpTopicHeading(context), contents) << context << " has no section of its own";
}

bool IsJapanese(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

// No sentence of the manual, as the help window shows it, has a space between two Japanese
// characters (「開く は Ctrl+O」 read as a stray gap): every paragraph, list item and table cell,
// the lines Markdown joins included.  Headings may set words apart.
TEST(Manual, NoSentenceHasASpaceBetweenTwoJapaneseCharacters) {
    test::guiApp();
    const Manual manual;
    int blocks = 0;
    for (QTextBlock block = manual.document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            continue;
        const QString text = block.text();
        ++blocks;
        for (qsizetype i = 1; i + 1 < text.size(); ++i) {
            if (text.at(i) != u' ' || !IsJapanese(text.at(i - 1)))
                continue;
            qsizetype next = i;
            while (next < text.size() && text.at(next) == u' ')
                ++next;
            if (next < text.size() && IsJapanese(text.at(next)))
                ADD_FAILURE() << "a space inside 「"
                              << text.mid(std::max<qsizetype>(0, i - 12), 24).toStdString() << "」";
        }
    }
    EXPECT_GT(blocks, 200) << "every paragraph of the manual is read";
}

// Every link within the manual (its contents) leads to one heading, which the help window turns
// to when it is clicked.
TEST(Manual, EveryLinkWithinTheManualLeadsToOneHeading) {
    test::guiApp();
    const Manual manual;
    int links = 0;
    for (QTextBlock block = manual.document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.startsWith(u'#'))
                continue;
            ++links;
            const QString heading = QUrl(href).fragment(QUrl::FullyDecoded);
            EXPECT_EQ(manual.headings.count(heading) ? manual.headings.at(heading) : 0, 1)
                << href.toStdString();
        }
    EXPECT_GE(links, static_cast<int>(HelpTopics().size()) - 1) << "the contents lead to every section";
}

// The program's own texts: its sources (captions, menus, string table) and the simulation
// definitions beside it, with the keyboard marks of the captions left out ("ヘルプ(&H)" is shown
// "ヘルプ(H)").
QString ProgramTexts() {
    QString texts;
    for (const QString& folder : {u"/src"_s, u"/data/SimFile"_s}) {
        QDirIterator it(test::sourceDir() + folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            texts += readText(it.next()) + u'\n';
    }
    static const QRegularExpression mark(u"&(?=[A-Za-z0-9])"_s);
    return texts.remove(mark);
}

// Every caption the manual quotes in 「」 is a text the program shows, so that the manual names
// no window, button or choice the user cannot find.
TEST(Manual, EveryQuotedCaptionIsTheProgramsOwnText) {
    const QString texts = ProgramTexts();
    const QString manual = readText(manualPath());
    static const QRegularExpression quoted(u"「([^「」]+)」"_s);
    int count = 0;
    for (auto it = quoted.globalMatch(manual); it.hasNext();) {
        const QString caption = it.next().captured(1);
        ++count;
        EXPECT_TRUE(texts.contains(caption))
            << "「" << caption.toStdString() << "」 is not a text of the program";
    }
    EXPECT_GT(count, 100) << "the manual quotes the program's captions";
}

// Every picture the manual shows and every printout it links to lies in docs/, where the build
// copies them from beside the manual.
TEST(Manual, EveryPictureItShowsIsThere) {
    test::guiApp();
    const Manual manual;
    int pictures = 0;
    for (QTextBlock block = manual.document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && !href.startsWith(u'#')) {
                EXPECT_TRUE(href.startsWith(u"../docs/"_s)) << href.toStdString();
                EXPECT_TRUE(QFileInfo(QFileInfo(manualPath()).absolutePath() + u'/' + href).isFile())
                    << href.toStdString();
            }
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            if (!image.isValid())
                continue;
            ++pictures;
            EXPECT_TRUE(image.name().startsWith(u"../docs/"_s)) << image.name().toStdString();
            const QString path = QFileInfo(manualPath()).absolutePath() + u'/' + image.name();
            EXPECT_TRUE(QFileInfo(path).isFile()) << image.name().toStdString();
        }
    EXPECT_GT(pictures, 20);
}

} // namespace
} // namespace nv
