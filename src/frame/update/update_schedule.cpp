/*
 * Decides at start-up whether to offer an update check, and stores what the user picks in the
 * interval window. All state lives in the Update section of the settings: a switch, an interval in
 * days, a due date and the updater's name. IsUpdateDue reads them in turn and moves the due date
 * on when the user agrees; ApplyUpdateInterval rewrites them from a list index. Both take today's
 * date from the caller.
 */
#include "frame/update/update_schedule.h"

#include "platform/app_info.h"
#include "settings/settings_store.h"

namespace nv {

namespace {

QString ReadUpdate(QStringView name, const QString& defaultValue) {
    return GetRegString(AppTitle(), SettingsSection::Update, name, defaultValue);
}

void WriteUpdate(QStringView name, const QString& value) {
    SetRegString(AppTitle(), SettingsSection::Update, name, value);
}

// "UpdateCheck": anything but a non-zero number means never.
bool CheckSwitchedOn() {
    // An unset value reads as "1", so checking is on until it is switched off.
    const auto value = SettingToInt32(ReadUpdate(UpdateKey::UpdateCheck, QStringLiteral("1")));
    return value && *value != 0;
}

// "UpdateInterval" in days; a text that is not a number counts as the default of 7 days, and
// a negative one as never.
int IntervalDays() {
    const auto value = SettingToInt32(ReadUpdate(UpdateKey::UpdateInterval, QStringLiteral("7")));
    if (!value)
        return 7;
    // Negative values collapse to 0, so callers need to test only for 0 to recognise "never".
    return *value < 0 ? 0 : *value;
}

} // namespace

const std::array<UpdateIntervalChoice, 6>& UpdateIntervalChoices() {
    static const std::array<UpdateIntervalChoice, 6> choices = {{
        {u"確認しない", 0},
        {u"毎日", 1},
        {u"3日毎", 3},
        {u"7日毎", 7},
        {u"15日毎", 15},
        {u"30日毎", 30},
    }};
    return choices;
}

QString UpdateIntervalDefaultLead() {
    return QStringLiteral("今後も最新のアップデートファイルが公開されているか定期的に確認しますか？");
}

QString UpdateIntervalMenuLead() {
    return QStringLiteral("最新のアップデートファイルが公開されているかどうかを確認する間隔を下のリストから"
                          "選択して「OK」をクリックしてください。");
}

QString UpdateDateText(QDate date) {
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QDate ParseUpdateDate(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const QString& format : {QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-M-d")}) {
        const QDate date = QDate::fromString(trimmed, format);
        if (date.isValid())
            return date;
    }
    // Empty text ends here too, as an invalid date, which IsUpdateDue takes as no due date stored.
    return {};
}

int PreselectedUpdateInterval() {
    const int interval = IntervalDays();
    if (!CheckSwitchedOn() || interval == 0)
        return 0;
    const auto& choices = UpdateIntervalChoices();
    // Walks down from the longest interval to the first that is not above the stored one: 10 days
    // passes over 30 and 15 and selects 7, index 3.
    for (int i = int(choices.size()) - 1; i >= 0; --i) {
        if (choices[std::size_t(i)].days <= interval)
            return i;
    }
    return 0;
}

bool ApplyUpdateInterval(int index, QDate today) {
    const auto& choices = UpdateIntervalChoices();
    // An index outside the list, such as -1 for no selection, writes nothing and still counts as
    // success.
    if (index < 0 || index >= int(choices.size()))
        return true;
    const int days = choices[std::size_t(index)].days;
    SettingsKey app(AppTitle());
    // Switching off leaves the stored interval and due date as they were.
    if (days == 0) {
        app.write(SettingsSection::Update, UpdateKey::UpdateCheck, QStringLiteral("0"));
    } else {
        app.write(SettingsSection::Update, UpdateKey::UpdateCheck, QStringLiteral("1"));
        app.write(SettingsSection::Update, UpdateKey::UpdateInterval, QString::number(days));
        app.write(SettingsSection::Update, UpdateKey::UpdateCheckDate, UpdateDateText(today.addDays(days)));
    }
    return app.commit();
}

QString ConfiguredUpdater() {
    return ReadUpdate(UpdateKey::Updater, QString()).trimmed();
}

bool IsUpdateDue(QDate today, const UpdateQuestions& questions) {
    if (ConfiguredUpdater().isEmpty())
        return false;
    if (!CheckSwitchedOn())
        return false;
    const int interval = IntervalDays();
    if (interval == 0)
        return false;
    QDate due = ParseUpdateDate(ReadUpdate(UpdateKey::UpdateCheckDate, QString()));
    // With no readable date the check is due today, so the question comes at once.
    if (!due.isValid()) {
        due = today;
        WriteUpdate(UpdateKey::UpdateCheckDate, UpdateDateText(today));
    }
    if (today < due)
        return false;
    // An unset ask counts as a refusal and leads on to the interval window.
    if (questions.ask && questions.ask()) {
        // Counted from today, not from the old due date: agreeing on 2024/03/10 with 7 days gives
        // 2024/03/17, however late the check was.
        WriteUpdate(UpdateKey::UpdateCheckDate, UpdateDateText(today.addDays(interval)));
        return true;
    }
    // The due date stays, so the question comes again at the next start unless the user chose
    // an interval in the window.
    if (questions.showInterval)
        questions.showInterval();
    return false;
}

} // namespace nv
