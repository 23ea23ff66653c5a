/*
 * Turns a command id from the menu or tool bar into a call on a child window or on a registered
 * service. A table built once gives each id its route. CommandRouter::run looks the route up and
 * either hands it to callMember with the rank editor or active child as target, or takes it
 * through guards, pre-step, service and final step. Services, pre-steps and final steps share one
 * key, so a step applies to whichever handler is registered under that key at the time. Exceptions
 * thrown by child members, services and steps are caught here and passed to the error reporter.
 */
#include "frame/main/command_router.h"

#include "frame/main/child_capabilities.h"
#include "frame/main/child_tools.h"
#include "frame/main/tool_table.h"
#include "platform/error_reporter.h"
#include "platform/message_service.h"

#include <QVariant>

namespace nv {

// Gives "" for no child and also for a child that never set the property, since an invalid
// QVariant converts to an empty string.
QString KindOf(const QObject* child) {
    return child == nullptr ? QString() : child->property(ChildKindProperty).toString();
}

// The key is built from the index counted from 0: index 3 gives "simulation/3". The input window
// must register under exactly this text for its menu entry to become available.
QString Service::Simulation(int index) {
    return QStringLiteral("simulation/%1").arg(index);
}

namespace {

// Leaves toChild false, which is what sends run down the service path; member and editorFirst then
// go unread.
CommandRoute service(const char16_t* id, const QString& key, int argument = 0,
                     int guards = CommandGuard::None) {
    CommandRoute route;
    route.id = QString::fromUtf16(id);
    route.service = key;
    route.argument = argument;
    route.guards = guards;
    return route;
}

// Leaves guards at None, so a command for a child window is not held back by an open result or
// review window.
CommandRoute child(const char16_t* id, ChildMember member, bool editorFirst, int argument = 0) {
    CommandRoute route;
    route.id = QString::fromUtf16(id);
    route.toChild = true;
    route.member = member;
    route.editorFirst = editorFirst;
    route.argument = argument;
    return route;
}

std::vector<CommandRoute> buildRoutes() {
    using namespace CommandGuard;
    // The guards are bits: 1 | 2 gives 3, and refusalOf tests each bit on its own.
    const int both = SimResultOpen | DataReviewOpen;
    std::vector<CommandRoute> r = {
        service(u"IDM_FILEOPEN", Service::Open),
        service(u"IDM_FILESAVE", Service::Save),
        service(u"IDM_FILESAVEAS", Service::SaveAs),
        service(u"IDM_FILEREOPEN", Service::Restore),
        child(u"IDM_PRINT", ChildMember::Print, false),
        child(u"IDM_PREVIEW", ChildMember::Preview, false),
        service(u"IDM_PAGESETTING", Service::PageSetup),
        service(u"IDM_EXIT", Service::Exit),
        child(u"IDM_CUT", ChildMember::Cut, true),
        child(u"IDM_PCUT", ChildMember::Cut, true),
        child(u"IDM_COPY", ChildMember::Copy, true),
        child(u"IDM_PCOPY", ChildMember::Copy, true),
        child(u"IDM_PASTE", ChildMember::Paste, true),
        child(u"IDM_PPASTE", ChildMember::Paste, true),
        child(u"IDM_DELETE", ChildMember::Delete, true),
        child(u"IDM_PDELETE", ChildMember::Delete, true),
        child(u"IDM_ADDROW", ChildMember::AddRow, true),
        child(u"IDM_INSROW", ChildMember::InsertRow, true),
        child(u"IDM_DELROW", ChildMember::DeleteRow, true),
        child(u"IDM_ADDPAGE", ChildMember::AddPage, false),
        child(u"IDM_DELPAGE", ChildMember::DeletePage, false),
        child(u"IDM_APPLY", ChildMember::Apply, false),
        child(u"IDM_PAGETOP", ChildMember::ChangePage, false, 0),
        child(u"IDM_PAGEBACK", ChildMember::ChangePage, false, 1),
        child(u"IDM_PAGENEXT", ChildMember::ChangePage, false, 2),
        child(u"IDM_PAGELAST", ChildMember::ChangePage, false, 3),
        service(u"IDM_VIEWDATAKAKUNIN", Service::DataReview, 0, SimResultOpen),
        service(u"IDM_VIEWKEKKA", Service::ResultNotice),
        service(u"IDM_SIMMENU", Service::SimMenu),
        service(u"IDM_TOOLBAR", Service::ToolBar),
        service(u"IDM_TOOLBARSTRING", Service::ToolBarCaptions),
        service(u"IDM_SIMULATIONREVERSE", Service::Reverse, 0, both),
        service(u"IDM_OMAKASE_ALL", Service::Omakase, 12, both),
        service(u"IDM_SETZEI", Service::Tax, 0, both),
        service(u"IDM_SETRANK", Service::Rank, 0, SimResultOpen),
        service(u"IDM_OPTION", Service::Options, 0, both),
        service(u"IDM_JUDGE", Service::Judge),
        service(u"IDM_PASSWORD", Service::Password),
        service(u"IDM_UPDATE", Service::Update),
        service(u"IDM_UPDATESETTING", Service::UpdateSetting),
        service(u"IDM_HELPTOPIC", Service::Help, 0),
        service(u"IDM_QKMANUAL", Service::Help, 1),
        service(u"IDM_APPVERSION", Service::Version),
    };
    for (int i = 0; i < 4; ++i) {
        // The id is left empty here because it is made from the loop counter just below: i = 0
        // gives IDM_FILERECENT1 with argument 0. Ids count from 1, arguments from 0.
        CommandRoute recent = service(u"", Service::Recent, i);
        recent.id = QStringLiteral("IDM_FILERECENT%1").arg(i + 1);
        r.push_back(recent);
    }
    // Simulations 1 to 11 of the menu are the input windows 0 to 10.
    for (int i = 0; i < 11; ++i) {
        // Each simulation has a service key of its own, so its entry becomes available when its
        // own window registers: IDM_SIMULATION1 runs "simulation/0" with argument 0.
        CommandRoute simulation = service(u"", Service::Simulation(i), i, both);
        simulation.id = QStringLiteral("IDM_SIMULATION%1").arg(i + 1);
        r.push_back(simulation);
    }
    // These twelve share one service key and differ in the argument, 0 to 11. The value 12 is
    // taken by IDM_OMAKASE_ALL in the table above, so the loop must stay below it.
    for (int i = 0; i < 12; ++i) {
        CommandRoute omakase = service(u"", Service::Omakase, i, both);
        omakase.id = QStringLiteral("IDM_OMAKASE_X%1").arg(i + 1);
        r.push_back(omakase);
    }
    return r;
}

// Finds the command group by dynamic_cast from QObject to an interface class, so a child offers a
// command simply by inheriting that interface. A target without it gives a null pointer and the
// command does nothing. The target itself must not be null; run checks that first.
void callMember(QObject* target, const CommandRoute& route) {
    switch (route.member) {
    case ChildMember::Cut:
    case ChildMember::Copy:
    case ChildMember::Paste:
    case ChildMember::Delete:
        if (auto* clipboard = dynamic_cast<ClipboardCommands*>(target)) {
            if (route.member == ChildMember::Cut)
                clipboard->fncCut();
            else if (route.member == ChildMember::Copy)
                clipboard->fncCopyDat();
            else if (route.member == ChildMember::Paste)
                clipboard->fncPaste();
            else
                clipboard->fncDelete();
        }
        return;
    case ChildMember::AddRow:
    case ChildMember::InsertRow:
    case ChildMember::DeleteRow:
        if (auto* rows = dynamic_cast<RowCommands*>(target)) {
            if (route.member == ChildMember::AddRow)
                rows->AddRow();
            else if (route.member == ChildMember::InsertRow)
                rows->InsertRow();
            else
                rows->DeleteRow();
        }
        return;
    case ChildMember::AddPage:
    case ChildMember::DeletePage:
    case ChildMember::ChangePage:
        // ChangePage gets the number from the table: 0 for IDM_PAGETOP, 1 back, 2 next, 3 for
        // IDM_PAGELAST. AddPage and DeletePage ignore the argument.
        if (auto* pages = dynamic_cast<PageCommands*>(target)) {
            if (route.member == ChildMember::AddPage)
                pages->AddPage();
            else if (route.member == ChildMember::DeletePage)
                pages->DeletePage();
            else
                pages->ChangePage(route.argument);
        }
        return;
    case ChildMember::Print:
        // Printed at once exactly where the print command is on; everywhere else printing goes
        // through the preview.
        if (auto* printer = dynamic_cast<DirectPrint*>(target); printer != nullptr && PrintsDirectly(target))
            printer->print();
        return;
    case ChildMember::Preview:
        if (auto* previewing = dynamic_cast<PreviewCommand*>(target))
            previewing->preview();
        return;
    case ChildMember::Apply:
        // The result of Sel_Optimum is dropped here, so the window stays as the child leaves it;
        // applyOptimumOfOpenResult is the path that closes the window when nothing was applied.
        if (auto* selector = dynamic_cast<OptimumSelector*>(target))
            selector->Sel_Optimum();
        return;
    }
}

} // namespace

// Built on the first call and constant afterwards, so the pointers FindRoute gives into it stay
// valid until the program ends.
const std::vector<CommandRoute>& CommandRoutes() {
    static const std::vector<CommandRoute> routes = buildRoutes();
    return routes;
}

// Looks the id up in a hash of table positions, made on first use. Ids must be unique in the
// table: insert replaces an earlier entry, so of two rows with the same id the later one would be
// found.
const CommandRoute* FindRoute(const QString& id) {
    static const QHash<QString, std::size_t> index = [] {
        QHash<QString, std::size_t> map;
        for (std::size_t i = 0; i < CommandRoutes().size(); ++i)
            map.insert(CommandRoutes()[i].id, i);
        return map;
    }();
    const auto found = index.constFind(id);
    return found == index.constEnd() ? nullptr : &CommandRoutes()[*found];
}

// The child windows are kept by reference and must outlive the router.
CommandRouter::CommandRouter(ChildWindows& windows, QObject* parent) : QObject(parent), m_windows(windows) {}

// Wraps the handler so that it reports "", which run takes to mean that the command ran. A service
// that can decline must be registered through registerCheckedService to say so.
void CommandRouter::registerService(const QString& key, Handler handler) {
    registerCheckedService(key, [handler = std::move(handler)](int argument) {
        handler(argument);
        return QString();
    });
}

// A second registration under the same key replaces the first. The signal comes after the insert,
// so a slot called directly already sees the service as present.
void CommandRouter::registerCheckedService(const QString& key, CheckedHandler handler) {
    m_services.insert(key, std::move(handler));
    emit availabilityChanged();
}

// One pre-step per key, the latest one set. No signal is needed, as availability depends on the
// service alone.
void CommandRouter::setPreStep(const QString& key, std::function<bool(int)> step) {
    m_preSteps.insert(key, std::move(step));
}

void CommandRouter::setFinalStep(const QString& key, std::function<void(int)> step) {
    m_finalSteps.insert(key, std::move(step));
}

// The step's own failure is reported and goes no further, so the outcome that run has already
// settled still reaches its caller.
void CommandRouter::runFinalStep(const QString& key, int argument) {
    const auto step = m_finalSteps.constFind(key);
    if (step == m_finalSteps.constEnd())
        return;
    try {
        (*step)(argument);
    } catch (...) {
        ErrTrapCurrentException();
    }
}

// The pre-step and final step of the key stay in place and apply again to the next service
// registered under it. Withdrawing an unknown key sends no signal.
void CommandRouter::unregisterService(const QString& key) {
    if (m_services.remove(key) > 0)
        emit availabilityChanged();
}

// Guards are not looked at: a command that an open window would hold back still counts as
// available and is refused when it is run.
bool CommandRouter::isAvailable(const QString& id) const {
    const CommandRoute* route = FindRoute(id);
    if (route == nullptr)
        return true; // menu titles and pop-up titles are not commands
    return route->toChild || hasService(route->service);
}

QString CommandRouter::run(const QString& id) {
    const CommandRoute* route = FindRoute(id);
    if (route == nullptr) {
        // Menu and pop-up titles are tools without a command; any other name is a caller's fault,
        // refused where it can be found rather than lost.
        if (FindTool(id) == nullptr)
            qWarning("CommandRouter: unknown command \"%s\" refused", qUtf8Printable(id));
        return QStringLiteral("このコマンドはありません。");
    }
    if (route->toChild) {
        try {
            // m_editor is a QPointer and becomes null when the editor is destroyed, so these
            // commands then go back to the active child. While the editor is there it is the sole
            // target: a member it lacks is not passed on to the child.
            QObject* target = route->editorFirst && m_editor ? m_editor.data() : m_windows.activeChild();
            if (target != nullptr)
                callMember(target, *route);
        } catch (...) {
            ErrTrapCurrentException();
        }
        return {};
    }
    // Leaves before the final step, which belongs to commands with a registered service.
    if (!hasService(route->service))
        return QStringLiteral("このコマンドは現在使用できません。");
    QString outcome;
    try {
        // The guards come first, so a pre-step makes no preparations for a command that an open
        // window stops.
        outcome = showRefusal(route->guards);
        if (outcome.isEmpty()) {
            // A key without a pre-step goes straight to the service; one whose pre-step returns
            // false never reaches it.
            const auto step = m_preSteps.constFind(route->service);
            if (step != m_preSteps.constEnd() && !(*step)(route->argument))
                outcome = QStringLiteral("コマンドは実行されませんでした。");
            else
                outcome = m_services.value(route->service)(route->argument);
        }
    } catch (...) {
        ErrTrapCurrentException();
        outcome = QStringLiteral("エラーが発生したため、コマンドは実行されませんでした。");
    }
    // Stands after the try block so that the clean-up also follows a refusal, a stopped pre-step
    // or an exception.
    runFinalStep(route->service, route->argument);
    return outcome;
}

// Skips the pre-step as well as the guards, so the caller must have done any preparation itself.
// The service's reason for not running is dropped.
void CommandRouter::runService(const QString& key, int argument) {
    if (!hasService(key))
        return;
    try {
        // value returns a copy of the handler, so the call stays valid even if the service
        // unregisters itself while it runs.
        m_services.value(key)(argument);
    } catch (...) {
        ErrTrapCurrentException();
    }
    runFinalStep(key, argument);
}

// Reports one window at a time, the result before the review: with guards 3 and both open, the
// user reads about the result first and about the review on the next try. Shows nothing itself, so
// guardRefusal can ask without a message appearing.
QString CommandRouter::refusalOf(int guards) const {
    // The full-automatic result is a simulation result too.
    if ((guards & CommandGuard::SimResultOpen) != 0 &&
        (m_windows.childOfKind(ChildKind::SimResult) != nullptr ||
         m_windows.childOfKind(ChildKind::AutoResult) != nullptr))
        return QStringLiteral("現在表示しているシミュレーション結果を閉じて下さい。");
    if ((guards & CommandGuard::DataReviewOpen) != 0 &&
        m_windows.childOfKind(ChildKind::DataReview) != nullptr)
        return QStringLiteral("データの確認・訂正ウィンドウを閉じて下さい。");
    return {};
}

QString CommandRouter::showRefusal(int guards) const {
    const QString refusal = refusalOf(guards);
    if (!refusal.isEmpty())
        ShowMessage(refusal, MessageIcon::Warning);
    return refusal;
}

bool CommandRouter::passGuards(int guards) const {
    return showRefusal(guards).isEmpty();
}

// A child-window command has no guards and so gives "" too.
QString CommandRouter::guardRefusal(const QString& id) const {
    const CommandRoute* route = FindRoute(id);
    return route == nullptr ? QString() : refusalOf(route->guards);
}

bool CommandRouter::applyOptimumOfOpenResult() {
    // The full-automatic result applies nothing itself: it closes, its data put back.
    if (m_windows.childOfKind(ChildKind::SimResult) == nullptr) {
        // Returns false even though a window was closed, because no case was applied.
        if (QObject* automatic = m_windows.childOfKind(ChildKind::AutoResult))
            m_windows.closeChild(automatic);
        return false;
    }
    QObject* result = m_windows.childOfKind(ChildKind::SimResult);
    auto* selector = dynamic_cast<OptimumSelector*>(result);
    if (selector == nullptr)
        return false;
    // When a case was applied the result window is left open.
    if (selector->Sel_Optimum())
        return true;
    m_windows.closeChild(result);
    return false;
}

} // namespace nv
