#pragma once

// What a person looking at the virtual screen sees of the program's top-level windows: every
// place a window's frame stood while it was mapped, read over a connection of its own to the
// display server, as another client (a compositor) sees the frames.  The program's own view of its
// windows and its event queue play no part, so that a window shown and hidden again at once is
// seen where it really stood, and one never mapped is not seen at all.

#include <QHash>
#include <QRect>

#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace nv::test {

class ScreenWatch {
public:
    // Watches the display of $DISPLAY from now on.
    ScreenWatch();
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    bool watching() const { return m_connection != nullptr; }
    // Every frame the native top-level window `client` stood in while it was mapped, in order
    // (a window manager's frame around it, or the window itself where it has none); up to what
    // the server had done when this was called.
    std::vector<QRect> standings(std::uintptr_t client);

private:
    // A window on the root: a window manager's frame, or a window without one.
    struct OnRoot {
        QRect outer; // with its border
        bool mapped = false;
        std::uint32_t client = 0; // the program's window it shows
    };

    void update();
    void seen(std::uint32_t window);
    std::uint32_t topOf(std::uint32_t window);

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    QHash<std::uint32_t, OnRoot> m_onRoot;
    QHash<std::uint32_t, std::vector<QRect>> m_standings;
};

} // namespace nv::test
