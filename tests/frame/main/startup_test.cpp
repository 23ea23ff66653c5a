/*
 * Checks what the program does at startup: bringing stored print settings into range on the first
 * run, reading the command line, and loading Qt's Japanese texts and the program icon. The
 * settings tests write to the real store under AppTitle(), run ApplyFirstRunDefaults and read the
 * values back. That store outlives a single case, so it is emptied before each case and again at
 * the end.
 */
#include "frame/main/startup.h"
#include "platform/app_info.h"
#include "settings/settings_store.h"
#include "support/gui_app.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Deletes the file behind the settings key. The result of the removal is ignored, so a store that
// was never written is no error.
void clearOptions() {
    SettingsKey key(AppTitle());
    QFile::remove(key.fileName());
}

QString option(const char16_t* name) {
    return GetRegString(AppTitle(), SettingsSection::Options, name);
}

} // namespace

TEST(Startup, FirstRunBringsThePrintDefaultsIntoRangeOnce) {
    struct Case {
        QString row0, orient0, row7, row9;                 // stored before ("" none)
        QString wantRow0, wantOrient0, wantRow7, wantRow9; // after
    };
    // An absent value gets its default, and one beyond the limit is cut to it: in the third case
    // 21 becomes 20, orientation 0 becomes 1 and 41 becomes 40. The last case keeps " 20 " with
    // its blanks, so a value in range is not rewritten.
    const Case cases[] = {
        {u""_s, u""_s, u""_s, u""_s, u"20"_s, u"1"_s, u"60"_s, u"40"_s},
        {u"15"_s, u"1"_s, u"70"_s, u"40"_s, u"15"_s, u"1"_s, u"60"_s, u"40"_s},
        {u"21"_s, u"0"_s, u"60"_s, u"41"_s, u"20"_s, u"1"_s, u"60"_s, u"40"_s},
        {u" 20 "_s, u"2"_s, u"10"_s, u"5"_s, u" 20 "_s, u"2"_s, u"10"_s, u"5"_s},
    };
    for (const Case& c : cases) {
        clearOptions();
        const auto store = [](const char16_t* name, const QString& value) {
            // An empty string leaves the name unset, so the first case tests missing values, not
            // stored empty ones.
            if (!value.isEmpty())
                SetRegString(AppTitle(), SettingsSection::Options, name, value);
        };
        store(u"SimRow0", c.row0);
        store(u"SimOrient0", c.orient0);
        store(u"SimRow7", c.row7);
        store(u"SimRow9", c.row9);
        ApplyFirstRunDefaults();
        EXPECT_EQ(option(u"SimRow0"), c.wantRow0) << c.row0.toStdString();
        EXPECT_EQ(option(u"SimOrient0"), c.wantOrient0) << c.orient0.toStdString();
        EXPECT_EQ(option(u"SimRow7"), c.wantRow7) << c.row7.toStdString();
        EXPECT_EQ(option(u"SimRow9"), c.wantRow9) << c.row9.toStdString();
        EXPECT_EQ(option(u"InitRowNum"), QStringLiteral("1"));
    }
    // The second run touches nothing.
    SetRegString(AppTitle(), SettingsSection::Options, u"SimRow0", QStringLiteral("45"));
    // 45 lies above the 20 that the third case was cut to, so a repeated range check would show
    // here.
    ApplyFirstRunDefaults();
    EXPECT_EQ(option(u"SimRow0"), QStringLiteral("45"));
    clearOptions();
}

TEST(Startup, TheCommandLineIsOneFileAndAnAutomationSwitch) {
    struct Case {
        QStringList arguments;
        QString path;
        bool automation;
    };
    // The program name is skipped and the remaining words are joined with a blank: "/data/my" and
    // "company.tsf" give one path. The switch sets the flag and stays out of the path.
    const Case cases[] = {
        {{u"norvesta"_s}, u""_s, false},
        {{u"norvesta"_s, u"/data/a.tdf"_s}, u"/data/a.tdf"_s, false},
        {{u"norvesta"_s, u"/data/my"_s, u"company.tsf"_s}, u"/data/my company.tsf"_s, false},
        {{u"norvesta"_s, u"--automation"_s}, u""_s, true},
    };
    for (const Case& c : cases) {
        const StartRequest request = ParseCommandLine(c.arguments);
        EXPECT_EQ(request.startPath, c.path) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(request.automation, c.automation);
    }
}

TEST(Startup, QtSpeaksJapaneseAndTheProgramHasItsOwnIcon) {
    QApplication& app = test::guiApp();
    // The translator has to be installed before the lookup below. Skipping leaves the icon
    // unchecked as well.
    if (!InstallJapaneseTranslations(app))
        GTEST_SKIP() << "Qt's Japanese translations are not installed (scripts/setup installs them)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    const QIcon icon = ProgramIcon();
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));
}
