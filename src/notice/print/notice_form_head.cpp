#include "notice/print/notice_form_head.h"

#include "model/company_data.h"
#include "model/string_table.h"
#include "platform/era_date.h"

#include <optional>

namespace nv {
namespace {

// The last four characters of `text`, as each piece of a date is cut.
QString LastFour(const QString& text) {
    return text.size() > 4 ? text.right(4) : text;
}

// A number right-aligned in four places.
QString Four(int value) {
    return LastFour(QStringLiteral("    ") + QString::number(value));
}

} // namespace

QString PermitAuthorityName(const QString& code) {
    bool ok = false;
    const int v = code.trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (v >= 0 && v <= 47)
        return LoadResString(800 + v);
    if (v >= 51 && v <= 64)
        return LoadResString(801);
    return {};
}

QString PermitNumberText(const QString& stored) {
    // Full-width digits count as digits and take the width of the form's own; the form prints
    // "号" after the field, so a number written with it does not say it twice.
    QString text = stored.normalized(QString::NormalizationForm_KC).trimmed();
    if (text.endsWith(u'号'))
        text = text.chopped(1).trimmed();
    bool numeric = false;
    const qlonglong number = text.toLongLong(&numeric);
    if (numeric && number >= 0)
        return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
    return text;
}

QString BaseDatePieces(int eraYear, int month, int day) {
    const QString year = LastFour(QStringLiteral("　　") + QString::number(eraYear));
    const QString m = LastFour(QStringLiteral("　 ") + QString::number(month));
    const QString d = LastFour(QStringLiteral("　 ") + QString::number(day));
    return year + QStringLiteral("年") + m + QStringLiteral("月") + d + QStringLiteral("日");
}

QDate StoredBaseDate(int heiseiYear, int month, int day) {
    const std::optional<int> year = GregorianYear(u"平成", heiseiYear);
    if (!year)
        return {};
    return QDate(*year, month, day);
}

QString NotificationDateText(QDate date) {
    const std::optional<EraYear> era = EraYearOf(date);
    if (!era)
        return {};
    return era->name.toString() + Four(era->year) + QStringLiteral("年") + Four(date.month()) +
           QStringLiteral("月") + Four(date.day()) + QStringLiteral("日");
}

QString PhoneText(const QString& part1, const QString& part2, const QString& part3) {
    const QString a = part1.isEmpty() ? QStringLiteral("     -") : part1 + QLatin1Char('-');
    const QString b = part2.isEmpty() ? QStringLiteral("    -") : part2 + QLatin1Char('-');
    return a + b + part3;
}

NoticeFormHead BuildNoticeFormHead(const CompanyData& company, int useTables2006) {
    NoticeFormHead head;
    const std::size_t cur = company.CurPeriod;
    const PeriodInfoData& info = company.PeriodInfo[cur];
    head.postcode = QStringLiteral("〒") + info.PostCode[0] + QLatin1Char('-') + info.PostCode[1];
    head.address = company.KihonInfo.FirmAddress[0] + company.KihonInfo.FirmAddress[1];
    head.addressSecond = company.KihonInfo.FirmAddress[1];
    head.companyName = info.FirmName;
    head.representative = info.Representative;

    const QString code = info.PermitAuthority(0, 0).trimmed();
    if (!code.isEmpty()) {
        bool numeric = false;
        const int v = code.toInt(&numeric);
        if (numeric) {
            head.authority = PermitAuthorityName(code);
            head.permit = QStringLiteral("%1 － ").arg(v, 2, 10, QLatin1Char('0'));
        } else {
            // Files written by hand hold the authority's name itself; a name is not the code 0
            // (国土交通大臣), so it is printed as it stands.
            head.authority = code;
        }
        head.permit += PermitNumberText(info.PermitNumber[0]);
    }

    // The stored era year counts in 平成; printed through the era table so that a date from May
    // 2019 on reads 令和.  A file without it gives the closing date of the base period.
    QDate base = StoredBaseDate(info.BaseDate[0], info.BaseDate[1], info.BaseDate[2]);
    if (!base.isValid()) {
        if (const std::optional<QDate> closing = ParseDateText(company.KihonInfo.Dates[1]))
            base = *closing;
    }
    if (const std::optional<EraYear> era = EraYearOf(base)) {
        head.baseEra = era->name.toString();
        head.baseDate = BaseDatePieces(era->year, base.month(), base.day());
    }

    head.phone = PhoneText(info.FirmPhone[0], info.FirmPhone[1], info.FirmPhone[2]);
    head.cityCode = QString::number(info.CityCode);

    head.rulesNote = useTables2006 == 1
                         ? QStringLiteral("※平成18年5月1日施行の経審計算方法で評点を算出しています")
                         : QStringLiteral("※平成15年10月1日施行の経審計算方法で評点を算出しています");
    return head;
}

} // namespace nv
