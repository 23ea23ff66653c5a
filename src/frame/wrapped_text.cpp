#include "frame/wrapped_text.h"

#include "model/string_table.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace nv {

namespace {

QStringList OwnLines(const QString& text) {
    static const QRegularExpression lineEnds(QStringLiteral("\\r?\\n|\\r|\\x{2028}"));
    return text.split(lineEnds);
}

} // namespace

TextWidth AdvanceOf(const QFontMetrics& metrics) {
    return [&metrics](QStringView part) { return qreal(metrics.horizontalAdvance(part.toString())); };
}

QStringList WrappedLines(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList shown;
    for (const QString& line : OwnLines(text)) {
        if (metrics.horizontalAdvance(line) <= width) {
            shown.push_back(line);
            continue;
        }
        // Blanks that pad a line to its room go first: broken off, they would stand as an empty
        // line of their own.
        shown += BreakLines(line.trimmed(), width, AdvanceOf(metrics), AccountWordsKeptWhole());
    }
    return shown;
}

int UnbrokenWidth(const QString& text, const QFontMetrics& metrics) {
    qreal widest = 0;
    for (const QString& line : OwnLines(text))
        widest =
            std::max(widest, MinimumLineWidth(line.trimmed(), AdvanceOf(metrics), AccountWordsKeptWhole()));
    return static_cast<int>(std::ceil(widest));
}

} // namespace nv
