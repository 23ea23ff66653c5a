#pragma once

// When the program offers to look for a newer version, and what the interval window writes.
// Widget-free: the clock and the two questions are passed in, so the interval rules are tested
// without dialogs and on any date.

#include <QDate>
#include <QString>

#include <array>
#include <functional>

namespace nv {

// One entry of the interval list: its text and its days (0: never check).
struct UpdateIntervalChoice {
    const char16_t* text;
    int days;
};

// The interval list in its order: "確認しない" 0, "毎日" 1, "3日毎" 3, "7日毎" 7, "15日毎" 15,
// "30日毎" 30.
const std::array<UpdateIntervalChoice, 6>& UpdateIntervalChoices();

// The settings of section "Update" that the check uses.
namespace UpdateKey {
inline constexpr QStringView UpdateCheck = u"UpdateCheck";
inline constexpr QStringView UpdateInterval = u"UpdateInterval";
inline constexpr QStringView UpdateCheckDate = u"UpdateCheckDate";
// The program that looks for updates and leaves an installer; none by default.
inline constexpr QStringView Updater = u"Updater";
} // namespace UpdateKey

// The lead texts of the interval window: its own, and the one of the menu command.
QString UpdateIntervalDefaultLead();
QString UpdateIntervalMenuLead();

// Dates are stored in the Japanese short date form "yyyy/MM/dd".  Reading also takes ISO dates
// and single-digit months and days; anything else is no date.
QString UpdateDateText(QDate date);
QDate ParseUpdateDate(const QString& text);

// The list entry that the interval window selects when it opens, from the stored values.
int PreselectedUpdateInterval();
// What OK in the interval window writes for the entry `index` on `today`.  False when the
// settings could not be written (nothing of the choice is then stored).
bool ApplyUpdateInterval(int index, QDate today);

// The updater program named in the settings; empty when none is set.
QString ConfiguredUpdater();

// The start-up question.  `ask` asks whether to look now (true: OK); `showInterval` shows the
// interval window with its own lead text.
struct UpdateQuestions {
    std::function<bool()> ask;
    std::function<void()> showInterval;
};

// True when a check is due on `today` and the user agreed to run it now (the next due date is
// then moved by the interval).  Never asks when no updater is configured: updates then come
// through the system's package manager.
bool IsUpdateDue(QDate today, const UpdateQuestions& questions);

} // namespace nv
