/*
 * Sends command ids through a CommandRouter and checks where each one ends: at a member of the
 * active child or of the edit target, at a registered service, or nowhere. The router sees its
 * windows through FakeWindows alone, where a test sets the active child and the open children
 * separately. The child classes offer different sets of command interfaces and record their calls,
 * so a test can tell a wrong target from a missing one. Service tests register lambdas that log
 * the index they get, then add guards, pre-steps and final steps around them. Message boxes go to
 * a recorder, which has to be in scope before a command can raise one.
 */
#include "frame/main/child_capabilities.h"
#include "frame/main/child_tools.h"
#include "frame/main/command_router.h"
#include "frame/main/tool_states.h"
#include "frame/main/tool_table.h"
#include "support/recording_message_service.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// A child window that records the members called on it.
class RecordingChild : public QObject,
                       public ClipboardCommands,
                       public RowCommands,
                       public PageCommands,
                       public PreviewCommand,
                       public DirectPrint,
                       public OptimumSelector {
public:
    // The kind is a dynamic property, so a plain QObject can carry one too; an empty string stands
    // for a child of no kind.
    explicit RecordingChild(const QString& kind) { setProperty(ChildKindProperty, kind); }
    void fncCut() override { calls << u"fncCut"_s; }
    void fncCopyDat() override { calls << u"fncCopyDat"_s; }
    void fncPaste() override { calls << u"fncPaste"_s; }
    void fncDelete() override { calls << u"fncDelete"_s; }
    void AddRow() override { calls << u"AddRow"_s; }
    void InsertRow() override { calls << u"InsertRow"_s; }
    void DeleteRow() override { calls << u"DeleteRow"_s; }
    void AddPage() override { calls << u"AddPage"_s; }
    void DeletePage() override { calls << u"DeletePage"_s; }
    // The argument is part of the recorded text, so the right member called with the wrong move
    // still fails: IDM_PAGENEXT has to leave "ChangePage(2)".
    void ChangePage(int move) override { calls << QStringLiteral("ChangePage(%1)").arg(move); }
    void print() override { calls << u"print"_s; }
    void preview() override { calls << u"preview"_s; }
    // Recorded before the answer is given, so a call that applies nothing is counted as well.
    bool Sel_Optimum() override {
        calls << u"Sel_Optimum"_s;
        return applies;
    }
    QStringList calls;
    bool applies = false;
};

// A child with the clipboard only.
class CopyOnlyChild : public QObject, public ClipboardCommands {
public:
    // Only copying is overridden; the other clipboard members keep the interface's own bodies, so
    // a paste sent here leaves the counter alone.
    void fncCopyDat() override { ++copies; }
    int copies = 0;
};

// The active child and the open list are independent: a child may be active without being listed,
// or listed without being active. The pointers are not owned, so the children must outlive their
// use through this object.
class FakeWindows : public ChildWindows {
public:
    QObject* activeChild() const override { return active; }
    // Gives the first match in list order, or null when no open child has the kind.
    QObject* childOfKind(const QString& kind) const override {
        for (QObject* child : open)
            if (KindOf(child) == kind)
                return child;
        return nullptr;
    }
    // Takes the child off the open list, so a later childOfKind no longer finds it, and notes it
    // in closed. It does not delete the child, which in these tests lives on the stack.
    void closeChild(QObject* child) override {
        open.removeAll(child);
        closed << child;
    }
    QObject* active = nullptr;
    QList<QObject*> open;
    QList<QObject*> closed;
};

struct ChildRoute {
    QString id;
    QString call;
};

} // namespace

