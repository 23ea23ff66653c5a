#include "frame/help/help_search.h"

namespace nv {

namespace {

// The value of a half- or full-width digit, or -1.
int helpDigitValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'０' && c <= u'９')
        return c.unicode() - u'０';
    return -1;
}

bool isHelpDigitSeparator(QChar c) {
    return c == u',' || c == u'，';
}

} // namespace

QRegularExpression HelpSearchPattern(const QString& words) {
    QString pattern;
    QString literal; // the words between figures, escaped as one run
    bool afterDigit = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QChar c = words[i];
        const int digit = helpDigitValue(c);
        // A separator between two digits of the words is as optional as one in the text.
        if (afterDigit && isHelpDigitSeparator(c) && i + 1 < words.size() &&
            helpDigitValue(words[i + 1]) >= 0)
            continue;
        if (digit < 0) {
            literal += c;
            afterDigit = false;
            continue;
        }
        pattern += QRegularExpression::escape(literal);
        literal.clear();
        if (afterDigit)
            pattern += QStringLiteral("[,，]?");
        pattern += u'[' + QString(QChar(u'0' + digit)) + QChar(u'０' + digit) + u']';
        afterDigit = true;
    }
    pattern += QRegularExpression::escape(literal);
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

} // namespace nv
