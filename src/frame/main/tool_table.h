#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace nv {

// The window states a window announces when it becomes active; a tool is enabled in the states
// its mask names.
namespace ToolState {
inline constexpr int NothingOpen = 1;
inline constexpr int SimMenu = 2;
inline constexpr int SimInput = 4;
inline constexpr int SimResult = 8;
inline constexpr int ResultNotice = 16;
inline constexpr int DataReview = 32;
inline constexpr int All = 63;
} // namespace ToolState

// One command of the main window: a menu entry, a tool-bar button or a menu title.  The table of
// these is the one source of the menu bar, the tool bar "標準" and the two pop-up menus.
struct ToolSpec {
    QString id;           // "IDM_..."
    QString caption;      // menu caption with its access key
    QString tip;          // status-bar and tool tip
    QString shortcut;     // portable key text ("Ctrl+O"), empty for none
    QString iconKey;      // freedesktop icon name, empty for none
    std::uint16_t mask;   // ToolState bits in which SetToolState enables the tool; 0: EnableTool only
    bool checkable;       // a two-state tool
    QString shortCaption; // the caption of its tool-bar button
};

// Every tool, menu titles and pop-up titles included, in a fixed order.
const std::vector<ToolSpec>& ToolTable();
// The entry of `id`, or nullptr when the table has none.
const ToolSpec* FindTool(const QString& id);

// A separator in the layouts below.
inline const QString ToolSeparator = QStringLiteral("-");

// The menu bar's titles in order.
QStringList MenuBarLayout();
// The entries of a menu or sub-menu (menu titles, "IDM_PAGEMOVE", "IDM_SIMULATIONAUTO", and the
// pop-ups "IDM_POPUP1", "IDM_POPUP2"), separators as ToolSeparator; empty for any other id.
QStringList MenuLayout(const QString& menuId);
// The buttons of the tool bar "標準" in order, separators as ToolSeparator.
QStringList ToolBarLayout();
// The menu or sub-menu that holds `id` in the menu bar; empty when it is none's entry.
QString ParentMenuOf(const QString& id);

// The four recent-file entries.
// The recent-file entries of the File menu.
inline constexpr int RecentFileTools = 4;
QString RecentFileToolId(int index); // index 0..3 -> "IDM_FILERECENT1".."IDM_FILERECENT4"

} // namespace nv
