/*
 * Checks how ToolViewOf turns a child window into a tool state, a list of tool switches and the
 * texts of two status panels. Small QObject children answer through the capability interfaces they
 * implement, and carry their kind and own state as properties. A capability that a child lacks
 * mostly adds no switch, which leaves that tool to the state; the direct print and IDM_APPLY are
 * switched off even for a plain child. One test carries the view on into ToolStates, state first
 * and switches after, to see what finally is enabled.
 */
#include "frame/main/child_tools.h"

#include "frame/main/child_capabilities.h"
#include "frame/main/tool_states.h"
#include "frame/main/tool_table.h"

#include <QHash>
#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// A child that answers every question the way the case says.
class AnsweringChild : public QObject,
                       public PrintAvailability,
                       public StatusTexts,
                       public PageStatus,
                       public EditState,
                       public SimulationOffer,
                       public RestoreOffer {
public:
    // The answers are read from the public fields at each call, so a test can change a field and
    // ask for a new view of the same child.
    bool canPrint() const override { return print; }
    std::array<QString, 2> statusTexts() const override { return texts; }
    int shownPage() const override { return page; }
    int pageCount() const override { return pages; }
    EditAbilities editAbilities() const override { return edit; }
    bool offersSimulations() const override { return simulations; }
    bool offersRestore() const override { return restore; }

    // By default the child has every interface but offers nothing, which is not the same as a
    // child without the interfaces.
    bool print = false;
    std::array<QString, 2> texts;
    int page = 0;
    int pages = 0;
    EditAbilities edit;
    bool simulations = false;
    bool restore = false;
};

// One capability at a time, on a child that offers only that one.
class PagedChild : public QObject, public PageStatus {
public:
    PagedChild(int page, int count) : m_page(page), m_count(count) {}
    int shownPage() const override { return m_page; }
    int pageCount() const override { return m_count; }

private:
    int m_page;
    int m_count;
};

// Answering false differs from not having the interface: it switches IDM_PREVIEW off, where a
// child without it leaves the preview unmentioned.
class PrintingChild : public QObject, public PrintAvailability {
public:
    explicit PrintingChild(bool can) : m_can(can) {}
    bool canPrint() const override { return m_can; }

private:
    bool m_can;
};

// Here answering false adds no switch at all, just as if the interface were absent.
class RestoringChild : public QObject, public RestoreOffer {
public:
    explicit RestoringChild(bool offers) : m_offers(offers) {}
    bool offersRestore() const override { return m_offers; }

private:
    bool m_offers;
};

// Collects the switches for lookup by id and fails the test on an id that FindTool does not know.
// The order is lost, and of two switches for one id the later stays, as it would when they are
// applied in turn.
QHash<QString, bool> switchesOf(const ChildToolView& view) {
    QHash<QString, bool> map;
    for (const auto& [id, on] : view.switches) {
        EXPECT_NE(FindTool(id), nullptr) << id.toStdString() << " is no tool";
        map.insert(id, on);
    }
    return map;
}

TEST(ChildTools, TheStateFollowsTheChildsOwnStateElseItsKind) {
    struct Case {
        const char* name;
        QString kind;
        // nullopt leaves the property unset, which is a separate case from an own state of 0.
        std::optional<int> own;
        int state;
    };
    const Case cases[] = {
        {"menu", ChildKind::Menu, std::nullopt, ToolState::SimMenu},
        {"review", ChildKind::DataReview, std::nullopt, ToolState::DataReview},
        {"notice", ChildKind::ResultNotice, std::nullopt, ToolState::ResultNotice},
        {"simulation result", ChildKind::SimResult, std::nullopt, ToolState::SimResult},
        {"full-automatic result", ChildKind::AutoResult, std::nullopt, ToolState::SimResult},
        {"input window, its own state", QString(), ToolState::SimInput, ToolState::SimInput},
        {"own state 0 falls back to the kind", ChildKind::DataReview, 0, ToolState::DataReview},
        {"no kind, no state", QString(), std::nullopt, 0},
    };
    for (const Case& c : cases) {
        QObject child;
        child.setProperty(ChildKindProperty, c.kind);
        if (c.own)
            child.setProperty(ChildToolStateProperty, *c.own);
        const ChildToolView view = ToolViewOf(&child);
        EXPECT_EQ(view.state, c.state) << c.name;
        // This compares a list, so the order of the two switches counts as well as their values.
        EXPECT_EQ(view.switches,
                  (QList<QPair<QString, bool>>{{u"IDM_PRINT"_s, false}, {u"IDM_APPLY"_s, false}}))
            << c.name
            << ": a child without capabilities has no direct print, applies no case and switches "
               "nothing else";
        EXPECT_FALSE(view.texts[0] || view.texts[1]) << c.name << ": nor writes a text";
    }
    // With no child at all the state is 0, and the null pointer is accepted.
    EXPECT_EQ(ToolViewOf(nullptr).state, 0);
}

