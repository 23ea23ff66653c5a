#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "support/drawn_text.h"
#include "support/gui_app.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The grid paints a heading too wide for its cell on lines broken between words, and so a data
// cell with room for more lines; a text that fits keeps its line.
TEST(HeadingDelegateTest, TheGridShowsWrappedHeadingsBetweenWords) {
    test::guiApp();
    GridModel model;
    model.setColumns({TextColumn(
        u"項目"_s, [](int) { return u"現在の完成工事高"_s; }, 1200)});
    model.setHeadingRows({{u"現在の完成工事高"_s}}, false);
    model.setDataRowCount(1);
    GridView view;
    view.setGridModel(&model);
    const QFontMetrics metrics = view.fontMetrics();
    const int margins = CellTextMargins(view.style(), &view);
    auto* delegate = qobject_cast<HeadingDelegate*>(view.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // A column `width` wide: its cells' rects leave out the grid line.
    const auto shown = [&](int row, int width) {
        QStyleOptionViewItem option; // as the views paint: no widget of its own
        option.rect = QRect(0, 0, width - 1, 40);
        option.fontMetrics = metrics;
        return delegate->shownText(option, model.index(row, 0));
    };
    const int fiveCharacters = metrics.horizontalAdvance(u"完成工事高"_s) + margins;
    EXPECT_EQ(shown(0, fiveCharacters), u"現在の"_s + QChar::LineSeparator + u"完成工事高"_s);
    EXPECT_EQ(shown(0, metrics.horizontalAdvance(u"現在の完成工事高"_s) + margins), u"現在の完成工事高"_s);
    EXPECT_EQ(shown(1, fiveCharacters), u"現在の"_s + QChar::LineSeparator + u"完成工事高"_s)
        << "a data cell with room for two lines breaks between words as a heading does";
}

// A heading of two lines of its own keeps them when each fits, however wide both are together;
// only a line too wide for the column is broken.
TEST(HeadingDelegateTest, AHeadingsOwnLinesStayAndOnlyATooWideLineBreaks) {
    test::guiApp();
    GridView view;
    const QFontMetrics metrics = view.fontMetrics();
    const QString tax = u"税額\n(留保金課税あり)"_s;
    const int bothLines = metrics.horizontalAdvance(u"税額(留保金課税あり)"_s);
    const int lower = metrics.horizontalAdvance(u"(留保金課税あり)"_s);
    ASSERT_LT(lower, bothLines);
    EXPECT_EQ(HeadingDisplayText(tax, metrics, lower), tax);
    // Padding blanks of a line too wide go, rather than standing as an empty line.
    EXPECT_EQ(HeadingDisplayText(u"　　　税額　　　\n(留保金課税あり)"_s, metrics, lower),
              u"税額"_s + QChar::LineSeparator + u"(留保金課税あり)"_s);
    const QString heading = u"現在の完成工事高\n(千円)"_s;
    EXPECT_EQ(HeadingDisplayText(heading, metrics, metrics.horizontalAdvance(u"完成工事高"_s)),
              u"現在の"_s + QChar::LineSeparator + u"完成工事高"_s + QChar::LineSeparator + u"(千円)"_s);
}

// The headings as the grid draws them on screen (its frozen heading rows, which cover the rest):
// broken between words, the lone kanji with its word and the brackets with what they enclose; and
// a column widened to its heading gives the widest word a line of its own ("(0.1X2)", not
// "(0.1X" / "2)").
TEST(HeadingDelegateTest, HeadingsAreDrawnOnLinesBrokenBetweenWords) {
    test::guiApp();
    QFont font(u"IPAGothic"_s);
    font.setPixelSize(14); // 14 pixels a full-width character, 7 a half-width one
    const struct {
        const char16_t* heading;
        int characters; // the column's room for full-width characters; 0: widened to the text
        QStringList lines;
    } cases[] = {
        {u"未成工事受入金", 6, {u"未成工事"_s, u"受入金"_s}},
        {u"未成工事支出金", 6, {u"未成工事"_s, u"支出金"_s}},
        {u"完成工事未収入金・売掛金", 7, {u"完成工事"_s, u"未収入金・"_s, u"売掛金"_s}},
        {u"労務費（労務外注費除く）・経費", 8, {u"労務費"_s, u"（労務外注費"_s, u"除く）・経費"_s}},
        {u"評点(0.1X2)", 0, {u"評点"_s, u"(0.1X2)"_s}},
    };
    GridModel model;
    std::vector<ColumnSpec> columns;
    QStringList headings;
    for (const auto& c : cases) {
        // As the result grids: score columns 750 twips wide, item columns 1,500.
        columns.push_back(NumberColumn(
            QString(), [](int) { return u"1"_s; }, c.characters == 0 ? 750 : 1500));
        headings << QString::fromUtf16(c.heading);
    }
    model.setColumns(std::move(columns));
    model.setHeadingRows({headings});
    model.setDataRowCount(1);
    GridView view;
    view.setFont(font);
    view.setGridModel(&model);
    const QFontMetrics metrics(font);
    const int margins = CellTextMargins(view.style(), &view);
    for (int column = 0; column < model.columnCount(); ++column)
        if (cases[column].characters > 0)
            view.setColumnWidth(column, cases[column].characters * 14 + margins);
    // The long headings take up to three lines, as in the result windows.
    view.setRowHeight(0, metrics.height() * 3 + 8);
    view.widenColumnsToLongestText();
    view.resize(1000, 300);
    view.show();
    QApplication::processEvents();

    QTableView* headingRows = view.frozenPart(0);
    ASSERT_TRUE(headingRows->isVisible());
    test::DrawnText drawn(headingRows->viewport()->size());
    headingRows->viewport()->render(&drawn);
    for (int column = 0; column < model.columnCount(); ++column) {
        const QRect cell = headingRows->visualRect(model.index(0, column));
        EXPECT_EQ(drawn.lines(cell).join(u'|').toStdString(), cases[column].lines.join(u'|').toStdString())
            << "column " << column << " of " << cell.width() << " pixels";
    }
}

// One decision for every table of the program: a cell too narrow for a word of its text, wrapping
// or not, with room for one line or for more, draws the word whole on one line, never broken
// inside it and never ended in "…" (its column is widened to it, see GridViewTest).
TEST(HeadingDelegateTest, ACellTooNarrowForAWordDrawsItWhole) {
    test::guiApp();
    const QStringList texts = {u"9,876,543,210,987"_s, u"-98,765,432,109"_s, u"その他資本剰余金取崩額"_s};
    for (const bool viewWraps : {true, false}) {
        for (const int lines : {1, 3}) {
            SCOPED_TRACE(testing::Message()
                         << "wrapping view " << viewWraps << ", rows of " << lines << " lines");
            QTableWidget table(static_cast<int>(texts.size()), 1);
            table.setItemDelegate(new HeadingDelegate(&table));
            table.setWordWrap(viewWraps);
            table.horizontalHeader()->hide();
            table.verticalHeader()->hide();
            for (int r = 0; r < texts.size(); ++r) {
                table.setItem(r, 0, new QTableWidgetItem(texts[r]));
                table.setRowHeight(r, table.fontMetrics().lineSpacing() * lines + 4);
            }
            table.setColumnWidth(0, table.fontMetrics().horizontalAdvance(u"9,876"_s));
            table.resize(400, 400);
            table.show();
            QApplication::processEvents();
            test::DrawnText drawn(table.viewport()->size());
            table.viewport()->render(&drawn);
            for (int r = 0; r < texts.size(); ++r) {
                const QStringList shown = drawn.lines(table.visualRect(table.model()->index(r, 0)));
                EXPECT_FALSE(shown.join(QString()).contains(QChar(0x2026))) << shown.join(u'|').toStdString();
                if (r < 2) {
                    EXPECT_EQ(shown, QStringList{texts[r]}) << shown.join(u'|').toStdString();
                } else {
                    // As many whole words as the row has lines for.
                    EXPECT_TRUE(!shown.isEmpty() && texts[r].startsWith(shown.join(QString())))
                        << shown.join(u'|').toStdString();
                }
            }
        }
    }
}

} // namespace
