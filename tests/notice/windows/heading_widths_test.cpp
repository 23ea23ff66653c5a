// The rank columns' heading floors are measured once for what they depend on (a splitter drag asks
// for one at every move): each answer is the width measured afresh, after a change of the font, a
// heading, the height of a heading row or its merging as before it.

#include "frame/grid/grid_view.h"
#include "notice/pages/page_grid.h"
#include "notice/windows/page_grid_binding.h"
#include "support/gui_app.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Two heading rows over three columns, as the rank pages' headings stand: a heading shared by
// columns 1 and 2 across, the one under it of two lines.
PageGrid Headings() {
    PageGrid grid(4, 3, 2, 1);
    grid.setText(0, 0, u"業種"_s);
    grid.setText(0, 1, u"完成工事高の推移と予測"_s);
    grid.setText(0, 2, u"完成工事高の推移と予測"_s);
    grid.setText(1, 0, u"業種"_s);
    grid.setText(1, 1, u"現在の完成工事高"_s);
    grid.setText(1, 2, u"現在ランク維持"_s);
    grid.setText(2, 1, u"1,234,567"_s);
    grid.setText(3, 1, u"89"_s);
    grid.mergeRow[0] = true;
    grid.mergeColumn[0] = true;
    grid.rowHeights = {300, 600, 300, 300};
    return grid;
}

TEST(HeadingWidths, EachAnswerIsTheWidthMeasuredAfresh) {
    test::guiApp();
    GridView view;
    PageGrid grid = Headings();
    HeadingWidths widths;
    struct Change {
        std::string name;
        std::function<void()> apply;
    };
    const auto pixels = [&](int size) {
        QFont font = view.font();
        font.setPixelSize(size);
        view.setFont(font);
    };
    pixels(12);
    const std::vector<Change> changes{
        {"as it was", [] {}},
        {"a larger font", [&] { pixels(16); }},
        {"a longer heading", [&] { grid.setText(1, 2, u"現在ランク維持（参考）"_s); }},
        {"a heading row of one line", [&] { grid.rowHeights[1] = 300; }},
        {"the shared heading no longer merged", [&] { grid.mergeRow[0] = false; }},
        {"a smaller font", [&] { pixels(11); }},
    };
    int changed = 0;
    std::vector<int> before(3, -1);
    QStringList floors;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        bool differs = false;
        for (int column = 0; column < 3; ++column) {
            const int fresh = HeadingWidthTwips(grid, column, view);
            ASSERT_GT(fresh, 0) << "column " << column << " has headings to measure";
            // Asked twice: the second answer is the kept one.
            EXPECT_EQ(widths.twips(grid, column, view), fresh) << "column " << column;
            EXPECT_EQ(widths.twips(grid, column, view), fresh) << "column " << column;
            differs = differs || fresh != before[static_cast<std::size_t>(column)];
            before[static_cast<std::size_t>(column)] = fresh;
        }
        changed += differs ? 1 : 0;
        floors << QString::fromStdString(change.name) + u": "_s + QString::number(before[0]) + u' ' +
                      QString::number(before[1]) + u' ' + QString::number(before[2]);
    }
    // Every change moved some floor, so that a kept width would have shown.
    EXPECT_EQ(changed, static_cast<int>(changes.size())) << floors.join(u"\n"_s).toStdString();
}

} // namespace
} // namespace nv
