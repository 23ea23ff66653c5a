#include "frame/grid/column_widths.h"
#include "frame/grid/grid_keys.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "support/gui_app.h"
#include "support/qt_warning_guard.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// 40 data rows by 12 columns under two heading rows, the first two columns fixed.
struct Sheet {
    bool app = (test::guiApp(), true); // before any widget
    GridModel model;
    GridView view;

    Sheet() {
        std::vector<ColumnSpec> columns;
        QStringList top, bottom;
        for (int c = 0; c < 12; ++c) {
            columns.push_back(TextColumn(
                QString(), [c](int r) { return u"%1,%2"_s.arg(r).arg(c); }, 1500));
            top << (c < 2 ? u"名前"_s : u"金額"_s);
            bottom << u"H%1"_s.arg(c);
        }
        model.setColumns(std::move(columns));
        model.setHeadingRows({top, bottom});
        model.setFixedColumns(2);
        model.setDataRowCount(40);
        view.setGridModel(&model);
        view.resize(400, 300);
        view.show();
    }
};

} // namespace

TEST(GridView, HeadingRowsAndFixedColumnsStayInPlace) {
    Sheet s;
    QTableView* top = s.view.frozenPart(0);
    QTableView* left = s.view.frozenPart(1);
    QTableView* corner = s.view.frozenPart(2);
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(left->isVisible());
    EXPECT_TRUE(corner->isVisible());
    EXPECT_FALSE(s.view.horizontalHeader()->isVisible()); // the captions are the heading rows
    EXPECT_EQ(top->height(), s.view.rowHeight(0) + s.view.rowHeight(1));
    EXPECT_EQ(left->width(), s.view.columnWidth(0) + s.view.columnWidth(1));
    EXPECT_EQ(s.view.columnSpan(0, 2), 10);
    EXPECT_EQ(top->columnSpan(0, 2), 10);

    s.view.horizontalScrollBar()->setValue(200);
    s.view.verticalScrollBar()->setValue(150);
    EXPECT_EQ(top->horizontalScrollBar()->value(), 200);
    EXPECT_EQ(left->verticalScrollBar()->value(), 150);
    EXPECT_EQ(corner->horizontalScrollBar()->value(), 0);
}

TEST(GridView, CellsComeIntoSightClearOfTheFrozenParts) {
    Sheet s;
    s.view.horizontalScrollBar()->setValue(s.view.horizontalScrollBar()->maximum());
    s.view.verticalScrollBar()->setValue(s.view.verticalScrollBar()->maximum());
    const QModelIndex cell = s.model.index(2, 2); // the first scrolling cell
    s.view.scrollTo(cell);
    const QRect rect = s.view.visualRect(cell);
    EXPECT_GE(rect.left(), s.view.frozenPart(1)->width());
    EXPECT_GE(rect.top(), s.view.frozenPart(0)->height());
    EXPECT_EQ(s.view.frozenPart(0)->horizontalScrollBar()->value(), s.view.horizontalScrollBar()->value());
}

TEST(GridView, WholeScrollableAreaCopiesWithHeadingsAndCRLF) {
    Sheet s;
    s.view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    s.view.selectionModel()->select(QItemSelection(s.model.index(2, 2), s.model.index(41, 11)),
                                    QItemSelectionModel::ClearAndSelect);
    const QString text = s.view.selectionText();
    const QStringList lines = text.split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 43);
    EXPECT_TRUE(lines[0].startsWith(u"名前\t名前\t金額"_s));
    EXPECT_TRUE(lines[2].startsWith(u"0,0\t0,1\t0,2"_s));
    EXPECT_TRUE(lines.last().isEmpty());

    s.view.selectionModel()->select(QItemSelection(s.model.index(3, 4), s.model.index(4, 5)),
                                    QItemSelectionModel::ClearAndSelect);
    QTest::keySequence(&s.view, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"1,4\t1,5\r\n2,4\t2,5\r\n"_s);
}

