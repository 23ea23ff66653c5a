/*
 * Supplies what simulation reports share: wording per kind, number texts, paging arithmetic and
 * page geometry. Amounts pass through ReportWhole to become integers, then through a text function
 * that adds sign and commas. ReportPageCount and ReportFirstItem divide a case list by the same
 * rows and blocks, so both need the same values. SimPageSize gives the logical page that
 * SimReportScale fits into the target's margins. No state is kept between calls.
 */
#include "reports/pages/sim_report_frame.h"

#include "model/string_table.h"
#include "simulation/core/simulation_records.h"

#include <algorithm>
#include <cmath>

namespace nv {

// The kind is the index into the table, so the order of the titles must follow the kind numbers; a
// kind outside it yields an empty string.
QString SimReportTitle(std::int32_t kind) {
    static const char16_t* const titles[] = {
        u"完成工事高（直前第一期）シミュレーション結果",
        u"貸借対照表シミュレーション結果",
        u"損益計算書シミュレーション結果",
        u"利益処分シミュレーション結果",
        u"減価償却実施額シミュレーション結果",
        u"未成・完成工事選択シミュレーション結果",
        u"その他の技術職員シミュレーション結果",
        u"職員数（建設業従事）シミュレーション結果",
        u"固定資産売却シミュレーション結果",
        u"売却固定資産選択シミュレーション結果",
        u"債務免除シミュレーション結果",
    };
    if (kind < 0 || kind >= static_cast<std::int32_t>(std::size(titles))) {
        return {};
    }
    return QString::fromUtf16(titles[kind]);
}

QString ReportPageText(std::int32_t page) {
    return QString::number(page) + QStringLiteral("ページ");
}

double ReportTextWidth(const QString& text, double points) {
    // The report face (IPA Gothic for ＭＳ ゴシック) sets every character of the half-width range
    // half an em wide and every other one a whole em.
    double ems = 0;
    // Counts UTF-16 units, so a character stored as a surrogate pair would measure two ems.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        ems += (u < 0x0100 || (u >= 0xFF61 && u <= 0xFF9F)) ? 0.5 : 1.0;
    }
    // A point is 20 twips: "3ページ" at 12 points is 0.5 + 3 = 3.5 ems, or 840 twips.
    return ems * points * 20;
}

QString SimReportSubtitle(std::int32_t kind) {
    switch (kind) {
    case SimKinds::Kojidaka:
        return QStringLiteral("評点Ｐ＝0.35Ｘ1＋0.1Ｘ2＋0.2Ｙ＋0.2Ｚ＋0.15Ｗ");
    case SimKinds::Taisyaku:
    case SimKinds::Soneki:
    case SimKinds::Rieki:
    case SimKinds::Syokyaku:
    case SimKinds::Kotei:
    case SimKinds::Saimu:
        return QStringLiteral("評点＝0.1Ｘ2＋0.2Ｙ");
    case SimKinds::KojiSel:
        return QStringLiteral("評点Ｐ＝0.35Ｘ1＋0.1Ｘ2＋0.2Ｙ＋0.2Ｚ＋0.15Ｗ　完成工事：○,未成工事：×");
    case SimKinds::Syokuin:
        return QStringLiteral("評点＝0.1Ｘ2");
    case SimKinds::KoteiSel:
        return QStringLiteral("評点＝0.1Ｘ2＋0.2Ｙ　売却する：○,売却しない：×");
    default:
        return {};
    }
}

QString SimReportFootnote(int useTables2006) {
    return LoadResString(40102 + (useTables2006 != 0 ? 1 : 0));
}

namespace {

QString Grouped(std::int64_t value) {
    // Adding 1 before negating keeps the most negative 64-bit value from overflowing; the 1 is put
    // back once the number is unsigned.
    const std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    QString digits = QString::number(magnitude);
    // Working from the right keeps the positions still to come valid: "1234567" becomes
    // "1234,567", then "1,234,567". Stopping above 0 prevents a leading comma.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) {
        digits.insert(i, QLatin1Char(','));
    }
    return digits;
}

} // namespace

QString ReportAmountText(std::int64_t value) {
    // "#,##0;;0": the empty negative section takes the positive form behind a minus sign.
    return value < 0 ? QStringLiteral("-") + Grouped(value) : Grouped(value);
}