TEST(CommandRouter, EditAndPageCommandsReachTheMembersOfTheActiveChild) {
    // Pairs such as IDM_CUT and IDM_PCUT share one member, while the four page commands share
    // ChangePage and differ in its argument, 0 to 3.
    const ChildRoute routes[] = {
        {u"IDM_CUT"_s, u"fncCut"_s},
        {u"IDM_PCUT"_s, u"fncCut"_s},
        {u"IDM_COPY"_s, u"fncCopyDat"_s},
        {u"IDM_PCOPY"_s, u"fncCopyDat"_s},
        {u"IDM_PASTE"_s, u"fncPaste"_s},
        {u"IDM_PPASTE"_s, u"fncPaste"_s},
        {u"IDM_DELETE"_s, u"fncDelete"_s},
        {u"IDM_PDELETE"_s, u"fncDelete"_s},
        {u"IDM_ADDROW"_s, u"AddRow"_s},
        {u"IDM_INSROW"_s, u"InsertRow"_s},
        {u"IDM_DELROW"_s, u"DeleteRow"_s},
        {u"IDM_ADDPAGE"_s, u"AddPage"_s},
        {u"IDM_DELPAGE"_s, u"DeletePage"_s},
        {u"IDM_PAGETOP"_s, u"ChangePage(0)"_s},
        {u"IDM_PAGEBACK"_s, u"ChangePage(1)"_s},
        {u"IDM_PAGENEXT"_s, u"ChangePage(2)"_s},
        {u"IDM_PAGELAST"_s, u"ChangePage(3)"_s},
        {u"IDM_PRINT"_s, u"print"_s},
        {u"IDM_PREVIEW"_s, u"preview"_s},
    };
    // Windows, child and router are new for each route, so calls holds what this one command did;
    // comparing it with a one-element list also catches a second member being called.
    for (const ChildRoute& route : routes) {
        FakeWindows windows;
        // The result notice: the one window that prints directly.
        RecordingChild child(ChildKind::ResultNotice);
        windows.active = &child;
        CommandRouter router(windows);
        // Asked before the dispatch and against the same child, so a query that called a member
        // itself would show up as an extra entry in calls.
        EXPECT_TRUE(router.isAvailable(route.id)) << route.id.toStdString();
        router.dispatch(route.id);
        EXPECT_EQ(child.calls, QStringList{route.call}) << route.id.toStdString();
    }
}

// The direct print acts only where its tool is on by the window's state: the result notice.  Every
// other window, a simulation result and the full-automatic result included, prints through its
// preview, which each of them reaches.
TEST(CommandRouter, TheDirectPrintActsOnlyOnTheResultNotice) {
    struct Case {
        QString kind;
        int ownState; // 0: the kind's
        bool prints;
    };
    // The state decides, not the kind by itself: the last row is a SimResult that announces the
    // ResultNotice state, and it prints, while the SimResult without a state of its own does not.
    const Case cases[] = {
        {ChildKind::ResultNotice, 0, true},
        {ChildKind::SimResult, 0, false},
        {ChildKind::AutoResult, 0, false},
        {ChildKind::DataReview, 0, false},
        {ChildKind::Menu, 0, false},
        {QString(), ToolState::SimInput, false},
        {ChildKind::SimResult, ToolState::ResultNotice, true},
    };
    for (const Case& c : cases) {
        FakeWindows windows;
        RecordingChild child(c.kind);
        // With 0 the property is left unset rather than set to 0, so the router has to derive the
        // state from the kind.
        if (c.ownState != 0)
            child.setProperty(ChildToolStateProperty, c.ownState);
        windows.active = &child;
        CommandRouter router(windows);
        router.dispatch(u"IDM_PRINT"_s);
        // The preview is sent in every case to show that the router still reaches the child. For a
        // DataReview child calls is then just "preview", so the print was held back and the child
        // was not simply out of reach.
        router.dispatch(u"IDM_PREVIEW"_s);
        const QStringList expected =
            c.prints ? QStringList{u"print"_s, u"preview"_s} : QStringList{u"preview"_s};
        EXPECT_EQ(child.calls, expected) << c.kind.toStdString() << " " << c.ownState;
    }
}