TEST(GridView, ColumnWidthsAreRememberedInTwipsWithoutDrift) {
    Sheet s;
    SaveColumnWidthsText(u"ColWidthGridTest", u"2000,1000"_s);
    s.view.restoreColumnWidths(u"ColWidthGridTest", {});
    EXPECT_DOUBLE_EQ(s.view.columnWidthTwips(0), 2000.0);
    EXPECT_DOUBLE_EQ(s.view.columnWidthTwips(1), 1000.0);
    EXPECT_DOUBLE_EQ(s.view.columnWidthTwips(2), 1500.0); // from its column specification
    EXPECT_EQ(s.view.columnWidth(0), TwipsToPixels(2000, s.view.logicalDpiX()));
    s.view.saveColumnWidths(u"ColWidthGridTest");
    EXPECT_TRUE(LoadColumnWidthsText(u"ColWidthGridTest").startsWith(u"2000,1000,1500,"_s));

    // A width the user drags is kept in twips at the screen's resolution.
    s.view.horizontalHeader()->resizeSection(3, 100);
    EXPECT_DOUBLE_EQ(s.view.columnWidthTwips(3), PixelsToTwips(100, s.view.logicalDpiX()));
}

// A column is never narrower than its widest figure, whoever sizes it: the layout's width, a
// stored width, the user's drag; and it widens when a wider figure comes into it.  A column of
// names keeps the width it is given.
TEST(GridView, NoColumnIsNarrowerThanItsWidestFigure) {
    test::guiApp();
    QString figure = u"9,876,543,210,987"_s;
    GridModel model;
    model.setColumns({TextColumn(
                          u"科目"_s, [](int) { return u"その他資本剰余金取崩額"_s; }, 300),
                      NumberColumn(
                          u"金額"_s, [&figure](int r) { return r == 7 ? figure : u"0"_s; }, 300),
                      NumberColumn(
                          u"増減額"_s, [](int r) { return r == 3 ? u"-98,765,432,109"_s : u"△1"_s; }, 300),
                      TextColumn(
                          QString(), [](int) { return QString(); }, 150)});
    // A heading breaks between words only: its column is as wide as its widest word.
    model.setHeadingRows({{u"科目"_s, u"金額"_s, u"増減額"_s, u"記号"_s}});
    model.setDataRowCount(40);
    GridView view;
    view.setGridModel(&model);
    view.resize(500, 300);
    view.show();
    QApplication::processEvents();
    const QFontMetrics metrics = view.fontMetrics();
    const int margins = CellTextMargins(view.style(), &view);
    const auto widest = [&](int column) {
        return column == 1 ? metrics.horizontalAdvance(figure) + margins
                           : metrics.horizontalAdvance(u"-98,765,432,109"_s) + margins;
    };
    const auto expectWhole = [&](const char* after) {
        for (const int column : {1, 2}) {
            EXPECT_GE(view.columnWidth(column), widest(column)) << after << ", column " << column;
            EXPECT_EQ(view.figureWidth(column), widest(column)) << after << ", column " << column;
        }
    };
    expectWhole("the layout's widths");
    EXPECT_GE(view.columnWidth(3), HeadingMinimumWidth(u"記号"_s, metrics) + margins) << "記号 is not broken";
    EXPECT_LT(view.columnWidth(0), metrics.horizontalAdvance(u"その他資本剰余金取崩額"_s))
        << "a name is no figure: its column is the caller's to widen";
    view.setColumnWidthTwips(1, 100);
    view.setColumnWidth(2, 10);
    expectWhole("narrower widths set");
    SaveColumnWidthsText(u"ColWidthFigureTest", u"100,100,100"_s);
    view.restoreColumnWidths(u"ColWidthFigureTest", {});
    expectWhole("stored widths");
    view.horizontalHeader()->resizeSection(2, 20);
    expectWhole("a drag");
    EXPECT_DOUBLE_EQ(view.columnWidthTwips(2), PixelsToTwips(view.columnWidth(2), view.logicalDpiX()))
        << "the width kept is the width shown";
    figure = u"-99,999,999,999,999"_s;
    model.refresh();
    QApplication::processEvents(); // the figures are measured once the model has settled
    expectWhole("a wider figure");
}

