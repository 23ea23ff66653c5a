#pragma once

// The few requests the frame makes of an X11 display server itself, for what Qt does not tell:
// the window manager that runs, the frames it draws, the window types it reads.  One connection
// (Qt's own), atoms and the window manager asked once; every file that speaks X11 goes through
// here.  Built only where Qt has its X11 platform: include it under `#if QT_CONFIG(xcb)`.

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb)

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

class QWidget;

namespace nv::x11 {

// A reply of the X server, freed with it.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ServerReply = std::unique_ptr<Reply, FreeReply>;
template <typename Reply> ServerReply<Reply> Held(Reply* reply) {
    return ServerReply<Reply>(reply);
}

// The X connection of the application; null when it does not run on X.
xcb_connection_t* Connection();

// The root window of the display's first screen, the one the program shows on.
xcb_window_t RootWindow();

// The native window of a top-level widget; 0 for a child widget or one without a native window.
xcb_window_t NativeWindow(const QWidget* window);

// The atom of `name`, asked once per connection.
xcb_atom_t Atom(const char* name);

// The property `property` of `window` of type `type` (up to `longs` 32-bit units); null when the
// window has none of that type.
ServerReply<xcb_get_property_reply_t> Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                               std::uint32_t longs = 64);

// Whether the display server's keyboard focus lies in `window` or in a window inside it.
bool HoldsInputFocus(xcb_window_t window);

// Tells the program's own connection, and no other client, that the keyboard focus has come to
// `window`, in the note the server itself gives then (a focus-in).
void NoteFocusCameTo(xcb_window_t window);

// The window manager that runs on the display, as it announces itself on the root window; asked
// once per connection, and again after WindowManagerStillRuns found it gone.
struct WindowManager {
    bool running = false;              // one announces itself
    xcb_window_t check = 0;            // the window by which it announces itself
    QByteArray name;                   // "Openbox", ...; empty when it gives none
    bool announcesFrames = false;      // it sets _NET_FRAME_EXTENTS on the windows it frames
    bool answersFrameRequests = false; // it says a window's frame before it is mapped when asked
};
const WindowManager& RunningWindowManager();

// Whether the window manager found by RunningWindowManager still runs (one that has ended or
// been replaced leaves its announcement on the root window behind, not its window).  When it
// has gone, RunningWindowManager asks afresh: nothing runs, or the one that took its place.
bool WindowManagerStillRuns();

} // namespace nv::x11

#endif
