#include "frame/help/help_window.h"

#include "frame/close_keys.h"
#include "frame/form_helpers.h"
#include "frame/help/help_search.h"
#include "frame/help/help_topics.h"
#include "frame/shell_utils.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "platform/message_service.h"

#include <QAbstractTextDocumentLayout>
#include <QCache>
#include <QDateTime>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

// The pictures are screenshots of a few hundred kilobytes.
constexpr qint64 MaxHelpPictureBytes = 16LL * 1024 * 1024;

// The pictures decoded, kept for the next opening of the help (a few dozen screenshots, some
// forty megabytes at most), by file, its time and size.
QImage CachedPicture(const QString& path, const QByteArray& bytes) {
    static QCache<QString, QImage> pictures(40 * 1024); // in kilobytes
    const QFileInfo file(path);
    const QString key = path + u'|' + QString::number(file.lastModified().toMSecsSinceEpoch()) + u'|' +
                        QString::number(bytes.size());
    if (const QImage* kept = pictures.object(key))
        return *kept;
    QImage picture = QImage::fromData(bytes);
    if (picture.isNull())
        return picture;
    pictures.insert(key, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes() / 1024));
    return picture;
}

// A browser that reads what the document refers to (its pictures) as every small file of the
// program's own is read: a pipe or a device in a picture's place is refused, never waited on or
// read without end.  Nothing is fetched from elsewhere than the local files.  A refused resource
// is answered with an empty one, not with nothing: given nothing, the document would open the
// file itself.  A picture is decoded once, when it is first drawn.
class HelpBrowser final : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}

    QVariant loadResource(int type, const QUrl& name) override {
        const QUrl url = document()->baseUrl().resolved(name);
        if (url.isLocalFile()) {
            SmallFileRead read = ReadSmallFile(url.toLocalFile(), MaxHelpPictureBytes);
            if (read.bytes && !read.bytes->isEmpty()) {
                if (type != QTextDocument::ImageResource)
                    return std::move(*read.bytes);
                if (QImage picture = CachedPicture(url.toLocalFile(), *read.bytes); !picture.isNull())
                    return picture;
            }
        }
        if (type == QTextDocument::ImageResource) {
            // A picture of one clear dot: an empty one would be looked for by its name again.
            QImage nothing(1, 1, QImage::Format_ARGB32);
            nothing.fill(Qt::transparent);
            return nothing;
        }
        return QByteArray("");
    }
};

// The size of the picture `name` of `document`, read from its header alone: the manual holds
// dozens of screenshots, and decoding them all would keep the help from opening for seconds; each
// is decoded when it is drawn.  Only a regular file is read, so a pipe or a device is never
// waited on; invalid for a picture that cannot be read.
QSize pictureSize(const QTextDocument& document, const QString& name) {
    const QUrl url = document.baseUrl().resolved(QUrl(name));
    if (!url.isLocalFile())
        return {};
    QFile file;
    if (!OpenRegularFile(file, url.toLocalFile()) || file.size() > MaxHelpPictureBytes)
        return {};
    return QImageReader(&file).size();
}

bool isJapanese(QChar c) {
    // Kana, ideographs, Japanese punctuation and the full-width forms all lie above U+2E80.
    return c.unicode() >= 0x2E80;
}

// The first and the last character a reader sees of a line: the marks of emphasis and of a link's
// text around them are not shown.
QChar firstShown(const QString& line) {
    for (const QChar c : line)
        if (c != u'*' && c != u'_' && c != u'[' && c != u'`')
            return c;
    return {};
}

QChar lastShown(const QString& line) {
    for (qsizetype i = line.size() - 1; i >= 0; --i)
        if (line[i] != u'*' && line[i] != u'_' && line[i] != u'`')
            return line[i];
    return {};
}

