/*
 * Checks the grid model and the helpers for stored column widths. The model gets its cells from
 * functions in the column specifications, so a read ends in the owner's data and an entry is
 * written back there. Heading rows come first in the model's numbering, which moves every body row
 * down by their count, while the column functions keep counting body rows from 0.
 */
#include "frame/grid/column_widths.h"
#include "frame/grid/grid_model.h"

#include <gtest/gtest.h>

#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Three trades with a name, a count and an amount in thousand yen.
struct Row {
    QString name;
    int count;
    Tagged amount;
};

// The column functions hold this fixture's address, so it must stay where it was built and not be
// copied or moved. The rows are declared before the model and so outlive it.
struct Fixture {
    std::vector<Row> rows{{u"土木"_s, 3, Tagged(Decimal(1234567))},
                          {u"建築"_s, 12, Tagged(*Decimal::parse(u"7.9"))},
                          {u"電気"_s, 0, Tagged()}};
    GridModel model;

    Fixture() {
        std::vector<ColumnSpec> columns;
        columns.push_back(
            TextColumn(u"業種"_s, [this](int r) { return rows[static_cast<std::size_t>(r)].name; }));
        // Like the name column, this one has no function to store an entry, which makes its cells
        // read only.
        columns.push_back(NumberColumn(
            u"人数"_s, [this](int r) { return QString::number(rows[static_cast<std::size_t>(r)].count); }));
        columns.push_back(AmountColumn(
            u"完成工事高"_s, [this](int r) { return rows[static_cast<std::size_t>(r)].amount; },
            [this](int r, const Tagged& v) {
                // Returning true tells the model that the entry was taken.
                rows[static_cast<std::size_t>(r)].amount = v;
                return true;
            }));
        columns[1].colors = [](int r) {
            // An invalid QColor means no colour of the column's own, so only row 1 gets a
            // background.
            return CellColors{r == 1 ? QColor(Qt::yellow) : QColor(), QColor()};
        };
        model.setColumns(std::move(columns));
        // The model sees the functions but not the vector, so it has to be told the row count.
        model.setDataRowCount(static_cast<int>(rows.size()));
    }
};

} // namespace

