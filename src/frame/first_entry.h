#pragma once

// Where a dialog's keys start: a dialog whose first purpose is a typed entry (a name, a figure, a
// password) opens with the keys in that entry, whatever comes before it in the Tab order (a
// read-only box, a check box), each time it is shown.  A line edit then offers its whole text
// (InstallWholeTextOnEntry), so that what the user types at once replaces the text offered and
// Enter takes what was typed.  Other dialogs open on their first control, as Qt gives it.

#include <functional>

class QWidget;

namespace nv {

// `entry` gets the keys when `dialog` shows.
void OpenWithTheKeysIn(QWidget* dialog, QWidget* entry);
// The entry `choose` gives when `dialog` shows, where the dialog's state decides which; none
// (null) leaves the keys where Qt puts them.
void OpenWithTheKeysIn(QWidget* dialog, std::function<QWidget*()> choose);

} // namespace nv
