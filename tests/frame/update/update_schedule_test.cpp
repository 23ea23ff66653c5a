/*
 * Tests when the start-up question about updates appears and how its answer moves the stored due
 * date. A schedule test first writes the four values of the Update settings section, then calls
 * IsUpdateDue or ApplyUpdateInterval with a fixed date in place of the clock, and reads the
 * section back. Questions stands in for the two windows and counts how often they open. The store
 * outlives a single test, so a test that depends on it has to write its own starting values first.
 */
#include "frame/update/update_schedule.h"
#include "frame/update/update_settings.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::SetUpdateSettings;
using test::UpdateSetting;

// Must not be blank: with an empty or blank updater no question is asked, as the cases further
// down check.
const QString Updater = QStringLiteral("/opt/updater/check-updates");

// The start-up question and the interval window, answered by the test.
struct Questions {
    // The default false means the user declines; tests that want OK set it to true before the
    // call.
    bool answer = false;
    int asked = 0;
    int intervalShown = 0;
    // Both callbacks capture this, so the Questions object has to outlive the UpdateQuestions made
    // from it.
    UpdateQuestions make() {
        return {[this] {
                    ++asked;
                    return answer;
                },
                [this] { ++intervalShown; }};
    }
};

TEST(UpdateScheduleTest, FirstStartWritesTodayAndAsks) {
    SetUpdateSettings({}, {}, {}, Updater);
    const QDate today(2007, 9, 28);
    Questions questions;
    questions.answer = true;
    EXPECT_TRUE(IsUpdateDue(today, questions.make()));
    EXPECT_EQ(questions.asked, 1);
    // OK moves the due date by the default interval of 7 days.
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheckDate), QStringLiteral("2007/10/05"));
}

TEST(UpdateScheduleTest, AThreeDayIntervalChosenOnSeptember28AsksOnOctober1) {
    SetUpdateSettings({}, {}, {}, Updater);
    // Index 2 stands for three days. Counted from September 28, which has two days left in its
    // month, the due date becomes October 1.
    ApplyUpdateInterval(2, QDate(2007, 9, 28));
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheck), QStringLiteral("1"));
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateInterval), QStringLiteral("3"));
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheckDate), QStringLiteral("2007/10/01"));

    struct Case {
        QDate today;
        bool asked;
    };
    // The two days before the due date stay silent; the due date itself and a start eight days
    // late both ask.
    for (const Case& c : {Case{QDate(2007, 9, 29), false}, Case{QDate(2007, 9, 30), false},
                          Case{QDate(2007, 10, 1), true}, Case{QDate(2007, 10, 9), true}}) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // An accepted question moves the stored date, so it is put back for each case; otherwise
        // the October 9 case would start from October 4.
        SetRegString(AppTitle(), SettingsSection::Update, UpdateKey::UpdateCheckDate,
                     QStringLiteral("2007/10/01"));
        Questions questions;
        questions.answer = true;
        EXPECT_EQ(IsUpdateDue(c.today, questions.make()), c.asked);
        EXPECT_EQ(questions.asked, c.asked ? 1 : 0);
        // The next date counts from the day of the answer, not from the missed due date: OK on
        // October 9 gives October 12.
        const QDate expected = c.asked ? c.today.addDays(3) : QDate(2007, 10, 1);
        EXPECT_EQ(ParseUpdateDate(UpdateSetting(UpdateKey::UpdateCheckDate)), expected);
    }
}

TEST(UpdateScheduleTest, DecliningShowsTheIntervalWindowAndKeepsTheDueDate) {
    SetUpdateSettings(QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("2007/10/01"), Updater);
    Questions questions;
    // Declining returns false even though the date has passed, so the result means due and
    // accepted, not merely due.
    EXPECT_FALSE(IsUpdateDue(QDate(2007, 10, 2), questions.make()));
    EXPECT_EQ(questions.asked, 1);
    EXPECT_EQ(questions.intervalShown, 1);
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheckDate), QStringLiteral("2007/10/01"));
    // So the question comes again at the next start.
    EXPECT_FALSE(IsUpdateDue(QDate(2007, 10, 3), questions.make()));
    EXPECT_EQ(questions.asked, 2);
}

