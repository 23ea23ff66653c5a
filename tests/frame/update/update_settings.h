#pragma once

#include "frame/update/update_schedule.h"
#include "platform/app_info.h"
#include "settings/settings_store.h"

namespace nv::test {

// Section "Update" as a test sets it up; an empty text reads as the value's default.
inline void SetUpdateSettings(const QString& check, const QString& interval, const QString& date,
                              const QString& updater) {
    SetRegString(AppTitle(), SettingsSection::Update, UpdateKey::UpdateCheck, check);
    SetRegString(AppTitle(), SettingsSection::Update, UpdateKey::UpdateInterval, interval);
    SetRegString(AppTitle(), SettingsSection::Update, UpdateKey::UpdateCheckDate, date);
    SetRegString(AppTitle(), SettingsSection::Update, UpdateKey::Updater, updater);
}

inline QString UpdateSetting(QStringView name) {
    return GetRegString(AppTitle(), SettingsSection::Update, name);
}

} // namespace nv::test