TEST(GridModel, CellsComeFromTheColumnSpecifications) {
    Fixture f;
    EXPECT_EQ(f.model.rowCount(), 3);
    EXPECT_EQ(f.model.columnCount(), 3);
    EXPECT_EQ(f.model.headerData(2, Qt::Horizontal).toString(), u"完成工事高"_s);
    EXPECT_EQ(f.model.data(f.model.index(1, 0)).toString(), u"建築"_s);
    EXPECT_EQ(f.model.data(f.model.index(1, 1)).toString(), u"12"_s);
    EXPECT_EQ(f.model.data(f.model.index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(f.model.data(f.model.index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(f.model.data(f.model.index(0, 1), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(f.model.flags(f.model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(f.model.flags(f.model.index(0, 2)) & Qt::ItemIsEditable);
}

TEST(GridModel, AmountsShowAndTakeTheUsersUnit) {
    // Mode 0 shows and takes thousands, mode 1 shows thousands but takes yen, and mode 2 uses yen
    // for both. The entry 1500 in mode 1 is therefore stored as 1.5. Thousands are shown cut off,
    // not rounded: 7.9 appears as 7, and as 7,900 in yen.
    struct Case {
        std::uint8_t yenMode;
        const char16_t* first;  // 1,234,567 thousand yen
        const char16_t* second; // 7.9 thousand yen
        const char16_t* entered;
        const char16_t* stored; // what the entry stores, in thousand yen
    };
    const Case cases[] = {
        {0, u"1,234,567", u"7", u"1,500", u"1500"},
        {1, u"1,234,567", u"7", u"1500", u"1.5"},
        {2, u"1,234,567,000", u"7,900", u"-2500", u"-2.5"},
    };
    for (const Case& c : cases) {
        // Each mode starts from fresh rows, because the entry below fills the empty amount of row
        // 2.
        Fixture f;
        f.model.setYenMode(c.yenMode);
        EXPECT_EQ(f.model.data(f.model.index(0, 2)).toString(), QString::fromUtf16(c.first))
            << int(c.yenMode);
        EXPECT_EQ(f.model.data(f.model.index(1, 2)).toString(), QString::fromUtf16(c.second))
            << int(c.yenMode);
        // An empty amount shows as no text, not as 0.
        EXPECT_EQ(f.model.data(f.model.index(2, 2)).toString(), QString()) << int(c.yenMode);
        ASSERT_TRUE(f.model.setData(f.model.index(2, 2), QString::fromUtf16(c.entered)));
        EXPECT_EQ(f.rows[2].amount.toDecimal()->toString(), QString::fromUtf16(c.stored)) << int(c.yenMode);
    }
}

TEST(GridModel, AnEntryThatIsNoNumberKeepsTheStoredAmount) {
    Fixture f;
    // The column's own function accepts whatever it gets, so this refusal comes from reading the
    // text, before anything is stored.
    EXPECT_FALSE(f.model.setData(f.model.index(0, 2), u"12a"_s));
    EXPECT_EQ(f.rows[0].amount, Tagged(Decimal(1234567)));
    // An emptied cell stores an empty value.
    EXPECT_TRUE(f.model.setData(f.model.index(0, 2), QString()));
    EXPECT_TRUE(f.rows[0].amount.isEmpty());
}

TEST(GridModel, HeadingRowsAreFixedCellsWithMergedEqualNeighbours) {
    Fixture f;
    // The second argument also merges equal headings downwards. With two heading rows, body row 0
    // becomes model row 2, and the grid has 2 + 3 rows.
    f.model.setHeadingRows({{u"業種"_s, u"集計"_s, u"集計"_s}, {u"業種"_s, u"人数"_s, u"金額"_s}}, true);
    f.model.setFixedColumns(1);
    EXPECT_EQ(f.model.rowCount(), 5);
    EXPECT_EQ(f.model.cellText(0, 2), u"集計"_s);
    EXPECT_EQ(f.model.cellText(2, 0), u"土木"_s);
    EXPECT_EQ(f.model.data(f.model.index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
    // The amount column is editable in the body, but not in its heading.
    EXPECT_FALSE(f.model.flags(f.model.index(1, 2)) & Qt::ItemIsEditable);
    // A span is row, column, rows, columns. The repeated heading in row 0 covers columns 1 and 2,
    // giving {0, 1, 1, 2}; the one repeated in column 0 covers rows 0 and 1, giving {0, 0, 2, 1}.
    EXPECT_EQ(f.model.spans(), (std::vector<GridSpan>{{0, 1, 1, 2}, {0, 0, 2, 1}}));

    // Without merging downwards only the row's neighbours merge; empty headings never merge.
    f.model.setHeadingRows({{QString(), QString(), u"x"_s}});
    EXPECT_TRUE(f.model.spans().empty());
}

// Blocks of body cells merge where the owner lists them, after the headings' own; a block that
// no longer fits the grid, or reaches into the heading rows, is left out.
TEST(GridModel, BodyBlocksMergeWhereListed) {
    Fixture f;
    f.model.setHeadingRows({{u"業種"_s, u"集計"_s, u"集計"_s}});
    EXPECT_EQ(f.model.rowCount(), 4);
    // With one heading row the model has rows 0 to 3 and columns 0 to 2. {2, 0, 3, 1} would need
    // row 4, {0, 0, 2, 1} starts in the heading, and {1, 2, 1, 2} would need column 3, so these
    // three are dropped.
    f.model.setBodySpans({{1, 0, 2, 1}, {3, 1, 1, 2}, {2, 0, 3, 1}, {0, 0, 2, 1}, {1, 2, 1, 2}});
    EXPECT_EQ(f.model.spans(), (std::vector<GridSpan>{{0, 1, 1, 2}, {1, 0, 2, 1}, {3, 1, 1, 2}}));
    // A new list replaces the old one, and the headings' own spans stay.
    f.model.setBodySpans({});
    EXPECT_EQ(f.model.spans(), (std::vector<GridSpan>{{0, 1, 1, 2}}));
}

TEST(GridModel, OwnCellColoursOverrideTheColumns) {
    Fixture f;
    // The column's function already gives this cell yellow, so red shows that the cell's own
    // colour wins.
    f.model.setCellColors(1, 1, CellColors{QColor(Qt::red), QColor(Qt::white)});
    EXPECT_EQ(f.model.data(f.model.index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(f.model.data(f.model.index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
}

TEST(ColumnWidths, StoredTextGivesWidthsPerColumn) {
    const std::vector<int> defaults{2000, 1500, 1900, 2500, 1100, 1500};
    using W = std::vector<std::optional<int>>;
    // Defaults apply only when the stored text is empty. Once there is text, a missing, blank,
    // unreadable or negative entry gives no width for its column, not the default.
    EXPECT_EQ(ParseColumnWidths(QString(), 6, defaults), (W{2000, 1500, 1900, 2500, 1100, 1500}));
    EXPECT_EQ(ParseColumnWidths(u"1000,1200.4"_s, 6, defaults),
              (W{1000, 1200, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    // Halves round to the even number: 1500.5 gives 1500 and 2501.5 gives 2502.
    EXPECT_EQ(ParseColumnWidths(u"1000,abc,,1500.5,2501.5,-3"_s, 6, defaults),
              (W{1000, std::nullopt, std::nullopt, 1500, 2502, std::nullopt}));
    EXPECT_EQ(ColumnWidthsText({2000, 1512.5, 0}), u"2000,1512.5,0"_s);
}

TEST(ColumnWidths, RoundTripThroughTheSettings) {
    SaveColumnWidthsText(u"ColWidthTest", u"1,2,3"_s);
    EXPECT_EQ(LoadColumnWidthsText(u"ColWidthTest"), u"1,2,3"_s);
    // A twip is 1/1440 inch, so 1440 of them at 96 pixels an inch make 96 pixels.
    EXPECT_EQ(TwipsToPixels(1440, 96), 96);
    EXPECT_DOUBLE_EQ(PixelsToTwips(96, 96), 1440.0);
}

namespace nv {
namespace {

// One column serves three kinds of cell: body row 0 is a check box, row 1 a price that can be
// edited, and row 2 read only. The single heading puts them at model rows 1 to 3.
TEST(GridModel, CheckBoxCellsTakeClicksAndOtherCellsMayRefuseEntries) {
    bool ticked = false;
    QString price = QStringLiteral("100");
    ColumnSpec column =
        TextColumn(QStringLiteral("物件Ａ"), [&](int row) { return row == 1 ? price : QString(); });
    column.setText = [&](int, const QString& value) {
        price = value;
        return true;
    };
    column.editable = [](int row) { return row == 1; }; // row 2, the gain, is read only
    // A value makes the cell a check box and gives its state; nullopt leaves it an ordinary text
    // cell.
    column.checked = [&](int row) { return row == 0 ? std::optional<bool>(ticked) : std::nullopt; };
    column.setChecked = [&](int, bool value) {
        ticked = value;
        return true;
    };
    GridModel model;
    model.setColumns({column});
    model.setHeadingRows({{QStringLiteral("物件Ａ")}});
    model.setDataRowCount(3);
    const QModelIndex tick = model.index(1, 0);
    EXPECT_TRUE(model.flags(tick) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(tick) & Qt::ItemIsEditable);
    EXPECT_EQ(model.data(tick, Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_TRUE(model.setData(tick, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(ticked);
    // The column can store text, but editable says no for this row, and setData obeys that as
    // flags does.
    EXPECT_FALSE(model.setData(tick, QStringLiteral("5"), Qt::EditRole));
    EXPECT_TRUE(model.flags(model.index(2, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.data(model.index(2, 0), Qt::CheckStateRole).isValid());
    EXPECT_FALSE(model.flags(model.index(3, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(3, 0), QStringLiteral("7"), Qt::EditRole));
    EXPECT_FALSE(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole)); // heading
}

} // namespace
} // namespace nv
