/*
 * Checks the list of recently opened files: its order after adding, its menu captions, and its way
 * through the settings and back. The helpers listOf and paths turn a plain list, newest first,
 * into a RecentFiles and back, so that whole lists can be compared.
 */
#include "frame/session/recent_files.h"
#include "platform/app_info.h"
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Reads every slot, so unused ones appear as empty strings at the end.
std::vector<QString> paths(const RecentFiles& recent) {
    std::vector<QString> out;
    for (int i = 0; i < RecentFiles::Count; ++i)
        out.push_back(recent.path(i));
    return out;
}

// Since add puts a path on top, the items are added from last to first.
RecentFiles listOf(std::initializer_list<QString> topFirst) {
    RecentFiles recent;
    std::vector<QString> items(topFirst);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        recent.add(*it);
    return recent;
}

} // namespace

TEST(RecentFiles, NewPathGoesOnTopAndAKnownOneMovesUp) {
    struct Case {
        const char* name;
        QString added;
        std::vector<QString> expected;
    };
    // Letter case is ignored when matching, but the newly added spelling is kept: adding /d/C
    // replaces /d/c. The list holds four, so /d/e drops /d/d.
    const Case cases[] = {
        {"same file in other letter case moves up", u"/d/C"_s, {u"/d/C"_s, u"/d/a"_s, u"/d/b"_s, u"/d/d"_s}},
        {"a new file pushes the last out", u"/d/e"_s, {u"/d/e"_s, u"/d/a"_s, u"/d/b"_s, u"/d/c"_s}},
        {"the top entry stays", u"/d/a"_s, {u"/d/a"_s, u"/d/b"_s, u"/d/c"_s, u"/d/d"_s}},
        {"the last entry moves up", u"/D/D"_s, {u"/D/D"_s, u"/d/a"_s, u"/d/b"_s, u"/d/c"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecentFiles recent = listOf({u"/d/a"_s, u"/d/b"_s, u"/d/c"_s, u"/d/d"_s});
        recent.add(c.added);
        EXPECT_EQ(paths(recent), c.expected);
    }
}

TEST(RecentFiles, CaptionsCarryTheirNumber) {
    const RecentFiles recent = listOf({u"/d/a.tdf"_s, u"/d/b.tsf"_s});
    EXPECT_EQ(recent.caption(0), u"&1 /d/a.tdf"_s);
    EXPECT_EQ(recent.caption(1), u"&2 /d/b.tsf"_s);
    EXPECT_EQ(recent.caption(2), u"&3 "_s);
    // An ampersand of the path is shown, not taken for the entry's key.
    EXPECT_EQ(listOf({u"/d/S&K建設.tdf"_s}).caption(0), u"&1 /d/S&&K建設.tdf"_s);
    // Valid indexes are 0 to 3; one outside them on either side gives an empty path.
    EXPECT_EQ(recent.path(4), QString());
    EXPECT_EQ(recent.path(-1), QString());
}

TEST(RecentFiles, AreStoredInTheirSectionAsOneToFour) {
    const RecentFiles saved = listOf({u"/d/会社.tdf"_s, u"/d/b.tsf"_s, u"/d/c.tsf"_s});
    ASSERT_TRUE(saved.save());
    // Keys count from 1, so slot 0 is stored under "1".
    EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"1"), u"/d/会社.tdf"_s);
    EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"3"), u"/d/c.tsf"_s);
    EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"4"), QString());

    RecentFiles loaded;
    ASSERT_TRUE(loaded.load());
    EXPECT_EQ(loaded, saved);

    // An entry stored with its menu prefix loses it.
    SetRegString(AppTitle(), u"Recentfile", u"2", u"(2)/d/old.tdf"_s);
    ASSERT_TRUE(loaded.load());
    EXPECT_EQ(loaded.path(1), u"/d/old.tdf"_s);
}
