#pragma once

// The program's help: the user's manual (Markdown, as Qt renders it) shown in a window of the
// program itself, so that help needs no browser; a link hands the manual to the desktop's own
// viewer for whoever prefers it.  Each help command opens the manual at its own section.

#include <QSet>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace nv {

// Where the manual lies in the program's folder.
inline constexpr char16_t HelpDocumentName[] = u"help/manual.md";

// The manual in `folder` (ending in "/"): whatever stands under its name (a folder, a pipe or a
// broken link too, of which the help then says that it cannot be read); "" when nothing does (the
// help commands then stay off).
QString HelpDocumentPathIn(const QString& folder);
// The manual beside the program (or in the folder given to SetHelpFolder).
QString HelpDocumentPath();
// Another folder in the program's folder's place (tests; "" goes back to the program's).
void SetHelpFolder(const QString& folder);

// The manual's Markdown with each line break inside a paragraph between two Japanese characters
// taken out: Markdown joins the lines of a paragraph with a space, which Japanese text does not
// have.  A break between Latin words keeps its space; headings, list items, tables and code
// blocks keep their lines.
QString JoinJapaneseLines(const QString& markdown);

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(const QString& documentPath, QWidget* owner = nullptr);

    QTextBrowser* browser() const { return m_browser; }
    QLineEdit* searchField() const { return m_search; }
    QLabel* outsideLink() const { return m_outside; }
    // What the last search found nothing of ("" after a search that found its text).
    QLabel* searchNote() const { return m_searchNote; }
    // Whether the document could be read (else its message was shown and the window is empty).
    bool loaded() const { return m_loaded; }

    // Moves to the next place that holds `text` (from the top when none follows); false when the
    // document holds it nowhere, which the window then says, the view and the cursor staying put.
    bool findText(const QString& text);
    // Shows the document from its top, or from the heading `topic` (the section's heading as the
    // manual writes it; the top when the manual has none such).  Asked before the window is shown,
    // the view moves there once the window is laid out; until the user moves the view, the
    // heading stays at the top whatever size the window takes.  False when the manual has no such
    // heading.
    bool showTopic(const QString& topic);
    // The heading at the top of the view ("" when the view is not at a heading).
    QString headingInView() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts the held topic's line at the top of the view.
    void scrollToHeldTopic();

    void load(const QString& documentPath);
    void fitImages();
    // Decodes the pictures in view that still have their stand-in (before the view is painted).
    void loadShownPictures();
    // Follows a link of the manual: "#heading" to that section (as its contents do), a file beside
    // it or a web page to the desktop.
    void openLink(const QUrl& link);

    QString m_path;
    QTextBrowser* m_browser = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_outside = nullptr;
    QLabel* m_searchNote = nullptr;
    // The pictures not yet decoded (see fitImages).
    QSet<QUrl> m_pending;
    bool m_loaded = false;
    // The block of the topic the view holds at its top; -1 when the user has moved the view.
    int m_heldBlock = -1;
};

// Shows the one help window over `owner`, at the section of the help context `context` (see
// help_topics.h); with `searching` the search field takes the focus.  Nothing (and a message)
// without a manual or with one that cannot be read.
HelpWindow* ShowHelp(QWidget* owner, int context, bool searching = false);

} // namespace nv