QString ReportChangeText(std::int64_t value) {
    if (value == 0) {
        return QStringLiteral("±0");
    }
    return (value > 0 ? QStringLiteral("+") : QStringLiteral("-")) + Grouped(value);
}

QString ReportScoreChangeText(std::int64_t value) {
    if (value == 0) {
        return QStringLiteral("±0");
    }
    const std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    return (value > 0 ? QStringLiteral("+") : QStringLiteral("-")) + QString::number(magnitude);
}

// An empty result covers both a value that is no decimal and one whose conversion throws, so a
// caller can leave the cell blank instead of printing 0.
std::optional<std::int64_t> ReportWhole(const Tagged& amount) {
    const std::optional<Decimal> value = amount.toDecimal();
    if (!value) {
        return std::nullopt;
    }
    try {
        return value->truncated().toInt64();
    } catch (...) {
        return std::nullopt;
    }
}

// This overload has no way to report failure: a conversion that throws comes back as 0, the same
// as a real zero.
std::int64_t ReportWhole(const Decimal& amount) {
    try {
        return amount.truncated().toInt64();
    } catch (...) {
        return 0;
    }
}

// With 15 rows and 2 blocks a page holds 30 items, so 90 items take 3 pages and 91 take 4. An
// empty list still gets one page.
std::int32_t ReportPageCount(std::int64_t items, std::int32_t rows, std::int32_t blocks) {
    const std::int64_t perPage =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(rows) * std::max(1, blocks));
    if (items <= 0) {
        return 1;
    }
    const std::int64_t pages = (items - 1) / perPage + 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(pages, INT32_MAX));
}

// Zero-based index of the page's first item: page 3 at 15 rows and 2 blocks starts at 60. Pages
// below 1 count as page 1.
std::int64_t ReportFirstItem(std::int32_t page, std::int32_t rows, std::int32_t blocks) {
    return (static_cast<std::int64_t>(std::max(1, page)) - 1) * std::max(0, rows) * std::max(1, blocks);
}

// Height is a fixed part plus the case rows and a few heading rows at the kind's row pitch, so it
// grows with the rows while the width stays. Kinds not listed get 0 x 0, for which SimReportScale
// returns 0.
QSizeF SimPageSize(std::int32_t kind, std::int32_t rows) {
    const double r = rows;
    switch (kind) {
    case SimKinds::Kojidaka:
        return {14571.9, 1134 + (r + 4) * 325.5};
    case SimKinds::Rieki:
        return {11907, 1417.5 + (r + 3) * 14742.0 / 53};
    case SimKinds::Syokyaku:
    case SimKinds::Saimu:
        return {14571.9, 1417.5 + (r + 3) * 17010.0 / 53};
    case SimKinds::KojiSel:
        return {23814, 1134 + (r + 5) * 14175.0 / 55};
    case SimKinds::Gijyutu:
        return {14571.9, 3402 + (r + 2) * 15876.0 / 61};
    case SimKinds::Syokuin:
        return {14571.9, 1134 + (r + 3) * 17010.0 / 53};
    case SimKinds::Kotei:
        return {11907, 1417.5 + (r + 3) * 17010.0 / 53};
    case SimKinds::KoteiSel:
        return {23814, 1134 + (r + 5.2) * 14175.0 / 55};
    default:
        return {0, 0};
    }
}

double SimReportScale(QSizeF logical, double targetWidth, double targetHeight, double marginLeft,
                      double marginTop, double marginRight, double marginBottom) {
    if (logical.width() <= 0 || logical.height() <= 0) {
        return 0;
    }
    const double sx = (targetWidth - marginLeft - marginRight) / logical.width();
    const double sy = (targetHeight - marginTop - marginBottom) / logical.height();
    // The smaller ratio makes both directions fit: ratios of 0.8 across and 0.6 down give 0.6.
    const double scale = std::min(sx, sy);
    // Margins that use up the whole target would give a zero or negative scale; 1.0 is used
    // instead.
    return scale <= 0 ? 1.0 : scale;
}

// 1440 twips to the inch over 240 dots is 6 twips a dot, so pen 2 is 12 twips wide; pen 1 returns
// width 0.
double ReportPenTwips(int pen) {
    // A device pixel at 240 dots per inch.
    return pen <= 1 ? 0.0 : pen * 6.0;
}

} // namespace nv
