#pragma once

// Which part of the user's manual each help command opens.  A window asks for a help context (the
// number its help has always carried); this table turns it into the heading of the manual's
// section, which the help window puts at the top of its view.

#include <QString>

#include <span>

namespace nv {

namespace HelpContext {
// The manual's contents (経審対策マニュアル, and トピックの検索 with its search field).
inline constexpr int Contents = 0;
// The options, one section per tab: the first tab's context plus the tab's position.
inline constexpr int OptionsFirstTab = 1001;
inline constexpr int OptionsTabs = 9;
// The tax calculation dialog and its retained-earnings details.
inline constexpr int Tax = 2001;
inline constexpr int RetainedTax = 2002;
// The accounts behind Y (計算科目確認 on the notice's Y page).
inline constexpr int Accounts = 3001;
// The result notice, one section per page: this number plus the page (1 to 8).
inline constexpr int NoticePageBase = 4000;
inline constexpr int NoticePages = 8;
// The data review and correction window.
inline constexpr int DataReview = 5001;
// The input and result windows of one simulation: this number plus the simulation's kind (0 完成工事高
// to 10 債務免除, in the order of the simulation menu's entries).
inline constexpr int SimulationBase = 6000;
inline constexpr int Simulations = 11;
// The full-automatic simulation: its start and its result.
inline constexpr int Omakase = 7001;
// The reverse calculation: its wizard, its result and its history.
inline constexpr int Gyakusan = 7002;
// The rank tables of the public bodies: their editor and their files.
inline constexpr int RankSettings = 8001;
// The scoring tables, and what the provisional ones bundled with the program mean.
inline constexpr int Tables = 5002;
} // namespace HelpContext

struct HelpTopic {
    int context;
    // The heading of the manual's section, exactly as the manual writes it.
    const char16_t* heading;
};

// Every context the program opens, each with its section.
std::span<const HelpTopic> HelpTopics();

// The heading of the section of `context`; the contents' heading for a context the table does
// not hold, so that a help command never lands nowhere.
QString HelpTopicHeading(int context);

} // namespace nv