// The widest figure of a column is found whatever its count of characters: a full-width digit or
// a "△" is wider than a digit, so a figure of fewer characters can be the widest; and a grid of
// many rows of one figure each stands as wide as its one widest figure.
TEST(GridView, TheWidestFigureIsFoundWhateverItsCountOfCharacters) {
    test::guiApp();
    const std::vector<QStringList> columns = {
        {u"12,345"_s, u"１２３４"_s, u"1,234"_s, u"99"_s},
        {u"△１２３，４５６"_s, u"-1,234,567,890"_s, u"0"_s},
        {u"（１）"_s, u"(0.1234)"_s, u"12.5%"_s},
        {u"１００％"_s, u"99.99%"_s, u"1,000,000"_s},
        {u"1,111,111"_s, u"8,888,888"_s, u"4,444,444"_s, u"1,111,111,111"_s},
    };
    constexpr int rows = 3000;
    std::vector<ColumnSpec> specs;
    for (const QStringList& texts : columns)
        specs.push_back(NumberColumn(
            QString(), [texts](int r) { return texts[r % texts.size()]; }, 150));
    GridModel model;
    model.setColumns(std::move(specs));
    model.setDataRowCount(rows);
    GridView view;
    view.setGridModel(&model);
    view.resize(600, 300);
    view.show();
    QApplication::processEvents();
    const QFontMetrics metrics = view.fontMetrics();
    const int margins = CellTextMargins(view.style(), &view);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        int widest = 0;
        QString which;
        for (const QString& text : columns[static_cast<std::size_t>(c)])
            if (metrics.horizontalAdvance(text) > widest) {
                widest = metrics.horizontalAdvance(text);
                which = text;
            }
        EXPECT_EQ(view.figureWidth(c), widest + margins) << "column " << c << ": " << which.toStdString();
        EXPECT_GE(view.columnWidth(c), widest + margins) << "column " << c << ": " << which.toStdString();
    }
}

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// A drag on a column's right border in the heading rows sizes that column (and the frozen parts
// with it) and reports it; a locked border and a press elsewhere change nothing.
TEST(GridView, HeadingBordersSizeTheirColumnsUnlessLocked) {
    Sheet s;
    s.view.resize(700, 300);
    std::vector<int> reported;
    QObject::connect(&s.view, &GridView::columnResizedByUser, [&reported](int c) { reported.push_back(c); });
    s.view.setHeadingBordersDraggable(true, {3});
    QTableView* top = s.view.frozenPart(0);
    QWidget* headings = top->viewport();
    const auto drag = [&](int column, int offset, int dx) {
        const QPoint from(top->columnViewportPosition(column) + top->columnWidth(column) + offset, 5);
        SendMouse(headings, QEvent::MouseButtonPress, from);
        SendMouse(headings, QEvent::MouseMove, from + QPoint(dx, 0));
        SendMouse(headings, QEvent::MouseButtonRelease, from + QPoint(dx, 0));
    };
    const int width = s.view.columnWidth(2);
    drag(2, 2, 30);
    EXPECT_EQ(s.view.columnWidth(2), width + 30);
    EXPECT_EQ(top->columnWidth(2), width + 30);
    EXPECT_DOUBLE_EQ(s.view.columnWidthTwips(2), PixelsToTwips(width + 30, s.view.logicalDpiX()));
    EXPECT_EQ(reported, std::vector<int>{2});
    drag(3, 0, 30);   // locked
    drag(4, -20, 30); // inside the cell, not on its border
    EXPECT_EQ(s.view.columnWidth(3), width);
    EXPECT_EQ(s.view.columnWidth(4), width);
    EXPECT_EQ(reported, std::vector<int>{2});
}

// A long list widens from the longest text of each column as measuring every cell does: the
// headings are measured, the widest amount far down the list counts, and a column whose texts
// fit keeps its width.
TEST(GridView, ALongListWidensFromItsLongestTextsAsFromEveryCell) {
    test::guiApp();
    const auto build = [](GridModel& model) {
        std::vector<ColumnSpec> columns;
        columns.push_back(NumberColumn(
            QString(), [](int r) { return r == 3000 ? u"-12,345,678"_s : QString::number(r % 977); }, 300));
        columns.push_back(TextColumn(
            QString(), [](int r) { return QString::number(r % 10); }, 300));
        columns.push_back(TextColumn(
            QString(), [](int) { return u"1"_s; }, 3000));
        model.setColumns(std::move(columns));
        model.setHeadingRows({{u"順位"_s, u"税額（留保金課税あり）"_s, u"P点"_s}});
        model.setDataRowCount(5000);
    };
    GridModel everyModel;
    GridModel longestModel;
    build(everyModel);
    build(longestModel);
    GridView every;
    GridView longest;
    every.setGridModel(&everyModel);
    longest.setGridModel(&longestModel);
    std::vector<int> before;
    for (int c = 0; c < 3; ++c)
        before.push_back(longest.columnWidth(c));

    every.widenColumnsToText();
    longest.widenColumnsToLongestText();

    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(longest.columnWidth(c), every.columnWidth(c)) << "column " << c;
    const QFontMetrics metrics(longest.font());
    EXPECT_GE(longest.columnWidth(0), metrics.horizontalAdvance(u"-12,345,678"_s)) << "the amount far down";
    EXPECT_GT(longest.columnWidth(1), before[1]) << "the heading widens its column";
    EXPECT_EQ(longest.columnWidth(2), before[2]) << "a wide column stays";
}