// A line that starts a block of its own in Markdown, or ends one, and so is never joined.
bool standsAlone(const QString& trimmed) {
    static const QRegularExpression start(u"^([-*+]\\s|\\d+[.)]\\s|#|>|\\||```|~~~|!\\[)"_s);
    return trimmed.isEmpty() || start.match(trimmed).hasMatch();
}

} // namespace

QString JoinJapaneseLines(const QString& markdown) {
    const QStringList lines = markdown.split(u'\n');
    QString joined;
    joined.reserve(markdown.size());
    bool fenced = false;
    bool continues = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString trimmed = line.trimmed();
        const bool fence = trimmed.startsWith(u"```"_s) || trimmed.startsWith(u"~~~"_s);
        if (fence)
            fenced = !fenced;
        joined += continues ? trimmed : line;
        continues = false;
        if (i + 1 == lines.size())
            break;
        const QString next = lines[i + 1].trimmed();
        // A list item's line goes on in the next; a heading, a table row and code do not.
        const bool ownLine = fence || fenced || trimmed.isEmpty() || trimmed.startsWith(u'#') ||
                             trimmed.startsWith(u'|') || line.endsWith(u"  "_s);
        if (!ownLine && !standsAlone(next) && isJapanese(lastShown(trimmed)) &&
            isJapanese(firstShown(next))) {
            continues = true;
            continue;
        }
        joined += u'\n';
    }
    return joined;
}

QString HelpDocumentPathIn(const QString& folder) {
    const QString path = folder + QString::fromUtf16(HelpDocumentName);
    // A link is there even when it leads nowhere; the reading says what is wrong with it.
    return PathExists(path) || QFileInfo(path).isSymLink() ? path : QString();
}

namespace {
QString& helpFolderOverride() {
    static QString folder;
    return folder;
}
} // namespace

QString HelpDocumentPath() {
    const QString& other = helpFolderOverride();
    return HelpDocumentPathIn(other.isEmpty() ? GetAppPath() : other);
}

