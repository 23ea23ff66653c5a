#pragma once

// The temporary files of saves.  A save writes its bytes to a new file beside the target and
// renames that over the target, so the target is always whole; a program killed in between leaves
// the temporary file behind.  Its name marks it as ours beyond doubt: hidden, the target's name,
// then ".norvesta-save-" and six letters or digits (".会社.tsf.norvesta-save-Ab3dEf"), a name no
// user or other program gives a file.  A save holds a lock on its temporary file until the file
// has its final name, so that a leftover is told from a save that is still running (in another
// instance of the program) by its lock.  The next save or opening of a file removes that file's
// leftovers; the next save into the folder also removes the other files' leftovers there once they
// are stale.  Only regular files (never links or folders) owned by this user are removed.

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <chrono>

namespace nv {

inline constexpr std::chrono::minutes StaleSaveAge{10};

// The longest name (in bytes) that the file systems of this platform take for a file.
inline constexpr int DefaultNameMaxBytes = 255;

// The start of the temporary names of saves of `targetName` in a folder whose names hold at most
// `nameMaxBytes` bytes: "." + the target's name + ".norvesta-save-".  A target whose name leaves
// no room for the marker and the six characters (a name near the system's limit) gives only as
// many of its first characters as fit, so that every name the folder takes can be saved through
// a temporary name there.
QString SaveTemporaryPrefix(QStringView targetName, int nameMaxBytes = DefaultNameMaxBytes);
// The temporary name of a save of `targetName` with the six characters `unique`.
QString SaveTemporaryName(QStringView targetName, QStringView unique, int nameMaxBytes = DefaultNameMaxBytes);
// The longest name (in bytes) that `folder` takes; DefaultNameMaxBytes when the system does not say.
int NameMaxBytes(const QString& folder);
// Whether `name` is the temporary name of a save (of any target).
bool IsSaveTemporaryName(QStringView name);

// Removes the stale leftovers of saves from `folder` (see above); `now` is the clock.  Returns
// how many files were removed.  Nothing is shown; a file that cannot be removed stays.
int RemoveStaleSaveLeftovers(const QString& folder, const QDateTime& now = QDateTime::currentDateTimeUtc());

// Removes from `folder` the files whose names `isLeftoverName` marks as this program's leftovers and
// that are regular files of this user, at least `age` old at `now` and held by no running writer.
// Returns how many were removed; a file that cannot be removed stays.
int RemoveIdleLeftovers(const QString& folder, const QDateTime& now, std::chrono::seconds age,
                        bool (*isLeftoverName)(QStringView));

// Whether the leftover at `path` may go: a regular file of this user (not a link) that no
// running writer holds by its lock.
bool IsIdleLeftover(const QString& path);

// Removes the leftovers of cut-off saves of the file at `target` (the file itself, not a link to
// it) that no running save holds, whatever their age.  Returns how many were removed.
int RemoveSaveLeftoversOf(const QString& target);

} // namespace nv
