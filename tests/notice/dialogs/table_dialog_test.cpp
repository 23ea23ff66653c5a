/*
 * Tests the two score-table dialogs, X1 and Z, through the functions that show them. capture()
 * installs a dialog runner, copies everything of interest out of the dialog and rejects it, so the
 * content tests compare plain values after the dialog is gone. Only the closing test really puts
 * the dialogs on screen, since it needs keyboard focus. Expected positions follow from the layout:
 * values run down one column pair and continue in the next, below a heading row.
 */
#include "notice/dialogs/table_dialog.h"

#include "frame/options/dialog_runner.h"
#include "notice/charts/chart_painter.h"
#include "notice/pages/notice_fixture.h"
#include "support/gui_app.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace nv {
namespace {

using test::NoticeCompany;

class TableDialogTest : public ::testing::Test {
protected:
    void SetUp() override { test::guiApp(); }
};

// The dialog that a show function put on screen, answered by closing it.
struct Captured {
    QString caption;
    QString amount;
    QString note;
    std::vector<std::vector<QString>> cells;
    // Row and column of each Aqua cell, collected row by row from left to right, so expected lists
    // must be in that order.
    std::vector<std::pair<int, int>> highlighted;
    Qt::WindowFlags flags;
    QSize minimum;
    QSize maximum;
};

// The runner stands in for showing the dialog, so what is recorded is its state as built. Should
// show() open no dialog, the returned struct keeps its empty strings and lists.
Captured capture(const std::function<void()>& show) {
    Captured seen;
    ScopedDialogRunner runner([&seen](QDialog& dialog) {
        // A cast to a reference throws std::bad_cast if some other kind of dialog is opened, which
        // fails the test at once.
        auto& table = dynamic_cast<TableDialog&>(dialog);
        seen.caption = table.windowTitle();
        seen.amount = table.amountText();
        seen.note = table.noteText();
        seen.flags = table.windowFlags();
        seen.minimum = table.minimumSize();
        seen.maximum = table.maximumSize();
        const QTableWidget* grid = table.grid();
        for (int r = 0; r < grid->rowCount(); ++r) {
            seen.cells.emplace_back();
            for (int c = 0; c < grid->columnCount(); ++c) {
                // Every cell, blank ones included, must hold an item, because its text and
                // background are read without a check.
                seen.cells.back().push_back(grid->item(r, c)->text());
                if (grid->item(r, c)->background().color() == ToQColor(Aqua))
                    seen.highlighted.emplace_back(r, c);
            }
        }
        dialog.reject();
        return dialog.result();
    });
    show();
    return seen;
}

TEST_F(TableDialogTest, X1ViewListsTheTableAroundTheCurrentValue) {
    NoticeCompany c;
    test::MakeOneTradeCompany(c);
    const NoticeData data = c.recalc();
    // Built separately from the same arguments, to show that the caption on the dialog is the
    // model's own.
    const TableDialogModel model = BuildX1TableDialog(data, 4, QStringLiteral("1,000"));
    const Captured seen = capture([&] { ShowX1TableDialog(nullptr, data, 4, QStringLiteral("1,000")); });
    EXPECT_EQ(seen.caption, model.caption);
    EXPECT_TRUE(seen.caption.startsWith(QStringLiteral("年間平均完成工事高評点：")));
    EXPECT_EQ(seen.amount, QStringLiteral("年間平均完成工事高：　1,000千円"));
    EXPECT_TRUE(seen.note.startsWith(QStringLiteral("*完成工事高はP点換算したX1評点を増減する場合")));
    // One heading row plus 15 value rows; with three column pairs that makes 45 values, an odd
    // number with the current one exactly in the middle.
    ASSERT_EQ(seen.cells.size(), 16u);
    ASSERT_EQ(seen.cells[0].size(), 6u);
    EXPECT_EQ(seen.cells[0][0], QStringLiteral("Ｐ換算\n評点"));
    EXPECT_EQ(seen.cells[0][1], QStringLiteral("完成工事高（千円）"));
    EXPECT_EQ(seen.cells[8][3], QStringLiteral("0")) << "the current value needs no change";
    // The P values run down through the three column pairs, 22 above to 22 below the current.
    const int current = seen.cells[8][2].toInt();
    // Counting down the pairs, the current value in row 8 of the second pair is number 15 + 7 = 22
    // from zero. The first cell is thus 22 steps above it, and the last, number 44, 22 steps
    // below.
    EXPECT_EQ(seen.cells[1][0].toInt(), current + 22);
    EXPECT_EQ(seen.cells[15][4].toInt(), current - 22);
    EXPECT_EQ(seen.highlighted, (std::vector<std::pair<int, int>>{{8, 2}, {8, 3}}));
}

TEST_F(TableDialogTest, ZViewLabelsFollowTheTableInUse) {
    // The fixture's table, and one whose brackets lie elsewhere (as when the rule edition changes).
    for (const std::int32_t scale : {1, 500}) {
        NoticeCompany c;
        // Scaling every bound by the same factor moves the brackets but keeps their order, and the
        // scores stay untouched. Scale 1 leaves the fixture's table as it is.
        for (ScoreTableRow& row : c.tables->ZTable)
            row.Bound *= scale;
        // Makes table row 22 the current one for trade 2, the trade the dialog is opened for.
        c.scores.ZScore[2] = c.tables->ZTable[22].Score;
        const NoticeData data = c.view();
        const Captured seen = capture([&] { ShowZTableDialog(nullptr, data, 2, QStringLiteral("7")); });
        EXPECT_EQ(seen.caption, QStringLiteral("技術力評点：大 工")) << scale;
        EXPECT_EQ(seen.amount, QStringLiteral("技術職員数値：　7"));
        EXPECT_TRUE(seen.note.isEmpty());
        ASSERT_EQ(seen.cells.size(), 11u);
        for (int row = 0; row < 30; ++row) {
            const auto line = static_cast<std::size_t>(row % 10 + 1);
            const auto pair = static_cast<std::size_t>(2 * (row / 10));
            EXPECT_EQ(seen.cells[line][pair], ZBracketLabel(*c.tables, row)) << scale << " row " << row;
            // The second column of a pair shows the table score divided by 5 in whole numbers.
            EXPECT_EQ(seen.cells[line][pair + 1],
                      QString::number(c.tables->ZTable[static_cast<std::size_t>(row)].Score / 5))
                << scale << " row " << row;
        }
        EXPECT_EQ(seen.highlighted, (std::vector<std::pair<int, int>>{{3, 4}, {3, 5}})) << scale;
        // The loop above takes its expected labels from ZBracketLabel itself. This literal also
        // pins the wording, and with it that the label uses the scaled bounds.
        if (scale == 500) {
            EXPECT_EQ(seen.cells[1][0], QStringLiteral("14500以上"));
        }
    }
}

// Both views are fixed dialogs with a title and a close box only: no minimise or maximise box is
// asked of the window manager, and the size is fixed before the dialog is put on the screen.
TEST_F(TableDialogTest, BothViewsAreFixedWithOnlyATitleAndACloseBox) {
    NoticeCompany c;
    test::MakeOneTradeCompany(c);
    const NoticeData data = c.recalc();
    // The lambdas refer to data by reference, so it has to stay alive until the last view has been
    // shown.
    const std::pair<const char*, std::function<void()>> views[] = {
        {"X1", [&] { ShowX1TableDialog(nullptr, data, 4, QStringLiteral("1,000")); }},
        {"Z", [&] { ShowZTableDialog(nullptr, data, 4, QStringLiteral("7")); }},
    };
    for (const auto& [name, show] : views) {
        const Captured seen = capture(show);
        EXPECT_TRUE(seen.flags.testFlag(Qt::CustomizeWindowHint)) << name << ": the platform's own boxes";
        EXPECT_TRUE(seen.flags.testFlag(Qt::WindowTitleHint)) << name;
        EXPECT_TRUE(seen.flags.testFlag(Qt::WindowCloseButtonHint)) << name;
        EXPECT_FALSE(seen.flags.testFlag(Qt::WindowMinimizeButtonHint)) << name;
        EXPECT_FALSE(seen.flags.testFlag(Qt::WindowMaximizeButtonHint)) << name;
        // Equal minimum and maximum sizes leave nothing to drag. The two lower limits after it
        // rule out a dialog fixed at a uselessly small size.
        EXPECT_EQ(seen.minimum, seen.maximum) << name << ": resizable";
        EXPECT_GT(seen.minimum.width(), 200) << name;
        EXPECT_GT(seen.minimum.height(), 150) << name;
    }
}

// Both views close as their button says: Esc, Alt+C (閉じる(&C)) and a click on the button, each
// from the dialog as it opens with the keyboard in it.
TEST_F(TableDialogTest, EscAltCAndTheCloseButtonEachCloseBothViews) {
    NoticeCompany c;
    test::MakeOneTradeCompany(c);
    const NoticeData data = c.recalc();
    const std::pair<const char*, std::function<void()>> views[] = {
        {"X1", [&] { ShowX1TableDialog(nullptr, data, 4, QStringLiteral("1,000")); }},
        {"Z", [&] { ShowZTableDialog(nullptr, data, 4, QStringLiteral("7")); }},
    };
    const std::pair<const char*, std::function<void(QDialog&)>> ways[] = {
        {"Esc", [](QDialog&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"Alt+C", [](QDialog&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier); }},
        {"click",
         [](QDialog& dialog) {
             auto* close = dialog.findChild<QPushButton*>(QStringLiteral("cmdClose"));
             // Inside a lambda this leaves only the lambda. The runner then still waits for the
             // dialog to close, times out and reports the way as failed.
             ASSERT_NE(close, nullptr);
             EXPECT_EQ(close->text(), QStringLiteral("閉じる(&C)"));
             QTest::mouseClick(close, Qt::LeftButton);
         }},
    };
    for (const auto& [name, show] : views) {
        for (const auto& entry : ways) {
            const char* way = entry.first;
            // A plain reference, which the runner's lambda can capture; C++17 does not allow that
            // for a structured binding.
            const std::function<void(QDialog&)>& press = entry.second;
            bool closed = false;
            ScopedDialogRunner runner([&closed, &press](QDialog& dialog) {
                dialog.show();
                dialog.activateWindow();
                // Without activation nothing is pressed, and closed stays false, so the
                // expectation after show() fails for this view and way.
                if (!QTest::qWaitForWindowActive(&dialog, 3000))
                    return int(QDialog::Accepted);
                press(dialog);
                // A button's key presses it for a moment before it clicks.
                closed = QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 3000);
                // A dialog that ignored the input is closed here, so that it cannot keep the focus
                // from the next combination.
                if (!closed)
                    dialog.reject();
                return dialog.result();
            });
            show();
            EXPECT_TRUE(closed) << name << " view: " << way << " leaves it open";
        }
    }
}

} // namespace
} // namespace nv
