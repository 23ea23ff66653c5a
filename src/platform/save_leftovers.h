#pragma once

// What a save cut off at the wrong moment leaves behind, and its removal.  A save writes a
// temporary file beside its target, named "<target>.XXXXXX" (six letters or digits), and renames
// it over the target; a program killed between the two leaves the temporary file there for good,
// while the target stays whole.  The next save into the folder removes such files, but only
// those that are certainly left over from a save: named exactly so, regular files (never links
// or folders), owned by this user and unchanged for StaleSaveAge, longer than any save takes.

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <chrono>

namespace nv {

inline constexpr std::chrono::minutes StaleSaveAge{10};

// Which leftovers a save removes: those of its own target only, or those of every file of the
// target's kind (its suffix) in the folder.  The second is for the program's own file kinds,
// which no other program writes.
enum class SaveLeftovers { SameTarget, SameKind };

// Whether `name` is the temporary name of a save of `targetName` (SameTarget), or of any file
// with the suffix of `targetName`, compared without letter case (SameKind).
bool IsSaveTemporaryName(QStringView name, QStringView targetName, SaveLeftovers scope);

// Removes the stale leftovers of earlier saves beside `target` (see above); `now` is the clock.
// Returns how many files were removed.  Nothing is shown; a file that cannot be removed stays.
int RemoveStaleSaveLeftovers(const QString& target, SaveLeftovers scope,
                             const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace nv
