/*
 * Checks which tools are enabled as the main window changes state. ToolStates combines three
 * inputs: the table's mask for the current state, single switches made by EnableTool, and whether
 * a command has something to carry it out. SetToolState starts again from the masks, while
 * availability, set beforehand, still holds afterwards. The parameterised tests run once for each
 * state bit, the others pin down particular states.
 */
#include "frame/main/command_router.h"
#include "frame/main/tool_states.h"
#include "frame/main/tool_table.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Asks about the ids in ToolTable() only, so an id unknown to the table can never appear in the
// result.
QSet<QString> enabledIds(const ToolStates& states) {
    QSet<QString> ids;
    for (const ToolSpec& tool : ToolTable())
        if (states.isEnabled(tool.id))
            ids.insert(tool.id);
    return ids;
}

// Stands for a main window with no child open, so the router finds only the services registered
// with it.
class NoChildren : public ChildWindows {
public:
    QObject* activeChild() const override { return nullptr; }
    QObject* childOfKind(const QString&) const override { return nullptr; }
    void closeChild(QObject*) override {}
};

} // namespace

class ToolStatesByWindowState : public testing::TestWithParam<int> {};

// A mask is a sum of state bits. IDM_FILESAVE has 54 = 32+16+4+2, so it is on in those four states
// and off in 1 and 8; a mask of 0 is on in none.
TEST_P(ToolStatesByWindowState, TheEnabledSetIsTheToolsWhoseMaskNamesTheState) {
    const int state = GetParam();
    ToolStates states;
    states.SetToolState(state);
    QSet<QString> expected;
    for (const ToolSpec& tool : ToolTable())
        if ((tool.mask & state) != 0)
            expected.insert(tool.id);
    EXPECT_EQ(enabledIds(states), expected);
}

// A matching mask is not enough: IDM_APPVERSION has mask 63, all six states, yet stays off because
// nothing registered here carries it out.
TEST_P(ToolStatesByWindowState, CommandsOfWindowsNotYetBuiltStayOff) {
    NoChildren windows;
    CommandRouter router(windows);
    // What the main window carries out itself.
    for (const QString& key :
         {Service::Open, Service::Save, Service::SaveAs, Service::Restore, Service::Recent, Service::Exit,
          Service::SimMenu, Service::ToolBar, Service::ToolBarCaptions, Service::Judge})
        router.registerService(key, [](int) {});
    ToolStates states;
    for (const ToolSpec& tool : ToolTable())
        states.setAvailable(tool.id, router.isAvailable(tool.id));
    states.SetToolState(GetParam());
    for (const QString& id :
         {u"IDM_VIEWDATAKAKUNIN"_s, u"IDM_VIEWKEKKA"_s, u"IDM_SETZEI"_s, u"IDM_SETRANK"_s, u"IDM_OPTION"_s,
          u"IDM_PASSWORD"_s, u"IDM_PAGESETTING"_s, u"IDM_UPDATE"_s, u"IDM_UPDATESETTING"_s,
          u"IDM_APPVERSION"_s, u"IDM_SIMULATION1"_s, u"IDM_SIMULATION11"_s, u"IDM_SIMULATIONREVERSE"_s,
          u"IDM_OMAKASE_X1"_s, u"IDM_OMAKASE_ALL"_s, u"IDM_HELPTOPIC"_s})
        EXPECT_FALSE(states.isEnabled(id)) << id.toStdString();
    // The menu titles and the main window's own commands keep their masks.
    EXPECT_EQ(states.isEnabled(u"IDM_FILEOPEN"_s), (GetParam() & 55) != 0);
    // The menu title follows its own mask of 2, although the simulation commands checked above are
    // off.
    EXPECT_EQ(states.isEnabled(u"IDM_SIMULATION"_s), GetParam() == ToolState::SimMenu);
}

// The six single bits that make up 63; the window is in one state at a time, so no sums are tried.
INSTANTIATE_TEST_SUITE_P(EveryState, ToolStatesByWindowState, testing::Values(1, 2, 4, 8, 16, 32));

// The tools switched off here have masks without bit 8, such as 55 = 63-8 for opening; those left
// on contain it, such as 56 for the preview.
TEST(ToolStates, ASimulationResultDisablesOpeningAndPrinting) {
    ToolStates states;
    states.SetToolState(ToolState::SimResult);
    for (const QString& off : {u"IDM_FILEOPEN"_s, u"IDM_FILERECENT1"_s, u"IDM_OPTION"_s, u"IDM_PRINT"_s})
        EXPECT_FALSE(states.isEnabled(off)) << off.toStdString();
    for (const QString& on : {u"IDM_PREVIEW"_s, u"IDM_VIEWKEKKA"_s, u"IDM_COPY"_s, u"IDM_EDIT"_s})
        EXPECT_TRUE(states.isEnabled(on)) << on.toStdString();
}

TEST(ToolStates, ASimulationInputDisablesTheToolMenuButNotSaving) {
    ToolStates states;
    states.SetToolState(ToolState::SimInput);
    EXPECT_FALSE(states.isEnabled(u"IDM_TOOL"_s));
    EXPECT_FALSE(states.isEnabled(u"IDM_PASSWORD"_s));
    EXPECT_TRUE(states.isEnabled(u"IDM_FILESAVE"_s));
    EXPECT_TRUE(states.isEnabled(u"IDM_FILESAVEAS"_s));
}

// IDM_FILEREOPEN has mask 0, so no state turns it on and only EnableTool can. Setting the same
// state again still drops the switch, and an unknown id is ignored.
TEST(ToolStates, EnableToolSwitchesOneToolUntilTheNextState) {
    ToolStates states;
    states.SetToolState(ToolState::SimMenu);
    states.EnableTool(u"IDM_FILEREOPEN"_s, true);
    states.EnableTool(u"IDM_NOSUCHTOOL"_s, true);
    EXPECT_TRUE(states.isEnabled(u"IDM_FILEREOPEN"_s));
    EXPECT_FALSE(states.isEnabled(u"IDM_NOSUCHTOOL"_s));
    states.SetToolState(ToolState::SimMenu);
    EXPECT_FALSE(states.isEnabled(u"IDM_FILEREOPEN"_s));
}

// The Edit menu's mask of 8 does not cover this state, so it is enabled through its entries.
// isSwitchedOn keeps reporting the menu's own switch, which stays off.
TEST(ToolStates, TheEditMenuOpensWhileTheDataReviewHasEntriesOn) {
    ToolStates states;
    states.SetToolState(ToolState::DataReview);
    EXPECT_FALSE(states.isEnabled(u"IDM_EDIT"_s));
    states.EnableTool(u"IDM_PASTE"_s, true);
    EXPECT_TRUE(states.isEnabled(u"IDM_EDIT"_s));
    EXPECT_FALSE(states.isSwitchedOn(u"IDM_EDIT"_s));
    // An entry that is on but has nothing to carry it out does not open the menu.
    states.setAvailable(u"IDM_PASTE"_s, false);
    // Paste is still switched on here; losing its availability alone closes the menu.
    EXPECT_FALSE(states.isEnabled(u"IDM_EDIT"_s));
}