void SetHelpFolder(const QString& folder) {
    helpFolderOverride() = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

HelpWindow::HelpWindow(const QString& documentPath, QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(u"HelpWindow"_s);
    setWindowTitle(ProgramTitle() + u" ヘルプ"_s);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* searchLabel = new QLabel(u"検索する語句(&F)："_s, this);
    m_search = new QLineEdit(this);
    searchLabel->setBuddy(m_search);
    auto* next = new QPushButton(u"次を検索(&N)"_s, this);
    connect(next, &QPushButton::clicked, this, [this] { findText(m_search->text()); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { findText(m_search->text()); });
    m_searchNote = new QLabel(this);
    m_searchNote->setTextFormat(Qt::PlainText);
    connect(m_search, &QLineEdit::textEdited, m_searchNote, &QLabel::clear);
    m_outside = new QLabel(u"<a href=\"outside\">ほかのアプリケーションで開く</a>"_s, this);
    m_outside->setToolTip(u"ヘルプの文書をデスクトップの既定のアプリケーションで開きます"_s);
    m_outside->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_outside, &QLabel::linkActivated, this, [this] { ShellOpen(m_path, {}, {}, true); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(searchLabel);
    bar->addWidget(m_search, 1);
    bar->addWidget(next);
    bar->addWidget(m_searchNote);
    bar->addSpacing(fontMetrics().horizontalAdvance(u"　　"_s));
    bar->addWidget(m_outside);

    m_browser = new HelpBrowser(this);
    // Links are followed here: anchors within the document, files beside it and web pages go to
    // the desktop, so that the help itself never becomes a picture or a PDF shown as text.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::openLink);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);
    // Esc puts the help away, wherever the focus is in it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Ctrl+W and Ctrl+F4 put it away as they close every window in front.
    CloseByTheCloseKeys(this);

    load(documentPath);
    // The view follows the layout of the document: a topic shown before the window had its size
    // is found again once it has it, and after every later change of size.
    connect(m_browser->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &HelpWindow::scrollToHeldTopic);
    m_browser->viewport()->installEventFilter(this);
    m_browser->installEventFilter(this);
    m_browser->verticalScrollBar()->installEventFilter(this);
    connect(m_browser->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { m_heldBlock = -1; });
    // The scroll bar takes its range only once the view has its size, which may come after the
    // document's last change of size: until then a topic near the end could not be scrolled to.
    connect(m_browser->verticalScrollBar(), &QAbstractSlider::rangeChanged, this,
            &HelpWindow::scrollToHeldTopic);
    // About eighty characters wide and forty lines high; CenterForm shrinks it to the screen.
    const QFontMetrics metrics = m_browser->fontMetrics();
    resize(metrics.horizontalAdvance(QString(80, u'M')), metrics.lineSpacing() * 40);
    CenterForm(this);
}

void HelpWindow::load(const QString& documentPath) {
    m_path = documentPath;
    // The manual is a few hundred kilobytes of text.
    const SmallFileRead read = ReadSmallFile(documentPath, 16LL * 1024 * 1024);
    m_loaded = read.bytes.has_value();
    if (!m_loaded) {
        ShowMessage(read.messageAbout(u"ヘルプの文書 "_s + GetFileName(documentPath)), MessageIcon::Warning);
        return;
    }
    const QString folder = QFileInfo(documentPath).absolutePath();
    m_browser->setSearchPaths({folder});
    m_browser->document()->setBaseUrl(QUrl::fromLocalFile(folder + u'/'));
    m_browser->document()->setMarkdown(JoinJapaneseLines(QString::fromUtf8(*read.bytes)));
    fitImages();
    // The document opens at its top.
    m_browser->moveCursor(QTextCursor::Start);
}

// The pictures are screenshots of whole windows, shown at their own size (the view scrolls
// sideways for a wide one): a screenshot scaled down is no longer readable.
void HelpWindow::fitImages() {
    QTextDocument* document = m_browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QSize size = pictureSize(*document, image.name());
            if (!size.isValid())
                continue;
            // Every picture gets its size here, and a stand-in of one clear dot until it is first
            // drawn: the layout asks the document for each picture it passes, and decoding dozens
            // of screenshots there kept the help from showing a section far down for seconds.
            image.setWidth(size.width());
            image.setHeight(size.height());
            const QUrl url = document->baseUrl().resolved(QUrl(image.name()));
            if (!m_pending.contains(url)) {
                QImage standIn(1, 1, QImage::Format_ARGB32);
                standIn.fill(Qt::transparent);
                document->addResource(QTextDocument::ImageResource, url, standIn);
                m_pending.insert(url);
            }
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

void HelpWindow::loadShownPictures() {
    if (m_pending.isEmpty())
        return;
    QTextDocument* document = m_browser->document();
    const QRect view = m_browser->viewport()->rect();
    QTextBlock block = m_browser->cursorForPosition(view.topLeft()).block();
    const QTextBlock last = m_browser->cursorForPosition(view.bottomLeft()).block();
    for (; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            if (!image.isValid())
                continue;
            const QUrl url = document->baseUrl().resolved(QUrl(image.name()));
            if (!m_pending.remove(url))
                continue;
            // Read as every picture is (a pipe or a device is refused), then in place of the stand-in.
            document->addResource(QTextDocument::ImageResource, url,
                                  m_browser->loadResource(QTextDocument::ImageResource, url));
        }
    }
}

void HelpWindow::openLink(const QUrl& link) {
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        // A link within the manual names the heading of its section; Markdown gives the headings
        // no anchors of their own.
        if (!showTopic(link.fragment(QUrl::FullyDecoded)))
            m_browser->scrollToAnchor(link.fragment());
        return;
    }
    const QUrl resolved = m_browser->document()->baseUrl().resolved(link);
    if (resolved.isLocalFile()) {
        ShellOpen(resolved.toLocalFile(), {}, {}, true);
        return;
    }
    if (resolved.scheme() == u"http"_s || resolved.scheme() == u"https"_s)
        QDesktopServices::openUrl(resolved);
}

bool HelpWindow::findText(const QString& text) {
    if (text.isEmpty())
        return false;
    m_heldBlock = -1;
    m_searchNote->clear();
    const QRegularExpression pattern = HelpSearchPattern(text);
    if (m_browser->find(pattern))
        return true;
    // Past the last place: round again from the top.
    const QTextCursor place = m_browser->textCursor();
    const int top = m_browser->verticalScrollBar()->value();
    const int left = m_browser->horizontalScrollBar()->value();
    m_browser->moveCursor(QTextCursor::Start);
    if (m_browser->find(pattern))
        return true;
    // Nowhere: the reader keeps the place and is told.
    m_browser->setTextCursor(place);
    m_browser->verticalScrollBar()->setValue(top);
    m_browser->horizontalScrollBar()->setValue(left);
    m_searchNote->setText(u"「"_s + text + u"」は見つかりませんでした。"_s);
    return false;
}

bool HelpWindow::showTopic(const QString& topic) {
    m_heldBlock = -1;
    m_browser->moveCursor(QTextCursor::Start);
    m_browser->verticalScrollBar()->setValue(0);
    if (topic.isEmpty())
        return true;
    // The section's heading, not the first mention of its words in the text before it.
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || block.text().trimmed() != topic)
            continue;
        m_browser->setTextCursor(QTextCursor(block));
        m_heldBlock = block.blockNumber();
        scrollToHeldTopic();
        return true;
    }
    return false;
}