TEST(UpdateScheduleTest, NoQuestionWhenChecksAreOffOrNoUpdaterIsSet) {
    struct Case {
        const char* what;
        QString check, interval, updater;
    };
    const Case cases[] = {
        {"check off", QStringLiteral("0"), QStringLiteral("7"), Updater},
        {"check not a number", QStringLiteral("はい"), QStringLiteral("7"), Updater},
        {"interval 0", QStringLiteral("1"), QStringLiteral("0"), Updater},
        {"interval negative", QStringLiteral("1"), QStringLiteral("-3"), Updater},
        {"no updater: the package manager updates", QStringLiteral("1"), QStringLiteral("7"), QString()},
        {"updater only blanks", QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("  ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The due date lies nine months back, so a missing question can come only from the check,
        // interval or updater value of the case.
        SetUpdateSettings(c.check, c.interval, QStringLiteral("2007/01/01"), c.updater);
        Questions questions;
        questions.answer = true;
        EXPECT_FALSE(IsUpdateDue(QDate(2007, 10, 1), questions.make()));
        EXPECT_EQ(questions.asked, 0);
        EXPECT_EQ(questions.intervalShown, 0);
        EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheckDate), QStringLiteral("2007/01/01"));
    }
}

TEST(UpdateScheduleTest, AnUnreadableDateOrIntervalFallsBackToTodayAndSevenDays) {
    SetUpdateSettings(QStringLiteral("1"), QStringLiteral("毎週"), QStringLiteral("来週"), Updater);
    Questions questions;
    questions.answer = true;
    // The unreadable date counts as today, so the question comes at once. Seven days from February
    // 26 give March 4 because 2008 has a February 29.
    EXPECT_TRUE(IsUpdateDue(QDate(2008, 2, 26), questions.make()));
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheckDate), QStringLiteral("2008/03/04"));
}

TEST(UpdateScheduleTest, TheIntervalWindowPreselectsTheLargestChoiceNotAboveTheInterval) {
    struct Case {
        QString check, interval;
        int index;
    };
    const Case cases[] = {
        {QStringLiteral("1"), QStringLiteral("10"), 3}, // "7日毎"
        {QStringLiteral("1"), QStringLiteral("7"), 3},
        {QStringLiteral("1"), QStringLiteral("2"), 1},  // "毎日"
        {QStringLiteral("1"), QStringLiteral("45"), 5}, // "30日毎"
        {QStringLiteral("1"), QStringLiteral("0"), 0},  // "確認しない"
        {QStringLiteral("0"), QStringLiteral("15"), 0},
        {QString(), QString(), 3}, // the defaults: on, 7 days
        {QStringLiteral("1"), QStringLiteral("abc"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.check + u'/' + c.interval).toStdString());
        SetUpdateSettings(c.check, c.interval, {}, {});
        // An interval between two choices goes down to the smaller one: 10 days select the 7-day
        // entry, and 45 days the 30-day entry.
        EXPECT_EQ(PreselectedUpdateInterval(), c.index);
    }
}

TEST(UpdateScheduleTest, ChoosingNeverOnlySwitchesTheCheckOff) {
    SetUpdateSettings(QStringLiteral("1"), QStringLiteral("15"), QStringLiteral("2007/10/01"), Updater);
    ApplyUpdateInterval(0, QDate(2007, 9, 28));
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheck), QStringLiteral("0"));
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateInterval), QStringLiteral("15"));
    EXPECT_EQ(UpdateSetting(UpdateKey::UpdateCheckDate), QStringLiteral("2007/10/01"));
    Questions questions;
    // The stored date is two months past by December 1, so the switched-off check alone keeps the
    // question away.
    EXPECT_FALSE(IsUpdateDue(QDate(2007, 12, 1), questions.make()));
    EXPECT_EQ(questions.asked, 0);
}

TEST(UpdateScheduleTest, DatesReadInTheShortFormAndIso) {
    EXPECT_EQ(ParseUpdateDate(QStringLiteral("2007/10/01")), QDate(2007, 10, 1));
    EXPECT_EQ(ParseUpdateDate(QStringLiteral("2007/9/3")), QDate(2007, 9, 3));
    EXPECT_EQ(ParseUpdateDate(QStringLiteral(" 2007-10-01 ")), QDate(2007, 10, 1));
    // Month-first order, month 13 and February 30 give an invalid QDate rather than a corrected
    // one.
    for (const QString& text : {QString(), QStringLiteral("10/01/2007"), QStringLiteral("2007/13/01"),
                                QStringLiteral("2007/02/30")})
        EXPECT_FALSE(ParseUpdateDate(text).isValid()) << text.toStdString();
}

} // namespace
} // namespace nv
