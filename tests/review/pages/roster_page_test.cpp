#include "model/review_model.h"
#include "review/pages/other_items_page.h"
#include "review/pages/roster_page.h"
#include "simulation/core/simulation_state.h"

#include <gtest/gtest.h>

using namespace nv;

namespace {

// A company with `stored` stored roster pages; the first `persons` lines of the last stored page
// hold a stored person; the working roster has `pages` pages, every line named by its place.
void Build(ReviewModel& model, int stored, int persons, int pages) {
    model.data->GijyutuPages[0] = static_cast<std::int16_t>(stored);
    model.data->GijyutuRecord[0].Roster.resize(stored, 20);
    for (int p = 0; p < stored; ++p) {
        // Stored pages before the last are filled completely, so Build(model, 2, 5, 3) gives 20
        // stored persons on page 0, 5 on page 1, and a working roster of three pages.
        const int count = p == stored - 1 ? persons : 20;
        for (int l = 0; l < count; ++l)
            model.data->GijyutuRecord[0]
                .Roster(static_cast<std::size_t>(p), static_cast<std::size_t>(l))
                .PersonName[0] = QStringLiteral("S");
    }
    model.work.GijyutuListPages = static_cast<std::int16_t>(pages);
    model.work.GijyutuList.assign(static_cast<std::size_t>(pages), GijyutuPage{});
    for (int p = 0; p < pages; ++p)
        for (int l = 0; l < 20; ++l)
            model.work.GijyutuList[static_cast<std::size_t>(p)][static_cast<std::size_t>(l)].LineName =
                QStringLiteral("%1-%2").arg(p).arg(l);
}

QString Name(const ReviewModel& model, int page, int line) {
    return model.work.GijyutuList[static_cast<std::size_t>(page)][static_cast<std::size_t>(line)].LineName;
}

TEST(RosterPage, WhereLinesMayBeInsertedWithTwoStoredPages) {
    ReviewModel model;
    Build(model, 2, 5, 3);
    // Page 0 is followed by another stored page, so a line there is refused wherever it lies; on
    // page 1 only the first 5 lines are.
    EXPECT_FALSE(CanChangeRosterLines(*model.data, 0, 10, true).isEmpty()); // window page 6
    EXPECT_FALSE(CanChangeRosterLines(*model.data, 1, 3, true).isEmpty());  // a stored person
    EXPECT_TRUE(CanChangeRosterLines(*model.data, 1, 8, true).isEmpty());   // below them
    EXPECT_TRUE(CanChangeRosterLines(*model.data, 2, 1, true).isEmpty());   // window page 8
    // The last argument chooses the operation: true asks about inserting, false about deleting,
    // and the refusal text differs accordingly.
    EXPECT_EQ(CanChangeRosterLines(*model.data, 0, 1, false), u"この位置で行削除は出来ません!");
}

TEST(RosterPage, InsertingAtTheFootOfTheLastPageAppendsAPageForThePushedLines) {
    ReviewModel model;
    Build(model, 1, 5, 1);
    EXPECT_TRUE(InsertRosterLines(*model.data, model.work, 0, 19, 20).isEmpty());
    ASSERT_EQ(model.work.GijyutuListPages, 2);
    EXPECT_TRUE(Name(model, 0, 18).isEmpty());
    EXPECT_TRUE(Name(model, 0, 19).isEmpty());
    EXPECT_EQ(Name(model, 1, 0), u"0-18");
    EXPECT_EQ(Name(model, 1, 1), u"0-19");
    // Deleting them again pulls the lines back up over the page boundary.
    DeleteRosterLines(model.work, 0, 19, 20);
    EXPECT_EQ(Name(model, 0, 18), u"0-18");
    EXPECT_TRUE(Name(model, 1, 0).isEmpty());
    // Deleting lines moves their content up but does not take back the page the insertion added.
    EXPECT_EQ(model.work.GijyutuListPages, 2);
}

TEST(RosterPage, AtNineHundredNinetyNinePagesAnInsertionThatWouldLoseDataIsRefused) {
    ReviewModel model;
    Build(model, 1, 0, MaxRosterPages);
    // Refers to the page inside the working roster, so the edits below change the very lines that
    // decide whether the insertion fits.
    auto& last = model.work.GijyutuList.back();
    for (auto& line : last)
        line = GijyutuLineData{};
    // A line holding only a trade code is data too.
    last[19].LineTrade[0] = 3;
    // A copy of the whole roster, to show that a refusal happens before anything is moved and not
    // halfway through the shift.
    const auto before = model.work.GijyutuList;
    EXPECT_EQ(InsertRosterLines(*model.data, model.work, 5, 1, 1),
              QString::fromUtf8(RosterMessage::InsertOverflow));
    EXPECT_EQ(model.work.GijyutuList, before);
    // Without data at the end the insertion goes ahead and no page is added.
    last[19] = GijyutuLineData{};
    EXPECT_TRUE(InsertRosterLines(*model.data, model.work, 5, 1, 1).isEmpty());
    EXPECT_EQ(model.work.GijyutuListPages, MaxRosterPages);
    EXPECT_TRUE(Name(model, 5, 0).isEmpty());
    EXPECT_EQ(Name(model, 5, 1), u"5-0");
    EXPECT_EQ(CanAddRosterPage(model.work), u"これ以上追加できません。");
}

TEST(RosterPage, DeletingPages) {
    ReviewModel model;
    Build(model, 1, 3, 4);
    EXPECT_FALSE(CanDeleteRosterPage(*model.data, model.work, 0).isEmpty()); // stored
    EXPECT_TRUE(CanDeleteRosterPage(*model.data, model.work, 3).isEmpty());
    // The result is the page to show next. Of pages 0 to 3 the last goes, so it is 2; deleting
    // page 1 afterwards keeps 1, which now holds the former page 2.
    EXPECT_EQ(DeleteRosterPage(model.work, 3), 2); // the last: the new last page is current
    EXPECT_EQ(DeleteRosterPage(model.work, 1), 1); // a middle page: the following one moves in
    EXPECT_EQ(Name(model, 1, 0), u"2-0");
    EXPECT_EQ(model.work.GijyutuListPages, 2);
}

TEST(RosterPage, CellsCommitsAndTheMark) {
    ReviewModel model;
    SimulationState state;
    Build(model, 1, 2, 1);
    EXPECT_EQ(RosterCellColourOf(*model.data, 0, 1, 1), RosterCellColour::Yellow);
    EXPECT_EQ(RosterCellColourOf(*model.data, 0, 1, 10), RosterCellColour::White);
    EXPECT_EQ(RosterCellColourOf(*model.data, 0, 3, 1), RosterCellColour::White);
    EXPECT_EQ(RosterCellColourOf(*model.data, 0, 3, 4), RosterCellColour::Grey);
    EXPECT_EQ(RosterCellColourOf(*model.data, 1, 3, 2), RosterCellColour::Grey);

    struct Case {
        int column;
        QString text;
        QString shown;
        QString logged;
    };
    // Shown text and logged text are checked apart because they can differ: 300 in column 16 is
    // logged as typed, yet the cell stays empty. Accepted codes are padded with zeros, so 12
    // becomes 012 and 7 becomes 07.
    const std::vector<Case> cases{{10, u"12"_qs, u"012"_qs, u"012"_qs},
                                  {11, u"0"_qs, QString(), QString()},
                                  {12, u"abc"_qs, QString(), QString()},
                                  {15, u"7"_qs, u"07"_qs, u"07"_qs},
                                  {16, u"300"_qs, QString(), u"300"_qs}};
    for (const Case& c : cases) {
        ApplyRosterCell(model, state, 0, 4, c.column, c.text);
        EXPECT_EQ(RosterCellText(model, 0, 4, c.column), c.shown) << c.column;
        EXPECT_EQ(DescribeRosterCommit(c.column, c.text).logged, c.logged) << c.column;
    }
    EXPECT_EQ(DescribeRosterCommit(12, u"5"_qs).caption, u"有資格区分コード3");
    EXPECT_EQ(DescribeRosterCommit(16, u"5"_qs).caption, u"業種コード2");
    // A line without a name but with a code continues the person above.
    ApplyRosterCell(model, state, 0, 4, 1, QString());
    EXPECT_EQ(RosterCellText(model, 0, 4, 2), u"+");
    ApplyRosterCell(model, state, 0, 4, 1, u"山田 太郎"_qs);
    EXPECT_TRUE(RosterCellText(model, 0, 4, 2).isEmpty());
    // A stored person's name is not changed here.
    ApplyRosterCell(model, state, 0, 1, 1, u"X"_qs);
    EXPECT_EQ(Name(model, 0, 0), u"0-0");
    EXPECT_TRUE(state.KojidakaGyosyuReset);
}

TEST(OtherItemsPage, EntriesAndRows) {
    ReviewModel model;
    SimulationState state;
    model.tables.UseTables2006 = 1;
    EXPECT_EQ(OtherRowCount(true), 19);
    EXPECT_EQ(OtherRowCount(false), 17);
    EXPECT_EQ(OtherCaption(15, true), u"　公認会計士等の数");
    EXPECT_EQ(OtherChoices(5).size(), 2);
    struct Case {
        int row;
        QString text;
        bool stored;
        QString logged;
        QString shown;
    };
    // The cases run in order on one model. A refused entry must leave the earlier value standing,
    // so x in row 2 still shows what the case before it stored.
    const std::vector<Case> cases{{2, u"2適用除外"_qs, true, u"2適用除外"_qs, u"2適用除外"_qs},
                                  {2, u"x"_qs, false, {}, u"2適用除外"_qs},
                                  {10, u"1.5"_qs, true, u"1.50"_qs, u"1.50"_qs},
                                  {10, u"a"_qs, false, {}, u"1.50"_qs},
                                  {16, QString(), true, u"0"_qs, u"0"_qs},
                                  {4, u"12"_qs, true, u"12"_qs, u"12"_qs},
                                  {18, u"1有"_qs, true, u"1有"_qs, u"1有"_qs}};
    for (const Case& c : cases) {
        const std::optional<OtherEntry> entry = ParseOtherEntry(c.row, c.text);
        // Ends the test on a mismatch, since the later cases build on what this one stored or
        // refused.
        ASSERT_EQ(entry.has_value(), c.stored) << c.row;
        if (entry) {
            EXPECT_EQ(entry->logged, c.logged);
            ApplyOtherEntry(model, state, c.row, *entry);
        }
        EXPECT_EQ(OtherCellText(model, c.row, 4), c.shown) << c.row;
    }
    // A choice is stored as its leading number, so 2適用除外 leaves 2 here.
    EXPECT_EQ(model.work.WFukushi[0], 2);
    EXPECT_FLOAT_EQ(model.work.WSaigai[0], 1.5F);
    EXPECT_EQ(model.work.WBosai, 1);
}

} // namespace