QString HelpWindow::headingInView() const {
    const QTextBlock block = m_browser->cursorForPosition(QPoint(4, 2)).block();
    return block.blockFormat().headingLevel() > 0 ? block.text().trimmed() : QString();
}

void HelpWindow::scrollToHeldTopic() {
    if (m_heldBlock < 0)
        return;
    const QTextBlock block = m_browser->document()->findBlockByNumber(m_heldBlock);
    if (!block.isValid())
        return;
    const int top = static_cast<int>(m_browser->document()->documentLayout()->blockBoundingRect(block).top());
    m_browser->verticalScrollBar()->setValue(top);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
        if (watched == m_browser->viewport())
            loadShownPictures();
        break;
    case QEvent::Resize:
        // The document is laid out again at the new width before the view is; the topic's new
        // place is taken once both are done.
        if (watched == m_browser->viewport() && m_heldBlock >= 0)
            QMetaObject::invokeMethod(this, &HelpWindow::scrollToHeldTopic, Qt::QueuedConnection);
        break;
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        // The user moves the view: from now on it stays where the user puts it.
        m_heldBlock = -1;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

HelpWindow* ShowHelp(QWidget* owner, int context, bool searching) {
    static QPointer<HelpWindow> shown;
    const QString path = HelpDocumentPath();
    if (path.isEmpty()) {
        ShowMessage(u"ヘルプの文書 "_s + QString::fromUtf16(HelpDocumentName) +
                        u" がプログラムのフォルダにありません。"_s,
                    MessageIcon::Warning);
        return nullptr;
    }
    QWidget* main = owner != nullptr ? owner->window() : CurrentOwnerWindow();
    HelpWindow* window = shown.data();
    if (window != nullptr && window->parentWidget() != main) {
        window->close();
        window = nullptr;
    }
    if (window == nullptr) {
        window = new HelpWindow(path, main);
        // A manual that cannot be read has been told of; an empty window would say nothing.
        if (!window->loaded()) {
            delete window;
            return nullptr;
        }
        shown = window;
    }
    window->showTopic(HelpTopicHeading(context));
    window->show();
    window->raise();
    window->activateWindow();
    // Looking for words starts in the search field; a section is read, so its view takes the keys.
    if (searching) {
        window->searchField()->setFocus();
        window->searchField()->selectAll();
    } else {
        window->browser()->setFocus();
    }
    return window;
}

} // namespace nv