TEST(ChildTools, ThePageDisplayAndThePageTools) {
    struct Case {
        int page, count;
        QString text;
        // back stands for both IDM_PAGETOP and IDM_PAGEBACK, forward for both IDM_PAGENEXT and
        // IDM_PAGELAST.
        bool back, forward;
    };
    // Going back needs a page after the first and going forward a page before the last, so page 3
    // of 5 has both. Page 0 or a count of 0 turns all four tools off, though 0 is less than 5.
    const Case cases[] = {
        {1, 1, u"1ページ/1ページ"_s, false, false},
        {1, 5, u"1ページ/5ページ"_s, false, true},
        {3, 5, u"3ページ/5ページ"_s, true, true},
        {5, 5, u"5ページ/5ページ"_s, true, false},
        {0, 5, QString(), false, false}, // a closing window shows no page
        {1, 0, QString(), false, false},
    };
    for (const Case& c : cases) {
        PagedChild child(c.page, c.count);
        const ChildToolView view = ToolViewOf(&child);
        const std::string name = std::to_string(c.page) + "/" + std::to_string(c.count);
        // The text must be present even when it is empty: an empty text clears the panel, while a
        // missing one leaves the panel as it is.
        ASSERT_TRUE(view.texts[0].has_value()) << name;
        EXPECT_EQ(*view.texts[0], c.text) << name;
        EXPECT_FALSE(view.texts[1].has_value()) << name << ": panel 2 is left as it is";
        const QHash<QString, bool> s = switchesOf(view);
        EXPECT_EQ(s.size(), 6) << name << ": the four page tools, the direct print and 適用";
        // The default of true makes a missing switch fail here, so the tool has to be switched off
        // explicitly.
        EXPECT_FALSE(s.value(u"IDM_PRINT"_s, true)) << name << ": a paged child has no direct print";
        EXPECT_EQ(s.value(u"IDM_PAGETOP"_s), c.back) << name;
        EXPECT_EQ(s.value(u"IDM_PAGEBACK"_s), c.back) << name;
        EXPECT_EQ(s.value(u"IDM_PAGENEXT"_s), c.forward) << name;
        EXPECT_EQ(s.value(u"IDM_PAGELAST"_s), c.forward) << name;
        // The page switches come first in the child's view, in the same order as PageStatusView
        // gives them.
        EXPECT_EQ(PageStatusView(c.page, c.count).switches, view.switches.first(4)) << name;
    }
}

TEST(ChildTools, PrintAndRestoreOffers) {
    // A window that can print has its preview; the direct print is the result notice's alone.  One
    // that cannot has neither.
    PrintingChild can(true);
    // Whole maps are compared, so an unexpected extra switch fails too.
    EXPECT_EQ(
        switchesOf(ToolViewOf(&can)),
        (QHash<QString, bool>{{u"IDM_PREVIEW"_s, true}, {u"IDM_PRINT"_s, false}, {u"IDM_APPLY"_s, false}}));
    PrintingChild cannot(false);
    EXPECT_EQ(
        switchesOf(ToolViewOf(&cannot)),
        (QHash<QString, bool>{{u"IDM_PREVIEW"_s, false}, {u"IDM_PRINT"_s, false}, {u"IDM_APPLY"_s, false}}));
    // The restore is offered or left to the state: an offer never takes it away.
    RestoringChild offering(true);
    EXPECT_EQ(switchesOf(ToolViewOf(&offering)),
              (QHash<QString, bool>{
                  {u"IDM_FILEREOPEN"_s, true}, {u"IDM_PRINT"_s, false}, {u"IDM_APPLY"_s, false}}));
    RestoringChild quiet(false);
    EXPECT_EQ(switchesOf(ToolViewOf(&quiet)),
              (QHash<QString, bool>{{u"IDM_PRINT"_s, false}, {u"IDM_APPLY"_s, false}}));
}

// A window with the direct print that says nothing about printing now (the result notice).
class DirectPrintingChild : public QObject, public DirectPrint {
public:
    // Nothing is printed in these tests; having the interface is what keeps the direct print from
    // being switched off.
    void print() override {}
};

