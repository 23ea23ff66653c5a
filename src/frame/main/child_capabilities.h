#pragma once

// What the main window's commands ask of a child window, and what a child window says it can do
// now.  A child window implements the groups it offers; the router looks the group up on the child
// and a child without it ignores the command.  Members left alone keep the default, which does
// nothing.  The main window works out its tools and status texts from these groups whenever a
// child becomes active; a child whose answers change while it is shown declares the signal
//
//     signals: void capabilitiesChanged();
//
// and emits it, and the main window works them out again when that child is the active one.

#include <QString>

#include <array>

class QObject;

namespace nv {

// The dynamic property that names a child window's kind ("Menu", "Kakunin", "Kekka",
// "SimKekka", "Omakase").
inline constexpr char ChildKindProperty[] = "Tag";

namespace ChildKind {
inline const QString Menu = QStringLiteral("Menu");
inline const QString DataReview = QStringLiteral("Kakunin");
inline const QString ResultNotice = QStringLiteral("Kekka");
inline const QString SimResult = QStringLiteral("SimKekka");
inline const QString AutoResult = QStringLiteral("Omakase");
} // namespace ChildKind

// The dynamic property with which a child window names the tool state it announces when it
// becomes active (4 for a simulation input window); without it the state follows the kind.
inline constexpr char ChildToolStateProperty[] = "ToolState";

// The dynamic property with which a child window names the help context of its section of the
// manual (frame/help/help_topics.h): F1 inside the window opens that section.  A window that
// takes F1 itself (the notice, one section per page) needs none.
inline constexpr char ChildHelpContextProperty[] = "HelpContext";

// The kind of a child window ("" when it names none).
QString KindOf(const QObject* child);

class ClipboardCommands {
public:
    virtual ~ClipboardCommands() = default;
    virtual void fncCut() {}
    virtual void fncCopyDat() {}
    virtual void fncPaste() {}
    virtual void fncDelete() {}
};

class RowCommands {
public:
    virtual ~RowCommands() = default;
    virtual void AddRow() {}
    virtual void InsertRow() {}
    virtual void DeleteRow() {}
};

// Page moves: ChangePage(0) first, (1) previous, (2) next, (3) last page.
class PageCommands {
public:
    virtual ~PageCommands() = default;
    virtual void AddPage() {}
    virtual void DeletePage() {}
    virtual void ChangePage(int move) { (void)move; }
};

// A window that shows what it prints in a preview.
class PreviewCommand {
public:
    virtual ~PreviewCommand() = default;
    virtual void preview() = 0;
};

// A window that prints what it shows at once, without a preview (the result notice).  The print
// command reaches it where PrintsDirectly (child_tools.h) says so; every other window prints
// through its preview.
class DirectPrint {
public:
    virtual ~DirectPrint() = default;
    virtual void print() = 0;
};

// A simulation result window: applies its selected case.  True when a case was applied (the
// window has closed itself); false when none is selected or the user cancelled.
class OptimumSelector {
public:
    virtual ~OptimumSelector() = default;
    virtual bool Sel_Optimum() = 0;
};

// The signal of a child window that tells the main window that its answers below changed.
inline constexpr char CapabilitiesChangedSignal[] = "capabilitiesChanged()";

// A window whose preview command is on exactly when it says so, whatever its tool state says (a
// result window prints through the report service of the composition root).  A window that cannot
// print now has no direct print either.
class PrintAvailability {
public:
    virtual ~PrintAvailability() = default;
    virtual bool canPrint() const = 0;
};

// The status-bar texts of a child: panel 1 and panel 2, while it is the active child.
class StatusTexts {
public:
    virtual ~StatusTexts() = default;
    virtual std::array<QString, 2> statusTexts() const = 0;
};

// A paged child: the page shown (from 1) and the count, for the page display in panel 1 and the
// page tools.  Page 0 shows no page: the display is empty and the page tools are off.
class PageStatus {
public:
    virtual ~PageStatus() = default;
    virtual int shownPage() const = 0;
    virtual int pageCount() const = 0;
};

// The edit commands that a child offers one by one (the data review's roster pages), on top of its
// tool state.
struct EditAbilities {
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool remove = false;
    bool insertRow = false;
    bool deleteRow = false;
    bool addPage = false;
    bool deletePage = false;
};

class EditState {
public:
    virtual ~EditState() = default;
    virtual EditAbilities editAbilities() const = 0;
};

// A child from which the single simulations and the full-automatic simulation can be started
// (the result notice on its weight page), on top of its tool state.
class SimulationOffer {
public:
    virtual ~SimulationOffer() = default;
    virtual bool offersSimulations() const = 0;
};

// A child that offers to restore the data from its file (while the data has changed).
class RestoreOffer {
public:
    virtual ~RestoreOffer() = default;
    virtual bool offersRestore() const = 0;
};

} // namespace nv
