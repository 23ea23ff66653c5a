/*
 * Works out which tools a child window switches on or off, its tool state and its two status
 * texts. ToolViewOf gathers them: the state comes from the child's property or else its kind, the
 * rest from the capability groups, each found by a dynamic_cast across from QObject. A group the
 * child lacks adds no switches, except that print and apply are set for every non-null child.
 */
#include "frame/main/child_tools.h"

#include "frame/main/child_capabilities.h"
#include "frame/main/tool_table.h"

#include <QObject>
#include <QVariant>

namespace nv {

namespace {

int stateOfKind(const QString& kind) {
    if (kind == ChildKind::Menu)
        return ToolState::SimMenu;
    if (kind == ChildKind::DataReview)
        return ToolState::DataReview;
    if (kind == ChildKind::ResultNotice)
        return ToolState::ResultNotice;
    if (kind == ChildKind::SimResult || kind == ChildKind::AutoResult)
        return ToolState::SimResult;
    // An unknown or empty kind has no state bits, so no tool's mask matches it.
    return 0;
}

void switchAll(ChildToolView& view, std::initializer_list<const char*> ids, bool on) {
    for (const char* id : ids)
        view.switches.append({QString::fromLatin1(id), on});
}

void addEditTools(ChildToolView& view, const EditAbilities& a) {
    // The edit menu entry is on as soon as one of its commands is.
    const bool any =
        a.cut || a.copy || a.paste || a.remove || a.insertRow || a.deleteRow || a.addPage || a.deletePage;
    switchAll(view, {"IDM_EDIT"}, any);
    switchAll(view, {"IDM_CUT", "IDM_PCUT"}, a.cut);
    switchAll(view, {"IDM_COPY", "IDM_PCOPY"}, a.copy);
    switchAll(view, {"IDM_PASTE", "IDM_PPASTE"}, a.paste);
    switchAll(view, {"IDM_DELETE", "IDM_PDELETE"}, a.remove);
    switchAll(view, {"IDM_INSROW"}, a.insertRow);
    switchAll(view, {"IDM_DELROW"}, a.deleteRow);
    switchAll(view, {"IDM_ADDPAGE"}, a.addPage);
    switchAll(view, {"IDM_DELPAGE"}, a.deletePage);
}

void addSimulationTools(ChildToolView& view, bool on) {
    switchAll(view, {"IDM_SIMULATION", "IDM_SIMULATIONAUTO"}, on);
    for (int i = 1; i <= 11; ++i)
        view.switches.append({QStringLiteral("IDM_SIMULATION%1").arg(i), on});
}

} // namespace

// Needs three things together: the DirectPrint group, a state bit that the print tool's mask
// shares, and no PrintAvailability that says no. A null child fails at the first cast.
bool PrintsDirectly(const QObject* child) {
    if (dynamic_cast<const DirectPrint*>(child) == nullptr)
        return false;
    const ToolSpec* tool = FindTool(QStringLiteral("IDM_PRINT"));
    if (tool == nullptr || (tool->mask & ToolStateOf(child)) == 0)
        return false;
    const auto* printable = dynamic_cast<const PrintAvailability*>(child);
    return printable == nullptr || printable->canPrint();
}

int ToolStateOf(const QObject* child) {
    if (child == nullptr)
        return 0;
    bool ok = false;
    const int state = child->property(ChildToolStateProperty).toInt(&ok);
    // An unset, non-numeric or zero property falls back to the kind; a property of 4 gives 4
    // whatever the kind.
    return ok && state != 0 ? state : stateOfKind(KindOf(child));
}

ChildToolView PageStatusView(int current, int count) {
    ChildToolView view;
    const bool shown = current >= 1 && count >= 1;
    view.texts[0] = shown ? QStringLiteral("%1ページ/%2ページ").arg(current).arg(count) : QString();
    const bool back = shown && current > 1;
    // Page 1 of 3 has only forward, 2 of 3 both, 3 of 3 only back; page 0 has neither and an empty
    // text.
    const bool forward = shown && (current > 1 ? current < count : count >= 2);
    switchAll(view, {"IDM_PAGETOP", "IDM_PAGEBACK"}, back);
    switchAll(view, {"IDM_PAGENEXT", "IDM_PAGELAST"}, forward);
    return view;
}

ChildToolView ToolViewOf(const QObject* child) {
    ChildToolView view;
    view.state = ToolStateOf(child);
    if (child == nullptr)
        return view;
    if (const auto* paged = dynamic_cast<const PageStatus*>(child)) {
        const ChildToolView pages = PageStatusView(paged->shownPage(), paged->pageCount());
        view.switches += pages.switches;
        view.texts[0] = pages.texts[0];
    }
    // A window that says whether it can print has the preview exactly while it can; the direct
    // print is the result notice's alone: a simulation result prints through its preview.
    if (const auto* printable = dynamic_cast<const PrintAvailability*>(child))
        switchAll(view, {"IDM_PREVIEW"}, printable->canPrint());
    // Set even when false, so a child without direct print gets an explicit off.
    switchAll(view, {"IDM_PRINT"}, PrintsDirectly(child));
    if (const auto* edit = dynamic_cast<const EditState*>(child))
        addEditTools(view, edit->editAbilities());
    switchAll(view, {"IDM_APPLY"}, dynamic_cast<const OptimumSelector*>(child) != nullptr);
    if (const auto* offer = dynamic_cast<const SimulationOffer*>(child))
        addSimulationTools(view, offer->offersSimulations());
    // Adds a switch only while the restore is offered; otherwise the list says nothing about this
    // tool.
    if (const auto* restore = dynamic_cast<const RestoreOffer*>(child);
        restore != nullptr && restore->offersRestore())
        switchAll(view, {"IDM_FILEREOPEN"}, true);
    // Comes after the page display on purpose: a child with both groups shows its own panel 1
    // text, even an empty one, in place of the page numbers.
    if (const auto* texts = dynamic_cast<const StatusTexts*>(child)) {
        const std::array<QString, 2> given = texts->statusTexts();
        view.texts = {given[0], given[1]};
    }
    return view;
}

} // namespace nv
