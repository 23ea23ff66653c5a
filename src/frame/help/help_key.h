#pragma once

// F1 in every window and dialog of the program, modal ones included: the manual at the section
// that the window (or a part of it round the keyboard) names, else its search.  The main window
// and its children keep their own way to the same help (the frame's key, the notice's page, a
// child's section); every other window, which no key of the main window reaches, has this one.

#include <QtGlobal>

class QApplication;
class QWidget;

namespace nv {

// The dynamic property with which a window, or a part of one, names the help context of its
// section of the manual (frame/help/help_topics.h).
inline constexpr char HelpContextProperty[] = "HelpContext";

// The dynamic property with which a window that answers F1 itself (the main window, whose key and
// children name their sections) keeps this one out.
inline constexpr char OwnHelpKeyProperty[] = "OwnHelpKey";

// The help context named nearest round `widget`: by it or the first of its parents up to its
// window that names one; 0 when none does.
int HelpContextAround(const QWidget* widget);

// Installed once for the application.
void InstallHelpKey(QApplication& app);

} // namespace nv
