#include "frame/password/password_lock.h"

#include "frame/password/password_hash.h"
#include "settings/settings_store.h"

namespace nv {

bool PasswordEntryMatches(const PasswordInfoData& info, const QString& entry) {
    if (info.PasswordHash.isEmpty())
        return !info.UsePass && entry.isEmpty();
    return PasswordHashMatches(info.PasswordHash, entry);
}

PasswordChangeResult ApplyPasswordChange(const PasswordInfoData& stored, const PasswordChange& change) {
    PasswordChangeResult result;
    auto refuse = [&result](const char16_t* text) {
        result.message = QString::fromUtf16(text);
        return result;
    };
    PasswordInfoData next = stored;
    next.UsePass = change.usePass;

    if (!change.newPassword.isEmpty()) {
        if (!PasswordEntryMatches(stored, change.current))
            return refuse(PasswordText::CurrentWrong);
        if (FoldPasswordCase(change.confirmation) != FoldPasswordCase(change.newPassword))
            return refuse(PasswordText::ConfirmWrong);
        next.PasswordHash = MakePasswordHash(change.newPassword);
    } else if (change.usePass) {
        if (!PasswordEntryMatches(stored, change.current))
            return refuse(PasswordText::CurrentWrong);
        if (stored.PasswordHash.isEmpty())
            return refuse(PasswordText::NeedPassword);
    } else if (stored.UsePass && !PasswordEntryMatches(stored, change.current)) {
        // Switching the lock off is as strong a change as a new password: without the current
        // password anybody at the desk could open the program next time.
        return refuse(PasswordText::CurrentWrong);
    }
    result.accepted = true;
    result.info = next;
    return result;
}

PasswordChangeResult SubmitPasswordChange(AppSettings& settings, const PasswordChange& change) {
    PasswordChangeResult result = ApplyPasswordChange(settings.PasswordInfo, change);
    if (!result.accepted)
        return result;
    const PasswordInfoData before = settings.PasswordInfo;
    settings.PasswordInfo = result.info;
    if (!SavePasswordInfo(settings)) {
        // A lock that is not on disk is off at the next start: the user must not believe it set.
        settings.PasswordInfo = before;
        result.accepted = false;
        result.message = SettingsNotSavedMessage(PasswordText::NotSaved);
    }
    return result;
}

StartupLogin CheckStartupPassword(const PasswordInfoData& info, const std::function<bool()>& ask) {
    if (!info.UsePass)
        return StartupLogin::Pass;
    return ask && ask() ? StartupLogin::Pass : StartupLogin::Cancel;
}

} // namespace nv
