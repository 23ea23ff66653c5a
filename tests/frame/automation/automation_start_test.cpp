/*
 * Checks both ends of an automation start: the functions that recognise the switch in an argument
 * list and strip it, and the D-Bus activation file whose command line must carry the same switch.
 * Expected texts come from the shared constants, so a switch changed on one side alone fails here.
 */
#include "frame/automation/automation_names.h"
#include "frame/automation/automation_start.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace nv {
namespace {

TEST(AutomationStartTest, TheSwitchIsFoundAndTakenOutOfTheArguments) {
    const QString program = QStringLiteral("/usr/bin/norvesta");
    const QString sw = automation::AutomationSwitch.toString();
    EXPECT_TRUE(IsAutomationStart({program, sw}));
    EXPECT_TRUE(IsAutomationStart({program, QStringLiteral("a.tdf"), sw}));
    EXPECT_FALSE(IsAutomationStart({program}));
    // The switch has to match as a whole argument; a value attached to it makes a different text.
    EXPECT_FALSE(IsAutomationStart({program, QStringLiteral("--automation=1")}));
    // A program whose own path is the switch text is not an automation start.
    EXPECT_FALSE(IsAutomationStart({sw}));
    EXPECT_EQ(WithoutAutomationSwitch({program, sw, QStringLiteral("a.tdf")}),
              (QStringList{program, QStringLiteral("a.tdf")}));
    EXPECT_EQ(WithoutAutomationSwitch({program}), QStringList{program});
}

TEST(AutomationStartTest, TheActivationFileStartsTheProgramWithTheSwitch) {
    // Written by the build beside the programs' folder.
    QFile file(test::GeneratedTablesFolder() +
               QStringLiteral("/../share/dbus-1/services/jp.norvesta.Norvesta.service"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // SkipEmptyParts drops the empty piece after a final newline, so only lines with text count.
    // The indexing below needs all three.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("[D-BUS Service]"));
    EXPECT_EQ(lines[1], QStringLiteral("Name=") + automation::ServiceName.toString());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Exec=/")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("/norvesta ") + automation::AutomationSwitch.toString()));
}

} // namespace
} // namespace nv