namespace {

// Five rows of names and a column of figures that takes digits only.
struct FigureSheet {
    bool app = (test::guiApp(), true); // before any widget
    std::vector<QString> stored = std::vector<QString>(5);
    GridModel model;
    GridView view;

    FigureSheet() {
        std::vector<ColumnSpec> columns;
        columns.push_back(TextColumn(
            u"名前"_s, [](int r) { return u"行%1"_s.arg(r); }, 1500));
        ColumnSpec entry = TextColumn(
            u"金額"_s, [this](int r) { return stored[static_cast<std::size_t>(r)]; }, 1500);
        entry.setText = [this](int r, const QString& text) {
            if (!QRegularExpression(u"^[0-9]*$"_s).match(text).hasMatch())
                return false;
            stored[static_cast<std::size_t>(r)] = text;
            return true;
        };
        columns.push_back(std::move(entry));
        model.setColumns(std::move(columns));
        model.setHeadingRows({{u"名前"_s, u"金額"_s}});
        model.setFixedColumns(1);
        model.setDataRowCount(5);
        view.setGridModel(&model);
    }
    // Active before the first click: under a window manager the keys typed into a window that is
    // not yet active reach no editor.
    void show() {
        view.resize(400, 300);
        view.show();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    }
    // Clicks the figure of model row `row` and types "4" there, which opens its editor.
    void startTyping(int row) {
        const QModelIndex cell = model.index(row, 1);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
        QTest::keyClick(&view, Qt::Key_4);
    }
    QLineEdit* editor() {
        for (QLineEdit* line : view.viewport()->findChildren<QLineEdit*>())
            if (line->isVisibleTo(&view))
                return line;
        return nullptr;
    }
};

// A cell typed into and left by Enter, Tab or a click elsewhere stores its entry, and no view of
// the grid (its frozen parts included) is handed an editor that is not its own.
TEST(GridView, AnEditStoresItsEntryWithoutAWarning) {
    for (const int leave : {int{Qt::Key_Return}, int{Qt::Key_Tab}, 0}) {
        SCOPED_TRACE(leave);
        FigureSheet sheet;
        sheet.show();
        test::FailOnQtWarnings guard;
        sheet.startTyping(3);
        QLineEdit* editor = sheet.editor();
        ASSERT_NE(editor, nullptr) << "typing opened an editor";
        QTest::keyClick(editor, Qt::Key_2);
        if (leave != 0)
            QTest::keyClick(editor, static_cast<Qt::Key>(leave));
        else
            QTest::mouseClick(sheet.view.viewport(), Qt::LeftButton, {},
                              sheet.view.visualRect(sheet.model.index(1, 1)).center());
        QApplication::processEvents();
        EXPECT_EQ(sheet.stored[2], u"42"_s);
        EXPECT_TRUE(guard.warnings().isEmpty());
    }
}

// The Enter that stores a typed entry moves the cursor where Enter outside the editor does (and
// stays where that Enter is dropped); an entry the model refuses keeps the editor open with its
// text and the cursor on its cell.  No view is handed an editor that is not its own.
TEST(GridView, EnterAfterATypedEntryMovesAsEnterOutsideTheEditor) {
    const struct {
        int row;       // model row of the typed cell
        QString typed; // after the first digit "4"
        bool stored;   // the model takes it
        int cursorRow; // after Enter
    } cases[] = {
        {1, u"2"_s, true, 2},
        {3, u"2"_s, true, 4},
        {5, u"2"_s, true, 5}, // the last row: Enter is dropped
        {2, u"x"_s, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        FigureSheet sheet;
        // Enter goes down the figures and is dropped on the last row.
        InstallGridKeys(&sheet.view, [&sheet](const QModelIndex& at) {
            return at.row() + 1 < sheet.model.rowCount() ? sheet.model.index(at.row() + 1, 1) : QModelIndex();
        });
        sheet.show();
        test::FailOnQtWarnings guard;
        sheet.startTyping(c.row);
        ASSERT_NE(sheet.editor(), nullptr) << "typing opened an editor";
        QTest::keyClicks(sheet.editor(), c.typed);
        QTest::keyClick(sheet.editor(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(sheet.view.currentIndex(), sheet.model.index(c.cursorRow, 1));
        const QString text = u"4"_s + c.typed;
        EXPECT_EQ(sheet.stored[static_cast<std::size_t>(c.row - 1)], c.stored ? text : QString());
        if (c.stored) {
            EXPECT_EQ(sheet.editor(), nullptr);
        } else {
            ASSERT_NE(sheet.editor(), nullptr) << "a refused entry keeps its editor";
            EXPECT_EQ(sheet.editor()->text(), text);
            EXPECT_TRUE(sheet.editor()->hasFocus());
        }
        EXPECT_TRUE(guard.warnings().isEmpty());
    }
}

// Only the Enter that ends an entry walks the cursor on; an editor closed another way stores its
// entry and leaves the cursor where that way put it: on the cell clicked (also in the fixed
// column, whose part takes no focus, and on another row, which Qt's views close with the same
// hint as Enter), on the next row by the arrow key, on the cell Tab reaches (the next cell, in the
// fixed column of the next row), or on the typed cell when the focus leaves the editor.
TEST(GridView, OnlyEnterEndingAnEntryWalksTheCursorOn) {
    enum Leave { Enter, ClickOtherRow, ClickSameRow, ClickFixedColumn, Down, Tab, FocusLeaves };
    const struct {
        Leave leave;
        int cursorRow, cursorColumn; // after the editor closed
    } cases[] = {
        {Enter, 3, 1}, {ClickOtherRow, 4, 1}, {ClickSameRow, 2, 0}, {ClickFixedColumn, 4, 0},
        {Down, 3, 1},  {Tab, 3, 0},           {FocusLeaves, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.leave));
        FigureSheet sheet;
        int walks = 0;
        InstallGridKeys(&sheet.view, [&sheet, &walks](const QModelIndex& at) {
            ++walks;
            return at.row() + 1 < sheet.model.rowCount() ? sheet.model.index(at.row() + 1, 1) : QModelIndex();
        });
        sheet.show();
        sheet.startTyping(2);
        QLineEdit* editor = sheet.editor();
        ASSERT_NE(editor, nullptr) << "typing opened an editor";
        QTest::keyClick(editor, Qt::Key_2);
        switch (c.leave) {
        case Enter:
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case ClickOtherRow:
        case ClickSameRow: {
            const QModelIndex target =
                c.leave == ClickOtherRow ? sheet.model.index(4, 1) : sheet.model.index(2, 0);
            QTest::mouseClick(sheet.view.viewport(), Qt::LeftButton, {},
                              sheet.view.visualRect(target).center());
            break;
        }
        case ClickFixedColumn: {
            // The fixed column is drawn by a part of its own that takes no focus from the editor.
            QTableView* fixed = sheet.view.frozenPart(1);
            QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {},
                              fixed->visualRect(sheet.model.index(4, 0)).center());
            break;
        }
        case Down:
            QTest::keyClick(editor, Qt::Key_Down);
            break;
        case Tab:
            QTest::keyClick(editor, Qt::Key_Tab);
            break;
        case FocusLeaves:
            sheet.view.setFocus(Qt::OtherFocusReason);
            break;
        }
        QApplication::processEvents();
        EXPECT_EQ(sheet.stored[1], u"42"_s);
        EXPECT_EQ(sheet.editor(), nullptr);
        EXPECT_EQ(sheet.view.currentIndex(), sheet.model.index(c.cursorRow, c.cursorColumn));
        EXPECT_EQ(walks, c.leave == Enter ? 1 : 0);
    }
}

} // namespace