namespace {

// The print groups a child offers: none, the preview alone (saying it can print), or the direct
// print and the preview, saying nothing about printing now, or that it can, or that it cannot.
enum class PrintOffer { Nothing, Preview, Direct, DirectWhileItCan, DirectButNotNow };

// Answers that it can print but has no print() to call, which shows that canPrint() alone must not
// switch the direct print on.
class PreviewingChild : public QObject, public PreviewCommand, public PrintAvailability {
public:
    void preview() override {}
    bool canPrint() const override { return true; }
};

// Gives no answer about availability. As a result notice it is still expected to print, so a
// missing PrintAvailability counts as being able to.
class DirectChild : public QObject, public PreviewCommand, public DirectPrint {
public:
    void preview() override {}
    void print() override { ++prints; }
    int prints = 0;
};

// Derives from DirectChild so that the test's cast to DirectChild finds the prints counter here as
// well.
class AnsweringDirectChild : public DirectChild, public PrintAvailability {
public:
    explicit AnsweringDirectChild(bool can) : m_can(can) {}
    bool canPrint() const override { return m_can; }

private:
    bool m_can;
};

// Hands the child over as a plain QObject, so the code under test has to find the interfaces at
// run time. The caller owns it, and QObject's virtual destructor makes deleting it through the
// base correct.
std::unique_ptr<QObject> ChildOffering(PrintOffer offer) {
    switch (offer) {
    case PrintOffer::Nothing:
        return std::make_unique<QObject>();
    case PrintOffer::Preview:
        return std::make_unique<PreviewingChild>();
    case PrintOffer::Direct:
        return std::make_unique<DirectChild>();
    case PrintOffer::DirectWhileItCan:
        return std::make_unique<AnsweringDirectChild>(true);
    case PrintOffer::DirectButNotNow:
        return std::make_unique<AnsweringDirectChild>(false);
    }
    // Every enumerator returns above; this is reached only by a value outside the enumeration.
    return nullptr;
}

} // namespace

