#pragma once

#include <QStringView>

namespace nv::automation {

// The bus name, object path and interface under which the program serves automation clients on
// the user's session bus.  The D-Bus activation file names the same bus name.
inline constexpr QStringView ServiceName = u"jp.norvesta.Norvesta";
inline constexpr QStringView ObjectPath = u"/Qk52St";
inline constexpr QStringView InterfaceName = u"jp.norvesta.qk52.Qk52St";

// Errors a client gets for calls the program cannot take now.
inline constexpr QStringView ErrorNotReady = u"jp.norvesta.qk52.Error.NotReady";
// The start-up ended without a main window for a reason the user was told (the scoring tables
// cannot be read); the text is that message.  Every later command gets it too.
inline constexpr QStringView ErrorNotStarted = u"jp.norvesta.qk52.Error.NotStarted";
inline constexpr QStringView ErrorBusy = u"jp.norvesta.qk52.Error.Busy";
inline constexpr QStringView ErrorNotAvailable = u"jp.norvesta.qk52.Error.NotAvailable";
// A load the program refused (its message is the error's text), or one the user declined.
inline constexpr QStringView ErrorNotOpened = u"jp.norvesta.qk52.Error.NotOpened";
inline constexpr QStringView ErrorDeclined = u"jp.norvesta.qk52.Error.Declined";
// A command that cannot run on what is open now (no data, a result to close first); the text
// says why.
inline constexpr QStringView ErrorRefused = u"jp.norvesta.qk52.Error.Refused";

// The command-line switch with which the activation file starts the program.
inline constexpr QStringView AutomationSwitch = u"--automation";

} // namespace nv::automation