// What the menu and the tool bar end up with: with a simulation result or the full-automatic result
// active (state 8) the print is off and the preview on while the window can print; the result
// notice prints and previews.
TEST(ChildTools, ThePrintIsOffWhereTheResultsPrintThroughThePreview) {
    struct Case {
        const char* name;
        QString kind;
        std::optional<bool> canPrint; // nullopt: the window says nothing about printing
        bool print, preview;
    };
    const Case cases[] = {
        {"simulation result", ChildKind::SimResult, true, false, true},
        {"simulation result without a report", ChildKind::SimResult, false, false, false},
        {"full-automatic result", ChildKind::AutoResult, true, false, true},
        {"result notice", ChildKind::ResultNotice, std::nullopt, true, true},
        {"data review", ChildKind::DataReview, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        // The fallback value is not used: without an answer about printing, one of the other two
        // objects is chosen below.
        PrintingChild printing(c.canPrint.value_or(false));
        DirectPrintingChild notice;
        QObject plain;
        // The casts give the branches one common type. ToolViewOf still finds the capabilities,
        // because the reference is to the whole object.
        QObject& child = c.canPrint                          ? static_cast<QObject&>(printing)
                         : c.kind == ChildKind::ResultNotice ? static_cast<QObject&>(notice)
                                                             : plain;
        child.setProperty(ChildKindProperty, c.kind);
        const ChildToolView view = ToolViewOf(&child);
        ToolStates states;
        // The state is set before the switches, so that the child's answers override what the
        // state gives. The data review says nothing about the preview, so its preview is on by the
        // state alone.
        states.SetToolState(view.state);
        for (const auto& [id, on] : view.switches)
            states.EnableTool(id, on);
        EXPECT_EQ(states.isEnabled(u"IDM_PRINT"_s), c.print) << c.name;
        EXPECT_EQ(states.isEnabled(u"IDM_PREVIEW"_s), c.preview) << c.name;
    }
}

// The edit abilities reach the menu entries and the pop-up entries alike; the Edit title is on
// while any of them is.
TEST(ChildTools, EditAbilitiesSwitchTheMenuAndThePopUpEntries) {
    AnsweringChild child;
    // One ability with a pop-up twin and one without: cut must reach IDM_CUT and IDM_PCUT,
    // deletePage only IDM_DELPAGE.
    child.edit.cut = true;
    child.edit.deletePage = true;
    QHash<QString, bool> s = switchesOf(ToolViewOf(&child));
    const QHash<QString, bool> expected{
        {u"IDM_EDIT"_s, true},    {u"IDM_CUT"_s, true},     {u"IDM_PCUT"_s, true},
        {u"IDM_COPY"_s, false},   {u"IDM_PCOPY"_s, false},  {u"IDM_PASTE"_s, false},
        {u"IDM_PPASTE"_s, false}, {u"IDM_DELETE"_s, false}, {u"IDM_PDELETE"_s, false},
        {u"IDM_INSROW"_s, false}, {u"IDM_DELROW"_s, false}, {u"IDM_ADDPAGE"_s, false},
        {u"IDM_DELPAGE"_s, true}};
    // The default is the opposite of the expected value, so a missing switch fails. The child's
    // other capabilities add switches of their own, which is why the maps are not compared whole.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(s.value(it.key(), !it.value()), it.value()) << it.key().toStdString();
    // With no ability left the Edit title must be switched off explicitly, not just go
    // unmentioned.
    child.edit = {};
    s = switchesOf(ToolViewOf(&child));
    EXPECT_FALSE(s.value(u"IDM_EDIT"_s, true));
}

TEST(ChildTools, TheSimulationOfferSwitchesEverySimulationStart) {
    AnsweringChild child;
    // Both answers are tried on one child; as the default is !on, a start that is not mentioned
    // fails in either round.
    for (const bool on : {true, false}) {
        child.simulations = on;
        const QHash<QString, bool> s = switchesOf(ToolViewOf(&child));
        EXPECT_EQ(s.value(u"IDM_SIMULATION"_s, !on), on);
        EXPECT_EQ(s.value(u"IDM_SIMULATIONAUTO"_s, !on), on);
        for (int i = 1; i <= 11; ++i)
            EXPECT_EQ(s.value(u"IDM_SIMULATION%1"_s.arg(i), !on), on) << i;
        // The reverse simulation is not part of the offer, so it stays with the state whichever
        // way the child answers.
        EXPECT_FALSE(s.contains(u"IDM_SIMULATIONREVERSE"_s));
    }
}

// A child's own texts stand over its page display.
TEST(ChildTools, StatusTextsFillBothPanels) {
    AnsweringChild child;
    // Page 2 of 3 would give a page display in the first panel, so the child's own text has
    // something to stand over.
    child.page = 2;
    child.pages = 3;
    child.texts = {u"選択行の内容で結果通知書が表示されます。"_s, u"12/40件"_s};
    const ChildToolView view = ToolViewOf(&child);
    EXPECT_EQ(view.texts[0], std::optional<QString>(child.texts[0]));
    EXPECT_EQ(view.texts[1], std::optional<QString>(child.texts[1]));
    // Empty texts are still texts: both panels are cleared, and the page display does not come
    // back although the child is still on page 2 of 3.
    child.texts = {};
    const ChildToolView cleared = ToolViewOf(&child);
    EXPECT_EQ(cleared.texts[0], std::optional<QString>(QString()));
    EXPECT_EQ(cleared.texts[1], std::optional<QString>(QString()));
}

} // namespace
} // namespace nv
