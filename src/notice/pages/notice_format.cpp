/*
 * Turns decimals, integers and floats into cell texts. Decimals first go through withPlaces, which
 * rounds and pads them; grouped then adds separators, or FormatPlaces trims zeros.
 */
#include "notice/pages/notice_format.h"

namespace nv {

namespace {

// Inserts the thousands separators into the integer digits of a plain decimal text.
QString grouped(const QString& plain) {
    // The sign is set aside so that it does not count as a digit: -123456 becomes "-123,456", not
    // "-,123,456".
    const qsizetype start = plain.startsWith(u'-') ? 1 : 0;
    qsizetype point = plain.indexOf(u'.');
    if (point < 0)
        point = plain.size();
    QString out = plain.left(start);
    const QString digits = plain.mid(start, point - start);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out + plain.mid(point);
}

// The text of a rounded decimal with exactly `places` decimals ("-0" never appears).
QString withPlaces(const Decimal& value, int places) {
    Decimal r = value.roundedHalfAwayFromZero(places);
    if (r.isZero())
        r = Decimal();
    QString text = r.normalized().toString();
    qsizetype point = text.indexOf(u'.');
    if (places == 0)
        return point < 0 ? text : text.left(point);
    if (point < 0) {
        text += u'.';
        point = text.size() - 1;
    }
    // With three places, "2.5" has one decimal and gains two zeros: "2.500".
    const qsizetype have = text.size() - point - 1;
    if (have < places)
        text += QString(places - have, u'0');
    return text;
}

} // namespace

QString FormatGrouped(const Decimal& value) {
    return grouped(withPlaces(value, 0));
}

QString FormatGrouped(std::int64_t value) {
    return grouped(QString::number(value));
}

// The test is on the rounded text, so 0.4 shows nothing too.
QString FormatGroupedOrEmpty(const Decimal& value) {
    const QString text = FormatGrouped(value);
    return text == u"0" ? QString() : text;
}

QString FormatFixed(const Decimal& value, int places) {
    return withPlaces(value, places);
}

QString FormatFixed(double value, int places) {
    return withPlaces(Decimal::fromDouble(value), places);
}

QString FormatPlaces(const Decimal& value, int minPlaces, int maxPlaces) {
    QString text = withPlaces(value, maxPlaces);
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text;
    // With 1 to 3 places "1.500" shrinks to "1.5"; with a minimum of 0, "2.000" becomes "2." and
    // then loses its point.
    while (text.size() - point - 1 > minPlaces && text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString FloatText(float value) {
    return QString::number(static_cast<double>(value), 'g', 7);
}

} // namespace nv
