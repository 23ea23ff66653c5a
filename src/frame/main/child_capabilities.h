#pragma once

// What the main window's commands ask of a child window.  A child window implements the groups it
// offers; the router looks the group up on the child and a child without it ignores the command.
// Members left alone keep the default, which does nothing.

#include <QString>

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

// A window that can print what it shows or show it in a preview.
class PrintCommands {
public:
    virtual ~PrintCommands() = default;
    virtual void print() {}
    virtual void preview() {}
};

// A simulation result window: applies its selected case.  True when a case was applied (the
// window has closed itself); false when none is selected or the user cancelled.
class OptimumSelector {
public:
    virtual ~OptimumSelector() = default;
    virtual bool Sel_Optimum() = 0;
};

} // namespace nv
