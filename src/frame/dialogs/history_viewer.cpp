#include "frame/dialogs/history_viewer.h"

#include "frame/form_helpers.h"
#include "frame/help/help_key.h"
#include "frame/help/help_topics.h"
#include "platform/file_utils.h"
#include "platform/text_codec.h"
#include "simulation/engine/simulation_log.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace nv {

namespace {
// A log of the cases of one run is a few kilobytes; anything beyond this is not such a log.
constexpr qint64 MaxReverseLogBytes = 16LL * 1024 * 1024;
} // namespace

QString ReadReverseLog(const QString& path) {
    const SmallFileRead read = ReadSmallFile(path, MaxReverseLogBytes);
    if (!read.bytes || read.bytes->isEmpty())
        return {};
    QByteArray bytes = WholeLogLines(*read.bytes);
    if (bytes.isEmpty())
        return {};
    // The lines as the log holds them, whichever line ends it used.
    bytes.replace("\r\n", "\n");
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    QString text;
    for (const QByteArray& line : bytes.split('\n'))
        text += DecodeCp932(line) + u"\r\n"_s;
    return text;
}

HistoryViewer::HistoryViewer(QWidget* parent, const QString& logPath)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_text(new QPlainTextEdit(this)) {
    setWindowTitle(u"逆算シミュレーションの履歴確認"_s);
    setProperty(HelpContextProperty, HelpContext::Gyakusan);
    auto* label = new QLabel(u"今回実行されたシミュレーションと設定された金額"_s, this);
    // The log is shown as plain text: nothing in it is read as markup.
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QString path = logPath.isEmpty() ? SimLogPath(SimLogFile::Reverse) : logPath;
    QString text = ReadReverseLog(path);
    text.replace(u"\r\n"_s, u"\n"_s);
    m_text->setPlainText(text);
    auto* close = new QPushButton(u"閉じる(&C)"_s, this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Wide enough for the log's longest line (its rule of sixty equals signs, a case's amounts), so
    // that nothing is scrolled out of sight, but never wider than the screen.
    int widest = 0;
    const QFontMetrics metrics(m_text->font());
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    const int frame = 2 * m_text->frameWidth() + 2 * static_cast<int>(m_text->document()->documentMargin()) +
                      m_text->verticalScrollBar()->sizeHint().width() + metrics.averageCharWidth();
    int width = std::max(560, widest + frame + margins);
    if (const QScreen* screen = this->screen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    resize(width, 420);
    CenterForm(this);
}

} // namespace nv
