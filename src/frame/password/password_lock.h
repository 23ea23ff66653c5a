#pragma once

// The rules of the start-up password: when an entry matches, what the password window of the
// options changes, and the start-up check.  No widgets here: the windows only bind these.

#include "settings/app_settings.h"

#include <QString>

#include <functional>

namespace nv {

// Whether `entry` opens the lock.  An empty stored value stands for "no password set": it
// accepts the empty entry only while the lock is off, so a lock switched on with an empty or
// removed value opens for nobody rather than for everybody.
bool PasswordEntryMatches(const PasswordInfoData& info, const QString& entry);

// What the password window asks for.
struct PasswordChange {
    bool usePass = false; // the check box "起動時にパスワードの確認をする"
    QString current;
    QString newPassword;
    QString confirmation;
};

// The outcome of the password window's OK: either the settings to store, or a message and the
// window stays open (nothing changed).
struct PasswordChangeResult {
    bool accepted = false;
    PasswordInfoData info; // what to store when accepted
    QString message;       // the warning shown when not accepted
};

// The password window's OK.  A new password, and any switch of the lock, need the current
// password; a lock switched on needs a password to be set.
PasswordChangeResult ApplyPasswordChange(const PasswordInfoData& stored, const PasswordChange& change);

// The password window's OK through to the settings: applies the change to `settings` and saves
// the lock settings when accepted.  Returns the result as ApplyPasswordChange does; when the
// settings cannot be written, the change is not accepted, `settings` keeps the old lock and the
// message says why.
PasswordChangeResult SubmitPasswordChange(AppSettings& settings, const PasswordChange& change);

// The start-up check.  `ask` shows the password window and returns whether the right password
// was entered (false when the user cancelled).  With the lock off `ask` is not called.
enum class StartupLogin { Pass, Cancel };
StartupLogin CheckStartupPassword(const PasswordInfoData& info, const std::function<bool()>& ask);

// Messages of the password windows.
namespace PasswordText {
inline constexpr auto LoginCaption = u"パスワードの入力";
inline constexpr auto LoginWrong = u"パスワードが正しくありません。もう一度入力してください。";
inline constexpr auto CurrentWrong = u"パスワードが間違っています。";
inline constexpr auto ConfirmWrong = u"パスワードの確認が間違っています。";
inline constexpr auto NeedPassword =
    u"起動時にパスワード画面を表示するには、パスワードを設定する必要があります。";
inline constexpr auto NotSaved = u"パスワードの設定は変更されていません。";
} // namespace PasswordText

} // namespace nv