// Whether a child prints at once is decided once: the print command is on in the menu and the tool
// bar exactly where the router prints the child, for every kind of child, whatever state the tools
// were in before it became active.
TEST(CommandRouter, TheMenuAndTheRouterAgreeWhichChildPrintsDirectly) {
    struct Case {
        const char* name;
        QString kind;
        int ownState; // 0: the kind's
        PrintOffer offer;
        bool prints;
    };
    // A row prints only when the state is the notice's, the child has a direct print and it does
    // not answer that it cannot print now. The rows break these conditions in turn:
    // DirectButNotNow fails on the answer, Preview on the missing member, AutoResult on the state.
    const Case cases[] = {
        {"result notice", ChildKind::ResultNotice, 0, PrintOffer::Direct, true},
        {"result notice that can print", ChildKind::ResultNotice, 0, PrintOffer::DirectWhileItCan, true},
        {"result notice that cannot print now", ChildKind::ResultNotice, 0, PrintOffer::DirectButNotNow,
         false},
        {"notice kind with a preview only", ChildKind::ResultNotice, 0, PrintOffer::Preview, false},
        {"notice kind without print groups", ChildKind::ResultNotice, 0, PrintOffer::Nothing, false},
        {"simulation result", ChildKind::SimResult, 0, PrintOffer::Preview, false},
        {"simulation result with a direct print", ChildKind::SimResult, 0, PrintOffer::DirectWhileItCan,
         false},
        {"full-automatic result", ChildKind::AutoResult, 0, PrintOffer::DirectWhileItCan, false},
        {"data review", ChildKind::DataReview, 0, PrintOffer::Direct, false},
        {"simulation menu", ChildKind::Menu, 0, PrintOffer::Direct, false},
        {"input window", QString(), ToolState::SimInput, PrintOffer::Direct, false},
        {"a result announcing the notice's state", ChildKind::SimResult, ToolState::ResultNotice,
         PrintOffer::Direct, true},
        {"a child of no kind and no state", QString(), 0, PrintOffer::Direct, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QObject> child = ChildOffering(c.offer);
        // Set even when the kind is empty, so those children carry an empty string instead of
        // lacking the property.
        child->setProperty(ChildKindProperty, c.kind);
        if (c.ownState != 0)
            child->setProperty(ChildToolStateProperty, c.ownState);

        // The greying, as the main window applies the child's view over the tools of the result
        // notice in front before it (a state of 0 leaves that state as it is).
        ToolStates states;
        states.SetToolState(ToolState::ResultNotice);
        const ChildToolView view = ToolViewOf(child.get());
        if (view.state != 0)
            states.SetToolState(view.state);
        // Applied after the state because they adjust single tools on top of it. When view.state
        // is 0 the tools stay as the notice left them, and only these switches can still change
        // IDM_PRINT.
        for (const auto& [id, on] : view.switches)
            states.EnableTool(id, on);
        const bool shown = states.isEnabled(u"IDM_PRINT"_s);

        // The dispatch of the same command.
        FakeWindows windows;
        windows.active = child.get();
        CommandRouter router(windows);
        router.dispatch(u"IDM_PRINT"_s);
        // The cast is null for the Nothing and Preview offers, which have no counter; they count
        // as not printed.
        const auto* direct = dynamic_cast<const DirectChild*>(child.get());
        const bool printed = direct != nullptr && direct->prints > 0;

        EXPECT_EQ(shown, printed) << "the menu and the router disagree";
        // Agreement alone would also hold if the menu and the router were wrong together, so the
        // outcome and PrintsDirectly are each held against the table too.
        EXPECT_EQ(printed, c.prints);
        EXPECT_EQ(PrintsDirectly(child.get()), c.prints);
    }
}

TEST(CommandRouter, TheRankEditorTakesClipboardAndRowCommandsButNotPages) {
    FakeWindows windows;
    RecordingChild child(ChildKind::DataReview);
    // The editor is a RecordingChild and so has ChangePage as well. That the page command goes to
    // the active child is therefore the router's choice and not a fallback for a missing member.
    RecordingChild editor(QString{});
    windows.active = &child;
    CommandRouter router(windows);
    router.setEditTarget(&editor);
    for (const QString& id : {u"IDM_PCOPY"_s, u"IDM_ADDROW"_s, u"IDM_PAGENEXT"_s})
        router.dispatch(id);
    EXPECT_EQ(editor.calls, (QStringList{u"fncCopyDat"_s, u"AddRow"_s}));
    EXPECT_EQ(child.calls, QStringList{u"ChangePage(2)"_s});
    // Clearing the target sends clipboard commands back to the active child, although the editor
    // object still exists.
    router.setEditTarget(nullptr);
    router.dispatch(u"IDM_PCOPY"_s);
    EXPECT_EQ(child.calls.last(), QStringLiteral("fncCopyDat"));
}

TEST(CommandRouter, AChildWithoutTheMemberIgnoresTheCommand) {
    FakeWindows windows;
    CopyOnlyChild child;
    windows.active = &child;
    CommandRouter router(windows);
    // The copy comes last on purpose: a count of 1 shows that the four ignored commands before it
    // neither copied anything nor kept the router from serving the next one.
    for (const QString& id :
         {u"IDM_PASTE"_s, u"IDM_INSROW"_s, u"IDM_PAGENEXT"_s, u"IDM_PRINT"_s, u"IDM_COPY"_s})
        router.dispatch(id);
    EXPECT_EQ(child.copies, 1);
    windows.active = nullptr;
    router.dispatch(u"IDM_COPY"_s); // no child at all: nothing happens
    EXPECT_EQ(child.copies, 1);
}

TEST(CommandRouter, ServiceCommandsWaitForTheirWindowAndPassTheirArgument) {
    FakeWindows windows;
    CommandRouter router(windows);
    int changes = 0;
    // Counts the signal so that the three registrations below must announce themselves three
    // times; that is how a listener learns to ask isAvailable again.
    QObject::connect(&router, &CommandRouter::availabilityChanged, [&] { ++changes; });
    EXPECT_FALSE(router.isAvailable(u"IDM_SIMULATION5"_s));
    EXPECT_TRUE(router.isAvailable(u"IDM_FILE"_s)); // a menu title is no command
    router.dispatch(u"IDM_SIMULATION5"_s);          // nothing registered: nothing happens

    QList<int> started;
    // The offsets keep the services apart in one list: simulations log the bare index, Omakase
    // adds 100 and Recent adds 200.
    router.registerService(Service::Simulation(4), [&](int index) { started << index; });
    router.registerService(Service::Omakase, [&](int index) { started << 100 + index; });
    router.registerService(Service::Recent, [&](int index) { started << 200 + index; });
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(router.isAvailable(u"IDM_SIMULATION5"_s));
    // Each simulation is a service of its own, so registering index 4 enables IDM_SIMULATION5 and
    // not its neighbour.
    EXPECT_FALSE(router.isAvailable(u"IDM_SIMULATION6"_s));
    for (const QString& id : {u"IDM_SIMULATION5"_s, u"IDM_OMAKASE_X1"_s, u"IDM_OMAKASE_X12"_s,
                              u"IDM_OMAKASE_ALL"_s, u"IDM_FILERECENT3"_s, u"IDM_FILE"_s})
        router.dispatch(id);
    // Ids count from 1 and indexes from 0: IDM_SIMULATION5 gives 4, X1 gives 100 + 0, X12 gives
    // 100 + 11, ALL takes the next index and gives 100 + 12, and IDM_FILERECENT3 gives 200 + 2.
    // The title IDM_FILE adds nothing.
    EXPECT_EQ(started, (QList<int>{4, 100, 111, 112, 202}));

    router.unregisterService(Service::Simulation(4));
    EXPECT_FALSE(router.isAvailable(u"IDM_SIMULATION5"_s));
}

TEST(CommandRouter, GuardsNameTheWindowInTheWayAndStopTheCommand) {
    struct Case {
        QString id;
        QString service;
        QString openKind;
        bool refused;
    };
    const QString simResult = QStringLiteral("現在表示しているシミュレーション結果を閉じて下さい。");
    const QString review = QStringLiteral("データの確認・訂正ウィンドウを閉じて下さい。");
    // Refusal depends on the pair of command and open window: an open Kakunin stops IDM_SETZEI but
    // neither IDM_SETRANK nor IDM_VIEWDATAKAKUNIN, and the latter is stopped by SimKekka instead.
    const Case cases[] = {
        {u"IDM_VIEWDATAKAKUNIN"_s, Service::DataReview, u"SimKekka"_s, true},
        {u"IDM_VIEWDATAKAKUNIN"_s, Service::DataReview, u"Kakunin"_s, false},
        {u"IDM_SETZEI"_s, Service::Tax, u"Kakunin"_s, true},
        {u"IDM_OPTION"_s, Service::Options, u"SimKekka"_s, true},
        {u"IDM_SETRANK"_s, Service::Rank, u"Kakunin"_s, false},
        {u"IDM_SIMULATION1"_s, Service::Simulation(0), u"Kakunin"_s, true},
        {u"IDM_OMAKASE_ALL"_s, Service::Omakase, u"SimKekka"_s, true},
        {u"IDM_SIMULATIONREVERSE"_s, Service::Reverse, u"Menu"_s, false},
    };
    for (const Case& c : cases) {
        // One recorder per case keeps the count at 0 or 1 instead of a running total. It is
        // declared before the scope that points at it, so it is destroyed after that scope.
        RecordingMessageService recorder;
        ScopedMessageService scope(&recorder);
        FakeWindows windows;
        RecordingChild open{c.openKind};
        // The child is open but never active, so the guard has to find it by its kind.
        windows.open << &open;
        CommandRouter router(windows);
        int runs = 0;
        router.registerService(c.service, [&](int) { ++runs; });
        router.dispatch(c.id);
        EXPECT_EQ(runs, c.refused ? 0 : 1) << c.id.toStdString() << " " << c.openKind.toStdString();
        // An ASSERT, because recorder.last() below needs a message to exist.
        ASSERT_EQ(recorder.count(), c.refused ? 1u : 0u) << c.id.toStdString();
        if (c.refused) {
            EXPECT_EQ(recorder.last().text, c.openKind == u"SimKekka"_s ? simResult : review);
            EXPECT_EQ(recorder.last().icon, MessageIcon::Warning);
        }
    }
}

// A caller without a window (an automation client) learns what became of a command: "" only when
// its service ran through; else the guard's message, the service's own reason, or that it was
// stopped, failed or is not there.
TEST(CommandRouter, RunSaysWhetherTheCommandRanAndWhyNot) {
    RecordingMessageService recorder;
    ScopedMessageService scope(&recorder);
    FakeWindows windows;
    CommandRouter router(windows);
    EXPECT_FALSE(router.run(u"IDM_OMAKASE_ALL"_s).isEmpty()) << "no service registered";
    QString reason;
    // A checked service reports by its return value: an empty string means it ran through, other
    // text is the reason that run() hands back. The lambda reads reason by reference, so the test
    // changes the outcome without registering again.
    router.registerCheckedService(Service::Omakase, [&reason](int) { return reason; });
    router.registerService(Service::Judge, [](int) { throw std::runtime_error("broken"); });
    router.registerService(Service::Tax, [](int) {});
    bool stepAllows = true;
    // Returning false stops the service before it starts, and run() must then answer with some
    // text even though the service itself has no reason to give.
    router.setPreStep(Service::Tax, [&stepAllows](int) { return stepAllows; });

    EXPECT_EQ(router.run(u"IDM_OMAKASE_X3"_s), QString());
    reason = u"画面が閉じられたため実行されませんでした。"_s;
    EXPECT_EQ(router.run(u"IDM_OMAKASE_X3"_s), reason);
    EXPECT_EQ(router.run(u"IDM_SETZEI"_s), QString());
    stepAllows = false;
    EXPECT_FALSE(router.run(u"IDM_SETZEI"_s).isEmpty()) << "stopped by its pre-step";
    // The exception must not leave run(); it has to come back as text.
    EXPECT_FALSE(router.run(u"IDM_JUDGE"_s).isEmpty()) << "failed";
    // Opened last, so no guard stands in the way of the runs above. The service would still return
    // its own reason here, so getting the guard's text instead shows that the guard answered
    // first.
    RecordingChild result(ChildKind::SimResult);
    windows.open << &result;
    EXPECT_EQ(router.run(u"IDM_OMAKASE_ALL"_s), u"現在表示しているシミュレーション結果を閉じて下さい。"_s);
}

TEST(CommandRouter, SelOptimumIsAskedOfTheResultWindowWhichClosesWhenNothingWasApplied) {
    FakeWindows windows;
    RecordingChild menu(ChildKind::Menu);
    RecordingChild result(ChildKind::SimResult);
    windows.active = &menu; // the active window is not the one asked
    windows.open << &menu << &result;
    CommandRouter router(windows);

    // Sel_Optimum's answer decides both the result and the window: true is passed on and the
    // window stays open, false is passed on and the window is closed.
    result.applies = true;
    EXPECT_TRUE(router.applyOptimumOfOpenResult());
    EXPECT_TRUE(windows.closed.isEmpty());
    result.applies = false;
    EXPECT_FALSE(router.applyOptimumOfOpenResult());
    EXPECT_EQ(windows.closed, QList<QObject*>{&result});
    // One entry for each of the two calls so far; the active menu, which has the same member, was
    // not asked.
    EXPECT_EQ(result.calls, (QStringList{u"Sel_Optimum"_s, u"Sel_Optimum"_s}));
    EXPECT_TRUE(menu.calls.isEmpty());
    EXPECT_FALSE(router.applyOptimumOfOpenResult()); // none open any more
}

TEST(CommandRouter, AFailureInACommandIsReportedAndGoesNoFurther) {
    RecordingMessageService recorder;
    ScopedMessageService scope(&recorder);
    FakeWindows windows;
    CommandRouter router(windows);
    router.registerService(Service::Judge, [](int) { throw std::runtime_error("broken"); });
    router.dispatch(u"IDM_JUDGE"_s);
    // The exception ends in one message carrying its text; were it to escape dispatch(), the test
    // would fail before this line.
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_TRUE(recorder.last().text.contains(QStringLiteral("broken")));
}

TEST(CommandRouter, APreStepRunsAfterTheGuardsAndCanStopTheCommand) {
    RecordingMessageService recorder;
    ScopedMessageService scope(&recorder);
    FakeWindows windows;
    CommandRouter router(windows);
    QStringList order;
    bool allow = false;
    router.registerService(Service::Omakase,
                           [&](int index) { order << QStringLiteral("run %1").arg(index); });
    // The step gets the same index as the service and reads allow by reference, so the test can
    // refuse the first command and let the second through.
    router.setPreStep(Service::Omakase, [&](int index) {
        order << QStringLiteral("step %1").arg(index);
        return allow;
    });
    router.dispatch(u"IDM_OMAKASE_X2"_s);
    allow = true;
    router.dispatch(u"IDM_OMAKASE_ALL"_s);
    // IDM_OMAKASE_X2 has index 1 and is refused, so "run 1" is missing; IDM_OMAKASE_ALL has index
    // 12 and passes, so its step comes directly before its run.
    EXPECT_EQ(order, (QStringList{u"step 1"_s, u"step 12"_s, u"run 12"_s}));

    // A guard that refuses comes first: the step does not run.
    RecordingChild result(ChildKind::SimResult);
    windows.open << &result;
    router.dispatch(u"IDM_OMAKASE_ALL"_s);
    EXPECT_EQ(order.size(), 3);
    // The total for the whole test is one message, the guard's; the refusal by the pre-step
    // earlier raised none.
    EXPECT_EQ(recorder.count(), 1u);
}

// The final step is the command's clean-up: it comes after the service however the command ended,
// also when the service runs without the command's guards.
TEST(CommandRouter, TheFinalStepRunsAfterEveryEndOfTheCommand) {
    RecordingMessageService recorder;
    ScopedMessageService scope(&recorder);
    FakeWindows windows;
    CommandRouter router(windows);
    QStringList order;
    bool allow = true;
    bool fail = false;
    const QString key = Service::Simulation(1);
    router.registerService(key, [&](int index) {
        // Logged before the throw, so a failing service still leaves "run 1" in the expected
        // order.
        order << QStringLiteral("run %1").arg(index);
        if (fail)
            throw std::runtime_error("broken");
    });
    // This step logs nothing, so a command it stops leaves "final 1" alone.
    router.setPreStep(key, [&](int) { return allow; });
    router.setFinalStep(key, [&](int index) { order << QStringLiteral("final %1").arg(index); });

    struct Case {
        const char* what;
        bool allow;
        bool fail;
        bool resultOpen;
        QStringList expected;
    };
    // Lives outside the loop because windows.open keeps a bare pointer to it between rounds.
    RecordingChild result(ChildKind::SimResult);
    for (const Case& c : {Case{"run", true, false, false, {u"run 1"_s, u"final 1"_s}},
                          Case{"stopped by its pre-step", false, false, false, {u"final 1"_s}},
                          Case{"refused by a guard", true, false, true, {u"final 1"_s}},
                          Case{"failed", true, true, false, {u"run 1"_s, u"final 1"_s}}}) {
        order.clear();
        allow = c.allow;
        fail = c.fail;
        // Emptied each round; otherwise the window opened for the guard case would also refuse the
        // case after it.
        windows.open.clear();
        if (c.resultOpen)
            windows.open << &result;
        router.dispatch(u"IDM_SIMULATION2"_s);
        EXPECT_EQ(order, c.expected) << c.what;
    }

    // Run directly (より詳しく of the full-automatic result): after the service as well.
    order.clear();
    // The last case left fail set, and the direct run is meant to go through.
    fail = false;
    router.runService(key, 1);
    EXPECT_EQ(order, (QStringList{u"run 1"_s, u"final 1"_s}));
    // Another command's service has no final step of this one.
    order.clear();
    router.registerService(Service::Judge, [&](int) { order << u"judge"_s; });
    router.dispatch(u"IDM_JUDGE"_s);
    EXPECT_EQ(order, QStringList{u"judge"_s});
}

// A name that is neither a command nor a title is a caller's fault: it reaches no child and no
// service, and the log says which name it was; a menu title stays silent.
TEST(CommandRouter, AnUnknownCommandIsRefusedWithAWarning) {
    // Static because a message handler is a plain function pointer: its lambda cannot capture, so
    // it can reach only a variable with static storage. It is cleared next because it outlives a
    // single run of the test within the process.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg)
                warnings << text;
        });
    FakeWindows windows;
    RecordingChild child(u"Kakunin"_s);
    windows.active = &child;
    // The child is both active and open, so a misrouted name would have a target to hit whichever
    // way the router looked it up.
    windows.open = {&child};
    CommandRouter router(windows);
    int runs = 0;
    router.registerService(Service::Save, [&](int) { ++runs; });
    // A made-up name, one in the wrong case, one without the prefix and an empty one: each must
    // give one warning.
    for (const QString& id : {u"IDM_NOSUCHCOMMAND"_s, u"IDM_copy"_s, u"save"_s, QString()})
        router.dispatch(id);
    router.dispatch(u"IDM_EDIT"_s); // a menu title
    // Restored before the checks, because a failing ASSERT returns at once and would leave the
    // handler installed for later tests.
    qInstallMessageHandler(before);
    EXPECT_TRUE(child.calls.isEmpty());
    EXPECT_EQ(runs, 0);
    // Four names, four warnings, so the title IDM_EDIT added none. The size is asserted before the
    // list is indexed in dispatch order.
    ASSERT_EQ(warnings.size(), 4);
    EXPECT_TRUE(warnings[0].contains(u"\"IDM_NOSUCHCOMMAND\""_s));
    EXPECT_TRUE(warnings[2].contains(u"\"save\""_s));
}
