#pragma once

// The temporary files of saves.  A save writes its bytes to a new file beside the target and
// renames that over the target, so the target is always whole; a program killed in between leaves
// the temporary file behind.  Its name marks it as ours beyond doubt: hidden, the target's name,
// then ".norvesta-save-" and six letters or digits (".会社.tsf.norvesta-save-Ab3dEf"), a name no
// user or other program gives a file.  The next save into the folder removes such leftovers once
// they are stale: regular files (never links or folders), owned by this user and unchanged for
// StaleSaveAge, far longer than any save takes.

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <chrono>

namespace nv {

inline constexpr std::chrono::minutes StaleSaveAge{10};

// The temporary name of a save of `targetName` with the six characters `unique`.
QString SaveTemporaryName(QStringView targetName, QStringView unique);
// Whether `name` is the temporary name of a save (of any target).
bool IsSaveTemporaryName(QStringView name);

// Removes the stale leftovers of saves from `folder` (see above); `now` is the clock.  Returns
// how many files were removed.  Nothing is shown; a file that cannot be removed stays.
int RemoveStaleSaveLeftovers(const QString& folder, const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace nv
